/*
 * Resolves help pages as files in one folder and hands them to the desktop's opener. The folder is
 * looked up again on each call, so a newly registered one takes effect at once. Requests to show a
 * page first need index.html to exist, then fall back to it when the wanted page is missing.
 */
#include "modHelp.h"

#include "foundation/modFilePaths.h"
#include "lwdesigner/common/modDesktop.h"
#include "text/modMSGFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace modHelp {
namespace {
QString &registered() {
    static QString folder;
    return folder;
}
int &opened() {
    static int count = 0;
    return count;
}

bool openPage(const QString &page) {
    const QString path = getHelpFile() + QLatin1Char('/') + page;
    if (!QFileInfo(path).isFile()) return false;
    // Counted before the opener is asked, so a page whose browser fails to start counts too.
    ++opened();
    // Without a browser the user is told where the page is, not left without an answer: also
    // when the desktop's opener starts but then says it could not show the page.
    const auto sayWhere = [path] {
        modMSGFile::showHelpBrowserNotStartedMsg(QDir::toNativeSeparators(path));
    };
    if (!modDesktop::openUrl(QUrl::fromLocalFile(path), sayWhere)) sayWhere();
    // True means the page file exists, even if no browser started; showPage then doesn't try the
    // contents page as well.
    return true;
}

void showPage(const QString &page) {
    if (!doesHelpExist()) {
        modMSGFile::showHelpFileNotFoundMsg();
        return;
    }
    if (!openPage(page)) openPage(QStringLiteral("index.html"));
}
} // namespace

QString getHelpFolder() {
    return modFilePaths::getDataFolder() + QStringLiteral("/Help");
}

void setHelpFile(const QString &folder) {
    registered() = folder;
}

QString getHelpFile() {
    return registered().isEmpty() ? getHelpFolder() : registered();
}

bool doesHelpExist() {
    return QFileInfo(getHelpFile() + QStringLiteral("/index.html")).isFile();
}

QUrl getTopicUrl(int helpContext) {
    const QString folder = getHelpFile();
    const QString page =
        folder + QLatin1Char('/') + QString::number(helpContext) + QStringLiteral(".html");
    // Topic 0 goes to the contents even if a 0.html exists.
    if (helpContext != 0 && QFileInfo(page).isFile()) return QUrl::fromLocalFile(page);
    return QUrl::fromLocalFile(folder + QStringLiteral("/index.html"));
}

QString getTopicTitle(int helpContext) {
    if (helpContext == 0) return {};
    QFile page(getHelpFile() + QLatin1Char('/') + QString::number(helpContext) +
               QStringLiteral(".html"));
    if (!page.open(QIODevice::ReadOnly)) return {};
    // The lazy group drops only the last " - " part: "Cut - Paste - Help" gives "Cut - Paste". A
    // last part that itself contains a hyphen is kept.
    static const QRegularExpression title(QStringLiteral("<title>([^<]*?)(?: - [^<-]*)?</title>"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Only the first 4096 bytes are searched; a title ending beyond them gives "".
    const QRegularExpressionMatch match = title.match(QString::fromUtf8(page.read(4096)));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

void showHelpContents() {
    showPage(QStringLiteral("index.html"));
}

void showHelpIndex() {
    showPage(QStringLiteral("keywords.html"));
}

void F1Search() {
    showPage(QStringLiteral("keywords.html"));
}

void showContextHelp(int helpContext) {
    if (helpContext == 0)
        showPage(QStringLiteral("index.html"));
    else
        showPage(QString::number(helpContext) + QStringLiteral(".html"));
}

void closeHelp() {
    opened() = 0;
}

int openedPageCount() {
    return opened();
}
} // namespace modHelp
