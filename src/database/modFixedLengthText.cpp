/*
 * Strips blanks from both ends but NULs only from the back; inner blanks stay, and text of blanks
 * alone becomes empty.
 */
#include "modFixedLengthText.h"

namespace modFixedLengthText {
QString trimPadding(const QString &text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == QLatin1Char(' ')) ++start;
    while (end > start && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QChar(0))) --end;
    return text.mid(start, end - start);
}
} // namespace modFixedLengthText
