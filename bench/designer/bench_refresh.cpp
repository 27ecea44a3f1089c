// One refresh of the main window's state after a change: a document window of 1,000 objects
// (rectangles, ellipses, lines, texts and Code 128 symbols), every one selected, the main window
// with its menus, toolbars, toolbox, property band, position boxes and zoom box; the refresh that
// every command ends with works out all their states afresh and applies them. Prints the median
// and the fastest of the repetitions, and the same with one object selected.
//
//   build/release/bin/bench_refresh [repetitions]   (default 200)
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsGridSettings.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/editing/modEditingSetup.h"
#include "lwdesigner/mainwindow/PropertyBand.h"
#include "lwdesigner/mainwindow/frmMain.h"
#include "lwdesigner/mainwindow/modRefreshUIControls.h"
#include "lwdesigner/shell/modMain.h"
#include "objects/clsEllipse.h"
#include "objects/clsLine.h"
#include "objects/clsRectangle.h"
#include "samples/modSampleDocuments.h"
#include "startup/modStartup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// makeLabel fills every cell of the grid exactly once: 1,000 objects over 40 columns give 25 rows.
// Changing either constant without the label size can push objects off the label.
constexpr int kObjects = 1000;
constexpr int kColumns = 40; // 40 x 25 cells of 250 x 200 mils on a 10 x 5 inch label

// Builds the document through the model alone, with no window. main later hands it to a window
// with assignDocumentData.
std::shared_ptr<clsDocument> makeLabel() {
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(10000, 5000), QString());
    document->getDocumentSettings()->getGridSettings()->setGridVisibility(false);
    const auto objects = document->getDesigns()
                             ->getCurrentDesign()
                             ->getCurrentLayers()
                             ->getCurrentLayer()
                             ->getObjects();
    for (int i = 0; i < kObjects; ++i) {
        // The 20 mil offset and the 200 x 150 size leave a gap between neighbours. Object 999
        // falls in column 39, row 24, so left is 9770 and top 4820, and its far corner at 9970,
        // 4970 is still on the label.
        const int32_t left = (i % kColumns) * 250 + 20, top = (i / kColumns) * 200 + 20;
        // The five kinds take turns, 200 objects of each. As 40 is a multiple of 5, each column
        // holds a single kind.
        switch (i % 5) {
        case 0:
            modSampleDocuments::addText(*document, QStringLiteral("%1").arg(i), 6, left, top, 200,
                                        150);
            break;
        case 1: {
            // The number given to createObject and the class in the cast have to agree.
            // dynamic_cast yields null for another class, and the next line uses the pointer at
            // once.
            auto holder = modClasses::createObject(1);
            auto *box = dynamic_cast<clsRectangle *>(holder->getObjectData().get());
            box->setLeft(left), box->setTop(top), box->setWidth(200), box->setHeight(150);
            objects->addObjectToBottom(holder);
            break;
        }
        case 2: {
            auto holder = modClasses::createObject(2);
            auto *oval = dynamic_cast<clsEllipse *>(holder->getObjectData().get());
            oval->setLeft(left), oval->setTop(top), oval->setWidth(200), oval->setHeight(150);
            objects->addObjectToBottom(holder);
            break;
        }
        case 3: {
            auto holder = modClasses::createObject(0);
            auto *line = dynamic_cast<clsLine *>(holder->getObjectData().get());
            // A line is placed by its two end points where the boxes take a position and a size;
            // it runs along the diagonal of the same 200 x 150 area.
            line->setX1(left), line->setY1(top), line->setX2(left + 200), line->setY2(top + 150);
            objects->addObjectToBottom(holder);
            break;
        }
        default:
            modSampleDocuments::addCode128(*document, QStringLiteral("%1").arg(i),
                                           QStringLiteral("0000"), left, top, 150);
        }
    }
    return document;
}

// Takes a copy, so sorting leaves the caller's list in order. The list must not be empty. With an
// even count it returns the upper of the two middle values: for 200 values, index 100.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void time(const char *what, frmOUDoc *window, int repetitions) {
    std::vector<double> ms;
    QElapsedTimer timer;
    // Five extra passes run first and are dropped below, so one-time work of the first refreshes
    // stays out of the figures. 200 repetitions make 205 passes.
    for (int r = 0; r < repetitions + 5; ++r) {
        timer.start();
        auto *main = dynamic_cast<frmMain *>(modMain::getMainForm());
        modRefreshUIControls::refreshAllControls(main, window);
        // The property band is brought up to date inside the timed span, so its cost is part of
        // the printed figure.
        main->propertyBand()->showState();
        const double elapsed = timer.nsecsElapsed() / 1e6;
        if (r >= 5) ms.push_back(elapsed);
    }
    std::printf("%-40s median %7.3f ms  fastest %7.3f ms\n", what, median(ms),
                *std::min_element(ms.begin(), ms.end()));
}
} // namespace

int main(int argc, char **argv) {
    // Declared before the application object and so destroyed after it: the folder is deleted only
    // once the application is gone.
    QTemporaryDir home;
    qputenv("LABELWRIGHT_HOME", home.path().toLocal8Bit());
    qputenv("CUPS_SERVER", "/nonexistent/labelwright-bench/cups.sock");
    // A platform chosen by the caller is kept. This has to come before QApplication, which loads
    // the platform plugin in its constructor.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1, which keeps the list in time from
    // being empty.
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    modStartup::prepareProcess({});
    modSampleDocuments::registerClasses();
    modMisc::createPreferences();
    // As the program installs them, before the main window is made.
    modDocWindowSetup::install();
    modEditingSetup::install();
    auto *main = new frmMain;
    // time fetches the main window through getMainForm, so it must be set before the first
    // measurement.
    modMain::setMainForm(main);
    main->resize(1280, 900);
    frmOUDoc *window = modDocumentManagement::createDocumentWindow(QStringLiteral("Label"));
    window->assignDocumentData(makeLabel());
    window->subWindow()->show();
    window->resize(1000, 700);
    main->documentArea()->setActiveSubWindow(window->subWindow());
    modDocWindowSetup::selectTool(window->subWindow(), 1);

    const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
    std::printf("%d objects in the layer, %d repetitions\n", objects->getNumberOfObjects(),
                repetitions);
    objects->selectAll();
    objects->setActiveObjectIndex(1);
    // Printed before timing so that a reader can check that the selection really holds all the
    // objects.
    std::printf("selected: %d\n", window->editor().getSelectedObjects()->getNumberOfObjects());
    time("refreshAllControls, 1,000 selected", window, repetitions);
    // The earlier selection is cleared first; otherwise the next case would still measure 1,000
    // selected objects. The active index then moves to the one object that is selected.
    objects->unselectSelection();
    objects->getObjectItem(2)->setSelected(true);
    objects->setActiveObjectIndex(2);
    time("refreshAllControls, 1 selected", window, repetitions);
    objects->unselectSelection();
    time("refreshAllControls, none selected", window, repetitions);
    return 0;
}
