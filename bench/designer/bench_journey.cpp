// The heavy steps of a user's session in the designer, each timed with the repaint it causes:
// the 30-up sample sheet "Address Labels" opened in a new document window (through the routine
// File > Open and the command line use), zoomed in 5 steps, every object selected, the selection
// moved one step with the arrow key (pressed and let go), the move undone; then the print
// preview as a user pages it: its first page on screen at the level fitted to the screen, the
// next page, one zoom step in, and page 100 of the merge sheet with 5,000 records of a text file
// typed into its page box. Each repetition opens its own copy of the sample. Prints the median
// and the fastest of each step, with the preview's goals. The designer's start with the same
// sheet beside glabels-3 opening an equivalent one is startup.sh.
//
//   build/release/bin/bench_journey [repetitions]   (default 10)
#include "document/clsCollObj.h"
#include "document/clsDocument.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDocumentOpener.h"
#include "lwdesigner/editing/modEditingSetup.h"
#include "lwdesigner/mainwindow/frmMain.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/ui/print/ucPrintPreview.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "samples/modSampleDocuments.h"
#include "startup/modStartup.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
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

void report(const char *what, std::vector<double> ms, double goal) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %8.2f ms  fastest %8.2f ms", what, ms[ms.size() / 2], ms.front());
    if (goal > 0) std::printf("  (goal %.0f ms)", goal);
    std::printf("\n");
}

// A key pressed and let go on the widget, as the user types it.
void press(QWidget *widget, int key, const QString &text = QString()) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &up);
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
    modMain::setMainForm(main);
    main->resize(1280, 900);
    main->show();
    QApplication::processEvents();

    const QString sample =
        QCoreApplication::applicationDirPath() + QStringLiteral("/Data/Samples/Address Labels.lbw");
    if (!QFile::exists(sample)) {
        std::fprintf(stderr, "no sample at %s\n", qPrintable(sample));
        return 1;
    }
    // The merge sheet's 5,000 records (167 pages of 30), with a schema beside them.
    {
        QFile csv(home.filePath(QStringLiteral("Kunder.csv")));
        QFile schema(home.filePath(QStringLiteral("schema.ini")));
        if (!csv.open(QIODevice::WriteOnly) || !schema.open(QIODevice::WriteOnly)) return 1;
        QByteArray text = "Name,Street,City,Code\r\n";
        for (int i = 1; i <= 5000; ++i)
            text += QStringLiteral("Åse Ødegård %1,Bjørnstjerne vei %1,Tromsø,LW-%2\r\n")
                        .arg(i)
                        .arg(i, 7, 10, QLatin1Char('0'))
                        .toUtf8();
        csv.write(text);
        schema.write("[Kunder.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                     "CharacterSet=65001\r\n");
    }
    const auto merged = modSampleDocuments::makeMergeSheet(
        spooler::kPdfPrinterName, home.filePath(QStringLiteral("Kunder.csv")));
    std::map<std::string, std::vector<double>> steps;
    const char *const order[] = {"open the 30-up sample",
                                 "zoom in 5 steps",
                                 "select all",
                                 "move one step (Right pressed, let go)",
                                 "undo the move",
                                 "preview: the first page on screen",
                                 "preview: the next page",
                                 "preview: one zoom step in",
                                 "preview: page 100 of 5,000 records"};
    const double goals[] = {0, 0, 0, 0, 0, 150, 100, 50, 150};
    for (int r = 0; r < repetitions + 1; ++r) { // the first round warms the caches
        const QString copy = home.filePath(QStringLiteral("Sheet %1.lbw").arg(r));
        QFile::copy(sample, copy);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QMdiSubWindow *child = nullptr;
        std::map<std::string, double> round;
        frmOUDoc *window = nullptr;
        round[order[0]] = timed([&] { window = modDocumentOpener::openFile(copy); });
        if (window) child = window->subWindow();
        if (!window) {
            std::fprintf(stderr, "the sample did not open\n");
            return 1;
        }
        main->documentArea()->setActiveSubWindow(child);
        QApplication::processEvents();
        round[order[1]] = timed([] {
            for (int i = 0; i < 5; ++i) modCommands::runHandler(QStringLiteral("mnuZoomIn_Click"));
        });
        round[order[2]] =
            timed([] { modCommands::runHandler(QStringLiteral("EditSelectAll_Click")); });
        const int selected = window->editor().getSelectedObjects()->getNumberOfObjects();
        round[order[3]] = timed([window] {
            window->picDoc_KeyDown(39, 0);
            window->picDoc_KeyUp(39, 0);
        });
        round[order[4]] = timed([] { modCommands::runHandler(QStringLiteral("EditUndo_Click")); });
        QSize shown;
        double percent = 0;
        {
            ucPrintPreview preview;
            preview.resize(900, 700);
            preview.show();
            QApplication::processEvents();
            round[order[5]] = timed([&] {
                preview.setDocument(window->document());
                preview.generatePreview(true);
            });
            shown = preview.shownPage().size();
            percent = preview.getZoomPercent();
            round[order[6]] =
                timed([&] { preview.toolbarButton(QStringLiteral("NEXT PAGE"))->trigger(); });
            round[order[7]] =
                timed([&] { preview.toolbarButton(QStringLiteral("ZOOM IN"))->trigger(); });
            preview.setDocument(merged);
            preview.generatePreview(true);
            QApplication::processEvents();
            QLineEdit *box = preview.ui.txtPageNumber;
            box->setFocus();
            box->selectAll();
            press(box, Qt::Key_1, QStringLiteral("1"));
            press(box, Qt::Key_0, QStringLiteral("0"));
            press(box, Qt::Key_0, QStringLiteral("0"));
            round[order[8]] = timed([&] { press(box, Qt::Key_Return); });
            if (preview.getCurrentPage() != 100) {
                std::fprintf(stderr, "the preview is on page %d, not 100\n",
                             preview.getCurrentPage());
                return 1;
            }
        }
        if (r == 0) {
            std::printf("%d objects selected; preview shown at %.0f %% (%d x %d pixels); merge "
                        "sheet of %lld pages; %d repetitions\n",
                        selected, percent, shown.width(), shown.height(),
                        static_cast<long long>(merged->getPagesToPrint()), repetitions);
            continue;
        }
        for (const auto &[name, ms] : round) steps[name].push_back(ms);
    }
    for (size_t i = 0; i < std::size(order); ++i) report(order[i], steps[order[i]], goals[i]);
    return 0;
}
