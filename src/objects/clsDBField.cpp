/*
 * Prints a rich text whose field tags are filled from the current record. The stored text in
 * m_text keeps its tags and is the source for each query about fields; draw swaps in a merged copy
 * for one drawing only. Reading also accepts an older record that names a single field and turns
 * that name into a tag.
 */
#include "clsDBField.h"

#include "modDBRTF.h"
#include "modDBRecords.h"
#include "modPropertyEditor.h"

#include "foundation/modStringHandler.h"
#include "foundation/modTaggedField.h"
#include "graphics/clsDrawContext.h"

clsDBField::clsDBField() {
    m_text->setTextRTF(QString());
}

std::shared_ptr<IPropertyEditor> clsDBField::getPropertyEditor() {
    return modPropertyEditor::getDBFieldPropertyEditor();
}

bool clsDBField::isLinkedWithDB(const clsDBSettings *settings) {
    if (!containsAnyDBField()) return false; // no records read to tell
    const auto records = modDBRecords::getRecordsForPrinting(settings);
    // Missing records answer false here, the same as a text whose tags match no field.
    return records && modDBRTF::isLinkedWithRecordset(m_text->getTextRTF(), records.get());
}

bool clsDBField::containsDBField(const QString &fieldName) {
    return modDBRTF::containsDBField(m_text->getTextRTF(), fieldName);
}

bool clsDBField::containsAnyDBField() {
    return modDBRTF::containsDBFieldTags(m_text->getTextRTF());
}

QStringList clsDBField::getFieldNames() const {
    return modDBRTF::getFieldNames(m_text->getTextRTF());
}

void clsDBField::draw(clsDrawContext *context) {
    if (!context) {
        reportDrawError(91);
        return;
    }
    const auto records =
        context->getDrawMode() == 0 ? nullptr : modDBRecords::getRecords(*context->getDataSet());
    if (!records) {
        m_text->draw(context);
        return;
    }
    // Must be created before substituteTextRTF and live past the last draw: it holds the stored
    // text, and the merge starts from that copy. Merging from text already substituted would find
    // no tags left for the next record.
    const PrintValueScope kept(*this);
    const QString merged =
        modDBRTF::mergeDBFields(kept.storedText(), m_discardBlankLines, records.get());
    if (merged.isEmpty()) return; // no scratch box was free: nothing could be merged
    m_text->substituteTextRTF(merged);
    m_text->draw(context);
}

QString clsDBField::writeData() const {
    return modStringHandler::writeTaggedBoolean(u"DiscardBlankLines", m_discardBlankLines);
}

void clsDBField::readData(const QString &buffer) {
    using namespace modStringHandler;
    m_discardBlankLines = readTaggedBoolean(buffer, u"DiscardBlankLines", false);
    // Content under the object's own save tag marks the current form, where the text already
    // carries its tags, so only the flag is taken from the buffer.
    if (!readTaggedString(buffer, getSaveTag()).isEmpty()) return;
    // An older document named one field: it becomes the text's one tag, in the format read.
    const QString older = replacePoundTags(buffer, u"DBF", u"FieldName");
    // An older record naming the field City ends up with the text <<City>>, after which draw and
    // the field queries treat it like any other.
    m_text->replaceText(modTaggedField::getDBFieldTag(readTaggedString(older, u"FieldName")));
}

void clsDBField::assignObject(const clsDBField &other) {
    // Without this check the text properties would be copied onto themselves.
    if (&other == this) return;
    setTextProperties(&other.getTextProperties());
    // The flag is not part of the text properties, so it needs its own copy; without it a
    // duplicate could print blank lines the source drops.
    m_discardBlankLines = other.m_discardBlankLines;
}

bool clsDBField::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsDBField *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}
