/*
 * Holds two replaceable callbacks, one that shows help and one that gives a topic's title, and
 * forwards calls to them.
 */
#include "HelpService.h"

namespace ui {
namespace {
std::function<void(int)> &installed() {
    static std::function<void(int)> showHelp;
    return showHelp;
}
std::function<QString(int)> &installedTitle() {
    static std::function<QString(int)> title;
    return title;
}
} // namespace

void setContextHelp(std::function<void(int helpContext)> showHelp) {
    installed() = std::move(showHelp);
}

void showContextHelp(int helpContext) {
    // Calling an empty std::function throws, so without a viewer the request is dropped here.
    if (installed()) installed()(helpContext);
}

void setContextHelpTitle(std::function<QString(int helpContext)> title) {
    installedTitle() = std::move(title);
}

QString contextHelpTitle(int helpContext) {
    return installedTitle() ? installedTitle()(helpContext) : QString();
}
} // namespace ui
