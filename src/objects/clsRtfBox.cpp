#include "clsRtfBox.h"

#include "graphics/modColor.h"
#include "platform/richtext/RichTextBoxPool.h"

using richtext::RichTextBoxPool;

clsRtfBox::clsRtfBox()
    : m_box(RichTextBoxPool::instance().allocateRtfTmp(uint32_t(modColor::reservedColor))) {}

clsRtfBox::~clsRtfBox() {
    freeRtfBox();
}

bool clsRtfBox::freeRtfBox() {
    return RichTextBoxPool::instance().freeRtfTmp(m_box);
}

void clsRtfBox::refresh(int32_t backColor) {
    RichTextBoxPool::refreshRichTextBox(m_box, uint32_t(backColor));
}

void clsRtfBox::reset() {
    RichTextBoxPool::instance().initializeRichTextBox(m_box);
}
