// The fixed pool of scratch rich-text boxes that every conversion and measurement of rich text
// borrows from, and the template box whose content is the default rich text.
#pragma once
#include "CharFormat.h"
#include "RichTextBox.h"

#include <QString>
#include <array>
#include <cstdint>

namespace richtext {
class RichTextBoxPool {
public:
    static constexpr int kBoxCount = 6;
    static constexpr char kFree[] = "FREE";
    static constexpr char kAllocated[] = "ALLOCATED";

    // The one pool of the process.
    static RichTextBoxPool &instance();

    // The default rich text becomes an empty paragraph in this font, size and colour.
    void setDefaultFormat(const CharFormat &format);
    QString getDefaultRTF() const { return template_.TextRTF(); }

    // Every box back to the default rich text and free.
    void resetRichTextBoxes();
    // Every box gets the back colour (the reserved colour of the graphics core).
    void clearRichTextBoxes(uint32_t backColor);
    // The first free box, reset to the default rich text, with that back colour; none when all
    // are lent.
    RichTextBox *allocateRtfTmp(uint32_t backColor);
    // Takes a box of the pool back (reset, free) and clears the caller's reference; false for
    // no box or a box that is not the pool's.
    bool freeRtfTmp(RichTextBox *&box);
    // Resets a box of the pool and marks it lent whatever its mark was.
    bool reallocateRtfTmp(RichTextBox *&box);
    // Caret and selection to the start, content emptied, then the default rich text.
    void initializeRichTextBox(RichTextBox *box) const;
    static void refreshRichTextBox(RichTextBox *box, uint32_t backColor);

    bool isAllocated(int index) const { return allocated_[index]; }
    int freeCount() const;

private:
    RichTextBoxPool();
    int indexOf(const RichTextBox *box) const;

    std::array<RichTextBox, kBoxCount> boxes_;
    std::array<bool, kBoxCount> allocated_{};
    RichTextBox template_;
};
} // namespace richtext
