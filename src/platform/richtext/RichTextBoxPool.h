// The pool of scratch rich-text boxes that every conversion and measurement of rich text
// borrows from, and the template box whose content is the default rich text. Boxes are lent as
// exclusive leases that give themselves back; a lease that was given back, moved from, or made
// stale by a reset of the pool frees nothing, so a stale holder can never free a box lent to
// someone else. The pool starts with six boxes and grows when all are lent, so a borrower always
// gets a box.
#pragma once
#include "CharFormat.h"
#include "RichTextBox.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace richtext {
// A rich-text box lent by the pool. Move-only; gives the box back when it ends.
class RtfTmpLease {
public:
    RtfTmpLease() = default;
    ~RtfTmpLease();
    RtfTmpLease(RtfTmpLease &&other) noexcept;
    RtfTmpLease &operator=(RtfTmpLease &&other) noexcept;
    RtfTmpLease(const RtfTmpLease &) = delete;
    RtfTmpLease &operator=(const RtfTmpLease &) = delete;

    RichTextBox *get() const { return m_box; }
    RichTextBox *operator->() const { return m_box; }
    explicit operator bool() const { return m_box != nullptr; }

private:
    friend class RichTextBoxPool;
    RtfTmpLease(RichTextBox *box, int index, uint64_t generation)
        : m_box(box), m_index(index), m_generation(generation) {}
    void release();

    RichTextBox *m_box = nullptr;
    int m_index = -1;
    uint64_t m_generation = 0;
};

class RichTextBoxPool {
public:
    static constexpr int kBoxCount = 6; // the boxes the pool starts with
    static constexpr char kFree[] = "FREE";
    static constexpr char kAllocated[] = "ALLOCATED";

    // The one pool of the process.
    static RichTextBoxPool &instance();

    // The default rich text becomes an empty paragraph in this font, size and colour.
    void setDefaultFormat(const CharFormat &format);
    QString getDefaultRTF() const { return defaultRtf_; }

    // Every box back to the default rich text and free; leases held then free nothing.
    void resetRichTextBoxes();
    // Every box gets the back colour (the reserved colour of the graphics core).
    void clearRichTextBoxes(uint32_t backColor);
    // The first free box, reset to the default rich text, with that back colour; a new box when
    // every box is lent.
    RtfTmpLease allocateRtfTmp(uint32_t backColor);
    // Takes the lease's box back (reset, free) and empties the lease; false, with nothing freed,
    // for an empty or stale lease.
    bool freeRtfTmp(RtfTmpLease &lease);
    // Resets the lease's box and marks it lent; false for an empty or stale lease.
    bool reallocateRtfTmp(RtfTmpLease &lease);
    // Caret and selection to the start, content emptied, then the default rich text.
    void initializeRichTextBox(RichTextBox *box) const;
    static void refreshRichTextBox(RichTextBox *box, uint32_t backColor);

    int boxCount() const { return int(boxes_.size()); }
    bool isAllocated(int index) const { return boxes_[size_t(index)].allocated; }
    int freeCount() const;

private:
    RichTextBoxPool();
    bool accepts(const RtfTmpLease &lease) const;

    struct Slot {
        std::unique_ptr<RichTextBox> box;
        bool allocated = false;
        uint64_t generation = 0; // moves on whenever the box is given back or reset
    };
    std::vector<Slot> boxes_;
    RichTextBox template_;
    CharFormat defaultFormat_;
    QString defaultRtf_; // the template's rich text, written once
    // The default rich text as read into a box of the font of the last box set up: every box
    // is set up with it when it is lent and when it is given back.
    mutable RichTextDocument defaultDocument_;
    mutable std::optional<CharFormat> defaultDocumentFont_;
};
} // namespace richtext
