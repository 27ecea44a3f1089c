#include "modDBRTF.h"

#include "IDBRecords.h"
#include "clsRtfBox.h"
#include "modDateFormat.h"

#include "foundation/modDBDataTypes.h"
#include "foundation/modStringHandler.h"
#include "foundation/modTaggedField.h"
#include "platform/richtext/RtfReader.h"
#include "platform/vb/VbNumber.h"

namespace modDBRTF {
namespace {
constexpr QStringView kLineBreak = u"\r\n";

// The plain form of a rich or plain text.
std::optional<QString> plainFormOf(const QString &text) {
    clsRtfBox handle;
    richtext::RichTextBox *box = handle.getRtfBox();
    if (!box) return std::nullopt;
    box->setTextRTF(text);
    return box->Text();
}

// The value as the text it merges as; false when it has none (no object, bytes).
bool valueText(const QVariant &value, QString &text) {
    if (!value.isValid() || value.isNull()) {
        text.clear();
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        text = value.toString();
        return true;
    case QMetaType::Bool:
        text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        text = vb::numberToText(value.toDouble());
        const QString &separator = modDateFormat::userLocale().decimalSeparator;
        if (separator != u".") text.replace(u'.', separator);
        return true;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        text = value.toString();
        return true;
    case QMetaType::QDate:
        text = modDateFormat::generalText(modDateFormat::makeValue(value.toDate(), QTime(0, 0)),
                                          modDateFormat::userLocale());
        return true;
    case QMetaType::QTime:
        text = modDateFormat::generalText(
            modDateFormat::makeValue(modDateFormat::zeroDate(), value.toTime()),
            modDateFormat::userLocale());
        return true;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        text = modDateFormat::generalText(modDateFormat::makeValue(dt.date(), dt.time()),
                                          modDateFormat::userLocale());
        return true;
    }
    default:
        return false;
    }
}

bool isBinaryField(const IDBRecords &records, const QString &name) {
    const std::shared_ptr<IDBField> field = records.getField(name);
    return field && modDBDataTypes::isBinaryDataType(field->getType());
}

// Merges the records into the text loaded in the box.
void mergeInBox(richtext::RichTextBox &box, bool discardBlankLines, const IDBRecords *records) {
    QString plain = box.Text();
    int32_t position = 1;
    int32_t tagStart = 0, tagEnd = 0;
    while (position < plain.size() &&
           modTaggedField::findDBFieldTag(plain, position, tagStart, tagEnd)) {
        const QString tagText = plain.mid(tagStart - 1, tagEnd - tagStart + 1);
        const QString value = getFieldTagValue(records, tagText);
        int32_t rangeEnd = tagEnd;
        // A line holding nothing but the tag goes with its line break. A tag at position 2 has
        // a character before it on its line, so its line stays.
        if (value.isEmpty() && discardBlankLines &&
            QStringView(plain).mid(tagEnd, 2) == kLineBreak &&
            (tagStart == 1 ||
             (tagStart >= 3 && QStringView(plain).mid(tagStart - 3, 2) == kLineBreak)))
            rangeEnd += 2;
        const qsizetype lengthBefore = plain.size();
        box.setSelStart(tagStart - 1);
        box.setSelLength(rangeEnd - tagStart + 1);
        if (modStringHandler::isRtfText(value))
            box.setSelRTF(value);
        else
            box.setSelText(value); // in the format of the tag's first character
        plain = box.Text();
        // Go on after the inserted value, whatever its plain length turned out to be.
        const qsizetype inserted = plain.size() - (lengthBefore - (rangeEnd - tagStart + 1));
        position = tagStart + int32_t(inserted);
    }
}
} // namespace

QString getFieldTagValue(const IDBRecords *records, const QString &tagText) {
    if (!records) return QString();
    const QString name = modTaggedField::getDBFieldName(tagText);
    if (!records->doesFieldExist(name)) return tagText;
    QString text;
    return valueText(records->getFieldValue(name), text) ? text : tagText;
}

QString mergeDBFields(const QString &text, bool discardBlankLines, const IDBRecords *records) {
    clsRtfBox handle;
    richtext::RichTextBox *box = handle.getRtfBox();
    if (!box) return QString();
    box->setTextRTF(text);
    mergeInBox(*box, discardBlankLines, records);
    return box->TextRTF();
}

QString mergeDBFieldsAsText(const QString &text, const IDBRecords *records) {
    clsRtfBox handle;
    richtext::RichTextBox *box = handle.getRtfBox();
    if (!box) return QString();
    box->setTextRTF(text);
    mergeInBox(*box, false, records);
    return box->Text();
}

QStringList getFieldNames(const QString &text) {
    // The names in a text that is not rich text are a function of the text alone (a rich text's
    // plain form also of the box's font): the last such text's are kept, as a symbol's database
    // text is asked about for every label printed.
    thread_local std::optional<std::pair<QString, QStringList>> lastPlain;
    const bool notRich = !richtext::isRtf(text);
    if (notRich && lastPlain && lastPlain->first == text) return lastPlain->second;
    QStringList names;
    const std::optional<QString> plain = plainFormOf(text);
    if (!plain) return names;
    int32_t position = 1;
    int32_t tagStart = 0, tagEnd = 0;
    while (position < plain->size() &&
           modTaggedField::findDBFieldTag(*plain, position, tagStart, tagEnd)) {
        const QString name = modTaggedField::getDBFieldName(
            QStringView(*plain).mid(tagStart - 1, tagEnd - tagStart + 1));
        position = tagEnd + 1;
        if (!name.isEmpty()) names += name;
    }
    if (notRich) lastPlain.emplace(text, names);
    return names;
}

bool containsDBField(const QString &text, const QString &fieldName) {
    return getFieldNames(text).contains(fieldName, Qt::CaseSensitive);
}

bool containsDBFieldTags(const QString &text) {
    return !getFieldNames(text).isEmpty();
}

bool isLinkedWithRecordset(const QString &text, const IDBRecords *records) {
    if (!records) return false;
    for (const QString &name : getFieldNames(text))
        if (records->doesFieldExist(name)) return true;
    return false;
}

bool containsBinaryField(const QString &text, const IDBRecords *records) {
    if (!records) return false;
    for (const QString &name : getFieldNames(text)) {
        const std::shared_ptr<IDBField> field = records->getField(name);
        if (!field) return false;
        if (modDBDataTypes::isBinaryDataType(field->getType())) return true;
    }
    return false;
}

bool isBinaryDBField(const QString &text, const IDBRecords *records) {
    if (!records) return false;
    const std::optional<QString> plain = plainFormOf(text);
    if (!plain) return false;
    int32_t tagStart = 0, tagEnd = 0;
    if (!modTaggedField::findDBFieldTag(*plain, 1, tagStart, tagEnd)) return false;
    return isBinaryField(*records, modTaggedField::getDBFieldName(*plain));
}

std::optional<QString> getTokenString(const QString &text) {
    std::optional<QString> plain = plainFormOf(text);
    if (plain && plain->size() > 10) *plain = plain->left(8) + QStringLiteral("..");
    return plain;
}

bool isSingleDBFieldTag(const QString &text) {
    return modTaggedField::getDBFieldTag(modTaggedField::getDBFieldName(text)) == text;
}
} // namespace modDBRTF
