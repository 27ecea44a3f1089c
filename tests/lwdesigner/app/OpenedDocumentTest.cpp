// A document opened from its file: the file progress bar shown while it is read, captioned by
// the file's name, printed from the designer under that name as lwprint prints it, and left
// unchanged by printing (no question when it closes).
#include "DesignerAppFixture.h"
#include "MainWindowControls.h"
#include "WindowAccessibility.h"

#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcodeProperties.h"
#include "document/clsCollLayers.h"
#include "document/clsLBWFile.h"
#include "document/clsLayer.h"
#include "document/clsUnicodeData.h"
#include "document/modUnicodeFile.h"
#include "text/modL10.h"

#include "WaitBounds.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {
using apptest::DesignerApp;

class OpenedDocument : public DesignerApp {
protected:
    void SetUp() override {
        DesignerApp::SetUp();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
        out = temp.filePath(QStringLiteral("printed"));
        ASSERT_TRUE(QDir().mkpath(out));
        qputenv("LABELWRIGHT_PDF_DIR", QFile::encodeName(out));
    }
    void TearDown() override {
        qunsetenv("LABELWRIGHT_PDF_DIR");
        DesignerApp::TearDown();
    }
    // The key goes to the widget with the focus; its release to the one that has it then.
    void press(int key, Qt::KeyboardModifiers modifiers) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyPress(focus ? focus : main.get(), Qt::Key(key), modifiers);
        QApplication::processEvents();
        focus = QApplication::focusWidget();
        QTest::keyRelease(focus ? focus : main.get(), Qt::Key(key), modifiers);
        QApplication::processEvents();
        if (!QApplication::activeWindow()) QApplication::setActiveWindow(main.get());
    }
    QString write(const QString &name) {
        const QString path = temp.filePath(name);
        clsLBWFile writer;
        auto document = doctest::makeSampleLabel();
        writer.setDocumentData(document);
        EXPECT_TRUE(modFileOperations::writeUnicodeFile(path, writer.writeObject()));
        return path;
    }
    // The sample label, its barcode turned by 60 degrees in the file (from 1200 to 1700 across,
    // 100 down), written under that name and opened with Ctrl+O; its document window.
    frmOUDoc *openTurnedBarcode(const QString &name) {
        const QString path = temp.filePath(name);
        auto document = doctest::makeSampleLabel();
        const auto objects = document->getDesigns()
                                 ->getCurrentDesign()
                                 ->getFrontLayers()
                                 ->getCurrentLayer()
                                 ->getObjects();
        for (int i = 1; i <= objects->getNumberOfObjects(); ++i)
            if (auto *barcode =
                    dynamic_cast<clsBarcode *>(objects->getObjectItem(i)->getObjectData().get())) {
                barcode->getBarcodeProperties()->setAngle(60);
                barcode->setLeft(1200);
                barcode->setTop(100);
            }
        clsLBWFile writer;
        writer.setDocumentData(document);
        EXPECT_TRUE(modFileOperations::writeUnicodeFile(path, writer.writeObject()));
        files->queueSelection(temp.path(), QFileInfo(path).fileName());
        files->queueOk();
        press(Qt::Key_O, Qt::ControlModifier);
        return frmOUDoc::fromSubWindow(main->documentArea()->activeSubWindow());
    }
    QString out;
};

// While a document file is read (Ctrl+O, the file chosen), the main window's file progress bar
// shows on the screen and steps to its end, as a screen reader reads it at each step; once the
// document's window is there the bar is hidden again. The window is narrower than the main
// toolbar's buttons, as most screens are.
TEST_F(OpenedDocument, ReadingTheFileShowsTheFileProgressStepByStepAndHidesItAfter) {
    const QString path = write(QStringLiteral("Étiquettes à lire.lbw"));
    // Hidden until a file is read.
    QAccessibleInterface *bar =
        apptest::findControl(QAccessible::queryAccessibleInterface(main.get()),
                             QAccessible::ProgressBar, QStringLiteral("File progress"), true);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->valueInterface(), nullptr);
    EXPECT_TRUE(bar->state().invisible);
    auto *control = qobject_cast<QProgressBar *>(bar->object());
    ASSERT_NE(control, nullptr);
    ASSERT_LT(main->width(),
              lwtest::windowPart<QToolBar>(*main, "tlbMenuOptions")->sizeHint().width());
    // At each of its steps: what the bar reads, whether it shows, and what the screen shows where
    // it is (the step before, which the bar has drawn).
    QList<int> steps;
    QList<bool> shown;
    QList<QImage> screen;
    QList<QRect> places;
    QObject::connect(control, &QProgressBar::valueChanged, control, [&] {
        steps << bar->valueInterface()->currentValue().toInt();
        shown << !bar->state().invisible;
        const QRect place = bar->rect().translated(-main->mapToGlobal(QPoint(0, 0)));
        screen << main->screen()->grabWindow(main->winId()).toImage().copy(place);
        places << place;
    });
    files->queueSelection(temp.path(), QFileInfo(path).fileName());
    files->queueOk();
    press(Qt::Key_O, Qt::ControlModifier);
    QObject::disconnect(control, &QProgressBar::valueChanged, control, nullptr);

    ASSERT_NE(main->documentArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(main->documentArea()->activeSubWindow()->windowTitle(), QFileInfo(path).fileName());
    // Shown at 0, then nine stages of a ninth each; the bar reaches its end one step early.
    EXPECT_EQ(steps, QList<int>({0, 11, 22, 33, 44, 55, 66, 77, 88, 100}));
    EXPECT_FALSE(shown.contains(false));
    ASSERT_EQ(screen.size(), steps.size());
    // On the screen the bar at 11 differs from the bar at 88, inside the main window.
    EXPECT_FALSE(screen[2].isNull());
    EXPECT_NE(screen[2], screen[9]) << "the screen shows no bar stepping";
    for (const QRect &place : places)
        EXPECT_TRUE(QRect(QPoint(0, 0), main->size()).contains(place));
    EXPECT_TRUE(bar->state().invisible);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(OpenedDocument, IsCaptionedAndPrintedUnderItsFileNameAndPrintingLeavesItUnchanged) {
    const QString path = write(QStringLiteral("Étiquettes café.lbw"));
    files->queueSelection(temp.path(), QFileInfo(path).fileName());
    files->queueOk();
    press(Qt::Key_O, Qt::ControlModifier);
    QMdiSubWindow *child = main->documentArea()->activeSubWindow();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->windowTitle(), QStringLiteral("Étiquettes café.lbw"));

    // File > Print (Ctrl+P), the dialog's Print button clicked.
    runner->addAnswer([](QDialog &dialog) {
        auto *print = dialog.findChild<QPushButton *>(QStringLiteral("cmdPrint"));
        ASSERT_NE(print, nullptr);
        QTest::mouseClick(print, Qt::LeftButton);
    });
    press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(runner->shownDialogs().value(0), QStringLiteral("frmPrint"));
    EXPECT_EQ(QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files),
              QStringList{QStringLiteral("Étiquettes café.pdf")});

    // Nothing of the document changed: it closes without a question.
    const auto window = frmOUDoc::fromSubWindow(child);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->document()->getDocumentHistory()->needToSave());
    press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(main->documentArea()->subWindowList().isEmpty());
}
// A barcode whose file says 60 degrees is drawn at the nearest quarter turn, 90 degrees, on the
// canvas and in the print; the band showed that quarter turn as if it were the barcode's angle.
// Now the band shows the quarter turn drawn and, beside it, the file's angle, saying why, in
// the user's language; picking a quarter turn makes it the angle and the note goes.
TEST_F(OpenedDocument, ABarcodeTheFileTurnsBetweenQuarterTurnsShowsTheTurnDrawnAndSaysSo) {
    const auto window = openTurnedBarcode(QStringLiteral("Code tourné.lbw"));
    ASSERT_NE(window, nullptr);
    const auto select = [&] {
        const devices::Surface *canvas = window->editor().picDoc->surface();
        QTest::mouseClick(window->editor().picDoc, Qt::LeftButton, {},
                          QPoint(canvas->pixelX(1450), canvas->pixelY(450)));
        settle();
        ASSERT_EQ(window->editor().getSelectedObjects()->getNumberOfObjects(), 1);
        ASSERT_NE(
            dynamic_cast<clsBarcode *>(
                window->editor().getSelectedObjects()->getObjectItem(1)->getObjectData().get()),
            nullptr);
    };
    select();
    QAccessibleInterface *band = QAccessible::queryAccessibleInterface(main->propertyBand());
    const auto rotation = [&] {
        return apptest::findControl(band, QAccessible::ComboBox, QStringLiteral("Rotation"));
    };
    const auto note = [&](const QString &text) {
        return apptest::findControl(band, QAccessible::StaticText, text);
    };
    ASSERT_TRUE(lwtest::waitUntil([&] { return rotation() != nullptr; }));
    EXPECT_EQ(rotation()->text(QAccessible::Value), QStringLiteral("90°"));
    EXPECT_NE(note(QStringLiteral("60° in the file")), nullptr);
    EXPECT_EQ(rotation()->text(QAccessible::Description),
              QStringLiteral("Drawn at 90°, the nearest quarter turn: the file gives 60°, and this "
                             "object turns by quarter turns only."));

    // In French, as the store has it.
    modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::French);
    QTest::mouseClick(window->editor().picDoc, Qt::LeftButton, {}, QPoint(2, 2)); // nothing
    settle();
    select();
    EXPECT_TRUE(
        lwtest::waitUntil([&] { return note(QStringLiteral("60° dans le fichier")) != nullptr; }));
    ASSERT_NE(rotation(), nullptr);
    EXPECT_TRUE(rotation()->text(QAccessible::Description).contains(u"le fichier indique 60°"))
        << rotation()->text(QAccessible::Description).toStdString();
    modL10::closeL10Database();
    modL10::setLookupTables(modL10::English, {}, {});

    // A quarter turn picked from the box (the keys go to the focused box) is the angle.
    auto *box = qobject_cast<QComboBox *>(rotation()->object());
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down); // 180
    settle();
    const auto *barcode = dynamic_cast<const clsBarcode *>(
        window->editor().getSelectedObjects()->getObjectItem(1)->getObjectData().get());
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(barcode->getProperties().getAngle(), 180.0);
    EXPECT_EQ(rotation()->text(QAccessible::Value), QStringLiteral("180°"));
    EXPECT_EQ(note(QStringLiteral("60° in the file")), nullptr);
    EXPECT_FALSE(rotation()->text(QAccessible::Description).contains(u"the file"));
}

// The band's rotation picker shows a barcode the file turns by 60 degrees at the quarter turn it
// is drawn at; a user who selects it, goes through the band with Tab (the picker among the
// controls) and back to the canvas, and saves, has not turned it: the file keeps 60 degrees.
TEST_F(OpenedDocument, ABandLeftUntouchedKeepsTheFilesAngleOfABarcodeBetweenQuarterTurns) {
    const auto window = openTurnedBarcode(QStringLiteral("Turned code.lbw"));
    ASSERT_NE(window, nullptr);
    const devices::Surface *canvas = window->editor().picDoc->surface();
    QTest::mouseClick(window->editor().picDoc, Qt::LeftButton, {},
                      QPoint(canvas->pixelX(1450), canvas->pixelY(450)));
    settle();
    ASSERT_EQ(window->editor().getSelectedObjects()->getNumberOfObjects(), 1);
    QAccessibleInterface *band = QAccessible::queryAccessibleInterface(main->propertyBand());
    QAccessibleInterface *rotation = nullptr;
    ASSERT_TRUE(lwtest::waitUntil([&] {
        rotation = apptest::findControl(band, QAccessible::ComboBox, QStringLiteral("Rotation"));
        return rotation != nullptr;
    }));
    ASSERT_EQ(rotation->text(QAccessible::Value), QStringLiteral("90°"));

    // Tab from the canvas into the band and through it, past the picker; F12 back to the canvas.
    window->editor().picDoc->setFocus(Qt::MouseFocusReason);
    bool passedThePicker = false;
    for (int i = 0; i < 12; ++i) {
        press(Qt::Key_Tab, {});
        passedThePicker |= QApplication::focusWidget() == rotation->object();
    }
    EXPECT_TRUE(passedThePicker) << "Tab never reached the rotation picker";
    press(Qt::Key_F12, {});
    settle();
    EXPECT_EQ(rotation->text(QAccessible::Value), QStringLiteral("90°"));

    const QString saved = temp.filePath(QStringLiteral("untouched"));
    files->queueSave(saved, 1);
    main->menuEntry(QStringLiteral("FileSaveAs"))->trigger();
    QApplication::processEvents();
    settle();
    clsUnicodeData data;
    ASSERT_TRUE(data.readFromFile(saved + QStringLiteral(".lbw")));
    clsLBWFile file;
    ASSERT_EQ(file.readObject(data.getOriginalData()), 0);
    const auto objects = file.getDocumentData()
                             ->getDesigns()
                             ->getCurrentDesign()
                             ->getFrontLayers()
                             ->getCurrentLayer()
                             ->getObjects();
    int barcodes = 0;
    for (int i = 1; i <= objects->getNumberOfObjects(); ++i)
        if (const auto *barcode = dynamic_cast<const clsBarcode *>(
                objects->getObjectItem(i)->getObjectData().get())) {
            ++barcodes;
            EXPECT_EQ(barcode->getProperties().getAngle(), 60.0);
        }
    EXPECT_EQ(barcodes, 1);
}
// Opening a file (File > Open) and making a new document draw the canvas once, when the window
// shows and its size is known, fitted to it: never while the window is hidden.
TEST_F(OpenedDocument, OpeningDrawsTheCanvasOnceWhenTheWindowShows) {
    // Each document window made from now on: its redisplays, and whether it showed at each.
    struct Redisplays : QObject {
        QList<bool> shown;
        bool eventFilter(QObject *watched, QEvent *event) override {
            if (event->type() == QEvent::ChildAdded)
                if (auto *window =
                        qobject_cast<frmOUDoc *>(static_cast<QChildEvent *>(event)->child()))
                    QObject::connect(window, &DocumentWindowBase::zoomChanged, this,
                                     [this, window] { shown << window->isVisible(); });
            return QObject::eventFilter(watched, event);
        }
    } redisplays;
    qApp->installEventFilter(&redisplays);
    const QString path = write(QStringLiteral("Étiquettes à ouvrir.lbw"));
    files->queueSelection(temp.path(), QFileInfo(path).fileName());
    files->queueOk();
    press(Qt::Key_O, Qt::ControlModifier);
    settle();
    qApp->removeEventFilter(&redisplays);
    ASSERT_NE(main->documentArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(redisplays.shown, QList<bool>({true}));
    auto *window = frmOUDoc::fromSubWindow(main->documentArea()->activeSubWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_GT(window->document()->getZoomValue(), 0);
}
} // namespace
