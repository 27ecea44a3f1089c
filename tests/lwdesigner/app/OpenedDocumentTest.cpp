// A document opened from its file: captioned by the file's name, printed from the designer under
// that name as lwprint prints it, and left unchanged by printing (no question when it closes).
#include "DesignerAppFixture.h"

#include "document/clsLBWFile.h"
#include "document/modUnicodeFile.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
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
    QString out;
};

TEST_F(OpenedDocument, IsCaptionedAndPrintedUnderItsFileNameAndPrintingLeavesItUnchanged) {
    const QString path = temp.filePath(QStringLiteral("Étiquettes café.lbw"));
    {
        clsLBWFile writer;
        auto document = doctest::makeSampleLabel();
        writer.setDocumentData(document);
        ASSERT_TRUE(modFileOperations::writeUnicodeFile(path, writer.writeObject()));
    }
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
    EXPECT_FALSE(window->getDocumentData()->getDocumentHistory()->needToSave());
    press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(main->mdiArea->subWindowList().isEmpty());
}
} // namespace
