#include "modTaggedField.h"

#include "modStringHandler.h"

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

QString nameInside(QStringView text, QStringView open, QStringView close) {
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
