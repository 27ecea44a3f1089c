// objects/clsRtfBox.h: a scoped handle on one scratch rich-text box of the pool, taken when the
// handle is made and given back when it is freed or destroyed.
#pragma once
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextBoxPool.h"

#include <cstdint>

class clsRtfBox {
public:
    // Takes the first free box, on the reserved colour (the pool grows when every box is lent).
    clsRtfBox();
    ~clsRtfBox();
    clsRtfBox(const clsRtfBox &) = delete;
    clsRtfBox &operator=(const clsRtfBox &) = delete;

    richtext::RichTextBox *getRtfBox() const { return m_lease.get(); }
    // Gives the box back; True when it was a box of the pool.
    bool freeRtfBox();
    // Sets the back colour (RGB) and repaints.
    void refresh(int32_t backColor);
    // Caret to the start, content emptied and set to the default rich text.
    void reset();

private:
    richtext::RtfTmpLease m_lease;
};
