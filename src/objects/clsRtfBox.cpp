#include "clsRtfBox.h"

#include "graphics/frmScratchPicBoxes.h"
#include "graphics/modColor.h"
#include "platform/richtext/RichTextBoxPool.h"

using richtext::RichTextBoxPool;

namespace {
// The scratch form sets the rich-text boxes up when it loads (the default rich text in the
// preferred font, size and colour; every box free, on the reserved colour). Loading it here,
// before the first box is lent, keeps a later first use of a picture box from resetting boxes
// that are lent.
RichTextBoxPool &loadedPool() {
    frmScratchPicBoxes::instance();
    return RichTextBoxPool::instance();
}
} // namespace

clsRtfBox::clsRtfBox() : m_lease(loadedPool().allocateRtfTmp(uint32_t(modColor::reservedColor))) {}

clsRtfBox::~clsRtfBox() {
    freeRtfBox();
}

bool clsRtfBox::freeRtfBox() {
    return RichTextBoxPool::instance().freeRtfTmp(m_lease);
}

void clsRtfBox::refresh(int32_t backColor) {
    RichTextBoxPool::refreshRichTextBox(m_lease.get(), uint32_t(backColor));
}

void clsRtfBox::reset() {
    RichTextBoxPool::instance().initializeRichTextBox(m_lease.get());
}
