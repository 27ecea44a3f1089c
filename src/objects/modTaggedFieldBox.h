// objects/modTaggedFieldBox.h: the tags of modTaggedField in a rich-text box, treated as units:
// whether the selection starts or ends inside a tag, widening it to the whole tag, and giving
// each tag one character format. A selection is inside a tag when a position lies after the
// tag's first character and before its last; a caret right before or after a tag is not.
// Every operation answers False and does nothing when there is no box.
#pragma once
#include "platform/richtext/RichTextBox.h"

namespace modTaggedField {
using richtext::RichTextBox;

bool isSelectionInDBFieldTag(RichTextBox *box);
bool isSelectionInSpecialCharTag(RichTextBox *box);
// A database field tag first; a special-character tag only when the selection is in none.
bool isSelectionInTaggedField(RichTextBox *box);

// Widen the selection to the tag(s) its start or end lies in; True when it did.
bool selectDBFieldTag(RichTextBox *box);
bool selectSpecialCharTag(RichTextBox *box);
bool selectTaggedField(RichTextBox *box);

// Gives each tag the format of its first character, tag by tag from the start of the text as
// findTaggedField finds them (so a special-character tag before a later database field tag is
// passed over). False for no box or a text of blanks only; the selection is left on the last
// tag processed.
bool unifyTaggedFieldFormatting(RichTextBox *box);
} // namespace modTaggedField
