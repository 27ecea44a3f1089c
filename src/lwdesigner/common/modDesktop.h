// Opening a web address, a mail address or a local page in the desktop's own program (the
// browser, the mail program) through QDesktopServices. Tests install an opener that records
// the addresses instead of starting a browser.
#pragma once
#include <QUrl>
#include <functional>

namespace modDesktop {
using UrlOpener = std::function<bool(const QUrl &url)>;
// Null brings back QDesktopServices::openUrl.
void setUrlOpener(UrlOpener opener);
// Hands the address to the opener; false when it could not be handed on.
bool openUrl(const QUrl &url);
} // namespace modDesktop
