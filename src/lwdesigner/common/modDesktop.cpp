#include "modDesktop.h"

#include <QDesktopServices>

namespace modDesktop {
namespace {
UrlOpener &installed() {
    static UrlOpener opener;
    return opener;
}
} // namespace

void setUrlOpener(UrlOpener opener) {
    installed() = std::move(opener);
}

bool openUrl(const QUrl &url) {
    if (!url.isValid()) return false;
    if (installed()) return installed()(url);
    return QDesktopServices::openUrl(url);
}
} // namespace modDesktop
