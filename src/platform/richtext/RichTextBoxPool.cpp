/*
 * Keeps a set of windowless rich-text boxes and lends them out as scratch boxes, adding one when
 * all are lent. A lease carries the box, its slot index and the slot's generation, and gives the
 * box back when it is destroyed or assigned over. The generation rises at each return and reset,
 * so a lease from before no longer matches its slot.
 */
#include "RichTextBoxPool.h"

namespace richtext {
// ---- RtfTmpLease ----

RtfTmpLease::~RtfTmpLease() {
    release();
}

RtfTmpLease::RtfTmpLease(RtfTmpLease &&other) noexcept
    : m_box(other.m_box), m_index(other.m_index), m_generation(other.m_generation) {
    // Left empty, the moved-from lease gives nothing back when it is destroyed.
    other.m_box = nullptr;
}

RtfTmpLease &RtfTmpLease::operator=(RtfTmpLease &&other) noexcept {
    if (this != &other) {
        // The box held so far goes back before its index and generation are overwritten.
        release();
        m_box = other.m_box;
        m_index = other.m_index;
        m_generation = other.m_generation;
        other.m_box = nullptr;
    }
    return *this;
}

void RtfTmpLease::release() {
    if (m_box) RichTextBoxPool::instance().freeRtfTmp(*this);
    m_box = nullptr;
}

// ---- the pool ----

RichTextBoxPool &RichTextBoxPool::instance() {
    static RichTextBoxPool pool;
    return pool;
}

RichTextBoxPool::RichTextBoxPool() {
    for (int i = 0; i < kBoxCount; ++i) boxes_.push_back({std::make_unique<RichTextBox>()});
    // Comes after the boxes are made, since it also gives each of them its font.
    setDefaultFormat(CharFormat());
}

void RichTextBoxPool::setDefaultFormat(const CharFormat &format) {
    defaultFormat_ = format;
    template_.setFont(format);
    template_.setTextRTF(QString());
    defaultRtf_ = template_.TextRTF();
    // Forgetting the font makes the next initialization read the new default text.
    defaultDocumentFont_.reset();
    for (Slot &slot : boxes_) slot.box->setFont(format);
}

int RichTextBoxPool::freeCount() const {
    int n = 0;
    for (const Slot &slot : boxes_) n += slot.allocated ? 0 : 1;
    return n;
}

void RichTextBoxPool::initializeRichTextBox(RichTextBox *box) const {
    if (!box) return;
    box->setSelStart(0);
    box->setSelLength(0);
    // The default rich text is read once for a font, not at every lending and giving back.
    if (defaultDocumentFont_ != box->Font()) {
        box->setTextRTF(defaultRtf_);
        defaultDocument_ = box->document();
        defaultDocumentFont_ = box->Font();
        return;
    }
    box->resetToDocument(defaultDocument_);
}

void RichTextBoxPool::refreshRichTextBox(RichTextBox *box, uint32_t backColor) {
    if (!box) return;
    box->setBackColor(backColor);
    box->refresh();
}

void RichTextBoxPool::resetRichTextBoxes() {
    for (Slot &slot : boxes_) {
        initializeRichTextBox(slot.box.get());
        slot.allocated = false;
        // Raised for lent boxes too: a lease taken at generation 4 finds 5 here and is refused.
        ++slot.generation;
    }
}

void RichTextBoxPool::clearRichTextBoxes(uint32_t backColor) {
    for (Slot &slot : boxes_) refreshRichTextBox(slot.box.get(), backColor);
}

RtfTmpLease RichTextBoxPool::allocateRtfTmp(uint32_t backColor) {
    size_t i = 0;
    while (i < boxes_.size() && boxes_[i].allocated) ++i;
    if (i == boxes_.size()) {
        // Every box is lent (borrowers nest): one more, set up as the others.
        boxes_.push_back({std::make_unique<RichTextBox>()});
        // The slot owns its box by pointer, so boxes already lent stay at their addresses as the
        // list grows.
        boxes_[i].box->setFont(defaultFormat_);
    }
    Slot &slot = boxes_[i];
    initializeRichTextBox(slot.box.get());
    slot.box->setBackColor(backColor);
    slot.allocated = true;
    return RtfTmpLease(slot.box.get(), int(i), slot.generation);
}

bool RichTextBoxPool::accepts(const RtfTmpLease &lease) const {
    if (!lease.m_box || lease.m_index < 0 || lease.m_index >= int(boxes_.size())) return false;
    const Slot &slot = boxes_[size_t(lease.m_index)];
    return slot.box.get() == lease.m_box && slot.generation == lease.m_generation && slot.allocated;
}

bool RichTextBoxPool::freeRtfTmp(RtfTmpLease &lease) {
    const bool accepted = accepts(lease);
    if (accepted) {
        Slot &slot = boxes_[size_t(lease.m_index)];
        initializeRichTextBox(slot.box.get());
        slot.allocated = false;
        ++slot.generation;
    }
    // Emptied even when refused, so a stale lease can't be tried again.
    lease.m_box = nullptr;
    return accepted;
}

bool RichTextBoxPool::reallocateRtfTmp(RtfTmpLease &lease) {
    if (!accepts(lease)) return false;
    // Slot and generation stay as they are, so the same lease goes on holding the box.
    initializeRichTextBox(lease.m_box);
    return true;
}
} // namespace richtext
