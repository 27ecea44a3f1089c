#include "RichTextBoxPool.h"

namespace richtext {
RichTextBoxPool &RichTextBoxPool::instance() {
    static RichTextBoxPool pool;
    return pool;
}

RichTextBoxPool::RichTextBoxPool() {
    setDefaultFormat(CharFormat());
}

void RichTextBoxPool::setDefaultFormat(const CharFormat &format) {
    template_.setFont(format);
    template_.setTextRTF(QString());
    for (RichTextBox &box : boxes_) box.setFont(format);
}

int RichTextBoxPool::indexOf(const RichTextBox *box) const {
    for (int i = 0; i < kBoxCount; ++i)
        if (&boxes_[i] == box) return i;
    return -1;
}

int RichTextBoxPool::freeCount() const {
    int n = 0;
    for (bool a : allocated_) n += a ? 0 : 1;
    return n;
}

void RichTextBoxPool::initializeRichTextBox(RichTextBox *box) const {
    if (!box) return;
    box->setSelStart(0);
    box->setSelLength(0);
    box->setTextRTF(QString());
    box->setTextRTF(getDefaultRTF());
}

void RichTextBoxPool::refreshRichTextBox(RichTextBox *box, uint32_t backColor) {
    if (!box) return;
    box->setBackColor(backColor);
    box->refresh();
}

void RichTextBoxPool::resetRichTextBoxes() {
    for (int i = 0; i < kBoxCount; ++i) {
        initializeRichTextBox(&boxes_[i]);
        allocated_[i] = false;
    }
}

void RichTextBoxPool::clearRichTextBoxes(uint32_t backColor) {
    for (RichTextBox &box : boxes_) refreshRichTextBox(&box, backColor);
}

RichTextBox *RichTextBoxPool::allocateRtfTmp(uint32_t backColor) {
    for (int i = 0; i < kBoxCount; ++i) {
        if (allocated_[i]) continue;
        initializeRichTextBox(&boxes_[i]);
        boxes_[i].setBackColor(backColor);
        allocated_[i] = true;
        return &boxes_[i];
    }
    return nullptr;
}

bool RichTextBoxPool::freeRtfTmp(RichTextBox *&box) {
    const int i = indexOf(box);
    if (i < 0) return false;
    initializeRichTextBox(box);
    allocated_[i] = false;
    box = nullptr;
    return true;
}

bool RichTextBoxPool::reallocateRtfTmp(RichTextBox *&box) {
    const int i = indexOf(box);
    if (i < 0) return false;
    initializeRichTextBox(box);
    allocated_[i] = true;
    return true;
}
} // namespace richtext
