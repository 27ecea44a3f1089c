// The text panels: the font properties panel on rich texts that mix fonts, sizes, styles,
// colours and alignments; the text transformation panel's styles, angles and width scaling; and
// the text properties panel's pages and read-back of position and size.
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "lwdesigner/controls/frmColors.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/controls/ucAngle.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/editors/ucFontProperties.h"
#include "lwdesigner/editors/ucTextProperties.h"
#include "lwdesigner/editors/ucTextTransformation.h"
#include "objects/clsText.h"
#include "objects/modFontNames.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"

#include "WaitBounds.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// COLORREF values: red in the low byte.
constexpr int32_t kRed = 0x0000FF;
// Blue sits in the high byte. It is the colour that \cf2 selects in the table written by rtf(), as
// kRed is the one for \cf1.
constexpr int32_t kBlue = 0xFF0000;

// Wraps a body in a fixed header: \f0 is Liberation Sans, \f1 DejaVu Serif, \cf1 red and \cf2
// blue. The colour table opens with an empty entry, so a body without \cf has the automatic
// colour. Sizes in a body are half points: \fs28 is 14 points.
QString rtf(const QString &body) {
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}{\\f1"
                          "\\froman DejaVu Serif;}}{\\colortbl;\\red255\\green0\\blue0;\\red0"
                          "\\green0\\blue255;}") +
           body + QStringLiteral("}");
}

// Gives each test its own text object, which the panels can then share through the pointer.
std::shared_ptr<clsText> textOf(const QString &rtfText) {
    auto text = std::make_shared<clsText>();
    text->setTextRTF(rtfText);
    return text;
}

// Holds the process-wide state the panels depend on. Anything a test changes globally must be put
// back in TearDown or at the test's end, because the next test runs in the same process.
class TextPanels : public ::testing::Test {
protected:
    // The class registration, reserved colours and font names are set up before the preferences
    // and before a test builds its panel. A failed assertion here keeps the test body from
    // running.
    void SetUp() override {
        modGraphicsClasses::registerGraphicsClasses();
        modColor::initializeReservedColors();
        modFontNames::initializeFontNames();
        ASSERT_TRUE(modMisc::createPreferences());
    }
    // The dialog runner is global and would otherwise answer colour dialogs in later tests. The
    // preferences may already have been released by the test itself, so this can be a second
    // release.
    void TearDown() override {
        modDialogs::setColorsDialogRunner(nullptr);
        modMisc::releasePreferences();
    }
};

// What the font page shows for one selection.
struct Shown {
    // Empty when the selection mixes fonts, which also decides whether the sample's family and
    // size are checked.
    QString fontName;
    // In points; 1 is what the size box gives for mixed sizes.
    int fontSize;
    // 0 for mixed colours as well as for text without a colour of its own, so the swatch alone
    // cannot tell the two apart.
    int32_t swatch;
    // Pressed and mixed state of BOLD, ITALIC, UNDERLINE.
    bool bold, boldMixed, italic, italicMixed, underline, underlineMixed;
    // Mixed alignments still press one button, ALIGN LEFT; alignMixed is what sets that apart from
    // text that really is left aligned.
    const char *alignPressed;
    bool alignMixed;
};
// What every character has after the values were taken back without a change.
struct Stored {
    QString fontName; // "" when the names stay mixed
    // 1 where the sizes were mixed, the same number the size box shows for them.
    int fontSize;
    int32_t color;
    // A style that was mixed comes back as off for the whole text: bold on "Bo" alone ends as bold
    // nowhere.
    bool bold, italic, underline;
    // In the numbers of SelAlignment: 0 for left, 1 for right, 2 for centre. Mixed alignments come
    // back as 0.
    int alignment;
};
// Pairs one rich-text body with the state the panel must show for it and the format the text must
// have after an untouched read-back.
struct MixCase {
    const char *fixture;
    QString body;
    Shown shown;
    Stored stored;
};

// Loads each text, compares the controls with the shown record, then reads the values back
// untouched. Read-back is not neutral for mixed styles or alignments: what was mixed gets one
// value for the whole text.
TEST_F(TextPanels, FontPageShowsMixedSelectionsAndTakesBackOneFormatForTheWholeText) {
    // In the second row \fs20 and \fs28 are 10 and 14 points, so the size shows as 1. Bold covers
    // only "Ab", italic and underline only "Cd", so all three are mixed and none is pressed. Both
    // parts share one \qr paragraph, so ALIGN RIGHT is pressed and not mixed.
    const MixCase cases[] = {
        {"one format throughout",
         "\\pard\\qc\\f1\\fs28\\cf1\\b\\ul Hello\\par",
         {"DejaVu Serif", 14, kRed, true, false, false, false, true, false, "ALIGN CENTER", false},
         {"DejaVu Serif", 14, kRed, true, false, true, 2}},
        {"two fonts, sizes, styles and colours",
         "\\pard\\qr\\f0\\fs20\\cf1\\b Ab\\f1\\fs28\\cf2\\b0\\i\\ul Cd\\par",
         {"", 1, 0, false, true, false, true, false, true, "ALIGN RIGHT", false},
         {"", 1, 0, false, false, false, 1}},
        {"bold and plain, one font",
         "\\pard\\f0\\fs24\\cf2\\b Bo\\b0 ld\\par",
         {"Liberation Sans", 12, kBlue, false, true, false, false, false, false, "ALIGN LEFT",
          false},
         {"Liberation Sans", 12, kBlue, false, false, false, 0}},
        {"two paragraphs, centred and right",
         "\\pard\\qc\\f0\\fs24 One\\par\\pard\\qr Two\\par",
         {"Liberation Sans", 12, 0, false, false, false, false, false, false, "ALIGN LEFT", true},
         {"Liberation Sans", 12, 0, false, false, false, 0}},
    };
    for (const MixCase &c : cases) {
        SCOPED_TRACE(c.fixture);
        ucFontProperties panel;
        auto text = textOf(rtf(c.body));
        // Taken before the panel sees the text, because reading formats back must leave the
        // characters as they were.
        const QString plain = text->getTextStr();
        panel.setTextObject(text);
        auto *name = panel.findChild<ucFontName *>("ucFontName1");
        auto *size = panel.findChild<ucFontSize *>("ucFontSize1");
        EXPECT_EQ(name->getFontName(), c.shown.fontName);
        EXPECT_EQ(size->getFontSize(), c.shown.fontSize);
        EXPECT_EQ(panel.swatchColor(), c.shown.swatch);
        EXPECT_EQ(panel.toolbarButton("BOLD")->isChecked(), c.shown.bold);
        EXPECT_EQ(panel.isMixed("BOLD"), c.shown.boldMixed);
        EXPECT_EQ(panel.toolbarButton("ITALIC")->isChecked(), c.shown.italic);
        EXPECT_EQ(panel.isMixed("ITALIC"), c.shown.italicMixed);
        EXPECT_EQ(panel.toolbarButton("UNDERLINE")->isChecked(), c.shown.underline);
        EXPECT_EQ(panel.isMixed("UNDERLINE"), c.shown.underlineMixed);
        // Exactly one of the three is pressed, while the mixed state is expected on all three
        // together.
        for (const char *key : {"ALIGN LEFT", "ALIGN CENTER", "ALIGN RIGHT"}) {
            EXPECT_EQ(panel.toolbarButton(key)->isChecked(),
                      qstrcmp(key, c.shown.alignPressed) == 0)
                << key;
            EXPECT_EQ(panel.isMixed(key), c.shown.alignMixed) << key;
        }
        // The sample takes what the selection can give.
        auto *sample = panel.findChild<QLabel *>("lblfontPreview");
        EXPECT_EQ(sample->text(), "AaYy12");
        // Family and size share one condition because the row with mixed fonts has mixed sizes
        // too, and then there is no single value to compare the sample with.
        if (!c.shown.fontName.isEmpty()) {
            EXPECT_EQ(sample->font().family(), c.shown.fontName);
            EXPECT_EQ(sample->font().pointSize(), c.shown.fontSize);
        }
        if (!c.shown.boldMixed) {
            EXPECT_EQ(sample->font().bold(), c.shown.bold);
        }

        // Nothing was touched since setTextObject, so whatever changes in the text comes from the
        // read-back alone.
        panel.readValuesFromUI(text);
        EXPECT_EQ(text->getTextStr(), plain);
        EXPECT_EQ(text->getFontName(), c.stored.fontName);
        EXPECT_EQ(text->getFontSize(), c.stored.fontSize);
        EXPECT_EQ(text->getFontColor(), c.stored.color);
        // A separate box parses the resulting rich text, so the check does not lean on the panel.
        // Selecting the full length makes the Sel values speak for the whole text instead of the
        // caret's place.
        richtext::RichTextBox box;
        box.setTextRTF(text->getTextRTF());
        box.setSelLength(int(box.Text().size()));
        EXPECT_EQ(box.SelBold(), c.stored.bold);
        EXPECT_EQ(box.SelItalic(), c.stored.italic);
        EXPECT_EQ(box.SelUnderline(), c.stored.underline);
        EXPECT_EQ(box.SelAlignment(), c.stored.alignment);
    }
}

// Changes each attribute the way a user would, then checks the text object, its rich text, the
// sample and the preferences. The text starts half bold, so the first click meets a mixed button.
TEST_F(TextPanels, FontPageButtonsAndPickersChangeTheWholeText) {
    ucFontProperties panel;
    auto text = textOf(rtf("\\pard\\f0\\fs24\\b Bo\\b0 ld\\par"));
    panel.setTextObject(text);
    // A mixed attribute is switched on by one click, then off by the next.
    panel.toolbarButton("BOLD")->trigger();
    EXPECT_TRUE(panel.toolbarButton("BOLD")->isChecked());
    EXPECT_FALSE(panel.isMixed("BOLD"));
    panel.toolbarButton("ALIGN CENTER")->trigger();
    // The signal stands for the user's pick in the list; the setter then makes the picker itself
    // show that name, so panel and picker agree before the values are read back.
    emit panel.findChild<ucFontName *>("ucFontName1")->FontNameChanged("DejaVu Serif");
    panel.findChild<ucFontName *>("ucFontName1")->setFontName("DejaVu Serif");
    panel.findChild<ucFontSize *>("ucFontSize1")->setFontSize(20);
    // Cancelling the colour dialog keeps the swatch; a colour picked there becomes the text's.
    modDialogs::setColorsDialogRunner([](frmColors &dialog) {
        // Cell 22 is the blue one, as the OK branch below shows. Here it is chosen and then
        // cancelled, so the swatch has a real change to ignore.
        QTest::mouseClick(dialog.basicCell(22), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
    });
    // The click opens the dialog, which the runner answers, so the runner has to be set before it.
    QTest::mouseClick(panel.findChild<QLabel *>("picFontColor"), Qt::LeftButton);
    EXPECT_EQ(panel.swatchColor(), 0);
    modDialogs::setColorsDialogRunner([](frmColors &dialog) {
        QTest::mouseClick(dialog.basicCell(22), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    });
    QTest::mouseClick(panel.findChild<QLabel *>("picFontColor"), Qt::LeftButton);
    EXPECT_EQ(panel.swatchColor(), kBlue);

    // This panel writes into the object it was given and returns that same object, so the checks
    // can go on reading text. The text properties panel behaves differently and returns a copy.
    const auto taken = panel.getTextObject();
    EXPECT_EQ(taken.get(), text.get());
    EXPECT_EQ(text->getFontName(), "DejaVu Serif");
    EXPECT_EQ(text->getFontSize(), 20);
    richtext::RichTextBox box;
    box.setTextRTF(text->getTextRTF());
    box.setSelLength(int(box.Text().size()));
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelAlignment(), richtext::AlignCenter);
    EXPECT_EQ(text->getFontColor(), kBlue);
    // A label's alignment also carries vertical flags, so only the horizontal part is compared.
    EXPECT_EQ(panel.findChild<QLabel *>("lblfontPreview")->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);

    // The shown values become the defaults of new texts.
    panel.savePreferences();
    const auto preferences = modMisc::getPreferences();
    EXPECT_EQ(preferences->getFontName(), "DejaVu Serif");
    EXPECT_EQ(preferences->getFontSize(), 20);
    EXPECT_EQ(preferences->getForegroundColor(), kBlue);
    // Released early so that the next call finds no preferences. The local pointer still holds the
    // old object, but getPreferences is what was cleared.
    modMisc::releasePreferences();
    panel.savePreferences(); // without preferences: nothing, and no failure
}

// ---- Text transformation ----

QLineEdit *angleText(QWidget &panel, const char *name) {
    // The search goes through the named angle control first, because each of the two has its own
    // child called txtSpin. The name must exist in the panel, as the result is used without a null
    // check.
    return panel.findChild<ucAngle *>(name)->findChild<QLineEdit *>("txtSpin");
}

// Loads each angle into the straight and the circular properties and expects both controls to show
// the same whole number, which the read-back then stores.
TEST_F(TextPanels, StoredAnglesAreShownAsWholeDegreesFrom0To360) {
    struct AngleCase {
        // Can lie outside one turn and carry a fraction: -725 plus three turns is 355. A value
        // within 0 to 360 is rounded but not wrapped, so 359.6 shows 360, while -0.4 rounds to 0
        // and does not become 360. Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives
        // 14.
        double stored;
        int shown;
    };
    // A negative angle turns the other way round: -30 is 330, never 30.
    const AngleCase cases[] = {{0, 0},     {45, 45},    {359.6, 360}, {360, 360},
                               {-30, 330}, {-90, 270},  {-360, 0},    {-0.4, 0},
                               {400, 40},  {-725, 355}, {12.5, 12},   {13.5, 14}};
    for (const AngleCase &c : cases) {
        SCOPED_TRACE(c.stored);
        ucTextTransformation panel;
        auto text = std::make_shared<clsText>();
        // The style is straight, yet the circular angle is shown and read back as well, so the
        // hidden group is filled too.
        text->setTextStyle(clsText::kStraight);
        text->getStraighTextProperties().setAngle(c.stored);
        text->getCircularTextProperties().setAngle(c.stored);
        panel.setTextObject(text);
        EXPECT_EQ(panel.findChild<ucAngle *>("ucAngle1")->getCurrentValue(), c.shown);
        EXPECT_EQ(panel.findChild<ucAngle *>("ucAngle2")->getCurrentValue(), c.shown);
        // Reading back replaces the stored angle by the shown one, even without an edit: 400
        // becomes 40 and the fraction of 359.6 is lost.
        panel.readValuesFromUI(text);
        EXPECT_EQ(text->getStraighTextProperties().getAngle(), c.shown);
        EXPECT_EQ(text->getCircularTextProperties().getAngle(), c.shown);
    }
}

// Follows the tick box and the factor through three states: an angle that forbids scaling, a turn
// to 90 degrees, and styles other than straight.
TEST_F(TextPanels, WidthScalingIsOnlyPossibleForStraightTextAtAQuarterTurn) {
    ucTextTransformation panel;
    auto *check = panel.findChild<QCheckBox *>("chkScaleWidth");
    auto *factor = panel.findChild<ucTextbox *>("ucTextbox_WidthScaling");
    auto text = std::make_shared<clsText>();
    auto &straight = text->getStraighTextProperties();
    // At 45 degrees scaling is not possible, so the stored permission and the factor 1.7
    // contradict the angle. The panel shows neither, and the read-back clears both in the text.
    straight.setAngle(45);
    straight.allowWidthScaling(true);
    straight.setWidthScaling(1.7);
    panel.setTextObject(text);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(factor->isEnabled());
    EXPECT_EQ(factor->getValue(), 1.0);
    panel.readValuesFromUI(text);
    EXPECT_FALSE(straight.isWidthScalingAllowed());
    EXPECT_EQ(straight.getWidthScaling(), 1.0);

    // Turning to 90 degrees enables the box, unticked; the factor follows the tick only.
    for (int step = 0; step < 9; ++step) QTest::keyClick(angleText(panel, "ucAngle1"), Qt::Key_Up);
    EXPECT_EQ(panel.findChild<ucAngle *>("ucAngle1")->getCurrentValue(), 90);
    EXPECT_TRUE(check->isEnabled());
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(factor->isEnabled());
    check->click();
    EXPECT_TRUE(factor->isEnabled());
    // A value other than 1.0 is needed here, or the reset caused by unticking would not show.
    factor->setValue(1.25);
    check->click();
    EXPECT_FALSE(factor->isEnabled());
    EXPECT_EQ(factor->getValue(), 1.0);

    // Circular and boxed text switch width scaling off in the straight record.
    for (int style : {clsText::kCircular, clsText::kTextBox}) {
        SCOPED_TRACE(style);
        auto other = std::make_shared<clsText>();
        other->setTextStyle(style);
        // Angle 0 would permit scaling in straight text, so it is the style alone that turns it
        // off here.
        other->getStraighTextProperties().setAngle(0);
        other->getStraighTextProperties().allowWidthScaling(true);
        other->getStraighTextProperties().setWidthScaling(2.0);
        // The same panel is reused: writing a text replaces what the earlier steps left in the
        // controls.
        panel.writeValuesToUI(other);
        panel.readValuesFromUI(other);
        EXPECT_EQ(other->getTextStyle(), style);
        EXPECT_FALSE(other->getStraighTextProperties().isWidthScalingAllowed());
        EXPECT_EQ(other->getStraighTextProperties().getWidthScaling(), 1.0);
    }
}

// Scale Font is a factor of the font's width, from 0.1 to 10: a plain number with either decimal
// sign, never a length ("2 inches" once gave 2000), and a factor the box cannot show (an older
// file's 0) stays while the box is left as it was.
TEST_F(TextPanels, TheWidthFactorIsAPlainNumberWithinItsRange) {
    // Collects messages in place of showing them, so that a refusal can be read by the test and
    // nothing waits for a click. The service is global and is taken out again at the end.
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    QWidget window;
    auto *panel = new ucTextTransformation(&window);
    // A second field to move the focus to. The number box checks its entry when it loses the
    // focus, so without another focus target the typed text would not be judged.
    auto *other = new QLineEdit(&window);
    other->move(0, 400);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus changes only reach the fields in an active window, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, lwtest::kStateWaitMs));
    auto *factor = panel->findChild<ucTextbox *>("ucTextbox_WidthScaling");
    auto *edit = factor->findChild<QLineEdit *>("txtNumber");
    struct Case {
        const char *typed;
        // Each row starts from 1.5, so a refused entry shows as 1.5 and an accepted one as its own
        // value.
        double factor;    // afterwards, over 1.5
        const char *said; // the refusal's beginning; "" when none
    };
    // 0.1 and 10 are accepted, so both ends belong to the range. "2,5" is read as 2.5, but "1,000"
    // could be one or a thousand and is refused. An empty box keeps 1.5 without a message. "1e3"
    // is refused for its form, not for its size.
    const Case cases[] = {
        {"2", 2, ""},
        {"2,5", 2.5, ""},
        {"0.1", 0.1, ""},
        {"10", 10, ""},
        {"", 1.5, ""},
        {"2 inches", 1.5, "is not a number: the value must be a number from 0.1 to 10.0."},
        {"1e3", 1.5, "is not a number"},
        {"0", 1.5, "is out of range: the value must be from 0.1 to 10.0."},
        {"50000", 1.5, "is out of range"},
        {"1,000", 1.5, "may be read two ways"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The service keeps what earlier rows caused, and the count below is for one row only.
        messages->clear();
        auto text = std::make_shared<clsText>();
        // Straight text at angle 0 is what makes the factor box editable; the assertion on
        // isEnabled depends on it.
        text->getStraighTextProperties().setAngle(0);
        text->getStraighTextProperties().allowWidthScaling(true);
        text->getStraighTextProperties().setWidthScaling(1.5);
        panel->setTextObject(text);
        ASSERT_TRUE(edit->isEnabled());
        edit->setFocus();
        edit->selectAll();
        // The old number is deleted by a key of its own, because the row with empty text types
        // nothing and would otherwise leave 1.5 standing in the box.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        // Leaving the box triggers the check and any message, so this must come before the values
        // are read back.
        other->setFocus();
        panel->readValuesFromUI(text);
        EXPECT_DOUBLE_EQ(text->getStraighTextProperties().getWidthScaling(), c.factor);
        const QString said = QString::fromLatin1(c.said);
        // One refusal gives one message, not a second one on read-back. This is an assertion
        // because the first entry is indexed below.
        ASSERT_EQ(messages->shown().size(), said.isEmpty() ? 0u : 1u);
        if (!said.isEmpty()) {
            EXPECT_TRUE(messages->shown()[0].text.startsWith(
                QStringLiteral("\"%1\" %2").arg(QLatin1String(c.typed), said)))
                << messages->shown()[0].text.toStdString();
        }
    }
    // 0 is below the range, yet passing the focus through the box without typing neither raises a
    // message box for the user to answer nor changes the stored factor.
    auto older = std::make_shared<clsText>();
    older->getStraighTextProperties().allowWidthScaling(true);
    older->getStraighTextProperties().setWidthScaling(0);
    panel->setTextObject(older);
    edit->setFocus();
    other->setFocus();
    panel->readValuesFromUI(older);
    EXPECT_EQ(older->getStraighTextProperties().getWidthScaling(), 0);
    // Takes the test's service out again, so later tests do not send their messages to it.
    ui::setMessageService(nullptr);
}

// Loading a text must switch the visible group silently; a click or an accessibility action must
// switch it and raise textStyleChanged with the new style.
TEST_F(TextPanels, StylesShowTheirGroupAndOnlyTheUsersPickRaisesTheEvent) {
    ucTextTransformation panel;
    // isVisible is true only when the parents are shown too, so the panel must be on screen for
    // the group checks to mean anything.
    panel.show();
    QSignalSpy picked(&panel, &ucTextTransformation::textStyleChanged);
    auto text = std::make_shared<clsText>();
    text->setTextStyle(clsText::kCircular);
    auto &circular = text->getCircularTextProperties();
    circular.setDirection(1);
    circular.setSpacing(200);
    circular.setSymmetric(true);
    text->getTextBoxProperties().setAngle(180);
    text->getTextBoxProperties().setWordWrap(true);
    // Fills the circular group and the hidden text box group in one go. The option button changes
    // here as well, but the spy must stay at 0.
    panel.writeValuesToUI(text);
    EXPECT_EQ(picked.count(), 0);
    EXPECT_TRUE(panel.findChild<QWidget *>("fraCircular")->isVisible());
    EXPECT_FALSE(panel.findChild<QWidget *>("fraStraight")->isVisible());
    EXPECT_EQ(panel.findChild<QComboBox *>("cboDirection")->currentText(), "Clockwise");
    // Spacing is shown in points: 200 mils are 14.4 points.
    EXPECT_EQ(panel.findChild<ucTextbox *>("ucTextbox_Spacing2")->findChild<QLineEdit *>()->text(),
              QLocale().toString(14.4));

    // Two option buttons change state on this click, the old one going off and the new one on, yet
    // only one signal is expected.
    panel.optTextStyle(clsText::kTextBox)->click();
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].toInt(), clsText::kTextBox);
    EXPECT_TRUE(panel.findChild<QWidget *>("fraTextBox")->isVisible());
    EXPECT_FALSE(panel.findChild<QWidget *>("fraCircular")->isVisible());
    panel.optTextStyle(clsText::kCircular)->click();
    EXPECT_EQ(picked.last()[0].toInt(), clsText::kCircular);

    // Picked through the accessibility interface (a screen reader's or a switch's toggle), as
    // through a click: the option found by its role and name.
    QAccessibleInterface *stretch = nullptr;
    // The ampersand that marks a shortcut is removed before the names are compared. An option
    // without an interface is skipped.
    for (QRadioButton *option : panel.findChildren<QRadioButton *>()) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(option);
        if (a && a->role() == QAccessible::RadioButton &&
            a->text(QAccessible::Name).remove('&') == "Stretch to fit")
            stretch = a;
    }
    // Both the option and its action interface can be null, and the next line uses them, so the
    // test stops here if either is.
    ASSERT_TRUE(stretch && stretch->actionInterface());
    stretch->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(picked.last()[0].toInt(), clsText::kStraight);
    EXPECT_TRUE(panel.findChild<QWidget *>("fraStraight")->isVisible());
    EXPECT_FALSE(panel.findChild<QWidget *>("fraCircular")->isVisible());
    // Returns to circular so that the read-back below finds the style and properties loaded at the
    // start, after three changes of group.
    panel.optTextStyle(clsText::kCircular)->click();

    // A fresh text shows that the values come from the panel. The text box angle and word wrap are
    // expected too, although that group is hidden at this point.
    auto back = std::make_shared<clsText>();
    panel.readValuesFromUI(back);
    EXPECT_EQ(back->getTextStyle(), clsText::kCircular);
    EXPECT_EQ(back->getCircularTextProperties().getDirection(), 1);
    // Shown as 14.4 points, the spacing still comes back as 200 mils.
    EXPECT_DOUBLE_EQ(back->getCircularTextProperties().getSpacing(), 200);
    EXPECT_TRUE(back->getCircularTextProperties().getSymmetric());
    EXPECT_EQ(back->getTextBoxProperties().getAngle(), 180);
    EXPECT_TRUE(back->getTextBoxProperties().getWordWrap());
}

// Hiding the tick box affects only what is seen: it is still filled from the text, read back and
// saved with the preferences.
TEST_F(TextPanels, AHiddenFitToBoxStillFollowsTheTextAndIsStoredAsPreference) {
    ucTextTransformation panel;
    panel.setLbwShowFitToBox(false);
    panel.show();
    auto *fit = panel.findChild<QCheckBox *>("chkFitToBox");
    EXPECT_FALSE(fit->isVisible());
    auto text = std::make_shared<clsText>();
    text->setTextStyle(clsText::kTextBox);
    // The flag lives in the straight properties even though this text has the text box style, so
    // it has to be carried whatever the style is.
    text->getStraighTextProperties().setFitToBox(true);
    panel.writeValuesToUI(text);
    EXPECT_TRUE(fit->isChecked());
    auto back = std::make_shared<clsText>();
    panel.readValuesFromUI(back);
    EXPECT_TRUE(back->getStraighTextProperties().getFitToBox());
    // Saves what the controls hold, not a text object, so the hidden tick reaches the preferences
    // as well.
    panel.savePreferences();
    EXPECT_TRUE(modMisc::getPreferences()->getFitToBox());
    EXPECT_EQ(modMisc::getPreferences()->getTextStyle(), clsText::kTextBox);
}

// ---- Text properties ----

TEST_F(TextPanels, TextPropertiesPagesSizeBoxesAndReadBackFollowTheStyle) {
    ucTextProperties panel;
    panel.show();
    auto *list = panel.findChild<QListWidget *>("List1");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(panel.fraProperties(0)->isVisible());
    EXPECT_FALSE(panel.fraProperties(2)->isVisible());
    // The row number in the list is the index of the page, and only the chosen page stays visible.
    list->setCurrentRow(2);
    EXPECT_TRUE(panel.fraProperties(2)->isVisible());
    EXPECT_FALSE(panel.fraProperties(0)->isVisible());

    std::shared_ptr<clsText> none;
    // The pointer is passed as a named variable because the panel fills it: null goes in and a
    // usable text comes out.
    panel.setTextObject(none, 0);
    ASSERT_TRUE(none); // a new text handed back

    auto text = textOf(rtf("\\pard\\f0\\fs24 Label\\par"));
    // Left, top, width and height, as the checks on the returned text show: 900 by 300 is the size
    // straight text must keep.
    text->setCoordinates(100, 200, 900, 300);
    panel.setTextObject(text, 0);
    auto *dims = panel.dimensionsPage();
    auto *width = dims->findChild<ucTextbox *>("ucTextBoxW");
    // The width box follows the style chosen on the options page at once, without a read-back in
    // between: off for straight text, on for circular.
    EXPECT_FALSE(width->isEnabled());
    panel.optionsPage()->optTextStyle(clsText::kCircular)->click();
    EXPECT_TRUE(width->isEnabled());
    panel.optionsPage()->optTextStyle(clsText::kStraight)->click();
    EXPECT_FALSE(width->isEnabled());

    // Straight text keeps its own size whatever the size boxes show.
    dims->setValues(0, clsBoundingBox(150, 250, 2000, 2000));
    const auto held = panel.getTextObject();
    // This panel works on a copy, so a caller must use the returned object; changes do not show in
    // the one passed in.
    EXPECT_NE(held.get(), text.get());
    EXPECT_DOUBLE_EQ(held->getLeft(), 150);
    EXPECT_DOUBLE_EQ(held->getTop(), 250);
    EXPECT_DOUBLE_EQ(held->getWidth(), 900);
    EXPECT_DOUBLE_EQ(held->getHeight(), 300);
    EXPECT_DOUBLE_EQ(text->getLeft(), 100); // the given text is untouched

    // Boxed text takes all four edges.
    panel.optionsPage()->optTextStyle(clsText::kTextBox)->click();
    // Width and height differ this time, so swapping them would be noticed.
    dims->setValues(0, clsBoundingBox(150, 250, 2000, 1000));
    const auto boxed = panel.getTextObject();
    EXPECT_EQ(boxed->getTextStyle(), clsText::kTextBox);
    EXPECT_DOUBLE_EQ(boxed->getWidth(), 2000);
    EXPECT_DOUBLE_EQ(boxed->getHeight(), 1000);
}
} // namespace
