/*
 * Hands an address on by the first way that applies: the installed opener, then xdg-open as a
 * child process, then QDesktopServices. Only the xdg-open way can report later, through
 * whenNotOpened, because its child is watched by signals until it ends. One process-wide count
 * holds the children that have not ended.
 */
#include "modDesktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace modDesktop {
namespace {
UrlOpener &installed() {
    static UrlOpener opener;
    return opener;
}
int &running() {
    static int count = 0;
    return count;
}

// xdg-open started without waiting for it: a browser it starts may keep it until the browser is
// closed. Its status is read when it ends; one ended by a signal (the program closing while it
// runs) says nothing.
bool startDesktopOpener(const QString &program, const QUrl &url,
                        std::function<void()> whenNotOpened) {
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments(
        {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    ++running();
    // Ends the watch once: without the disconnect a further signal of the same process could lower
    // the count a second time.
    const auto ended = [process, whenNotOpened](bool opened) {
        --running();
        process->disconnect();
        process->deleteLater();
        if (!opened && whenNotOpened && !QCoreApplication::closingDown()) whenNotOpened();
    };
    QObject::connect(process, &QProcess::finished, process,
                     [ended](int exitCode, QProcess::ExitStatus status) {
                         // Exit code 3 after a normal exit means not opened; code 0, or an end by
                         // a signal, does not call whenNotOpened.
                         ended(status != QProcess::NormalExit || exitCode == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [ended](QProcess::ProcessError error) {
                         // A process that fails to start never emits finished, so it is ended
                         // here; after other errors, such as a crash, finished still does it.
                         if (error == QProcess::FailedToStart) ended(false);
                     });
    process->start();
    // True says only that the start was asked for; a failed start is told through whenNotOpened.
    return true;
}
} // namespace

void setUrlOpener(UrlOpener opener) {
    installed() = std::move(opener);
}

bool openUrl(const QUrl &url, std::function<void()> whenNotOpened) {
    if (!url.isValid()) return false;
    if (installed()) return installed()(url);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty() && QCoreApplication::instance())
        return startDesktopOpener(opener, url, std::move(whenNotOpened));
    return QDesktopServices::openUrl(url);
}

int runningOpeners() {
    return running();
}
} // namespace modDesktop
