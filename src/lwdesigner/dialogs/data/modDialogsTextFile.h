// The launcher of the text-file format dialog: makes a new dialog, primes it, shows it through
// the designer's dialog runner and discards it (the file contents viewer it opens is
// modDialogsFileContents').
#pragma once
#include <QString>

class QWidget;

namespace modDialogs {
// The text-file format dialog for the file: true when it was shown (whether the user pressed OK
// or Cancel: what was accepted is in the folder's "schema.ini"); false when the path names no
// file or the folder's "schema.ini" could not be kept aside, and nothing is shown.
bool showDefineTextFormatDialog(const QString &textFilePath, QWidget *owner = nullptr);
} // namespace modDialogs
