// platform/spooler/JobFiles.h: the files of print jobs still being written (a PDF being drawn
// before it goes to the printer). A signal that ends the program removes them, so that an
// interrupted run leaves no part of a job behind.
#pragma once
#include <QString>
#include <QTemporaryFile>

namespace spooler {

// Opens the temporary file and notes its name; false, with nothing made, when it cannot be
// opened or the program is ending.
bool openJobFile(QTemporaryFile &file);
// The file is no longer the program's to remove (sent, removed, or given its name).
void forgetJobFile(const QString &path);
// For the end of the program by a signal: the files noted are removed and none is made after.
void removeJobFilesForEnding();

} // namespace spooler
