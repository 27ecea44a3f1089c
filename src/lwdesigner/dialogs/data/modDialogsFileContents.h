// The launcher of the file contents viewer: makes a new viewer, primes it, shows it through the
// designer's dialog runner and discards it.
#pragma once
#include <QString>

class QWidget;

namespace modDialogs {
// The file contents viewer on the file, captioned "Contents of [" + path + "]"; nothing for a
// path that names no file. The text in the encoding given (its byte-order mark's when it has
// one), else one character per byte (code page 1252).
void showContentsForFileDialog(const QString &path, QWidget *owner = nullptr,
                               const QString &encoding = QString());
} // namespace modDialogs
