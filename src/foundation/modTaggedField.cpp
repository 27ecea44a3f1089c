#include "modTaggedField.h"

#include "ControlCharacterNames.h"
#include "modStringHandler.h"

#include <algorithm>
#include <limits>

namespace modTaggedField {
namespace {
constexpr QStringView kDBFieldOpen = u"<<";
constexpr QStringView kDBFieldClose = u">>";
constexpr QStringView kSpecialCharOpen = u"[[";
constexpr QStringView kSpecialCharClose = u"]]";

bool findTag(QStringView text, int32_t start, QStringView open, QStringView close,
             int32_t &tagStart, int32_t &tagEnd) {
    if (start < 1) return false;
    qsizetype openAt = 0, closeAt = 0;
    if (!modStringHandler::findElementBounds(text, start, open, close, openAt, closeAt))
        return false;
    // The end is the closer's last character; a text past 32-bit positions is not searched.
    const qsizetype end = closeAt + close.size() - 1;
    if (end > std::numeric_limits<int32_t>::max()) return false;
    tagStart = int32_t(openAt);
    tagEnd = int32_t(end);
    return true;
}

QString tagOf(QStringView open, const QString &name, QStringView close) {
    QString tag;
    tag.reserve(open.size() + name.size() + close.size());
    tag += open;
    tag += name;
    tag += close;
    return tag;
}

// Whether the text opens with the opener, ends with the closer and holds neither elsewhere
// (the closer not overlapping the opener).
bool isOneTag(QStringView text, QStringView open, QStringView close) {
    const qsizetype n = text.size();
    if (n < open.size() + close.size() || !text.startsWith(open) || !text.endsWith(close))
        return false;
    const auto at = [&text](qsizetype i, QStringView tag) {
        return std::equal(tag.begin(), tag.end(), text.begin() + i);
    };
    for (qsizetype i = 1; i + open.size() <= n; ++i)
        if (at(i, open)) return false;
    for (qsizetype i = 0; i + close.size() < n; ++i)
        if (at(i, close)) return false;
    return true;
}

QString nameInside(QStringView text, QStringView open, QStringView close) {
    // A text that is one tag and nothing more, as a merged field's tag is (no other opener in
    // it, its first closer at its end): its name is what the two enclose.
    if (isOneTag(text, open, close)) {
        const qsizetype inner = text.size() - open.size() - close.size();
        return inner == 0 ? QStringLiteral("") : text.mid(open.size(), inner).toString();
    }
    const QString name = modStringHandler::getTextBetween(text, 1, open, close);
    return name.isNull() ? QStringLiteral("") : name;
}
} // namespace

QString getDBFieldTag(const QString &name) {
    return tagOf(kDBFieldOpen, name, kDBFieldClose);
}

QString getSpecialCharTag(const QString &name) {
    return tagOf(kSpecialCharOpen, name, kSpecialCharClose);
}

QString getShownCharacter(QChar c) {
    const char16_t code = c.unicode();
    if (code < controlCharacters::kNames.size())
        return getSpecialCharTag(QString::fromLatin1(controlCharacters::kNames[code]));
    if (code == 127) return getSpecialCharTag(QString::fromLatin1(controlCharacters::kDeleteName));
    return QString(c);
}

QString getDBFieldName(QStringView text) {
    return nameInside(text, kDBFieldOpen, kDBFieldClose);
}

QString getSpecialCharName(QStringView text) {
    return nameInside(text, kSpecialCharOpen, kSpecialCharClose);
}

bool findDBFieldTag(QStringView text, int32_t start, int32_t &tagStart, int32_t &tagEnd) {
    return findTag(text, start, kDBFieldOpen, kDBFieldClose, tagStart, tagEnd);
}

bool findSpecialCharTag(QStringView text, int32_t start, int32_t &tagStart, int32_t &tagEnd) {
    return findTag(text, start, kSpecialCharOpen, kSpecialCharClose, tagStart, tagEnd);
}

bool findTaggedField(QStringView text, int32_t start, int32_t &tagStart, int32_t &tagEnd) {
    return findDBFieldTag(text, start, tagStart, tagEnd) ||
           findSpecialCharTag(text, start, tagStart, tagEnd);
}
} // namespace modTaggedField
