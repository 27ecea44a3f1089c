/*
 * Keeps an ini file as its list of raw lines and scans them again for every lookup, so no index
 * has to follow an edit and lines that no call touches keep their text. Loading decodes the bytes
 * and strips the line breaks, lookups find a header and walk to the next one, setters edit the
 * list in place, and saving joins it again. The free functions at the end load the file on each
 * call, and the writing ones save it as well.
 */
#include "PrivateProfile.h"

#include "platform/codepage/Cp1252.h"
#include "platform/files/CheckedWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>
#include <utility>

namespace ini {
namespace {
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The range from first up to last closes in from both ends: in "\t a " it ends as 2 to 3, giving
// "a", and a text of blanks alone gives an empty one. Only space and tab count, unlike
// QString::trimmed.
QString trimBlanks(const QString &text) {
    qsizetype first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.mid(first, last - first);
}

bool sameName(const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// A line opens a section only when it is "[name]", blanks around it and a ";" comment after it
// allowed, and the name holds no bracket, so a line of a section's text that merely starts with
// "[" stays a line.
std::optional<QString> headerName(const QString &line) {
    const QString t = trimBlanks(line);
    if (!t.startsWith(u'[')) return std::nullopt;
    // The name ends at the first "]": "[a] ; [b]" opens the section a, while "[a] b" and "[a[b]"
    // open nothing.
    const qsizetype close = t.indexOf(u']');
    if (close < 0) return std::nullopt;
    const QString inner = t.mid(1, close - 1);
    if (inner.contains(u'[')) return std::nullopt;
    const QString rest = trimBlanks(t.mid(close + 1));
    if (!rest.isEmpty() && !rest.startsWith(u';')) return std::nullopt;
    return trimBlanks(inner);
}

struct Entry {
    QString key;
    std::optional<QString> value; // none when the line has no "="
};

// The first "=" splits the line, so "a = b=c" is the key a with the value b=c. A ";" has no
// special meaning here: ";a=1" is an entry with the key ";a".
Entry entryOf(const QString &line) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) return {trimBlanks(line), std::nullopt};
    return {trimBlanks(line.left(eq)), trimBlanks(line.mid(eq + 1))};
}

// A value between a pair of double quotes or apostrophes is the text inside them.
QString unquoted(const QString &value) {
    // The size test keeps a lone quote, which is its own front and back, from being taken for a
    // pair. Only the outer pair goes; quotes inside it stay.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}
QString decode(const QByteArray &bytes) {
    // One malformed sequence turns the whole file over to code page 1252; the two readings are not
    // mixed within a file.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = cp1252::toUnicode(bytes);
    return text;
}

QStringList splitSectionText(const QString &text) {
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    // A list in which NUL ends each line, such as "a=1\0b=2\0\0", gives two lines; the empty
    // pieces after them are dropped below.
    normalised.replace(QChar(0), u'\n');
    QStringList lines;
    for (const QString &line : normalised.split(u'\n'))
        if (!line.isEmpty()) lines << line;
    return lines;
}
} // namespace

bool Document::isLoadable(const QString &file) {
    const QFileInfo info(file);
    // exists() follows links, so it is false for a link whose target is gone. The isSymLink test
    // sends such a link on to isFile, which refuses it, instead of counting it as a missing file.
    if (!info.exists() && !info.isSymLink()) return true;
    return info.isFile() && info.size() <= kMaxFileBytes;
}

Document Document::load(const QString &file) {
    Document ini;
    // Asked before it is opened: a pipe would wait for a writer, a device never end.
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > kMaxFileBytes) return ini;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return ini;
    // Read in pieces up to the bound: one read of the bound would take its memory at once
    // whatever the file's size.
    QByteArray bytes;
    while (bytes.size() < kMaxFileBytes) {
        // The cap on the last piece keeps the total within the bound even if the file grows after
        // its size was asked.
        const QByteArray piece = f.read(qMin<qint64>(65536, kMaxFileBytes - bytes.size()));
        if (piece.isEmpty()) break;
        bytes += piece;
    }
    const QString text = decode(bytes);
    // One CR LF anywhere decides for the whole document, so a file with mixed breaks is saved with
    // CR LF throughout.
    if (text.contains(u"\r\n")) ini.m_lineBreak = QStringLiteral("\r\n");
    ini.m_lines = text.split(u'\n');
    for (QString &line : ini.m_lines)
        if (line.endsWith(u'\r')) line.chop(1);
    // Text that ends in a line break splits into one piece too many: "a\n" gives "a" and "". Since
    // save ends every line with a break, keeping that piece would add a blank line at each
    // rewrite.
    if (!ini.m_lines.isEmpty() && ini.m_lines.last().isEmpty()) ini.m_lines.removeLast();
    return ini;
}

bool Document::save(const QString &file,
                    std::optional<QFileDevice::Permissions> permissions) const {
    qsizetype length = 0;
    for (const QString &line : m_lines) length += line.size() + m_lineBreak.size();
    QString text;
    text.reserve(length);
    for (const QString &line : m_lines) text += line + m_lineBreak;
    std::optional<unsigned> mode;
    if (permissions) {
        using P = QFileDevice;
        // Qt's flags do not have the values of the octal mode bits, so each is mapped by hand:
        // ReadOwner, WriteOwner and ReadGroup together give 0640. Without permissions, mode stays
        // empty.
        const std::pair<QFileDevice::Permission, unsigned> bits[] = {
            {P::ReadOwner, 0400}, {P::WriteOwner, 0200}, {P::ExeOwner, 0100},
            {P::ReadGroup, 040},  {P::WriteGroup, 020},  {P::ExeGroup, 010},
            {P::ReadOther, 04},   {P::WriteOther, 02},   {P::ExeOther, 01}};
        mode = 0;
        for (const auto &[permission, bit] : bits)
            if (permissions->testFlag(permission)) *mode |= bit;
    }
    QStringEncoder utf8(QStringEncoder::Utf8);
    const QByteArray bytes = utf8(text);
    // Every byte checked and on the disk before the new file takes the old one's place.
    files::CheckedWrite out(file, mode);
    // The chain stops at the first failure, so commit is not reached after a failed open or write.
    return out.open() && out.write(bytes) && out.commit();
}

// Gives the index of the header line, or -1. When two sections share a name the first is found;
// the later one is listed by sectionNames but not reached by name.
qsizetype Document::findSection(const QString &name) const {
    const QString wanted = trimBlanks(name);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto header = headerName(m_lines[i]);
        if (header && sameName(*header, wanted)) return i;
    }
    return -1;
}

// Needs the index of a header. The result is the next header's index, or the line count for the
// last section, so a section without lines gives header + 1.
qsizetype Document::sectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < m_lines.size() && !headerName(m_lines[i])) ++i;
    return i;
}

QString Document::value(const QString &section, const QString &key,
                        const QString &defaultValue) const {
    // Prepared first because three outcomes return it: no section, no key, or a key without "=".
    // Leading blanks stay.
    QString fallback = defaultValue;
    while (!fallback.isEmpty() && isBlank(fallback.back())) fallback.chop(1);
    const qsizetype header = findSection(section);
    if (header < 0) return fallback;
    const QString wanted = trimBlanks(key);
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Entry entry = entryOf(m_lines[i]);
        // The first line with the key decides, even one without "=" when a later line holds a
        // value. Blank lines have an empty key and are skipped.
        if (entry.key.isEmpty() || !sameName(entry.key, wanted)) continue;
        return entry.value ? unquoted(*entry.value) : fallback;
    }
    return fallback;
}

std::vector<std::pair<QString, std::optional<QString>>>
Document::entries(const QString &section) const {
    // A repeated key gets a pair for each of its lines, so a reader that wants the same answer as
    // value() must take the first.
    std::vector<std::pair<QString, std::optional<QString>>> found;
    const qsizetype header = findSection(section);
    if (header < 0) return found;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        Entry entry = entryOf(m_lines[i]);
        if (entry.key.isEmpty()) continue;
        if (entry.value) entry.value = unquoted(*entry.value);
        found.emplace_back(std::move(entry.key), std::move(entry.value));
    }
    return found;
}

QStringList Document::keyNames(const QString &section) const {
    const qsizetype header = findSection(section);
    QStringList names;
    if (header < 0) return names;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Entry entry = entryOf(m_lines[i]);
        if (!entry.key.isEmpty()) names << entry.key;
    }
    return names;
}

QStringList Document::sectionNames() const {
    QStringList names;
    for (const QString &line : m_lines)
        if (const auto header = headerName(line)) names << *header;
    return names;
}

// Lines come whole, so quotes around a value and lines starting with ";" are kept.
QStringList Document::sectionLines(const QString &section) const {
    const qsizetype header = findSection(section);
    QStringList lines;
    if (header < 0) return lines;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString line = trimBlanks(m_lines[i]);
        if (!line.isEmpty()) lines << line;
    }
    return lines;
}

void Document::setValue(const QString &section, const QString &key, const QString &value) {
    const QString keyName = trimBlanks(key);
    const qsizetype header = findSection(section);
    if (header < 0) {
        m_lines << QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']');
        m_lines << keyName + QLatin1Char('=') + value;
        return;
    }
    const qsizetype end = sectionEnd(header);
    // Follows the last line that is not blank, so that a new entry goes above the blank lines
    // before the next section: with the header at 3, entries at 4 and 5 and a blank at 6, it is
    // inserted at 6.
    qsizetype lastFilled = header;
    for (qsizetype i = header + 1; i < end; ++i) {
        const Entry entry = entryOf(m_lines[i]);
        if (!trimBlanks(m_lines[i]).isEmpty()) lastFilled = i;
        if (!entry.key.isEmpty() && sameName(entry.key, keyName)) {
            // The key keeps its spelling from the file, but blanks around it and around "=" are
            // lost. The value is written as given, and later lines with the same key stay
            // untouched.
            m_lines[i] = entry.key + QLatin1Char('=') + value;
            return;
        }
    }
    m_lines.insert(lastFilled + 1, keyName + QLatin1Char('=') + value);
}

void Document::setSection(const QString &section, const QString &text) {
    qsizetype header = findSection(section);
    if (header < 0) {
        m_lines << QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']');
        // The new header is the last line, so sectionEnd gives the line count and nothing is
        // removed below.
        header = m_lines.size() - 1;
    }
    const qsizetype end = sectionEnd(header);
    m_lines.remove(header + 1, end - header - 1);
    const QStringList body = splitSectionText(text);
    for (qsizetype i = 0; i < body.size(); ++i) m_lines.insert(header + 1 + i, body[i]);
}

// A file that cannot be read loads as an empty document, so the caller gets the default just as
// for a missing key.
QString getPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, const QString &file) {
    return Document::load(file).value(section, key, defaultValue);
}

QStringList getPrivateProfileKeyNames(const QString &section, const QString &file) {
    return Document::load(file).keyNames(section);
}

QStringList getPrivateProfileSectionNames(const QString &file) {
    return Document::load(file).sectionNames();
}

QStringList getPrivateProfileSection(const QString &section, const QString &file) {
    return Document::load(file).sectionLines(section);
}

bool writePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &file) {
    Document ini = Document::load(file);
    ini.setValue(section, key, value);
    return ini.save(file);
}

bool writePrivateProfileSection(const QString &section, const QString &text, const QString &file) {
    Document ini = Document::load(file);
    ini.setSection(section, text);
    return ini.save(file);
}
} // namespace ini
