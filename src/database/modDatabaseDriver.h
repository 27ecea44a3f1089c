// Small operations on the data-access objects that the data classes call instead of touching
// the objects themselves: provider properties, the time-out, the prepared flag, comparing
// commands, and the picture data a field holds or names. Each tolerates a missing object.
#pragma once
#include <QImage>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace ado {
class Connection;
class Field;
struct Command;
struct Parameter;
} // namespace ado

namespace modDatabaseDriver {
// The property's value; Empty without a connection, empty text for a property the provider
// does not have.
QVariant getProperty(const ado::Connection *connection, const QString &name);
// A property the provider does not have is skipped.
void setProperty(ado::Connection *connection, const QString &name, const QString &value);
void setConnectionTimeout(ado::Connection *connection, int32_t seconds);
void setPrepared(ado::Command *command, bool prepared);

// Same text (with case), time-out, type, parameters, name and prepared flag.
bool isSameCommand(const ado::Command *a, const ado::Command *b);
bool isSameParameterList(const std::vector<ado::Parameter> *a,
                         const std::vector<ado::Parameter> *b);
// Same name (with case), type, value, attributes, direction, scale, precision and size; a Null
// value never compares equal.
bool isSameParameter(const ado::Parameter *a, const ado::Parameter *b);

// The picture data of a field: a binary field's bytes (an OLE bitmap wrapping removed), or the
// bytes of the file another field names. Empty when the field holds nothing or names no file.
QVariant getFieldValue(const ado::Field *field);
QVariant getBinaryFieldValue(const ado::Field *field);
QVariant getPathFieldValue(const ado::Field *field);
// The field's picture drawn at the size on the back colour (keepSize: at its own size); a null
// image when there is none.
QImage getFieldPicture(const ado::Field *field, bool keepSize, int32_t width, int32_t height,
                       int32_t backColor, bool keepAspect);
} // namespace modDatabaseDriver
