// lwprint's process: the shared services brought up, the installation checked, the console
// named, the command line run as one pass (or a batch file, or the prompt), everything released.
#pragma once
#include <QStringList>

namespace modCLMain {
// The whole run with the program's arguments (without its own path); the exit status: 0 when
// every pass printed or had nothing to do by request, 1 when the installation check failed or
// any pass failed.
int Main(const QStringList &arguments);

bool loadApplication(const QStringList &arguments);
// The program's arguments as one pass; "--help", "-h" and "help" alone write the usage,
// "--version" alone the version line.
bool runArguments(const QStringList &arguments);
// False when the installation check fails; the process-wide objects exist either way.
bool initializeApplication();
void terminateApplication();
} // namespace modCLMain
