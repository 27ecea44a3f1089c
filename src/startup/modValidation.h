// The installation check both programs make at start-up: the data files that ship with the
// programs are in the Program Data folder, and the data layer's embedded backend (SQLite) can
// make a connection. A gap is reported as a Yes/No question; start-up goes on only
// on Yes (lwprint answers No).
#pragma once
#include <QString>
#include <QStringList>

namespace modValidation {
bool validateInstallation();
bool checkRequiredFiles();
bool checkDataAccessComponents();
// The report of each list's missing files: CR LF, "missing file " and the path, per file.
QString getMissingSystemFiles();
QString getMissingWindowsFiles();
QString getMissingDataFiles();
// What each list requires. The dynamic loader already guarantees every library the programs
// link, so the system and Windows lists are empty here.
QStringList getRequiredSystemFiles();
QStringList getRequiredWindowsFiles();
QStringList getRequiredDataFiles(); // full paths
} // namespace modValidation
