// Writes a rich-text document, or a range of it, as RTF.
#pragma once
#include "RichTextDocument.h"

#include <QString>
#include <vector>

namespace richtext {
// The whole document as RTF in the form the rich-text box writes: "{\rtf1\ansi\ansicpg1252",
// a font table and a colour table of what the text uses, then the paragraphs with one run per
// change of format, and the final paragraph mark. Characters of code page 1252 (or of the
// run's own single-byte code page) are written as \'hh, all others as \uN?.
QString writeRtf(const RichTextDocument &doc);
// The characters [start, start + length) as a document of their own, with only the fonts and
// colours they use.
QString writeRtf(const RichTextDocument &doc, int start, int length);

// The font table writeRtf(doc, start, length) writes, entry by entry in its order, without
// writing the text.
struct RtfFont {
    QString name;
    int charset = 0;
};
std::vector<RtfFont> rtfFontTable(const RichTextDocument &doc, int start, int length);
} // namespace richtext
