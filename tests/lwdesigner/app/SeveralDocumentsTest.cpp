// Several documents open at once: whatever brings a document forward (File > Open, File > New,
// the Window list, Ctrl+Tab, Ctrl+W), maximised or not, the canvas on the screen is the active
// document's own drawing, and Cascade and Tile show every window whole.
#include "DesignerAppFixture.h"

#include "document/clsLBWFile.h"
#include "document/modUnicodeFile.h"
#include "graphics/clsFillProperties.h"

#include "WaitBounds.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace {
using apptest::DesignerApp;

// A 3 x 2 inch label covered by a rectangle filled with the colour (0x00BBGGRR).
std::shared_ptr<clsDocument> makeColouredLabel(int32_t colour) {
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(3000, 2000), QString());
    auto rectangle = modClasses::createObject(1);
    auto *box = dynamic_cast<clsRectangle *>(rectangle->getObjectData().get());
    box->setLeft(200);
    box->setTop(200);
    box->setWidth(2600);
    box->setHeight(1600);
    box->getFillProperties()->setFillPattern(0);
    box->getFillProperties()->setFillColor(colour);
    doctest::addToFront(*document, rectangle);
    document->getDocumentSettings()->getGridSettings()->setGridVisibility(false);
    return document;
}

class SeveralDocuments : public DesignerApp {
protected:
    void SetUp() override {
        DesignerApp::SetUp();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
        const int32_t colours[] = {0x2020E0, 0x20C020, 0xE04020}; // red, green, blue
        for (int i = 0; i < 3; ++i) {
            const QString path = temp.filePath(QStringLiteral("Colour %1.lbw").arg(i + 1));
            clsLBWFile writer;
            auto document = makeColouredLabel(colours[i]);
            writer.setDocumentData(document);
            ASSERT_TRUE(modFileOperations::writeUnicodeFile(path, writer.writeObject()));
            paths << path;
        }
    }

    // The keys go to the widget that has the focus, as a user's typing does: the key's release
    // to the one that has it when the key comes up.
    static QWidget *focused(QWidget *otherwise) {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus : otherwise;
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyPress(focused(main.get()), Qt::Key(key), modifiers);
        settle();
        QTest::keyRelease(focused(main.get()), Qt::Key(key), modifiers);
        settle();
    }
    // The events the last one posted, then the refresh it asked for.
    void settle() {
        QApplication::processEvents();
        DesignerApp::settle();
        // A dialog gone, the window manager makes the main window the active one again.
        if (!QApplication::activeWindow()) {
            QApplication::setActiveWindow(main.get());
            QApplication::processEvents();
        }
    }
    // Ctrl held, Tab pressed, Ctrl let go: the area goes on to the next window on the release.
    void ctrlTab() {
        QTest::keyPress(focused(main.get()), Qt::Key_Control);
        QTest::keyClick(focused(main.get()), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyRelease(focused(main.get()), Qt::Key_Control, Qt::ControlModifier);
        settle();
    }
    void openWithCtrlO(const QString &path) {
        files->queueSelection(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
        files->queueOk();
        press(Qt::Key_O, Qt::ControlModifier);
    }
    // The Window menu opened with Alt+W and its n-th document picked by its number.
    void pickFromWindowList(int number) {
        QTest::keyClick(focused(main.get()), Qt::Key_W, Qt::AltModifier);
        settle();
        QWidget *menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key(Qt::Key_0 + number));
        settle();
    }
    frmOUDoc *active() const {
        return frmOUDoc::fromSubWindow(main->documentArea()->activeSubWindow());
    }
    // The pixels of the window on the screen (what was last put there).
    QImage screen() const { return main->screen()->grabWindow(main->winId()).toImage(); }

    // The canvas of the window as the screen shows it, beside the canvas's own drawing: equal
    // but for a few pixels where the part of it that is shown lies.
    void expectCanvasShown(frmOUDoc *window, const std::string &step) {
        ASSERT_NE(window, nullptr) << step;
        EXPECT_TRUE(window->updatesEnabled()) << step;
        const QImage drawn =
            window->editor().picDoc->picture().convertToFormat(QImage::Format_RGB32);
        // The part of the canvas nothing covers (rulers, scroll bars, other windows, the area's
        // edges).
        const QRect part = window->editor().picDoc->visibleRegion().boundingRect();
        ASSERT_GT(part.width(), 60) << step;
        ASSERT_GT(part.height(), 60) << step;
        const QRect canvas(window->editor().picDoc->mapTo(main.get(), part.topLeft()), part.size());
        const QImage shown = screen().copy(canvas).convertToFormat(QImage::Format_RGB32);
        const QImage own = drawn.copy(part);
        const int total = canvas.width() * canvas.height();
        EXPECT_LT(doctest::differingPixels(shown, own), total / 50)
            << step << ": " << window->document()->getCaption().toStdString();
    }
    void expectActiveShown(const std::string &step, bool maximised) {
        frmOUDoc *window = active();
        ASSERT_NE(window, nullptr) << step;
        EXPECT_EQ(window->subWindow()->isMaximized(), maximised) << step;
        expectCanvasShown(window, step);
    }

    QStringList paths;
};

TEST_F(SeveralDocuments, TheActiveDocumentIsTheOneShownWhateverBringsItForward) {
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised" : "not maximised");
        openWithCtrlO(paths[0]);
        ASSERT_EQ(main->documentArea()->subWindowList().size(), 1);
        if (!maximised) active()->subWindow()->showNormal();
        settle();
        expectActiveShown("first open", maximised);
        openWithCtrlO(paths[1]);
        ASSERT_EQ(main->documentArea()->subWindowList().size(), 2);
        ASSERT_NE(active(), nullptr);
        EXPECT_EQ(active()->document()->getFilePath(), paths[1]);
        expectActiveShown("second open", maximised);
        // File > New: the first stock of the New Document dialog.
        runner->addAnswer(
            [](QDialog &dialog) { dialog.findChild<QAbstractButton *>("cmdCreate")->click(); });
        press(Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(main->documentArea()->subWindowList().size(), 3);
        ASSERT_NE(active(), nullptr);
        EXPECT_TRUE(active()->document()->getFilePath().isEmpty());
        expectActiveShown("new", maximised);
        for (int number : {1, 2, 3, 1}) {
            pickFromWindowList(number);
            EXPECT_EQ(main->documentArea()->activeSubWindow(),
                      main->documentArea()->subWindowList().at(number - 1));
            expectActiveShown("Window > " + std::to_string(number), maximised);
        }
        for (int i = 0; i < 3; ++i) {
            QMdiSubWindow *before = main->documentArea()->activeSubWindow();
            ctrlTab();
            EXPECT_NE(main->documentArea()->activeSubWindow(), before);
            expectActiveShown("Ctrl+Tab", maximised);
        }
        // Ctrl+W closes the active document; the new one is closed without a question.
        for (int left = 2; left >= 1; --left) {
            ASSERT_NE(active(), nullptr);
            active()->document()->getDocumentHistory()->markSaved();
            press(Qt::Key_W, Qt::ControlModifier);
            ASSERT_EQ(main->documentArea()->subWindowList().size(), left);
            expectActiveShown("Ctrl+W", maximised);
        }
        ASSERT_NE(active(), nullptr);
        active()->document()->getDocumentHistory()->markSaved();
        press(Qt::Key_W, Qt::ControlModifier);
        ASSERT_TRUE(main->documentArea()->subWindowList().isEmpty());
    }
}

TEST_F(SeveralDocuments, CascadeAndTileShowEveryWindowWhole) {
    for (const QString &path : paths) openWithCtrlO(path);
    ASSERT_EQ(main->documentArea()->subWindowList().size(), 3);
    ASSERT_TRUE(active()->subWindow()->isMaximized());
    // Restore, then each arrangement from the Window menu.
    active()->subWindow()->showNormal();
    settle();
    for (const char *entry : {"WindowTHorizontal", "WindowTVertical", "WindowCascade"}) {
        SCOPED_TRACE(entry);
        main->menuEntry(QString::fromLatin1(entry))->trigger();
        settle();
        const auto windows = main->documentArea()->subWindowList();
        for (QMdiSubWindow *child : windows) {
            EXPECT_FALSE(child->isMaximized());
            EXPECT_FALSE(child->isMinimized());
            // Whole: the window inside the area and big enough to show its canvas.
            EXPECT_TRUE(main->documentArea()->viewport()->rect().contains(child->geometry()))
                << child->geometry().x() << "," << child->geometry().y() << " "
                << child->geometry().width() << "x" << child->geometry().height();
            frmOUDoc *window = frmOUDoc::fromSubWindow(child);
            EXPECT_GT(window->editor().picDoc->width(), 100);
            EXPECT_GT(window->editor().picDoc->height(), 50);
            EXPECT_TRUE(window->updatesEnabled());
        }
        if (QByteArray(entry) != "WindowCascade")
            for (QMdiSubWindow *child : windows)
                expectCanvasShown(frmOUDoc::fromSubWindow(child), entry);
        else
            expectCanvasShown(active(), entry);
    }
}
} // namespace
