/*
 * Turns one sort key into a piece of an SQL sort list and stores the key as tagged text. Each
 * piece brings its own comma when another key follows, so pieces can be joined as they are.
 * getSortCondition checks nothing: whether the name can be quoted or sorted on is asked separately
 * through canBeWritten and isValidSortField.
 */
#include "clsSortCriteria.h"

#include "clsDBConnection.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modStringHandler.h"
#include "modSQLText.h"
#include "platform/vb/VbNumber.h"

using namespace modStringHandler;

namespace {
int32_t readInteger(const QString &buffer, QStringView tag) {
    bool overflow = false;
    const int32_t value = vb::cLng(readTaggedValue(buffer, tag, 0).toDouble(), &overflow);
    return overflow ? 0 : value;
}

bool isSortableDataType(int dataType) {
    return modDBDataTypes::isTextDataType(dataType) ||
           modDBDataTypes::isNumericDataType(dataType) || modDBDataTypes::isDateDataType(dataType);
}
} // namespace

bool clsSortCriteria::assignObject(const IPersistentObject &other) {
    const auto *criteria = dynamic_cast<const clsSortCriteria *>(&other);
    if (!criteria) return false;
    m_sortOnField = criteria->m_sortOnField;
    m_sortOrder = criteria->m_sortOrder;
    m_logicalOperation = criteria->m_logicalOperation;
    return true;
}

QString clsSortCriteria::writeObject() const {
    return writeTaggedObject(getSaveTag(),
                             writeTaggedString(u"SortOnField", m_sortOnField) +
                                 writeTaggedValue(u"SortOrder", m_sortOrder) +
                                 writeTaggedValue(u"LogicalOperation", m_logicalOperation)) +
           QStringLiteral("\r\n");
}

// Direction and link are taken as stored, without a range check. getSortCondition compares both
// with 2 only, so any other number acts as ascending or as the last key.
bool clsSortCriteria::readObject(const QString &buffer) {
    m_sortOnField = readTaggedString(buffer, u"SortOnField");
    m_sortOrder = readInteger(buffer, u"SortOrder");
    m_logicalOperation = readInteger(buffer, u"LogicalOperation");
    return true;
}

QString clsSortCriteria::getSortCondition(const QString &prefix, const QString &suffix) const {
    QString inner = m_sortOnField;
    // With the suffix "]" the name a]b becomes a]]b, so the inner bracket does not end the quoted
    // name.
    if (!suffix.isEmpty()) inner.replace(suffix, suffix + suffix);
    return QLatin1Char(' ') + prefix + inner + suffix + QLatin1Char(' ') +
           (m_sortOrder == 2 ? QStringLiteral("DESC") : QStringLiteral("ASC")) +
           (m_logicalOperation == 2 ? QStringLiteral(",") : QString());
}

bool clsSortCriteria::canBeWritten(const QString &prefix, const QString &suffix) const {
    QString quoted;
    // Only the verdict of quoteName counts; the quoted text is dropped.
    return modSQLText::quoteName(m_sortOnField, prefix, suffix, quoted);
}

bool clsSortCriteria::isValidSortField(clsDBConnection *connection,
                                       const QString &tableName) const {
    // A closed connection also answers false, so false alone does not prove that the field is
    // missing.
    if (!connection || !connection->isConnectionOpen()) return false;
    const auto field = connection->getFieldObjectFromTable(m_sortOnField, tableName);
    return field && isSortableDataType(field->getFieldType());
}
