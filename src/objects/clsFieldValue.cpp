#include "clsFieldValue.h"

#include "IDBRecords.h"
#include "TaggedRecord.h"
#include "foundation/clsTmpFile.h"
#include "foundation/modFileOperations.h"
#include "foundation/modRegularFiles.h"
#include "foundation/modStringHandler.h"
#include "graphics/modPictureBox.h"
#include "graphics/modPictureFiles.h"

#include <QVariantList>

bool clsFieldValue::isBlank() const {
    if (!m_value.isValid() || m_value.isNull()) return true;
    switch (m_value.typeId()) {
    case QMetaType::QString:
        return m_value.toString().isEmpty();
    case QMetaType::QByteArray:
        return m_value.toByteArray().isEmpty();
    case QMetaType::QVariantList:
        return m_value.toList().isEmpty();
    case QMetaType::QImage:
        return m_value.value<QImage>().isNull();
    default:
        return false;
    }
}

void clsFieldValue::loadFromPicture(const QImage &picture) {
    if (!modPictureBox::isValidPicture(picture)) {
        m_value = QStringLiteral("");
        return;
    }
    const clsTmpFile file;
    // A file that could not be written reads empty.
    modPictureFiles::opaquePicture(picture).save(file.getFileName(), "BMP");
    loadFromFile(file.getFileName());
}

void clsFieldValue::loadFromFile(const QString &path) {
    // A regular file of at most the bytes one picture may take, asked before it is read: a path
    // from a record may name a pipe, a device or a file of any size. Anything else reads empty.
    QByteArray bytes;
    modFileOperations::readRegularFile(path, modPictureFiles::kMaxPictureBytes, bytes);
    m_value = bytes;
}

void clsFieldValue::loadFromPicField(const IDBField *field) {
    m_value = field ? field->getDriverValue() : QVariant();
}

void clsFieldValue::saveToFile(const QString &path) const {
    QByteArray bytes;
    if (m_value.typeId() == QMetaType::QByteArray) {
        bytes = m_value.toByteArray();
    } else if (m_value.typeId() == QMetaType::QString) {
        const QString text = m_value.toString();
        bytes.reserve(text.size() * 2);
        for (QChar c : text) {
            bytes += char(c.unicode() & 0xFF);
            bytes += char(c.unicode() >> 8);
        }
    }
    modFileOperations::writeBytesToFile(path, bytes);
}

QImage clsFieldValue::generatePicture() const {
    if (isBlank()) return {};
    const clsTmpFile file;
    if (file.getFileName().isEmpty()) return {};
    saveToFile(file.getFileName());
    // Bytes that are no readable picture give none without a message (see QuietReports).
    const modPictureFiles::QuietReports quiet;
    return modPictureBox::loadPictureFromPath(file.getFileName());
}

void clsFieldValue::assignObject(const clsFieldValue *other) {
    m_value = other ? other->m_value : QVariant(QStringLiteral(""));
}

bool clsFieldValue::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsFieldValue *>(&other);
    if (!source) return false;
    assignObject(source);
    return true;
}

bool clsFieldValue::readObject(const QString &text) {
    m_value = taggedRecord::readValue(text, u"Value");
    return true;
}

QString clsFieldValue::writeObject() const {
    return modStringHandler::writeTaggedObject(
        getSaveTag(), taggedRecord::writeValue(u"Value", m_value) + QStringLiteral("\r\n"));
}
