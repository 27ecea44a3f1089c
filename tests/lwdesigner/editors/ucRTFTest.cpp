// The rich-text editor panel driven as the user drives it: keys, clicks, tools and the clipboard
// on texts loaded from RTF.
#include "lwdesigner/editors/ucRTF.h"
#include "TestSupport.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/controls/frmColors.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/modIcons.h"
#include <QLabel>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
QString rtfDocument(const char16_t *body) {
    return QStringLiteral(
               "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset0 "
               "Courier New;}{\\f2\\fcharset2 Symbol;}}{\\colortbl;\\red0\\green0\\blue0;"
               "\\red255\\green0\\blue0;}\\f0\\fs20 ") +
           QString::fromUtf16(body) + u'}';
}

class RichTextPanel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(modMisc::createPreferences());
        modIcons::installIconTheme();
        ui::setMessageService(messages);
        panel = new ucRTF(&window);
        panel->resize(400, 200);
        window.resize(420, 220);
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    void TearDown() override {
        delete panel;
        ui::setMessageService(nullptr);
        ucRTF::setSymbolLauncher(nullptr);
        modMisc::releasePreferences();
    }
    richtext::RichTextBox *box() const { return panel->box()->box(); }
    void select(int start, int length) {
        box()->setSelStart(start);
        box()->setSelLength(length);
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(panel->box(), Qt::Key(k), m);
    }
    bool pressed(const char *key) const {
        return panel->toolButton(QString::fromLatin1(key))->isChecked();
    }
    bool mixed(const char *key) const { return panel->isMixed(QString::fromLatin1(key)); }
    QString shownFont() const {
        return panel->findChild<ucFontName *>("ucFontName1")->getFontName();
    }
    int shownSize() const { return panel->findChild<ucFontSize *>("ucFontSize1")->getFontSize(); }

    QWidget window;
    ucRTF *panel = nullptr;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
};

// What the tools show for a selection of the whole text of each fixture.
TEST_F(RichTextPanel, MixedSelectionsShowMixedTools) {
    struct Case {
        const char *what;
        const char16_t *body;
        QString font; // shown by the font-name picker
        int size;     // shown by the size picker (10 stays from the first character)
        bool boldMixed, boldPressed;
        int32_t color; // shown by the colour box
        bool alignMixed;
        const char *alignPressed;
        bool italicUnderlineMixed = false;
    };
    const Case cases[] = {
        {"one format", uR"(\b\cf2\fs28 one\par two)", "Arial", 14, false, true, 0x0000FF, false,
         "ALIGN LEFT"},
        {"two fonts", uR"(ab\f1 cd)", "", 10, false, false, 0, false, "ALIGN LEFT"},
        {"two sizes", uR"(ab\fs40 cd)", "Arial", 10, false, false, 0, false, "ALIGN LEFT"},
        {"bold and plain", uR"(ab\b cd)", "Arial", 10, true, false, 0, false, "ALIGN LEFT"},
        {"two colours", uR"(\cf2 ab\cf1 cd)", "Arial", 10, false, false, 0x0000FF, false,
         "ALIGN LEFT"},
        {"two alignments", uR"(\qc ab\par\qr cd)", "Arial", 10, false, false, 0, true,
         "ALIGN LEFT"},
        {"centred", uR"(\qc ab\par cd)", "Arial", 10, false, false, 0, false, "ALIGN CENTER"},
        {"italic and underlined", uR"(ab\i\ul cd)", "Arial", 10, false, false, 0, false,
         "ALIGN LEFT", true},
        // Two fonts, sizes, styles and colours at once: nothing but the mixed states changes.
        {"all four", uR"(\cf2 ab\f1\fs40\b\i\ul\cf1 cd)", "", 10, true, false, 0x0000FF, false,
         "ALIGN LEFT", true},
    };
    for (const auto &c : cases) {
        panel->initializeValues(rtfDocument(c.body), true, false);
        // A text mixing formats comes up with the caret at the start showing the first
        // character; the whole text is then selected by Ctrl+A.
        key(Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(box()->SelLength(), box()->Text().size()) << c.what;
        EXPECT_EQ(shownFont(), c.font) << c.what;
        EXPECT_EQ(shownSize(), c.size) << c.what;
        EXPECT_EQ(mixed("BOLD"), c.boldMixed) << c.what;
        EXPECT_EQ(pressed("BOLD"), c.boldPressed) << c.what;
        EXPECT_EQ(mixed("ITALIC"), c.italicUnderlineMixed) << c.what;
        EXPECT_EQ(mixed("UNDERLINE"), c.italicUnderlineMixed) << c.what;
        EXPECT_FALSE(pressed("ITALIC")) << c.what;
        EXPECT_EQ(panel->shownColor(), c.color) << c.what;
        for (const char *align : {"ALIGN LEFT", "ALIGN CENTER", "ALIGN RIGHT"}) {
            EXPECT_EQ(mixed(align), c.alignMixed) << c.what << align;
            EXPECT_EQ(pressed(align), QByteArray(align) == c.alignPressed) << c.what << align;
        }
    }
}

TEST_F(RichTextPanel, LoadingSelectsUniformTextAndBoldToggles) {
    QSignalSpy changed(panel, &ucRTF::textChanged);
    panel->initializeValues(rtfDocument(uR"(\fs28 Hello)"), true, false);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(box()->SelLength(), 5);
    panel->toolButton("BOLD")->click();
    select(0, 5);
    EXPECT_EQ(box()->SelBold(), true);

    // Partly bold: mixed, released; Ctrl+B all bold, again all plain.
    panel->initializeValues(rtfDocument(uR"(ab\b cd)"), true, false);
    EXPECT_EQ(box()->SelStart(), 0);
    EXPECT_EQ(box()->SelLength(), 0);
    EXPECT_FALSE(pressed("BOLD")); // the first character is plain
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(mixed("BOLD"));
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(box()->SelBold(), true);
    EXPECT_TRUE(pressed("BOLD"));
    EXPECT_FALSE(mixed("BOLD"));
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(box()->SelBold(), false);
    key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(box()->SelAlignment(), richtext::AlignCenter);
    EXPECT_TRUE(pressed("ALIGN CENTER"));

    // Typing, insertText and Ctrl+T raise textChanged with the plain text.
    select(4, 0);
    QTest::keyClicks(panel->box(), "e");
    panel->insertText("<<f>>");
    key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.last().first().toString(), "abcde<<f>>\t");
    EXPECT_EQ(box()->SelStart(), 11);
    EXPECT_FALSE(panel->isBlank());
    panel->initializeValues(QStringLiteral(" \t\r\n \r\n"), true, false);
    EXPECT_TRUE(panel->isBlank());
}

// Ctrl+Z takes back the user's last change in the box (typed characters together, a deletion, a
// paste, a format), step by step down to the text as loaded; Ctrl+Y gives it again. What the
// dialog reads back is the text as it shows.
TEST_F(RichTextPanel, UndoTakesBackTheUsersChangesAndRedoGivesThemAgain) {
    QSignalSpy changed(panel, &ucRTF::textChanged);
    panel->initializeValues(rtfDocument(uR"(\u233?t\u233? \u1046?)"), true, false);
    const QString loaded = box()->Text();
    ASSERT_EQ(loaded, QString::fromUtf16(u"\u00e9t\u00e9 \u0416"));
    key(Qt::Key_End);
    QTest::keyClicks(panel->box(), "ab");
    select(0, 3);
    key(Qt::Key_B, Qt::ControlModifier);
    select(0, 1);
    key(Qt::Key_Delete);
    // A picture with text beside it: the text goes in, as one step.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    auto *clip = new QMimeData;
    clip->setImageData(picture);
    clip->setText(QString::fromUtf16(u"\u4e2d"));
    QApplication::clipboard()->setMimeData(clip);
    key(Qt::Key_V, Qt::ControlModifier);
    const QString last = box()->Text();
    ASSERT_EQ(last, QString::fromUtf16(u"\u4e2dt\u00e9 \u0416ab"));

    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char16_t *text;
        bool firstBold;
    };
    const Step steps[] = {
        {Qt::Key_Z, Qt::ControlModifier, u"t\u00e9 \u0416ab", true},        // the paste
        {Qt::Key_Z, Qt::ControlModifier, u"\u00e9t\u00e9 \u0416ab", true},  // the deletion
        {Qt::Key_Z, Qt::ControlModifier, u"\u00e9t\u00e9 \u0416ab", false}, // the bold
        {Qt::Key_Z, Qt::ControlModifier, u"\u00e9t\u00e9 \u0416", false},   // the typing
        {Qt::Key_Z, Qt::ControlModifier, u"\u00e9t\u00e9 \u0416", false},   // nothing before
        {Qt::Key_Y, Qt::ControlModifier, u"\u00e9t\u00e9 \u0416ab", false},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, u"\u00e9t\u00e9 \u0416ab", true},
    };
    for (const Step &step : steps) {
        changed.clear();
        key(step.key, step.modifiers);
        const QString expected = QString::fromUtf16(step.text);
        EXPECT_EQ(box()->Text(), expected) << expected.toStdString();
        richtext::RichTextBox read;
        read.setTextRTF(panel->getTextRTF());
        EXPECT_EQ(read.Text(), expected) << expected.toStdString();
        read.setSelStart(0);
        read.setSelLength(1);
        EXPECT_EQ(read.SelBold(), step.firstBold) << expected.toStdString();
    }
    // A change after an undo drops what was undone.
    key(Qt::Key_Z, Qt::ControlModifier);
    select(0, 0);
    QTest::keyClicks(panel->box(), "x");
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box()->Text(), QString::fromUtf16(u"x\u00e9t\u00e9 \u0416ab"));
    EXPECT_GT(changed.count(), 0);
    // Typing goes together until the caret is moved: "x" and "yz" are one step, "w" typed after
    // a move another.
    QTest::keyClicks(panel->box(), "yz");
    key(Qt::Key_Left);
    QTest::keyClicks(panel->box(), "w");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box()->Text(), QString::fromUtf16(u"xyz\u00e9t\u00e9 \u0416ab"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box()->Text(), QString::fromUtf16(u"\u00e9t\u00e9 \u0416ab"));
    // Not editable: Ctrl+Z changes nothing either.
    panel->initializeValues(rtfDocument(uR"(ab)"), false, false);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box()->Text(), "ab");
}

TEST_F(RichTextPanel, NotEditableSelectsTheWholeTextAndTakesNoTyping) {
    panel->initializeValues(rtfDocument(uR"(ab\b cd)"), false, false);
    QTest::keyClicks(panel->box(), "xy");
    key(Qt::Key_Backspace);
    EXPECT_EQ(box()->Text(), "abcd");
    QTest::mouseClick(panel->box(), Qt::LeftButton, {}, panel->box()->caretRect(1).center());
    EXPECT_EQ(box()->SelStart(), 0);
    EXPECT_EQ(box()->SelLength(), 4);
    key(Qt::Key_Left);
    EXPECT_EQ(box()->SelLength(), 4);
    panel->toolButton("ITALIC")->click();
    EXPECT_EQ(box()->SelItalic(), true);
}

TEST_F(RichTextPanel, PastingKeepsOnlyText) {
    panel->initializeValues(rtfDocument(uR"(abcd)"), true, false);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A picture with text beside it: the text goes in instead of the picture.
    auto *both = new QMimeData;
    both->setImageData(picture);
    both->setText("XY");
    QApplication::clipboard()->setMimeData(both);
    select(2, 0);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box()->Text(), "abXYcd");
    EXPECT_TRUE(panel->box()->embeddedObjects().isEmpty());
    EXPECT_TRUE(messages->shown().empty());
    // A picture alone: the message, and the text as before.
    auto *image = new QMimeData;
    image->setImageData(picture);
    QApplication::clipboard()->setMimeData(image);
    select(1, 0);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box()->Text(), "abXYcd");
    EXPECT_TRUE(panel->box()->embeddedObjects().isEmpty());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith("Labelwright does not support OLE objects"))
        << messages->shown()[0].text.toStdString();
    // Rich text keeps its formats; plain text takes the caret's.
    auto *rich = new QMimeData;
    rich->setData("text/rtf", rtfDocument(uR"(\b\f1 B)").toLatin1());
    rich->setText("B");
    QApplication::clipboard()->setMimeData(rich);
    select(0, 0);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box()->Text(), "BabXYcd");
    select(0, 1);
    EXPECT_EQ(box()->SelBold(), true);
    EXPECT_EQ(box()->SelFontName(), "Courier New");
}

// Rich text another program put on the clipboard with its characters above ASCII as plain bytes
// of its code page, not escaped: the euro sign and the curly quotes of code page 1252 and a
// Cyrillic text of code page 1251 arrive as those characters.
TEST_F(RichTextPanel, PastedRichTextReadsUnescapedBytesInItsCodePage) {
    struct Case {
        QByteArray rtf;
        const char16_t *text;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 \x80 5 \x93ok\x94 caf\xe9}",
         u"\u20AC 5 \u201Cok\u201D caf\u00E9"},
        {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \xcf\xf0\xe8 \x80}",
         u"\u041F\u0440\u0438 \u0402"},
    };
    for (const Case &c : cases) {
        panel->initializeValues(rtfDocument(u"ab"), true, false);
        auto *rich = new QMimeData;
        rich->setData("text/rtf", c.rtf);
        QApplication::clipboard()->setMimeData(rich);
        select(1, 0);
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box()->Text(), u'a' + QString::fromUtf16(c.text) + u'b') << c.rtf.toStdString();
    }
}

TEST_F(RichTextPanel, SymbolsKeepTheirFontAndTypingGoesOnInThePreviousOne) {
    ucRTF::setSymbolLauncher([](ucRTF &p) { p.insertSymbol("Symbol", QString(QChar(0x61))); });
    panel->initializeValues(rtfDocument(uR"(ab)"), true, false);
    QSignalSpy changed(panel, &ucRTF::textChanged);
    select(1, 0);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(changed.count(), 1);
    QTest::keyClicks(panel->box(), "z");
    EXPECT_EQ(box()->Text(), "aazb");
    select(1, 1);
    EXPECT_EQ(box()->SelFontName(), "Symbol");
    select(2, 1);
    EXPECT_EQ(box()->SelFontName(), "Arial");
    // Over a selection mixing fonts typing goes on in the symbol's font.
    panel->initializeValues(rtfDocument(uR"(a\f1 b)"), true, false);
    select(0, 2);
    panel->toolButton("SYMBOL")->click();
    QTest::keyClicks(panel->box(), "z");
    EXPECT_EQ(box()->Text(), "az");
    select(1, 1);
    EXPECT_EQ(box()->SelFontName(), "Symbol");
    // No character chosen: the selection is kept, nothing raised.
    select(0, 2);
    changed.clear();
    panel->insertSymbol("Symbol", QString());
    EXPECT_EQ(box()->Text(), "az");
    EXPECT_EQ(box()->SelLength(), 2);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(RichTextPanel, ColourSizeAndPreferences) {
    panel->initializeValues(rtfDocument(uR"(abcd)"), true, false);
    const QString before = box()->TextRTF();
    // The colour dialog cancelled: nothing changes.
    modDialogs::setColorsDialogRunner([](frmColors &dialog) { dialog.reject(); });
    auto *swatch = panel->findChild<QWidget *>("picColor");
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(box()->TextRTF(), before);
    // A colour chosen: the box shows it and the selection takes it.
    select(1, 2);
    modDialogs::setColorsDialogRunner([](frmColors &dialog) {
        QTest::mouseClick(dialog.basicCell(22), Qt::LeftButton); // 0000FF
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    });
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(panel->shownColor(), 0xFF0000);
    EXPECT_EQ(box()->SelColor(), 0xFF0000u);
    select(0, 1);
    EXPECT_EQ(box()->SelColor(), 0u);
    modDialogs::setColorsDialogRunner({});
    // Tags get one format each when read back with the flag on.
    panel->initializeValues(rtfDocument(uR"(x<<n\b am\b0 e>>)"), true, true);
    const QString read = panel->getTextRTF();
    richtext::RichTextBox check;
    check.setTextRTF(read);
    check.setSelStart(1);
    check.setSelLength(8);
    EXPECT_EQ(check.SelBold(), false);
    // The least size.
    panel->resize(100, 50);
    EXPECT_EQ(panel->size(), QSize(271, 154));
    // Preferences take the shown font, size and colour.
    panel->initializeValues(rtfDocument(uR"(\f1\fs36\cf2 abcd)"), true, false);
    panel->savePreferences();
    EXPECT_EQ(modMisc::getPreferences()->getFontName(), "Courier New");
    EXPECT_EQ(modMisc::getPreferences()->getFontSize(), 18);
    EXPECT_EQ(modMisc::getPreferences()->getForegroundColor(), 0x0000FF);
}
} // namespace

namespace {
// The box draws each run in its own font and colour, each paragraph in its alignment, with the
// label's text drawing. Also the panels' pictures for review: with LW_SCREENSHOT_DIR set
// (tools/screenshots) they are saved there as ucRTF.png and ucSCBox.png.
TEST_F(RichTextPanel, DrawsTheTextAsTheLabelDoes) {
    panel->initializeValues(rtfDocument(uR"(\qc\fs32 Dear \b\cf2 <<Name>>\b0\cf1 ,\par)"
                                        uR"(\ql\f1\fs24 Code\tab\i [[FNC1]]\i0\par\qr\f0 right)"),
                            true, true);
    panel->show();
    QApplication::processEvents();
    const QImage shot = panel->box()->grab().toImage();
    RichTextEdit *edit = panel->box();
    // Red only inside the red field tag's characters.
    auto redIn = [&](int from, int to) {
        const QRect a = edit->caretRect(from), b = edit->caretRect(to);
        int red = 0;
        for (int y = a.top(); y <= a.bottom(); ++y)
            for (int x = a.left(); x < b.left(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++red;
            }
        return red;
    };
    EXPECT_GT(redIn(5, 13), 20);
    EXPECT_EQ(redIn(0, 5), 0);
    // Centred: the first line's ink starts as far from the left edge as it ends from the right.
    const QRect first = edit->caretRect(0), last = edit->caretRect(14);
    EXPECT_NEAR(first.left(), edit->width() - last.left(), 3);
    // Right-aligned: the last paragraph ends at the right margin.
    const int n = int(panel->box()->box()->Text().size());
    EXPECT_NEAR(edit->caretRect(n).left(), edit->width() - 3, 1);
    // The bigger first line is taller than the second.
    EXPECT_GT(edit->caretRect(0).height(), edit->caretRect(17).height());

    const QString shots = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->caretRect(17).center());
        for (int i = 0; i < 4; ++i) QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_TRUE(panel->grab().save(shots + "/ucRTF.png"));
        ucSCBox box;
        box.resize(300, 90);
        box.insertText("AB[[FNC1]]123[[GS]]");
        box.show();
        QApplication::processEvents();
        EXPECT_TRUE(box.grab().save(shots + "/ucSCBox.png"));
    }
}
} // namespace
