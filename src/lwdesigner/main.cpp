// lwdesigner: the label and card designer.
#include "foundation/modFontConfiguration.h"
#include "lwdesigner/app/modDesignerSetup.h"
#include "lwdesigner/mainwindow/frmMain.h"
#include "lwdesigner/shell/DesignerSteps.h"
#include "lwdesigner/shell/frmSplashScreen.h"
#include "lwdesigner/shell/modHelp.h"
#include "lwdesigner/shell/modMain.h"
#include "platform/devices/Screen.h"
#include "platform/dynload/LazyLibrary.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/uiwidgets/CaptionFont.h"
#include "platform/uiwidgets/KeyRepeat.h"
#include "platform/uiwidgets/QtMessageService.h"
#include "platform/uiwidgets/QtScreenPointer.h"
#include "platform/uiwidgets/modIcons.h"
#include "startup/modStartup.h"

#include <QApplication>
#include <QIcon>
#include <QSqlDatabase>
#include <QStyle>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <memory>

namespace {
// Runs the steps one after the other, each on its own turn of the event loop: a timer tick due
// meanwhile waits for one step at most.
void runInTurns(QObject *context, std::deque<std::function<void()>> steps) {
    if (steps.empty()) return;
    QMetaObject::invokeMethod(
        context,
        [context, steps = std::move(steps)]() mutable {
            const std::function<void()> step = std::move(steps.front());
            steps.pop_front();
            step();
            runInTurns(context, std::move(steps));
        },
        Qt::QueuedConnection);
}
} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The fonts documents name resolve and are listed alike on every machine, as lwprint's.
    modFilePaths::useShippedFontConfiguration();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lwdesigner"));
    // A held arrow key moves the selection as one drag, applied once when the key is let go.
    ui::useDetectableKeyRepeat();
    // A label's caption draws as wide as the label measures it, its access key's letter included.
    ui::useUnkernedLabelFont();

    modStartup::prepareProcess(QApplication::arguments().mid(1));
    ui::setMessageService(std::make_shared<ui::QtMessageService>());
    ui::setScreenPointer(std::make_shared<ui::QtScreenPointer>());
    ui::setContextHelp(&modHelp::showContextHelp);
    modIcons::installIconTheme();
    // Every part of the designer installs its services and command handlers (modCommands), and
    // the one routine reached from below (modShellRoutines), before the main window is made.
    modDesignerSetup::install();
    // The start-up's real steps, which make the main window.
    modMain::setApplicationSteps(std::make_shared<DesignerSteps>([]() -> MainWindowServices * {
        auto *window = new frmMain;
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    }));
    // The splash window's unload runs the start-up; a start-up that stops before the main
    // window ends the program with status 1. The status is kept here: the splash window, the last
    // window, closes after it, and the quit that closing posts would otherwise end the event loop
    // with 0.
    frmSplashScreen splash;
    bool stopped = false;
    QObject::connect(&splash, &frmSplashScreen::loadFinished, [&stopped](bool started) {
        if (started) return;
        stopped = true;
        QCoreApplication::exit(1);
    });
    splash.show();
    // While the splash window waits for its third tick, what the start-up and the main window
    // would otherwise load on first use is loaded ahead, step by step between the ticks, none of
    // it shown: the icon theme's index, the font list, the toolbars' icons, the picture-format
    // plug-ins (read by the menu bar's own icon), the SQLite driver and the busy pointer's image.
    // Then the libraries opened on first use (printing, pictures, scanning, data files) are
    // opened on a worker beside the ticks, so that the first printer question of a document
    // finds them open. Last, the start-up itself runs ahead up to the main window made, step by
    // step; the splash window's unload then finds only the window to show.
    runInTurns(
        &app,
        {[] { QIcon::hasThemeIcon(QStringLiteral("document-new")); },
         [] { devices::Screen::FontCount(); }, [] { frmMain::preloadIcons(); },
         [] { QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton); },
         [] {
             QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lw-preload"));
             QSqlDatabase::removeDatabase(QStringLiteral("lw-preload"));
         },
         [&splash] {
             splash.setCursor(Qt::WaitCursor);
             splash.unsetCursor();
         },
         [] { QThreadPool::globalInstance()->start([] { lazylib::loadDeclaredLibraries(); }); },
         [&splash] { splash.loadAhead(); }});
    const int status = QApplication::exec();
    return stopped ? 1 : status;
}
