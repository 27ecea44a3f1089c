// The heavy steps of a user's session in the designer, each timed with the repaint it causes:
// the 30-up sample sheet "Address Labels" opened in a new document window (through the routine
// File > Open and the command line use), zoomed in 5 steps, every object selected, the selection
// moved one step with the arrow key (pressed and let go), the move undone, and the first page of
// the print preview rendered. Each repetition opens its own copy of the sample. Prints the
// median and the fastest of each step. The designer's start with the same sheet beside
// glabels-3 opening an equivalent one is startup.sh.
//
//   build/bench/bin/bench_journey [repetitions]   (default 10)
#include "document/clsCollObj.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/editing/modEditingSetup.h"
#include "lwdesigner/shell/frmMain.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "lwdesigner/ui/print/ucPrintPreview.h"
#include "startup/modStartup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {
// Runs the step and the events it leaves (repaints, refreshes); its milliseconds.
double timed(const std::function<void()> &step) {
    QElapsedTimer timer;
    timer.start();
    step();
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

void report(const char *what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %8.2f ms  fastest %8.2f ms\n", what, ms[ms.size() / 2], ms.front());
}
} // namespace

int main(int argc, char **argv) {
    QTemporaryDir home;
    qputenv("LABELWRIGHT_HOME", home.path().toLocal8Bit());
    qputenv("CUPS_SERVER", "/nonexistent/labelwright-bench/cups.sock");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    modStartup::prepareProcess({});
    modMisc::createPreferences();
    // Shown, the main window would greet with Welcome and Tip of the Day; a timed session has
    // them switched off, as a user may.
    modMisc::getPreferences()->setWelcomeWindowVisibililty(false);
    modMisc::getPreferences()->setTipsWindowVisibililty(false);
    // As the program installs them, before the main window is made.
    modDocWindowSetup::install();
    modEditingSetup::install();
    auto *main = new frmMain;
    modMain::setMainWindow(main);
    main->resize(1280, 900);
    main->show();
    modDocumentManagement::setDocumentArea(main->mdiArea);
    modDocWindowSetup::followActivation(main->mdiArea);
    QApplication::processEvents();

    const QString sample =
        QCoreApplication::applicationDirPath() + QStringLiteral("/Data/Samples/Address Labels.lbw");
    if (!QFile::exists(sample)) {
        std::fprintf(stderr, "no sample at %s\n", qPrintable(sample));
        return 1;
    }
    std::map<std::string, std::vector<double>> steps;
    const char *const order[] = {"open the 30-up sample",
                                 "zoom in 5 steps",
                                 "select all",
                                 "move one step (Right pressed, let go)",
                                 "undo the move",
                                 "preview the first page"};
    for (int r = 0; r < repetitions + 1; ++r) { // the first round warms the caches
        const QString copy = home.filePath(QStringLiteral("Sheet %1.lbw").arg(r));
        QFile::copy(sample, copy);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QMdiSubWindow *child = nullptr;
        std::map<std::string, double> round;
        round[order[0]] = timed([&] { child = modShellRoutines::routines().openFile(copy); });
        frmOUDoc *window = frmOUDoc::fromSubWindow(child);
        if (!window) {
            std::fprintf(stderr, "the sample did not open\n");
            return 1;
        }
        main->mdiArea->setActiveSubWindow(child);
        QApplication::processEvents();
        round[order[1]] = timed([] {
            for (int i = 0; i < 5; ++i) modCommands::runHandler(QStringLiteral("mnuZoomIn_Click"));
        });
        round[order[2]] =
            timed([] { modCommands::runHandler(QStringLiteral("EditSelectAll_Click")); });
        const int selected = window->getSelectedObjects()->getNumberOfObjects();
        round[order[3]] = timed([window] {
            window->picDoc_KeyDown(39, 0);
            window->picDoc_KeyUp(39, 0);
        });
        round[order[4]] = timed([] { modCommands::runHandler(QStringLiteral("EditUndo_Click")); });
        QImage page;
        round[order[5]] = timed([&] {
            ucPrintPreview preview;
            preview.resize(900, 700);
            preview.show();
            preview.setDocument(window->getDocumentData());
            preview.generatePreview(true);
            page = preview.renderedPage();
        });
        if (r == 0) {
            std::printf("%d objects selected; preview page %d x %d pixels; %d repetitions\n",
                        selected, page.width(), page.height(), repetitions);
            continue;
        }
        for (const auto &[name, ms] : round) steps[name].push_back(ms);
    }
    for (const char *name : order) report(name, steps[name]);
    return 0;
}
