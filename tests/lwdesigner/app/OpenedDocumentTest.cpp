// A document opened from its file: the file progress bar shown while it is read, captioned by
// the file's name, printed from the designer under that name as lwprint prints it, and left
// unchanged by printing (no question when it closes).
#include "DesignerAppFixture.h"
#include "WindowAccessibility.h"

#include "document/clsLBWFile.h"
#include "document/modUnicodeFile.h"

#include <QAccessible>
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
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), 5000));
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
    ASSERT_LT(main->width(), main->tlbMenuOptions->sizeHint().width());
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

    ASSERT_NE(main->mdiArea->activeSubWindow(), nullptr);
    EXPECT_EQ(main->mdiArea->activeSubWindow()->windowTitle(), QFileInfo(path).fileName());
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
    QMdiSubWindow *child = main->mdiArea->activeSubWindow();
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
    EXPECT_TRUE(main->mdiArea->subWindowList().isEmpty());
}
} // namespace
