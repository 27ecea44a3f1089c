// The main window's command handlers by name ("FileNew_Click", "ObjectsText_Click"), one
// process-wide table. The shell installs the handlers it owns; each later part of the designer
// installs its own at start-up, before the main window is made. An entry, button or item whose
// handler is not installed is shown disabled and calls nothing.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace modCommands {
// The index is the entry's index in its control array, -1 for a single entry; a toolbar button
// that passes an argument (the design side) passes it here.
using Handler = std::function<void(int index)>;

void installHandler(const QString &name, Handler handler);
void removeHandler(const QString &name);
bool hasHandler(const QString &name);
// The installed handler; empty when none is.
Handler handler(const QString &name);
// Calls the handler; false when none is installed. A failure inside it stays inside it.
bool runHandler(const QString &name, int index = -1);
// The installed names, sorted.
QStringList installedHandlers();
// Every handler removed (tests).
void clearHandlers();
} // namespace modCommands
