/*
 * Keeps the installed pointer object and passes reads and writes of the pointer code to it,
 * falling back to one that merely stores the code.
 */
#include "ScreenPointer.h"

namespace ui {
namespace {
class KeptPointer : public IScreenPointer {
public:
    int mousePointer() const override { return m_code; }
    void setMousePointer(int code) override { m_code = code; }

private:
    int m_code = POINTER_DEFAULT;
};

std::shared_ptr<IScreenPointer> &installed() {
    static std::shared_ptr<IScreenPointer> pointer;
    return pointer;
}

IScreenPointer &current() {
    auto &pointer = installed();
    // Made on first use, also after null was installed; it then starts at POINTER_DEFAULT, without
    // the code set earlier.
    if (!pointer) pointer = std::make_shared<KeptPointer>();
    return *pointer;
}
} // namespace

int screenMousePointer() {
    return current().mousePointer();
}
void setScreenMousePointer(int code) {
    current().setMousePointer(code);
}
void setScreenPointer(std::shared_ptr<IScreenPointer> screenPointer) {
    installed() = std::move(screenPointer);
}
} // namespace ui
