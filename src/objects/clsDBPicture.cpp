/*
 * Finds the picture a label prints for the current record, from a binary field or from a file
 * whose path is merged out of the tagged text m_dbText. getPrintPicture separates a record that
 * names no picture, which is passed over silently, from a named picture that cannot be produced,
 * which is reported as a data fault when printing. The database queries and the reading of older
 * records work on the same tagged text.
 */
#include "clsDBPicture.h"

#include "clsFieldValue.h"
#include "modDBRTF.h"
#include "modDBRecords.h"
#include "modPropertyEditor.h"

#include "foundation/modRegularFiles.h"
#include "foundation/modStringHandler.h"
#include "foundation/modTaggedField.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modPictureFiles.h"
#include "text/modMessages.h"

#include <QFileInfo>

namespace {
// Every field tagged that the records have is empty: the record names no picture.
bool namesNoPicture(const QString &dbText, const IDBRecords &records) {
    // A single filled field, or a tag the records do not have, makes the answer false, so the
    // caller goes on and a failure can be reported. Spaces alone count as empty. Fixed text around
    // the tags is not looked at: for pics/<<File>>.png with File blank, the record names no
    // picture although the merged path would not be empty.
    for (const QString &name : modDBRTF::getFieldNames(dbText))
        if (!records.doesFieldExist(name) ||
            !records.getFieldValue(name).toString().trimmed().isEmpty())
            return false;
    return true;
}

// Why the file at the path could not be read.
QString whyNotRead(const QString &path) {
    const QFileInfo file(path);
    // QFileInfo::exists follows links, so a link whose target is gone answers false. The isSymLink
    // test gives such a link the "not read" reason, since something does stand at that path.
    if (!file.exists() && !file.isSymLink()) return modMessages::getPictureFileNotFoundReason(path);
    return modMessages::getPictureFileNotReadReason(path);
}
} // namespace

std::shared_ptr<IPropertyEditor> clsDBPicture::getPropertyEditor() {
    return modPropertyEditor::getDBPicturePropertyEditor();
}

bool clsDBPicture::isLinkedWithDB(const clsDBSettings *settings) {
    if (!containsAnyDBField()) return false; // no records read to tell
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
    // Without records or tags there is nothing to look up, so this is an empty result and not a
    // fault.
    if (!records || !modDBRTF::containsDBFieldTags(m_dbText)) return QImage();
    clsFieldValue value;
    QString reason;
    if (modDBRTF::isBinaryDBField(m_dbText, records.get())) {
        const auto field = records->getField(modTaggedField::getDBFieldName(m_dbText));
        value.loadFromPicField(field.get());
        // An empty binary field means the record has no picture; returning here skips the fault
        // report below.
        if (value.isBlank()) return QImage();
        // Set before the picture is decoded: it is the reason to give should generatePicture fail,
        // and goes unused when it succeeds.
        reason = modMessages::getFieldPictureNotLoadedReason();
    } else {
        // Has to come before the merge, because a path with fixed parts would otherwise be tried
        // and reported as a missing file for each record without a picture.
        if (namesNoPicture(m_dbText, *records)) return QImage();
        const QString path = modDBRTF::mergeDBFieldsAsText(m_dbText, records.get());
        QByteArray bytes;
        if (!modFileOperations::readRegularFile(path, modPictureFiles::kMaxPictureBytes, bytes)) {
            reason = whyNotRead(path);
        } else {
            value.setValue(bytes);
            reason = modMessages::getPictureFileNotLoadedReason(path);
        }
    }
    // After a failed read the value was never filled, so no decoding is tried and the reason from
    // whyNotRead stands.
    QImage picture = reason.isEmpty() || value.isBlank() ? QImage() : value.generatePicture();
    // A picture named that is not printed is never taken for a label printed as designed.
    if (picture.isNull() && context.getDrawMode() == 1)
        context.reportDataFault(
            {modDBRTF::getFieldNames(m_dbText).join(QStringLiteral(", ")), reason, false, true});
    return picture;
}

QString clsDBPicture::writeObject() const {
    return writeWith(modStringHandler::writeTaggedString(u"DBText", m_dbText));
}

bool clsDBPicture::readObject(const QString &buffer) {
    using namespace modStringHandler;
    readImage(buffer);
    QString text = buffer;
    // Nothing under the save tag marks the older form, whose DBF key is renamed to FieldName so
    // that the read below finds it.
    if (readTaggedString(text, getSaveTag()).isEmpty())
        text = replacePoundTags(text, u"DBF", u"FieldName");
    setDBText(readTaggedString(text, u"DBText"));
    const QString fieldName = readTaggedString(text, u"FieldName");
    // A field name, when present, replaces whatever DBText gave: Photo becomes <<Photo>>.
    // writeObject adds only DBText, so the name is folded into the tagged text from then on.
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
