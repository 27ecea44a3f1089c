// A text typed and formatted through the Text dialog, as a user inserts it on a label, saved to
// a file and printed to PDF by the print program: the PDF holds the typed text, and its page is
// the picture the designer's canvas shows of the label.
#include "DocWindowTestSupport.h"

#include "document/clsLBWFile.h"
#include "document/modUnicodeFile.h"
#include "foundation/modFilePaths.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/editors/ucRTF.h"
#include "objects/clsText.h"
#include "objects/modFontNames.h"
#include "platform/richtext/RichTextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace doctest;

namespace {
using TextDialogPrinted = DialogsFixture;

// The pixels darker than mid-grey.
QImage ink(const QImage &picture) {
    QImage mask(picture.size(), QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) mask.setPixel(x, y, 1);
    return mask;
}
int inkCount(const QImage &mask) {
    int n = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) n += mask.pixelIndex(x, y);
    return n;
}
QRect inkBounds(const QImage &mask) {
    QRect r;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.pixelIndex(x, y)) r |= QRect(x, y, 1, 1);
    return r;
}
// Ink of a without ink of b within one pixel.
int unmatchedInk(const QImage &a, const QImage &b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!a.pixelIndex(x, y)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near =
                        u >= 0 && v >= 0 && u < b.width() && v < b.height() && b.pixelIndex(u, v);
                }
            n += near ? 0 : 1;
        }
    return n;
}

TEST_F(TextDialogPrinted, ATextTypedAndFormattedInTheDialogPrintsAsTheCanvasShowsIt) {
    frmOUDoc *window = openWindow(
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(3000, 2000), QString()),
        700, 500);
    ASSERT_NE(window, nullptr);
    // The window's own document, as the Insert command edits it.
    const auto document = window->document();
    document->getDocumentSettings()->setDisplayUnit(0); // mils

    // Insert > Text: "Hello Label" typed, "Label" made bold, everything 28 points in Liberation
    // Serif, placed at (300, 400).
    const auto object = modClasses::createObject(5);
    QString dialogShown;
    runner->addAnswer([&](QDialog &d) {
        dialogShown = d.objectName();
        auto *editor = d.findChild<ucRTF *>("ucRTF1");
        auto *box = editor->findChild<QWidget *>("rtfFont");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "Hello Label");
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        auto *name = editor->findChild<QWidget *>("ucFontName1")->findChild<QComboBox *>();
        const int serif = name->findText("Liberation Serif");
        ASSERT_GE(serif, 0);
        name->setCurrentIndex(serif);
        emit name->activated(serif);
        auto *size = editor->findChild<QWidget *>("ucFontSize1")->findChild<QComboBox *>();
        size->lineEdit()->selectAll();
        QTest::keyClicks(size->lineEdit(), "28");
        QTest::keyClick(size->lineEdit(), Qt::Key_Return);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        for (int i = 0; i < 5; ++i) QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_B, Qt::ControlModifier);
        d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(2);
        d.findChild<QWidget *>("ucTextBoxX")->findChild<QLineEdit *>()->setText("300");
        d.findChild<QWidget *>("ucTextBoxY")->findChild<QLineEdit *>()->setText("400");
        d.findChild<QAbstractButton *>("cmdOk")->click();
    });
    ASSERT_TRUE(modPropertyOpeners::insertObject(document, object,
                                                 modChangeRecords::propertyDialogRecords()));
    EXPECT_EQ(dialogShown, "frmText");
    const auto text = std::dynamic_pointer_cast<clsText>(object->getObjectData());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getTextStr(), "Hello Label");
    EXPECT_EQ(text->getFontName(), "Liberation Serif");
    EXPECT_EQ(text->getFontSize(), 28);
    richtext::RichTextBox stored;
    stored.setTextRTF(text->getTextRTF());
    stored.setSelStart(6);
    stored.setSelLength(5);
    EXPECT_EQ(stored.SelBold(), true);
    stored.setSelStart(0);
    EXPECT_EQ(stored.SelBold(), false);
    EXPECT_EQ(object->getBoundingBox()->getXMin(), 300);
    EXPECT_EQ(object->getBoundingBox()->getYMin(), 400);

    // Saved as the designer saves a document.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("Typed.lbw");
    clsLBWFile writer;
    auto held = document;
    writer.setDocumentData(held);
    ASSERT_TRUE(modFileOperations::writeUnicodeFile(path, writer.writeObject()));

    // Printed by the print program to its PDF printer.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LABELWRIGHT_HOME", folder.filePath("home"));
    environment.insert("LABELWRIGHT_PDF_DIR", folder.path());
    environment.insert("CUPS_SERVER", folder.filePath("no-print-server.sock"));
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    environment.remove("DISPLAY");
    const QByteArray printed =
        runProgram(modFilePaths::getApplicationFolder() + "/lwprint", {path}, environment);
    EXPECT_TRUE(printed.contains("File printed successfully")) << printed.toStdString();
    const QStringList pdfs = QDir(folder.path()).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << printed.toStdString();
    const QString pdf = folder.filePath(pdfs.first());
    EXPECT_EQ(QString::fromUtf8(runProgram("pdftotext", {pdf, "-"})).simplified(), "Hello Label");

    // The PDF's page at 96 DPI against the canvas at 100 %.
    runProgram("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, folder.filePath("page")});
    const QImage page(folder.filePath("page.png"));
    // The built-in PDF printer's page is the document's own page: the 3 x 2 in label.
    ASSERT_EQ(page.size(), QSize(288, 192));
    window->centerViewArea(100);
    window->redisplayCanvas(100, true);
    const devices::Surface *surface = window->editor().picDoc->surface();
    const int left = surface->pixelX(0), top = surface->pixelY(0);
    // Inside the label's frame (the canvas draws an outline of its own on its edge).
    const QRect inside(3, 3, 288 - 6, 192 - 6);
    const QImage shown = ink(window->editor().picDoc->picture().copy(inside.translated(left, top)));
    const QImage paper = ink(page.copy(inside));
    const int shownInk = inkCount(shown), paperInk = inkCount(paper);
    ASSERT_GT(paperInk, 300) << "the text is printed";
    const QRect a = inkBounds(shown), b = inkBounds(paper);
    EXPECT_LE(std::abs(a.left() - b.left()), 1);
    EXPECT_LE(std::abs(a.top() - b.top()), 1);
    EXPECT_LE(std::abs(a.right() - b.right()), 1);
    EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
    EXPECT_LE(unmatchedInk(shown, paper), shownInk / 20);
    EXPECT_LE(unmatchedInk(paper, shown), paperInk / 20);
    const QString keep = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        window->editor()
            .picDoc->picture()
            .copy(QRect(left, top, 288, 192))
            .save(keep + "/text-canvas.png");
        page.copy(0, 0, 288, 192).save(keep + "/text-printed.png");
    }
}

// Typed into the Text dialog: characters beyond 16 bits (one step for Backspace), the joiner and
// the direction marks, and what an input method composes and commits; saved and printed, the
// text is whole.
TEST_F(TextDialogPrinted, EveryTypedCharacterButControlOnesIsKept) {
    frmOUDoc *window = openWindow(
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(3000, 2000), QString()),
        700, 500);
    ASSERT_NE(window, nullptr);
    const auto document = window->document();
    const auto object = modClasses::createObject(5);
    const QString smile = QString::fromUcs4(U"\U0001F600");
    runner->addAnswer([&](QDialog &d) {
        // The user clicks into the text and types there.
        auto *box = d.findChild<ucRTF *>("ucRTF1")->findChild<QWidget *>("rtfFont");
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        const auto type = [box](const QString &text) {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
        };
        for (const QString &text : {QStringLiteral("A"), smile, smile}) type(text);
        QTest::keyClick(box, Qt::Key_Backspace);
        for (const char16_t c : {u'B', u'\u200D', u'\u200E', u'\u200F'}) type(QString(QChar(c)));
        type(QStringLiteral("\x07")); // a control character is no text
        // An input method composing, then committing.
        ASSERT_TRUE(box->testAttribute(Qt::WA_InputMethodEnabled));
        QInputMethodEvent composing(QStringLiteral("にほ"), {});
        QApplication::sendEvent(box, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("日本語"));
        QApplication::sendEvent(box, &committed);
        d.findChild<QAbstractButton *>("cmdOk")->click();
    });
    ASSERT_TRUE(modPropertyOpeners::insertObject(document, object,
                                                 modChangeRecords::propertyDialogRecords()));
    const auto text = std::dynamic_pointer_cast<clsText>(object->getObjectData());
    ASSERT_TRUE(text);
    const QString typed = "A" + smile + QString::fromUtf16(u"B\u200D\u200E\u200F日本語");
    EXPECT_EQ(text->getTextStr(), typed);

    // Saved and read back, then printed by the print program.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("Typed.lbw");
    clsLBWFile writer;
    auto held = document;
    writer.setDocumentData(held);
    ASSERT_TRUE(modFileOperations::writeUnicodeFile(path, writer.writeObject()));
    clsLBWFile reader;
    ASSERT_EQ(reader.readObject(modFileOperations::readUnicodeFile(path)), 0);
    const auto reread = std::dynamic_pointer_cast<clsText>(reader.getDocumentData()
                                                               ->getDesigns()
                                                               ->getCurrentDesign()
                                                               ->getFrontLayers()
                                                               ->getCurrentLayer()
                                                               ->getObjects()
                                                               ->getObjectItem(1)
                                                               ->getObjectData());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->getTextStr(), typed);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LABELWRIGHT_HOME", folder.filePath("home"));
    environment.insert("LABELWRIGHT_PDF_DIR", folder.path());
    environment.insert("CUPS_SERVER", folder.filePath("no-print-server.sock"));
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    environment.remove("DISPLAY");
    const QByteArray printed =
        runProgram(modFilePaths::getApplicationFolder() + "/lwprint", {path}, environment);
    EXPECT_TRUE(printed.contains("File printed successfully")) << printed.toStdString();
    const QString pdf = folder.filePath("Typed.pdf");
    const QString shown = QString::fromUtf8(runProgram("pdftotext", {pdf, "-"}));
    EXPECT_TRUE(shown.startsWith("A")) << shown.toStdString();
    // The reader breaks words where the font changes (the Chinese characters are in a font of
    // their own): the typed characters follow one another in the printed text.
    EXPECT_TRUE(QString(shown)
                    .remove(QRegularExpression(QStringLiteral("\\s")))
                    .contains(QString::fromUtf16(u"B日本語")))
        << shown.toStdString();
    // The face is drawn in the one installed font that has it (the PDF writer gives a character
    // beyond 16 bits no text to read back).
    EXPECT_TRUE(runProgram("pdffonts", {pdf}).contains("DejaVuSans"));
}
} // namespace
