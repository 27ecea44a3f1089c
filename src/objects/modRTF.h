// objects/modRTF.h: rich text in other forms, each through a scratch rich-text box of its own
// that is given back before the procedure returns: plain text, the plain text replaced, every
// font size scaled, text colours that equal the reserved colour corrected, a tab at the caret.
// A scratch box is always there (the pool grows when every box is lent), so an empty answer is
// an empty text, never a missing box.
#pragma once
#include "platform/richtext/RichTextBox.h"

#include <QString>

namespace modRTF {
// The plain text (paragraphs separated by CR LF); plain text comes back as itself.
QString getPlainText(const QString &rtf);
// The RTF with its whole text replaced by the new text, in the format of its first character
// and with the alignment the whole text had.
QString replacePlainText(const QString &rtf, const QString &plainText);
// Multiplies every font size by the factor, each becoming a whole number of points, at least 1.
bool scaleFontSizes(QString &rtf, double factor);
// Gives every character the colour modColor::replaceReservedColor makes of its own.
bool correctTextColors(QString &rtf);
// Replaces the selection of an editor's box by one tab and leaves an empty selection.
void insertTab(richtext::RichTextBox *box);
} // namespace modRTF
