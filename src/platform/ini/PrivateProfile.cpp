#include "PrivateProfile.h"

#include "platform/codepage/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace ini {
namespace {
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QString trimBlanks(const QString &text) {
    qsizetype first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.mid(first, last - first);
}

bool sameName(const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// A line opens a section only when it is exactly "[name]" (blanks around it allowed) and the
// name holds no bracket, so a line of a section's text that merely starts with "[" stays a line.
std::optional<QString> headerName(const QString &line) {
    const QString t = trimBlanks(line);
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']')) return std::nullopt;
    const QString inner = t.mid(1, t.size() - 2);
    if (inner.contains(u'[') || inner.contains(u']')) return std::nullopt;
    return trimBlanks(inner);
}

struct Entry {
    QString key;
    std::optional<QString> value; // none when the line has no "="
};

Entry entryOf(const QString &line) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) return {trimBlanks(line), std::nullopt};
    return {trimBlanks(line.left(eq)), trimBlanks(line.mid(eq + 1))};
}

// The file as lines, without their line breaks.
struct IniText {
    QStringList lines;
    QString lineBreak = QStringLiteral("\n");

    qsizetype findSection(const QString &name) const {
        const QString wanted = trimBlanks(name);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const auto header = headerName(lines[i]);
            if (header && sameName(*header, wanted)) return i;
        }
        return -1;
    }
    // One past the section's last line.
    qsizetype sectionEnd(qsizetype header) const {
        qsizetype i = header + 1;
        while (i < lines.size() && !headerName(lines[i])) ++i;
        return i;
    }
};

QString decode(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = cp1252::toUnicode(bytes);
    return text;
}

IniText load(const QString &file) {
    IniText ini;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return ini;
    const QString text = decode(f.readAll());
    if (text.contains(u"\r\n")) ini.lineBreak = QStringLiteral("\r\n");
    ini.lines = text.split(u'\n');
    for (QString &line : ini.lines)
        if (line.endsWith(u'\r')) line.chop(1);
    if (!ini.lines.isEmpty() && ini.lines.last().isEmpty()) ini.lines.removeLast();
    return ini;
}

bool save(const IniText &ini, const QString &file) {
    QString text;
    for (const QString &line : ini.lines) text += line + ini.lineBreak;
    const QFileInfo existing(file);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    // The rewritten file keeps the permissions of the one it replaces.
    if (existing.exists()) out.setPermissions(existing.permissions());
    QStringEncoder utf8(QStringEncoder::Utf8);
    const QByteArray bytes = utf8(text);
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

QStringList splitSectionText(const QString &text) {
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    normalised.replace(QChar(0), u'\n');
    QStringList lines;
    for (const QString &line : normalised.split(u'\n'))
        if (!line.isEmpty()) lines << line;
    return lines;
}
} // namespace

QString getPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, const QString &file) {
    QString fallback = defaultValue;
    while (!fallback.isEmpty() && isBlank(fallback.back())) fallback.chop(1);
    const IniText ini = load(file);
    const qsizetype header = ini.findSection(section);
    if (header < 0) return fallback;
    const QString wanted = trimBlanks(key);
    const qsizetype end = ini.sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Entry entry = entryOf(ini.lines[i]);
        if (entry.key.isEmpty() || !sameName(entry.key, wanted)) continue;
        if (!entry.value) return fallback;
        QString value = *entry.value;
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return fallback;
}

QStringList getPrivateProfileKeyNames(const QString &section, const QString &file) {
    const IniText ini = load(file);
    const qsizetype header = ini.findSection(section);
    QStringList names;
    if (header < 0) return names;
    const qsizetype end = ini.sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Entry entry = entryOf(ini.lines[i]);
        if (!entry.key.isEmpty()) names << entry.key;
    }
    return names;
}

QStringList getPrivateProfileSectionNames(const QString &file) {
    QStringList names;
    for (const QString &line : load(file).lines)
        if (const auto header = headerName(line)) names << *header;
    return names;
}

QStringList getPrivateProfileSection(const QString &section, const QString &file) {
    const IniText ini = load(file);
    const qsizetype header = ini.findSection(section);
    QStringList lines;
    if (header < 0) return lines;
    const qsizetype end = ini.sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString line = trimBlanks(ini.lines[i]);
        if (!line.isEmpty()) lines << line;
    }
    return lines;
}

bool writePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &file) {
    IniText ini = load(file);
    const QString keyName = trimBlanks(key);
    const qsizetype header = ini.findSection(section);
    if (header < 0) {
        ini.lines << QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']');
        ini.lines << keyName + QLatin1Char('=') + value;
        return save(ini, file);
    }
    const qsizetype end = ini.sectionEnd(header);
    qsizetype lastFilled = header;
    for (qsizetype i = header + 1; i < end; ++i) {
        const Entry entry = entryOf(ini.lines[i]);
        if (!trimBlanks(ini.lines[i]).isEmpty()) lastFilled = i;
        if (!entry.key.isEmpty() && sameName(entry.key, keyName)) {
            ini.lines[i] = entry.key + QLatin1Char('=') + value;
            return save(ini, file);
        }
    }
    ini.lines.insert(lastFilled + 1, keyName + QLatin1Char('=') + value);
    return save(ini, file);
}

bool writePrivateProfileSection(const QString &section, const QString &text, const QString &file) {
    IniText ini = load(file);
    qsizetype header = ini.findSection(section);
    if (header < 0) {
        ini.lines << QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']');
        header = ini.lines.size() - 1;
    }
    const qsizetype end = ini.sectionEnd(header);
    ini.lines.remove(header + 1, end - header - 1);
    const QStringList body = splitSectionText(text);
    for (qsizetype i = 0; i < body.size(); ++i) ini.lines.insert(header + 1 + i, body[i]);
    return save(ini, file);
}
} // namespace ini
