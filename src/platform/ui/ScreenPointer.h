// The screen-wide mouse pointer as a pointer code: while it is not 0 it overrides the pointer of
// every window of the program. Without a display the code is only kept, so the wait cursor
// does nothing visible.
#pragma once
#include <memory>

namespace ui {
enum : int { POINTER_DEFAULT = 0, POINTER_HOURGLASS = 11 };

class IScreenPointer {
public:
    virtual ~IScreenPointer() = default;
    virtual int mousePointer() const = 0;
    virtual void setMousePointer(int code) = 0;
};

int screenMousePointer();
void setScreenMousePointer(int code);
// The designer installs one that shows the pointer; null brings back the code-only one.
void setScreenPointer(std::shared_ptr<IScreenPointer> screenPointer);
} // namespace ui
