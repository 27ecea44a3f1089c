// Picking a symbology sets the Code Type, Human Readable and Dimensions controls to what that
// symbology allows and to its defaults: one row per code type. Then the bar ratio list, the bar
// width option, the readable-text switches, the transparent background and the add-on.
#include "BarcodeDialogFixture.h"
#include "document/IPropertyEditor.h"
#include "graphics/modColor.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "objects/clsVariableData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
using barcodetest::BarcodeDialogFixture;

// Drives the linear barcode dialog through its controls, then checks both what they show and what
// fetchCurrentObject reads back from them. SymbologyRules runs once per row of kRules: it starts
// from a barcode of another type, picks the row's symbology and compares the controls with the
// row. The BarsAndText tests cover what one pick can't show, namely stored values that are
// adjusted on loading and controls that switch each other. Each primed dialog is unloaded before
// the next object is loaded. The rows of kRules fill these fields by position, so a field added or
// moved here needs the same change in every row.
struct Rules {
    int codeType;
    const char *name;
    // The first five and inText govern the check digit: whether there is one, whether it may be
    // left out, whether it starts included, and whether its readable form can be switched. The
    // rest say which controls are open; alignExtended keeps the alignment open even in style 1.
    bool available, inText, optional, defaultOn, showSwitch, startStop, style, placement,
        alignExtended, ratio, fixedSize;
    // Zero-based list positions after the pick; the same numbers are expected in the barcode's
    // text properties on reading back.
    int defAlign, defPlace, defStyle;
    // The whole text of the information label, compared exactly; an empty string means that the
    // label must be empty.
    const char *note;
};

class SymbologyRules : public BarcodeDialogFixture, public ::testing::WithParamInterface<Rules> {};

// The dialog must have a child of this name, as the result of findChild is used directly. A
// control also counts as disabled when a parent of it is.
bool enabled(QDialog &d, const char *name) {
    return d.findChild<QWidget *>(name)->isEnabled();
}
int index(QDialog &d, const char *name) {
    return d.findChild<QComboBox *>(name)->currentIndex();
}
bool checked(QDialog &d, const char *name) {
    return d.findChild<QCheckBox *>(name)->isChecked();
}

TEST_P(SymbologyRules, PickingTheSymbologyShowsWhatItAllowsAndItsDefaults) {
    const Rules r = GetParam();
    // From another symbology, so that the pick is a change.
    auto object = barcodeObject(r.codeType == 5 ? 0 : 5);
    // The dialog is primed but never shown, so the checks below use isVisibleTo and isHidden;
    // isVisible would be false for everything.
    auto &d = prime(object);
    pickSymbology(d, r.codeType);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Barcode Properties: ") + r.name);
    EXPECT_EQ(d.findChild<QLabel *>("lblSymbologyInfo")->text(), r.note);
    EXPECT_TRUE(
        d.findChild<QWidget *>(QStringLiteral("fraFixedData%1").arg(r.codeType))->isVisibleTo(&d));

    // The box is open only where the user has a choice, while its tick follows the default. UPC A
    // is ticked and locked, CODE 39 unticked and open, CODABAR unticked and locked.
    EXPECT_EQ(enabled(d, "chkIncludeCheckDigit"), r.available && r.optional);
    EXPECT_EQ(checked(d, "chkIncludeCheckDigit"), r.available && r.defaultOn);
    EXPECT_EQ(checked(d, "chkShowText"), true);
    // CODE 128 has a check digit but neither flag, so its readable check digit stays unticked.
    EXPECT_EQ(checked(d, "chkShowCheckdigit"), r.available && (r.showSwitch || r.inText));
    // All four flags are needed. 2/5 INDUSTRIAL has them and is open; CODE 39 lacks defaultOn, so
    // its box waits until the check digit is included; UPC A lacks the switch and stays ticked but
    // locked.
    EXPECT_EQ(enabled(d, "chkShowCheckdigit"),
              r.available && r.defaultOn && r.showSwitch && r.inText);
    EXPECT_EQ(checked(d, "chkShowStopBit"), r.startStop);
    EXPECT_EQ(enabled(d, "chkShowStopBit"), r.startStop);
    EXPECT_EQ(enabled(d, "ImageComboStyle"), r.style);
    EXPECT_EQ(index(d, "ImageComboStyle"), r.defStyle);
    EXPECT_EQ(enabled(d, "cboPlacement"), r.placement);
    EXPECT_EQ(index(d, "cboPlacement"), r.defPlace);
    EXPECT_EQ(index(d, "cboAlignment"), r.defAlign);
    // Style 1 locks the alignment unless alignExtended is set. UPC A starts in style 1 and is
    // locked, ISBN starts there too but stays open, and CODE 39 has no choice of style and is
    // open.
    EXPECT_EQ(enabled(d, "cboAlignment"), !r.style || r.defStyle != 1 || r.alignExtended);
    EXPECT_EQ(enabled(d, "cboBarRatio"), r.ratio);
    EXPECT_EQ(enabled(d, "cboBarWidthOption"), !r.fixedSize);
    auto *dims = d.findChild<ucDimensions *>("ucDimensions1");
    // Only the POSTNET row has a fixed size, which locks width and height as well as the bar width
    // option.
    EXPECT_EQ(dims->findChild<QWidget *>("ucTextBoxW")->isEnabled(), !r.fixedSize);
    EXPECT_EQ(dims->findChild<QWidget *>("ucTextBoxH")->isEnabled(), !r.fixedSize);
    // The EAN/UPC family alone offers an add-on.
    const bool family = r.codeType == 0 || r.codeType == 2 || r.codeType == 3 || r.codeType == 4 ||
                        r.codeType == 13 || r.codeType == 17;
    EXPECT_EQ(!d.findChild<QWidget *>("cboEan13Ext")->isHidden(), family);
    EXPECT_EQ(!d.findChild<QWidget *>("cboCode128CodeSet")->isHidden(),
              r.codeType == 8 || r.codeType == 12);

    // Read back: the working barcode takes the symbology and these defaults.
    auto working = object->getPropertyEditor()->fetchCurrentObject();
    const auto barcode = barcodeOf(working);
    EXPECT_EQ(barcode->getCodeType(), r.codeType);
    const auto &text = barcode->getProperties().getHRTextProperties();
    EXPECT_EQ(text.getTextStyle(), r.defStyle);
    EXPECT_EQ(text.getTextPlacement(), r.defPlace);
    EXPECT_EQ(text.getTextAlignment(), r.defAlign);
    // A symbology without a ratio of its own reads back a set value, 2.0 for POSTNET and 3.0 for
    // the others. Those with a ratio are left to the ratio test below.
    if (!r.ratio) {
        EXPECT_EQ(barcode->getProperties().getBarRatio(), r.codeType == 1 ? 2.0 : 3.0);
    }
    object->getPropertyEditor()->unload();
}

// clang-format off
const Rules kRules[] = {
    //    code name                    avail  inText optional defOn  switch startStop style  place  alignX ratio  fixed  al pl st
    Rules{0,  "UPC A",                 true,  true,  false,   true,  false, false,    true,  true,  false, false, false, 1, 1, 1, ""},
    Rules{1,  "POSTNET",               true,  true,  false,   true,  false, false,    false, false, false, false, true,  3, 1, 0, "Note: US Postal Barcode."},
    Rules{2,  "EAN 13",                true,  true,  false,   true,  false, false,    true,  true,  false, false, false, 1, 1, 1, "Note: Also known as JAN 13."},
    Rules{3,  "ISBN",                  true,  true,  false,   true,  false, false,    true,  true,  true,  false, false, 0, 1, 1, "Note: Also known as Bookland EAN."},
    Rules{4,  "ISSN",                  true,  true,  false,   true,  false, false,    true,  true,  true,  false, false, 0, 1, 1, ""},
    Rules{5,  "CODE 39",               true,  true,  true,    false, true,  true,     false, true,  false, true,  false, 1, 1, 0, "Note: Also known as Code 3 of 9 (USD-3)."},
    Rules{6,  "UPC/EAN EXT 5",         false, false, false,   false, false, false,    false, true,  false, false, false, 0, 0, 0, "Note: Also known as UPC Extension 5. Used in combination with ISBN code for book pricing."},
    Rules{7,  "UPC/EAN EXT 2",         false, false, false,   false, false, false,    false, true,  false, false, false, 0, 0, 0, "Note: Also known as UPC Extension 2. Used for magazine or journal issues."},
    Rules{8,  "CODE 128",              true,  false, false,   true,  false, false,    false, true,  false, false, false, 1, 1, 0, ""},
    Rules{9,  "2/5 INDUSTRIAL",        true,  true,  true,    true,  true,  false,    false, true,  false, true,  false, 1, 1, 0, "Note: Also known as Standard 2 of 5. For better readability, use only integer bar ratios, that is 2.0:1 or 3.0:1"},
    Rules{10, "2/5 INTERLEAVED",       true,  true,  true,    true,  true,  false,    false, true,  false, true,  false, 1, 1, 0, "Note: Also known as ITF"},
    Rules{11, "CODABAR",               false, false, false,   false, false, true,     false, true,  false, true,  false, 1, 1, 0, "Note: Also known as Ames Code, USD-4, NW-7/2."},
    Rules{12, "UCC/EAN 128",           true,  false, false,   true,  false, false,    false, true,  false, false, false, 1, 1, 0, ""},
    Rules{13, "UPC E",                 true,  true,  false,   true,  false, false,    true,  true,  false, false, false, 1, 1, 1, ""},
    Rules{14, "CODE 39 - FULL ASCII",  true,  true,  true,    false, true,  true,     false, true,  false, true,  false, 1, 1, 0, "Note: Also known as Code 3 of 9 Extended."},
    Rules{15, "CODE 93",               true,  true,  false,   true,  true,  true,     false, true,  false, false, false, 1, 1, 0, ""},
    Rules{16, "MSI",                   true,  true,  false,   true,  true,  false,    false, true,  false, true,  false, 1, 1, 0, "Note: Also known as MSI Plessey or Modified Plessey"},
    Rules{17, "EAN 8",                 true,  true,  false,   true,  false, false,    true,  true,  false, false, false, 1, 1, 1, "Note: Also known as JAN 8."},
    Rules{18, "CODE 93 - FULL ASCII",  true,  true,  false,   true,  true,  true,     false, true,  false, false, false, 1, 1, 0, ""},
};
// clang-format on

std::string ruleName(const ::testing::TestParamInfo<Rules> &param) {
    // GoogleTest allows only letters, digits and underscores in these names and wants them unique,
    // so the code type is used and not a name such as "UPC/EAN EXT 5".
    return "Code" + std::to_string(param.param.codeType);
}

// A row added to kRules becomes a test of its own, with a name ending in its code type, such as
// Code5.
INSTANTIATE_TEST_SUITE_P(EveryCodeType, SymbologyRules, ::testing::ValuesIn(kRules), ruleName);

class BarsAndText : public BarcodeDialogFixture {};

// The dialog shows the nearest ratio its list offers, and the read-back takes the shown one, so a
// stored value between two entries changes.
TEST_F(BarsAndText, TheRatioListAndTheRatioShownForAStoredOne) {
    struct Case {
        int codeType;
        double stored;
        int items;
        const char *shown;
        double readBack;
    };
    // Ratios are rounded in tenths, halves going to the even neighbour: 2.35 is 23.5 tenths and
    // becomes 24, shown as 2.4 : 1. The industrial code has just two entries, and 2.5 lands on
    // 3.0.
    const Case cases[] = {
        {9, 2.5, 2, "3.0 : 1", 3.0}, // 2/5 industrial: integer ratios only
        {9, 2.0, 2, "2.0 : 1", 2.0},   {5, 2.25, 11, "2.2 : 1", 2.2}, // 22.5 rounds to the even 22
        {5, 2.35, 11, "2.4 : 1", 2.4}, {1, 3.0, 11, "2.0 : 1", 2.0}, // POSTNET: no ratio of its own
        {0, 2.5, 11, "3.0 : 1", 3.0},                                // UPC A: none either
    };
    for (const Case &c : cases) {
        auto object = barcodeObject(c.codeType);
        // Set before priming, because the dialog takes its list position from the barcode while
        // loading.
        barcodeOf(object)->getBarcodeProperties()->setBarRatio(c.stored);
        auto &d = prime(object);
        auto *list = d.findChild<QComboBox *>("cboBarRatio");
        EXPECT_EQ(list->count(), c.items) << c.codeType;
        EXPECT_EQ(list->currentText(), c.shown) << c.codeType << " " << c.stored;
        auto working = object->getPropertyEditor()->fetchCurrentObject();
        EXPECT_DOUBLE_EQ(barcodeOf(working)->getProperties().getBarRatio(), c.readBack);
        object->getPropertyEditor()->unload();
    }
}

TEST_F(BarsAndText, FixedBarsShowTheNarrowBarBoxAndTakeTheDimensionsWidth) {
    auto object = barcodeObject(5);
    auto &d = prime(object);
    auto *option = d.findChild<QComboBox *>("cboBarWidthOption");
    auto *narrow = d.findChild<ucTextbox *>("uctfBarWidth");
    auto *width = d.findChild<ucDimensions *>("ucDimensions1")->findChild<QWidget *>("ucTextBoxW");
    EXPECT_TRUE(narrow->isHidden());
    // Entry 1 is the fixed bar width: the narrow bar box appears and the overall width can no
    // longer be typed.
    option->setCurrentIndex(1);
    EXPECT_FALSE(narrow->isHidden());
    EXPECT_FALSE(width->isEnabled());
    dialogtest::typeInto(narrow, "15");
    option->setCurrentIndex(0);
    EXPECT_TRUE(narrow->isHidden());
    EXPECT_TRUE(width->isEnabled());
    // Going to entry 0 and back checks that the 15 typed earlier outlives the hiding of its box;
    // it is read back as 15.0 below.
    option->setCurrentIndex(1);
    auto working = object->getPropertyEditor()->fetchCurrentObject();
    EXPECT_EQ(barcodeOf(working)->getProperties().getBarWidthOption(), 1);
    EXPECT_DOUBLE_EQ(barcodeOf(working)->getProperties().getBarWidth(), 15.0);
    object->getPropertyEditor()->unload();
}

TEST_F(BarsAndText, HidingTheTextDisablesItsSettingsWithoutChangingThem) {
    auto object = barcodeObject(5);
    // CODE 39 starts without its check digit. Including it opens the readable check digit box, so
    // finding that box closed later shows that the text switch closed it.
    barcodeOf(object)->includeCheckDigit(true);
    auto &d = prime(object);
    EXPECT_TRUE(enabled(d, "chkShowCheckdigit"));
    d.findChild<QCheckBox *>("chkShowText")->click();
    for (const char *name : {"cboPlacement", "cboAlignment", "chkShowCheckdigit", "chkShowStopBit"})
        EXPECT_FALSE(enabled(d, name)) << name;
    // With the text hidden there is nothing to preview, so the label is empty too.
    EXPECT_EQ(d.findChild<QLabel *>("lblPreview")->text(), "");
    auto working = object->getPropertyEditor()->fetchCurrentObject();
    const auto &text = barcodeOf(working)->getProperties().getHRTextProperties();
    EXPECT_FALSE(text.isTextDisplayed());
    EXPECT_TRUE(text.getShowStartStopBit()); // kept as it was
    object->getPropertyEditor()->unload();
}

TEST_F(BarsAndText, CheckingIncludeCheckDigitOpensTheReadableCheckDigit) {
    auto object = barcodeObject(5); // optional, not included
    auto &d = prime(object);
    EXPECT_FALSE(checked(d, "chkIncludeCheckDigit"));
    EXPECT_FALSE(enabled(d, "chkShowCheckdigit"));
    // CODE 39 allows the readable check digit and its switch, so inclusion is the one condition
    // still unmet; click() sends the signals a user's click would.
    d.findChild<QCheckBox *>("chkIncludeCheckDigit")->click();
    EXPECT_TRUE(enabled(d, "chkShowCheckdigit"));
    object->getPropertyEditor()->unload();
}

TEST_F(BarsAndText, AnAddOnOpensTheAlignmentOfTheExtendedStyle) {
    auto object = barcodeObject(2); // EAN 13, "Extended", no add-on
    auto &d = prime(object);
    // EAN 13 starts in style 1 without alignExtended, so its alignment is locked at entry 1 until
    // an add-on is chosen.
    EXPECT_FALSE(enabled(d, "cboAlignment"));
    EXPECT_EQ(index(d, "cboAlignment"), 1);
    auto *ext = d.findChild<QComboBox *>("cboEan13Ext");
    ext->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself.
    emit ext->activated(1);
    EXPECT_TRUE(enabled(d, "cboAlignment"));
    EXPECT_EQ(d.findChild<QLabel *>("lblExtNote2")->text(), "+ 2-Digit Extension");
    EXPECT_TRUE(d.findChild<QLabel *>("lblChkNote2")->isVisibleTo(&d));
    auto working = object->getPropertyEditor()->fetchCurrentObject();
    // Entry 1 of the list, the 2-digit add-on, is stored as 1.
    EXPECT_EQ(barcodeOf(working)->getProperties().getEan13Ext(), 1);
    object->getPropertyEditor()->unload();
}

TEST_F(BarsAndText, TransparentStoresTheReservedColourAndHidesTheBackgroundBox) {
    auto object = barcodeObject(5);
    barcodeOf(object)->getBarcodeProperties()->setBackColor(0x00FFFF);
    auto &d = prime(object);
    auto *box = d.findChild<QWidget *>("picBarcodeBackColor");
    EXPECT_FALSE(box->isHidden());
    d.findChild<QCheckBox *>("chkBackTransparent")->click();
    EXPECT_TRUE(box->isHidden());
    auto working = object->getPropertyEditor()->fetchCurrentObject();
    // The barcode stores the reserved colour in place of a real one; the hidden box still holds
    // 0x00FFFF.
    EXPECT_EQ(barcodeOf(working)->getProperties().getBackColor(), modColor::reservedColor);
    d.findChild<QCheckBox *>("chkBackTransparent")->click();
    // Fetched again so that the controls are read after the second click, which brings back the
    // colour the box kept.
    working = object->getPropertyEditor()->fetchCurrentObject();
    EXPECT_EQ(barcodeOf(working)->getProperties().getBackColor(), 0x00FFFF);
    object->getPropertyEditor()->unload();
}
} // namespace
