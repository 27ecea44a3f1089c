// objects/IDBRecords.h: what the variable data reads of the records being printed. The data
// layer's recordset answers these (the data layer sits above the label objects, so it installs
// how the records of a draw context's data set are reached); tests use a small record set of
// their own.
#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

// One field of the current record.
class IDBField {
public:
    virtual ~IDBField() = default;
    // The field's data-type code (the ADO DataTypeEnum values: 128, 204 and 205 are binary).
    virtual int32_t getType() const = 0;
    // The value as the database driver reads a picture field: for a binary field its bytes (an
    // Access OLE object's wrapper removed), for any other its plain value; an invalid QVariant
    // when the field holds no data.
    virtual QVariant getDriverValue() const = 0;
};

// The records of a print run, positioned on the record of the label being drawn.
class IDBRecords {
public:
    virtual ~IDBRecords() = default;
    // True when the records are open and have a field of that (non-empty) name.
    virtual bool doesFieldExist(const QString &name) const = 0;
    // The field's value in the current record: an invalid QVariant without a current record; a
    // Null value as empty text whatever the field's type (an invalid QVariant for binary
    // fields); fixed-length texts without their trailing blanks.
    virtual QVariant getFieldValue(const QString &name) const = 0;
    // The field of the current record; none when it does not exist.
    virtual std::shared_ptr<IDBField> getField(const QString &name) const = 0;
};

// What the document's database settings answer: the records of its linked table fetched through
// the filter for printing, or none.
class IDBRecordsForPrinting {
public:
    virtual ~IDBRecordsForPrinting() = default;
    virtual std::shared_ptr<IDBRecords> getDBRecordsetForPrinting() const = 0;
};
