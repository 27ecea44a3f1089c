// lwprint: prints saved documents from the command line, from batch files and from its prompt.
#include "modCLMain.h"

#include "foundation/modFontConfiguration.h"
#include "platform/spooler/CupsDriver.h"

#include <QGuiApplication>

namespace {
QtMessageHandler g_qtHandler = nullptr;

// Qt's start-up looks for files in the per-session runtime folder, which a console run from
// cron or a service does not have; that says nothing to lwprint's user and stays off standard
// error. Every other message goes on as Qt writes it.
void filterQtMessages(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (g_qtHandler) g_qtHandler(type, context, message);
}
} // namespace

int main(int argc, char **argv) {
    // A console program: it never needs a display, and one that is set but cannot be reached
    // (ssh, tmux, cron) must not stop it. QT_QPA_PLATFORM, when set, still decides.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    g_qtHandler = qInstallMessageHandler(filterQtMessages);
    // The fonts documents name resolve alike on every machine.
    modFilePaths::useShippedFontConfiguration();
    // Ctrl-C, kill or a closed terminal never leave a job on the print server waiting for the
    // rest of its data.
    spooler::cancelJobsOnEndingSignals();
    QGuiApplication app(argc, argv);
    return modCLMain::Main(app.arguments().mid(1));
}
