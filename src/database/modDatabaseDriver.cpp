/*
 * Wraps connection, command and field objects in free functions that check for a null pointer
 * first. Commands are compared from the top down: the command, its parameter list, each parameter,
 * then the parameter's value. Picture data is fetched by field type, either from the field's own
 * bytes or from the file it names, and both ways end in a clsFieldValue loaded from a file.
 * getFieldPicture puts that result through one more temporary file to have it scaled.
 */
#include "modDatabaseDriver.h"

#include "foundation/clsTmpFile.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modFileOperations.h"
#include "graphics/modPictureBox.h"
#include "modAccessBitmapObject.h"
#include "modFixedLengthText.h"
#include "objects/clsFieldValue.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"

namespace modDatabaseDriver {
namespace {
// Bool counts as a number, so sameValue finds true equal to 1.
bool isNumber(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// The order of the tests matters. Null is settled first and matches nothing, not even another
// Null; after that an unset value matches only another unset one. Numbers are compared as doubles,
// so an Int 5 equals a Double 5.0 although their types differ.
bool sameValue(const QVariant &a, const QVariant &b) {
    if (ado::isNull(a) || ado::isNull(b)) return false;
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
    if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b;
}
} // namespace

QVariant getProperty(const ado::Connection *connection, const QString &name) {
    if (!connection) return {};
    return connection->property(name).value_or(QVariant(QString()));
}

void setProperty(ado::Connection *connection, const QString &name, const QString &value) {
    if (connection) connection->setProperty(name, value);
}

void setConnectionTimeout(ado::Connection *connection, int32_t seconds) {
    if (connection) connection->setConnectionTimeout(seconds);
}

void setPrepared(ado::Command *command, bool prepared) {
    if (command) command->prepared = prepared;
}

// Two null pointers do not count as the same command. Because a Null parameter value equals
// nothing, a command holding one is unequal even to itself.
bool isSameCommand(const ado::Command *a, const ado::Command *b) {
    if (!a || !b) return false;
    return a->commandText == b->commandText && a->commandTimeout == b->commandTimeout &&
           a->commandType == b->commandType &&
           isSameParameterList(&a->parameters, &b->parameters) && a->name == b->name &&
           a->prepared == b->prepared;
}

bool isSameParameterList(const std::vector<ado::Parameter> *a,
                         const std::vector<ado::Parameter> *b) {
    if (!a || !b || a->size() != b->size()) return false;
    // Parameters are paired by position, so the same ones in another order make a different list.
    // Two empty lists are equal.
    for (size_t i = 0; i < a->size(); ++i)
        if (!isSameParameter(&(*a)[i], &(*b)[i])) return false;
    return true;
}

bool isSameParameter(const ado::Parameter *a, const ado::Parameter *b) {
    if (!a || !b) return false;
    return a->name == b->name && a->type == b->type && sameValue(a->value, b->value) &&
           a->attributes == b->attributes && a->direction == b->direction &&
           a->numericScale == b->numericScale && a->precision == b->precision && a->size == b->size;
}

QVariant getFieldValue(const ado::Field *field) {
    // A field without data ends here, before its type decides how it is read.
    if (!field || field->actualSize() <= 0) return {};
    // Whatever is not a binary type is taken to hold a path.
    return modDBDataTypes::isBinaryDataType(field->type()) ? getBinaryFieldValue(field)
                                                           : getPathFieldValue(field);
}

// The bytes travel through a temporary file because saveFieldToFile writes to a path and
// clsFieldValue loads from one. A missing field gives empty text, a failed save an invalid
// variant.
QVariant getBinaryFieldValue(const ado::Field *field) {
    if (!field) return QString();
    clsTmpFile file;
    if (!modAccessBitmapObject::saveFieldToFile(field, file.getFileName())) return {};
    clsFieldValue value;
    value.loadFromFile(file.getFileName());
    return value.getValue();
}

QVariant getPathFieldValue(const ado::Field *field) {
    if (!field) return QString();
    const QVariant stored = field->value();
    if (!stored.isValid() || ado::isNull(stored)) return {};
    // A fixed-length text field pads its path; the padding is no part of the file's name.
    const bool fixedText =
        modDBDataTypes::isTextDataType(field->type()) && (field->attributes() & ado::adFldFixed);
    // Only text fields flagged adFldFixed are trimmed: "a.bmp" padded to ten characters would
    // otherwise fail the existence check below. In other fields blanks count as part of the name.
    const QString path =
        fixedText ? modFixedLengthText::trimPadding(stored.toString()) : stored.toString();
    // A path that names no file gives an invalid variant instead of an attempt to load it.
    if (!modFileOperations::doesFileExist(path)) return {};
    clsFieldValue value;
    value.loadFromFile(path);
    return value.getValue();
}

QImage getFieldPicture(const ado::Field *field, bool keepSize, int32_t width, int32_t height,
                       int32_t backColor, bool keepAspect) {
    if (!field) return {};
    clsFieldValue value;
    // The value is written out again because loadScaledPicture takes a file name, not bytes.
    value.setValue(getFieldValue(field));
    clsTmpFile file;
    value.saveToFile(file.getFileName());
    return modPictureBox::loadScaledPicture(file.getFileName(), keepSize, width, height, backColor,
                                            keepAspect);
}
} // namespace modDatabaseDriver
