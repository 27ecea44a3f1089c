// The launchers of the text-file format dialog and the file contents viewer: each makes a new
// dialog, primes it, shows it through the designer's dialog runner and discards it.
#pragma once
#include <QString>

class QWidget;

namespace modDialogs {
// The text-file format dialog for the file: true when it was shown (whether the user pressed OK
// or Cancel: what was accepted is in the folder's "schema.ini"); false when the path names no
// file or the folder's "schema.ini" could not be kept aside, and nothing is shown.
bool showDefineTextFormatDialog(const QString &textFilePath, QWidget *owner = nullptr);
// The file contents viewer on the file, captioned "Contents of [" + path + "]"; nothing for a
// path that names no file. The text in the encoding given (its byte-order mark's when it has
// one), else one character per byte (code page 1252).
void showContentsForFileDialog(const QString &path, QWidget *owner = nullptr,
                               const QString &encoding = QString());
} // namespace modDialogs
