#include "HelpService.h"

namespace ui {
namespace {
std::function<void(int)> &installed() {
    static std::function<void(int)> showHelp;
    return showHelp;
}
} // namespace

void setContextHelp(std::function<void(int helpContext)> showHelp) {
    installed() = std::move(showHelp);
}

void showContextHelp(int helpContext) {
    if (installed()) installed()(helpContext);
}
} // namespace ui
