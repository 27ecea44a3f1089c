#include "clsDBPicture.h"

#include "clsFieldValue.h"
#include "modDBRTF.h"
#include "modDBRecords.h"
#include "modPropertyEditor.h"

#include "foundation/modStringHandler.h"
#include "foundation/modTaggedField.h"
#include "graphics/clsDrawContext.h"

std::shared_ptr<IPropertyEditor> clsDBPicture::getPropertyEditor() {
    return modPropertyEditor::getDBPicturePropertyEditor();
}

bool clsDBPicture::isLinkedWithDB(const clsDBSettings *settings) {
    const auto records = modDBRecords::getRecordsForPrinting(settings);
    return records && modDBRTF::isLinkedWithRecordset(m_dbText, records.get());
}

bool clsDBPicture::containsDBField(const QString &fieldName) {
    return modDBRTF::containsDBField(m_dbText, fieldName);
}

bool clsDBPicture::containsAnyDBField() {
    return modDBRTF::containsDBFieldTags(m_dbText);
}

std::optional<QString> clsDBPicture::getTokenText() const {
    return modDBRTF::getTokenString(m_dbText);
}

QImage clsDBPicture::getPrintPicture(clsDrawContext &context) {
    const auto records = modDBRecords::getRecords(*context.getDataSet());
    if (!records || !modDBRTF::containsDBFieldTags(m_dbText)) return QImage();
    clsFieldValue value;
    if (modDBRTF::isBinaryDBField(m_dbText, records.get())) {
        const auto field = records->getField(modTaggedField::getDBFieldName(m_dbText));
        value.loadFromPicField(field.get());
    } else {
        value.loadFromFile(modDBRTF::mergeDBFieldsAsText(m_dbText, records.get()));
    }
    return value.generatePicture();
}

QString clsDBPicture::writeObject() const {
    return writeWith(modStringHandler::writeTaggedString(u"DBText", m_dbText));
}

bool clsDBPicture::readObject(const QString &buffer) {
    using namespace modStringHandler;
    readImage(buffer);
    QString text = buffer;
    if (readTaggedString(text, getSaveTag()).isEmpty())
        text = replacePoundTags(text, u"DBF", u"FieldName");
    setDBText(readTaggedString(text, u"DBText"));
    const QString fieldName = readTaggedString(text, u"FieldName");
    if (!fieldName.isEmpty()) setDBText(modTaggedField::getDBFieldTag(fieldName));
    return true;
}

void clsDBPicture::assignObject(const clsDBPicture &other) {
    if (&other == this) return;
    copyImage(other);
    setDBText(other.getDBText());
}

bool clsDBPicture::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsDBPicture *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}
