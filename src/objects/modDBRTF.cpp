#include "modDBRTF.h"

#include "IDBRecords.h"
#include "clsRtfBox.h"
#include "modDateFormat.h"

#include "foundation/modDBDataTypes.h"
#include "foundation/modStringHandler.h"
#include "foundation/modTaggedField.h"
#include "platform/richtext/RtfReader.h"
#include "platform/vb/VbNumber.h"

#include <QVarLengthArray>
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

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

// A text that is not rich text with what a merge finds in it: its plain form, a function of
// the text alone, and the tags the merge replaces, each with the name it gives. The tags are
// found as the merge finds them: each search starts after the value put in for the tag before,
// where the text is still the plain form after that tag, so they are the plain form's own.
struct PlainMerge {
    struct Tag {
        int32_t start = 0, end = 0; // 1-based, inclusive
        QString text, name;
    };
    QString text, plain;
    std::vector<Tag> tags;
};

// The last such text's is kept, as a symbol's database text is merged for every label. Nothing
// for a rich text.
std::shared_ptr<const PlainMerge> plainMergeOf(const QString &text) {
    if (richtext::isRtf(text)) return nullptr;
    thread_local std::shared_ptr<const PlainMerge> last;
    if (last && last->text == text) return last;
    const std::optional<QString> plain = plainFormOf(text);
    if (!plain) return nullptr;
    auto merge = std::make_shared<PlainMerge>();
    merge->text = text;
    merge->plain = *plain;
    int32_t position = 1;
    int32_t tagStart = 0, tagEnd = 0;
    while (position < plain->size() &&
           modTaggedField::findDBFieldTag(*plain, position, tagStart, tagEnd)) {
        const QString tagText = plain->mid(tagStart - 1, tagEnd - tagStart + 1);
        merge->tags.push_back({tagStart, tagEnd, tagText, modTaggedField::getDBFieldName(tagText)});
        position = tagEnd + 1;
    }
    last = std::move(merge);
    return last;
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

// getFieldTagValue's value of a tag with the name it gives.
QString valueOfTag(const IDBRecords &records, const QString &tagText, const QString &name) {
    if (!records.doesFieldExist(name)) return tagText;
    QString text;
    return valueText(records.getFieldValue(name), text) ? text : tagText;
}

// Merges the records into the text loaded in the box. The values of the first tags met may be
// given, already read, in their order.
void mergeInBox(richtext::RichTextBox &box, bool discardBlankLines, const IDBRecords *records,
                std::vector<QString> given = {}) {
    QString plain = box.Text();
    int32_t position = 1;
    int32_t tagStart = 0, tagEnd = 0;
    size_t next = 0;
    while (position < plain.size() &&
           modTaggedField::findDBFieldTag(plain, position, tagStart, tagEnd)) {
        const QString tagText = plain.mid(tagStart - 1, tagEnd - tagStart + 1);
        const QString value =
            next < given.size() ? std::move(given[next++]) : getFieldTagValue(records, tagText);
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
    return valueOfTag(*records, tagText, modTaggedField::getDBFieldName(tagText));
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
    // A value of one line that is not rich text goes in as it is: a text that is not rich text
    // merged with such values is its plain form with each tag replaced by its value, made
    // without a box.
    if (const std::shared_ptr<const PlainMerge> merge = plainMergeOf(text)) {
        if (merge->tags.empty()) return merge->plain;
        const QStringView plain(merge->plain);
        QString merged;
        merged.reserve(plain.size() + 16);
        QVarLengthArray<QString, 4> values;
        qsizetype copied = 0;
        for (const PlainMerge::Tag &tag : merge->tags) {
            values.push_back(records ? valueOfTag(*records, tag.text, tag.name) : QString());
            const QString &value = values.back();
            // Any other value the box puts in; the values read are given to it, not read again.
            if (modStringHandler::isRtfText(value) ||
                std::any_of(value.begin(), value.end(),
                            [](QChar c) { return c == u'\r' || c == u'\n'; })) {
                clsRtfBox handle;
                richtext::RichTextBox *box = handle.getRtfBox();
                if (!box) return QString();
                box->setTextRTF(text);
                mergeInBox(*box, false, records,
                           std::vector<QString>(std::make_move_iterator(values.begin()),
                                                std::make_move_iterator(values.end())));
                return box->Text();
            }
            merged += plain.mid(copied, tag.start - 1 - copied);
            merged += value;
            copied = tag.end;
        }
        merged += plain.mid(copied);
        return merged;
    }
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

namespace {
thread_local FieldNameCollector *collector = nullptr;
} // namespace

FieldNameCollector::FieldNameCollector() : m_outer(collector) {
    collector = this;
}

FieldNameCollector::~FieldNameCollector() {
    collector = m_outer;
}

bool containsDBField(const QString &text, const QString &fieldName) {
    const QStringList names = getFieldNames(text);
    if (collector) collector->names += names;
    return names.contains(fieldName, Qt::CaseSensitive);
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
