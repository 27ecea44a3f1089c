// Where the programs keep their files: the Data tree with its fixed folder and file names.
// Every path is built again on each call, by plain concatenation, without a trailing "/".
#pragma once
#include <QString>

namespace modFilePaths {
// The folder of the running program file.
QString getApplicationFolder();
// The Data tree shipped beside the program (read-only when installed).
QString getShippedDataFolder();
// The writable Data folder: $LABELWRIGHT_HOME/Data when that variable is set, otherwise
// $XDG_DATA_HOME/labelwright/Data (~/.local/share when XDG_DATA_HOME is unset).
QString getDataFolder();
// Copies what the writable Data folder lacks from the shipped tree (everything at the first
// start); existing files are never overwritten. False when a folder or file could not be made.
bool prepareDataFolder();

QString getUserDataFolder();
QString getProgramDataFolder();
QString getDatabasesFolder();
QString getClipArtFolder();
QString getSymbolsFolder();
QString getSamplesFolder();
QString getTempFolder();
QString getLanguagesFolder();
QString getPreferencesFilePath();
QString getResolutionFilePath(); // the recent-documents list "res.lbi"
QString getStandardTemplateDBPath();
QString getCustomTemplateDBPath();
QString getL10DBPath();
QString getUccAIDBPath();
QString getSampleDBPath();
QString getDefaultWorkingDirectory();
} // namespace modFilePaths
