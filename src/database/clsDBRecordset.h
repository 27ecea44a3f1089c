// One rowset of an open data source, opened on a provider schema rowset, through a filter on
// one table, or through a command (a stored query or any command). It remembers the settings of
// its last opening and answers an equal request from the rowset already open, its current
// record unchanged. Records are addressed by their position from 1 (0: on no record); counting
// and positioning use the rowset's record count and absolute position when it offers them and
// otherwise walk it, reopening a rowset that cannot move backwards to get back to its start.
#pragma once
#include "clsDBAddress.h"
#include "clsDBFilter.h"
#include "clsField.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace ado {
class Field;
class Recordset;
struct Command;
} // namespace ado
class clsArrayList;

class clsDBConnection;

class clsDBRecordset {
public:
    clsDBRecordset() = default;
    ~clsDBRecordset();
    clsDBRecordset(const clsDBRecordset &) = delete;
    clsDBRecordset &operator=(const clsDBRecordset &) = delete;

    void setRecordset(std::shared_ptr<ado::Recordset> recordset) {
        m_recordset = std::move(recordset);
        m_countedRecords = -1;
    }
    const std::shared_ptr<ado::Recordset> &getRecordset() const { return m_recordset; }
    bool isRecordsetOpen() const;

    bool resetSchemaRecordset(clsDBConnection *connection, int32_t schemaKind,
                              const clsDBAddress *address);
    bool openSchemaRecordset(clsDBConnection *connection, int32_t schemaKind,
                             const clsDBAddress *address);
    bool resetDBFilterRecordset(clsDBConnection *connection, const clsDBFilter *filter,
                                const clsDBAddress *address);
    bool openDBFilterRecordset(clsDBConnection *connection, const clsDBFilter *filter,
                               const clsDBAddress *address);
    QVariant resetCommandRecordset(clsDBConnection *connection,
                                   std::shared_ptr<ado::Command> command,
                                   const clsDBAddress *address);
    bool openCommandRecordset(clsDBConnection *connection, std::shared_ptr<ado::Command> command,
                              const clsDBAddress *address);
    bool closeRecordset();
    bool reOpenRecordset();

    bool hasSameSchema(int32_t schemaKind, const clsDBAddress *address) const;
    bool hasSameFilterSettings(const clsDBFilter *filter, const clsDBAddress *address) const;
    bool hasSameDBFilter(const clsDBFilter *filter) const;
    bool hasSameCommandSettings(const ado::Command *command, const clsDBAddress *address) const;

    bool containsRecords() const;
    bool isRecordsetUpdatable() const;
    int32_t getNumberOfRecords();
    int32_t getRecordPosition();
    // True when the recordset holds records, the position is above 0 and that record became
    // the current one.
    bool setRecordPosition(int32_t position);
    bool isEOF() const;
    bool isPointingToValidRecord() const;
    bool moveToNextRecord();
    bool executeActionAddNew();
    bool executeActionUpdate();

    // Record edits: the values (indexed like the names) are written into their fields by each
    // field's type, the record saved and the rowset requeried; afterwards each written value
    // holds what the field stored (a cut text, a number read with the runtime's Val rule, a
    // date as the field keeps it). False with the last error text set when the record was not
    // saved; nothing half written stays pending.
    bool addRecord(const QStringList &fieldNames, QVariantList &values);
    bool editRecord(int32_t position, const QStringList &fieldNames, QVariantList &values);
    bool deleteRecord(int32_t position);

    // How a picture value (a picture file's bytes, or a blank value) goes into a binary field.
    // Without an installed writer it is modAccessBitmapObject::writePictureToField: a blank value
    // is Null; when the address asks for OLE bitmaps the picture, drawn into a bitmap file when
    // it is none, is stored wrapped as an OLE bitmap object; otherwise its bytes as they are.
    using PictureWriter =
        std::function<bool(const QVariant &value, ado::Field &field, bool useOleBitmap)>;
    static void setPictureWriter(PictureWriter writer);
    // The print quantity of every selected record, in record order: the field's leading number
    // limited to 0 to 32767. True with an empty list for a rowset without records. The first
    // quantity that was limited is described in limited (left as it is when none was).
    bool readQuantities(std::vector<int32_t> &quantities, const QString &fieldName,
                        const std::function<bool(int32_t recordNumber)> &isSelected,
                        QString *limited = nullptr);
    bool isLinkedToTable(const QString &table) const;

    // Fields are named or given by their ordinal from 0.
    std::shared_ptr<clsField> getFieldObject(const QString &name) const;
    bool doesFieldExist(const QString &name) const;
    std::shared_ptr<ado::Field> getField(const QVariant &key) const;
    // The current record's value: Empty on no record; Null as 0 for numbers, empty text for
    // texts and dates, false for flags, Empty for binary data; a fixed-length text without the
    // blanks and NULs at its end (and its leading blanks). A failure is reported.
    QVariant getFieldValue(const QVariant &key) const;
    // The same by a field's name (in any case) as a merged text takes it: Empty when there is
    // no such field, and Null as an empty text but for binary data.
    QVariant getMergedFieldValue(const QString &name) const;
    bool isFieldUpdatable(const QVariant &key) const;
    bool isFieldNullable(const QVariant &key) const;
    bool arePictureFieldsPresent() const;
    // Lists of clsField in field order; empty when closed.
    std::shared_ptr<clsArrayList> getFieldList();
    std::shared_ptr<clsArrayList> getPictureFieldList();   // text fields, then binary fields
    std::shared_ptr<clsArrayList> getFilterFieldList();    // supported and not binary
    std::shared_ptr<clsArrayList> getSortFieldList();      // numeric, text or date
    std::shared_ptr<clsArrayList> getTextFieldList();      // supported and not binary
    std::shared_ptr<clsArrayList> getAsciiFieldList();     // numeric or text
    std::shared_ptr<clsArrayList> getCharacterFieldList(); // text
    std::shared_ptr<clsArrayList> getBinaryFieldList();    // binary

    QString peekErrorMessage() const { return m_errorText; }
    QString readErrorMessage();
    // Operations on the recordset made elsewhere (the record grids) keep their failures here.
    void setErrorMessage(const QString &text) { m_errorText = text; }

private:
    bool writeFieldValues(const QStringList &fieldNames, QVariantList &values);
    bool openFilteredRecordset(clsDBConnection *connection);
    static int getLockType(const clsDBAddress *address);
    void cancelPendingEdit();
    void cancelPendingOperations();
    bool moveToFirstRecord();
    int32_t countRecords();
    int32_t keepCount(int32_t count);
    int32_t getAbsolutePosition() const;
    int32_t getPositionByMovingBack();
    int32_t getPositionByMovingForward();
    bool moveToPosition(int32_t position);
    bool moveFromFirstRecord(int32_t position);
    bool stepToPosition(int32_t position);
    int fieldIndex(const QVariant &key) const;
    int openFieldIndex(const QVariant &key) const; // the rowset known to be open
    // The index of the field of that name (in any case); -1 when there is none.
    int namedFieldIndex(const QString &name) const;
    // The current record's value of the field at the index, as getFieldValue() gives it; Null
    // as an empty text but for binary data when nullAsText.
    QVariant currentValue(int index, bool nullAsText) const;
    std::shared_ptr<clsArrayList> listFields(const std::function<bool(int type)> &include);

    int32_t m_openMode = 0; // 0 schema rowset, 1 filter, 2 command
    int32_t m_schemaKind = 0;
    clsDBFilter m_filter;
    clsDBAddress m_address;
    std::shared_ptr<ado::Command> m_command;
    QString m_errorText;
    std::shared_ptr<ado::Recordset> m_recordset;
    int32_t m_countedRecords = -1; // the count of rows read forward only, once read; -1: not yet
};
