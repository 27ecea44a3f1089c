// objects/modDBRTF.h: database field tags ("<<" name ">>") in rich or plain text: merging the
// current record into the text, and what the objects and dialogs ask about the tags. Tags are
// looked for in the plain text the rich text shows, never in its RTF, so a tag whose characters
// carry different formats is still one tag. Each operation holds one scratch rich-text box for
// its length and gives it back.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class IDBRecords;

namespace modDBRTF {
// The text with each tag replaced by its field's value in the current record, as rich text:
// a field the records lack keeps its tag; without records every tag goes. A value goes in with
// the format of the tag it replaces; a rich-text value keeps its own formats. Values are never
// merged again. With discardBlankLines, a line left holding nothing but a tag whose value is
// empty goes together with its line break (the last line, having none, stays empty).
QString mergeDBFields(const QString &text, bool discardBlankLines, const IDBRecords *records);
// The merge as plain text, no lines discarded.
QString mergeDBFieldsAsText(const QString &text, const IDBRecords *records);
// The names of the tags in order, repeats kept, empty names left out.
QStringList getFieldNames(const QString &text);
// Exact, case-sensitive names.
bool containsDBField(const QString &text, const QString &fieldName);
// While one lives (on its thread), every text asked whether it contains a field
// (containsDBField) adds the names of its tags to names: a document asked for a field that no
// text names so gives the names of every field it merges.
class FieldNameCollector {
public:
    FieldNameCollector();
    ~FieldNameCollector();
    FieldNameCollector(const FieldNameCollector &) = delete;
    FieldNameCollector &operator=(const FieldNameCollector &) = delete;
    QStringList names;

private:
    FieldNameCollector *m_outer;
};
bool containsDBFieldTags(const QString &text);
// Some tagged field exists in the records; false without records.
bool isLinkedWithRecordset(const QString &text, const IDBRecords *records);
// Some tagged field is binary; a tagged name the records lack ends the test with false.
bool containsBinaryField(const QString &text, const IDBRecords *records);
// The field of the first tag exists and is binary.
bool isBinaryDBField(const QString &text, const IDBRecords *records);
// What design view shows for the text: its plain form when at most 10 characters, else its first
// 8 and "..".
std::optional<QString> getTokenString(const QString &text);
// The text, taken as it is, is exactly the tag of its first tag's name.
bool isSingleDBFieldTag(const QString &text);
// The replacement of one tag: the field's value as text (numbers and dates in the user's
// locale); the tag itself when the records lack the field or the value has no text form; empty
// text without records.
QString getFieldTagValue(const IDBRecords *records, const QString &tagText);
} // namespace modDBRTF
