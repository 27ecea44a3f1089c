#include "clsRtfBox.h"

#include "foundation/modDefaults.h"
#include "graphics/modColor.h"
#include "platform/richtext/RichTextBoxPool.h"

using richtext::RichTextBoxPool;

namespace {
// The pool is set up at its first use, as the scratch form's load does it: the default rich
// text takes the preferred font, size and text colour, every box the reserved colour.
RichTextBoxPool &loadedPool() {
    static RichTextBoxPool &pool = []() -> RichTextBoxPool & {
        RichTextBoxPool &p = RichTextBoxPool::instance();
        richtext::CharFormat format;
        format.fontName = modDefaults::getDefaultFontName();
        format.halfPoints = 2 * modDefaults::getDefaultFontSize();
        format.color = uint32_t(modDefaults::getDefaultTextColor()) & 0xFFFFFF;
        p.setDefaultFormat(format);
        p.resetRichTextBoxes();
        p.clearRichTextBoxes(uint32_t(modColor::reservedColor));
        return p;
    }();
    return pool;
}
} // namespace

clsRtfBox::clsRtfBox() : m_box(loadedPool().allocateRtfTmp(uint32_t(modColor::reservedColor))) {}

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
