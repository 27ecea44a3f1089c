// Ini files with the private-profile rules the programs rely on: sections and keys found without
// regard to case, lines kept in file order, new sections appended at the end, values read without
// their surrounding blanks and one pair of enclosing quotes. Files are read as UTF-8, or as code
// page 1252 when they are not valid UTF-8, and written as UTF-8 (keeping the line breaks the file
// had: CR LF or LF).
#pragma once
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace ini {
// An ini file in memory: read once, changed by any number of calls, written once. A section
// header is "[name]", blanks around it and a ";" comment after it allowed.
class Document {
public:
    // The largest ini file read: a settings or schema file is a few kilobytes.
    static constexpr qint64 kMaxFileBytes = qint64(4) << 20;
    // The file's content; a missing or unreadable file gives an empty document, and so does
    // one that is not a regular file or is larger than kMaxFileBytes (a link to a device, a
    // pipe, a large sparse file), which is never read.
    static Document load(const QString &file);
    // Whether the file is missing, or a regular file (a link to one followed) no larger than
    // kMaxFileBytes: what load reads.
    static bool isLoadable(const QString &file);
    // Writes the whole document into a new file beside the old one, which replaces the old file
    // only when every byte was written and flushed to the disk. False, with the old file as it
    // was, when anything fails. The new file takes the given permissions, or else those of the
    // file it replaces.
    bool save(const QString &file,
              std::optional<QFileDevice::Permissions> permissions = std::nullopt) const;

    // The value of the key, or the default (its trailing blanks removed) when the section or the
    // key is missing, or when the key's line has no "=".
    QString value(const QString &section, const QString &key, const QString &defaultValue) const;
    // The names of the section's entries, in file order (empty when the section is missing).
    QStringList keyNames(const QString &section) const;
    // The section's entries in file order, each with its value as value() reads it, or none
    // when its line has no "=": a reader of many keys walks the section once.
    std::vector<std::pair<QString, std::optional<QString>>> entries(const QString &section) const;
    // The names of the sections, in file order.
    QStringList sectionNames() const;
    // The section's lines, each trimmed of blanks, blank lines left out.
    QStringList sectionLines(const QString &section) const;

    // Creates the section and the key as needed; replaces the value of an existing key.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Replaces every line of the section by the lines of the text (split at CR LF, LF, CR or NUL;
    // empty lines left out), creating the section at the end when it is missing.
    void setSection(const QString &section, const QString &text);

private:
    qsizetype findSection(const QString &name) const;
    qsizetype sectionEnd(qsizetype header) const; // one past the section's last line

    QStringList m_lines; // without their line breaks
    QString m_lineBreak = QStringLiteral("\n");
};

// One call, one file: each reads the file, and each write rewrites it whole (Document::save).
QString getPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, const QString &file);
QStringList getPrivateProfileKeyNames(const QString &section, const QString &file);
QStringList getPrivateProfileSectionNames(const QString &file);
QStringList getPrivateProfileSection(const QString &section, const QString &file);
// False, with the file as it was, when the file cannot be written.
bool writePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &file);
bool writePrivateProfileSection(const QString &section, const QString &text, const QString &file);
} // namespace ini
