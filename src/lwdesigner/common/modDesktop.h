// Opening a web address, a mail address or a local page in the desktop's own program (the
// browser, the mail program): through the desktop's opener "xdg-open" where it is on the PATH,
// whose exit status says whether the address was opened, else through QDesktopServices. Tests
// install an opener that records the addresses instead of starting a browser.
#pragma once
#include <QUrl>
#include <functional>

namespace modDesktop {
using UrlOpener = std::function<bool(const QUrl &url)>;
// Null brings back the desktop's own opener.
void setUrlOpener(UrlOpener opener);
// Hands the address to the opener; false when it could not be handed on. The desktop's opener
// runs on while the event loop turns (a browser it starts may keep it running until the browser
// is closed); when it ends saying it could not open the address, whenNotOpened is called then.
bool openUrl(const QUrl &url, std::function<void()> whenNotOpened = {});
// How many of the desktop's openers started by openUrl are still running.
int runningOpeners();
} // namespace modDesktop
