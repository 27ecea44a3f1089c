// Ini files with the private-profile rules the programs rely on: sections and keys found without
// regard to case, lines kept in file order, new sections appended at the end, values read without
// their surrounding blanks and one pair of enclosing quotes. Every call goes to the file; nothing
// is cached. Files are read as UTF-8, or as code page 1252 when they are not valid UTF-8, and
// written as UTF-8 (keeping the line breaks the file had: CR LF or LF).
#pragma once
#include <QString>
#include <QStringList>

namespace ini {
// The value of the key, or the default (its trailing blanks removed) when the file, the section
// or the key is missing, or when the key's line has no "=".
QString getPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, const QString &file);
// The names of the section's entries, in file order (empty when the section is missing).
QStringList getPrivateProfileKeyNames(const QString &section, const QString &file);
// The names of the file's sections, in file order.
QStringList getPrivateProfileSectionNames(const QString &file);
// The section's lines, each trimmed of blanks, blank lines left out.
QStringList getPrivateProfileSection(const QString &section, const QString &file);

// Creates the file, the section and the key as needed; replaces the value of an existing key.
// False when the file cannot be written.
bool writePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &file);
// Replaces every line of the section by the lines of the text (split at CR LF, LF, CR or NUL;
// empty lines left out), creating the section at the end of the file when it is missing.
bool writePrivateProfileSection(const QString &section, const QString &text, const QString &file);
} // namespace ini
