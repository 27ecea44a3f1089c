// A value of a fixed-length text field as the data layer hands it out: the database pads it to
// its length with blanks or NUL characters, in any mix; leading blanks and that padding are
// removed.
#pragma once
#include <QString>

namespace modFixedLengthText {
QString trimPadding(const QString &text);
} // namespace modFixedLengthText
