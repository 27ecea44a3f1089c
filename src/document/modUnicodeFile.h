// The file operations over the compressed text container (clsUnicodeData) by which documents and
// template files are saved and read. They belong with the other file operations but need the
// container, which lives here.
#pragma once
#include <QString>

namespace modFileOperations {
// Writes the text through the container; false when the file could not be written completely
// (the file then is as it was before).
bool writeUnicodeFile(const QString &path, const QString &text);
// The text the file holds; the empty text when it is missing, cannot be read or does not unpack.
QString readUnicodeFile(const QString &path);
// The same for the trimmed path; a blank path gives the empty text.
QString readTextFile(const QString &path);
} // namespace modFileOperations
