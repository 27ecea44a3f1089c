// The screen pointer shown by the application's override cursor: the hourglass as the busy
// cursor, any other code but 0 as the arrow, 0 as each window's own pointer.
#pragma once
#include "platform/ui/ScreenPointer.h"

namespace ui {
class QtScreenPointer : public IScreenPointer {
public:
    ~QtScreenPointer() override;
    int mousePointer() const override { return m_code; }
    void setMousePointer(int code) override;

private:
    int m_code = POINTER_DEFAULT;
    bool m_overriding = false;
};
} // namespace ui
