// The format of one paragraph of a rich text.
#pragma once

namespace richtext {
// Alignment codes as the rich-text box answers them; justified is read and written back but
// placed as left by the text renderers.
enum Alignment : int { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignJustify = 3 };

struct ParaFormat {
    int alignment = AlignLeft;
    int leftIndent = 0; // twips, as RTF's \li, \ri and \fi
    int rightIndent = 0;
    int firstIndent = 0;

    bool operator==(const ParaFormat &) const = default;
};
} // namespace richtext
