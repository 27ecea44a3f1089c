// Reads RTF into a rich-text document.
#pragma once
#include "RichTextDocument.h"

#include <QString>

namespace richtext {
// True when the text is RTF: it begins, after blanks, with "{\rtf".
bool isRtf(const QString &text);

// Reads RTF; a text that is not RTF is taken as plain text, in the default format. Neither keeps
// a control character other than the tab and the line breaks. RTF text
// without a font of its own is shown in the default format's font; without a size, in RTF's
// 12 points; without a colour, in black. The final
// paragraph mark of the RTF is the document's end, not a break of its own. Unknown control words
// are ignored and unknown destinations skipped; no input makes the reader fail.
RichTextDocument readRtf(const QString &rtf, const CharFormat &defaultFormat);
} // namespace richtext
