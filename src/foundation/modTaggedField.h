// Tags inside texts and barcode data: a database field "<<" name ">>", which the merge replaces
// by the field's value in the current record, and a special character "[[" mnemonic "]]".
// Building tags, taking the name out of one, and finding them in a plain text. Positions are
// 1-based character indexes; a found tag is given by the positions of its first and its last
// character. A tag nests: an opening delimiter before the closing one counts as an inner tag whose
// closer is skipped, so "<<a<<b>>c>>" is one tag named "a<<b>>c".
#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>

namespace modTaggedField {
// "<<" + name + ">>" and "[[" + name + "]]"; the name is taken as it is.
QString getDBFieldTag(const QString &name);
QString getSpecialCharTag(const QString &name);
// A character as a message shows it: an ASCII control character (a record's tab or line break)
// as the special-character tag that writes it ("[[HT]]"), never as itself; others as they are.
QString getShownCharacter(QChar c);

// The name inside the first tag of the kind in the text; the empty text when the text holds
// none (which cannot be told from the name of an empty tag).
QString getDBFieldName(QStringView text);
QString getSpecialCharName(QStringView text);

// True when a tag of the kind starts at or after the start position. A tag whose closer cannot
// be matched (a lone opener, or an opener overlapping the next one as in "<<<") hides the tags
// after it from a search started before it.
bool findDBFieldTag(QStringView text, int32_t start, int32_t &tagStart, int32_t &tagEnd);
bool findSpecialCharTag(QStringView text, int32_t start, int32_t &tagStart, int32_t &tagEnd);
// A database field tag when there is one at or after the start, even when a special-character
// tag comes before it; only otherwise a special-character tag.
bool findTaggedField(QStringView text, int32_t start, int32_t &tagStart, int32_t &tagEnd);
} // namespace modTaggedField
