// The value of one data field: a text or number typed at print time, the content of a database
// field, or the bytes of a picture file. It moves a picture between a picture, a file, a
// database field and bytes, and makes a picture of the bytes it holds. Save tag "FieldValue".
#pragma once
#include "foundation/IPersistentObject.h"

#include <QImage>
#include <QString>
#include <QVariant>

class IDBField;

class clsFieldValue : public IPersistentObject {
public:
    void setValue(const QVariant &value) { m_value = value; }
    QVariant getValue() const { return m_value; }
    // Blank: nothing, an empty text, an empty byte array or list, no picture. Numbers, dates and
    // flags are never blank, whatever their value.
    bool isBlank() const;

    // The bytes of the picture saved as a bitmap file; empty text for no picture.
    void loadFromPicture(const QImage &picture);
    // The file's whole content as bytes; an empty byte array when it cannot be read.
    void loadFromFile(const QString &path);
    // What the database driver reads of the field (none: nothing).
    void loadFromPicField(const IDBField *field);
    // Writes the value as the file's exact content: bytes as they are, text as its two-byte
    // characters (little-endian); any other value as an empty file.
    void saveToFile(const QString &path) const;
    // The picture made of the bytes held; a null image when the value is blank or no picture.
    QImage generatePicture() const;

    // The other's value; no object gives empty text.
    void assignObject(const clsFieldValue *other);
    bool assignObject(const IPersistentObject &other) override;
    // A value read back is always text (or nothing when the text has no "Value" element).
    bool readObject(const QString &text) override;
    QString writeObject() const override;
    QString getClassName() const override { return QStringLiteral("clsFieldValue"); }
    QString getSaveTag() const override { return QStringLiteral("FieldValue"); }

private:
    QVariant m_value = QStringLiteral("");
};
