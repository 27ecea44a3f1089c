// Start-up and shut-down of the process-wide services, the same for both programs apart from
// what only the designer does (template databases, writing the preferences back).
#pragma once
#include <QStringList>

namespace modStartup {
enum class Program { Designer, Print };

// Installs the services of the higher layers, hands over the command line, prepares the Data
// folder and registers the persistent classes: what must be done before any step of start-up.
void prepareProcess(const QStringList &arguments);
// Chooses the reserved colours from the screen and hands them (and the first screen font) to the
// foundation; the preferences store their colours through them, so this comes before them.
void initializeReservedColors();

// Installs the services of the higher layers, prepares the Data folder, creates the
// preferences and reads them, opens the localisation store in the preferred language, loads
// the application-identifier table (and, in the designer, the template databases) and makes
// the installation check. False when start-up must end; endProcess is still to be called.
bool startProcess(Program program, const QStringList &arguments);

// Releases the process-wide objects; the designer first deletes its left-over temporary files
// and writes the preferences back.
void endProcess(Program program);
} // namespace modStartup
