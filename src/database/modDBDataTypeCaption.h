// The localised one-line description of a data type, by its name.
#pragma once
#include <QString>

namespace modDBDataTypes {
// "Date" fills its example with today's date; a name without a description gives "{%s} is not
// supported." with the name.
QString getDataTypeCaption(const QString &name);
} // namespace modDBDataTypes
