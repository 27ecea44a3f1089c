// The EPL2 thermal settings dialog: which entry each stored code shows and which code each entry
// stores, the gap between labels in whole mils, and what OK, Cancel and a code outside its list
// leave in the settings.
#include "PrintScreensSupport.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/ui/print/frmAdvancedPrinterSettings.h"
#include "print/clsAdvancedPrinterSettings.h"

#include <functional>

using printui::PrintScreens;

namespace {
using Settings = clsAdvancedPrinterSettings;

// Ties one combo box, looked up by its object name, to the accessor pair of the setting it edits.
// The position of a text in entries is the code expected in storage, so for cboPrintSpeed "Slow"
// is 0 and "Fast" is 2, and reordering the texts changes what the tests demand.
struct ListCase {
    const char *list;
    QStringList entries;
    std::function<int32_t(const Settings &)> get;
    std::function<void(Settings &, int32_t)> set;
};

// The table is built on the first call and shared by the tests that loop over it. std::function
// takes member function pointers and lambdas alike, which lets the two Boolean settings pose as
// codes 0 and 1 beside the integer ones.
const std::vector<ListCase> &listCases() {
    static const std::vector<ListCase> cases = {
        {"cboPrintSpeed",
         {"Slow", "Medium", "Fast"},
         &Settings::getPrintSpeed,
         &Settings::setPrintSpeed},
        {"cboPrintDarkness",
         {"Light", "Medium", "Dark"},
         &Settings::getPrintDarkness,
         &Settings::setPrintDarkness},
        {"cboPrintModes",
         {"Direct Thermal", "Thermal Transfer"},
         &Settings::getThermalPrintMode,
         &Settings::setThermalPrintMode},
        {"cboPageModes",
         {"Normal", "Continuous"},
         &Settings::getThermalPageMode,
         &Settings::setThermalPageMode},
        {"cboPrintOrientations",
         {"Top First", "Bottom First"},
         &Settings::getPrintOrientation,
         &Settings::setPrintOrientation},
        {"cboLabelCutterOptions",
         {"Disabled", "After Each Label", "After Batch"},
         &Settings::getLabelCutter,
         &Settings::setLabelCutter},
        {"cboTapToPrint",
         {"Disabled", "Enabled"},
         [](const Settings &s) { return int32_t(s.getTapToPrint()); },
         [](Settings &s, int32_t v) { s.setTapToPrint(v != 0); }},
        {"cboTopOfFormBackup",
         {"Disabled", "Enabled"},
         [](const Settings &s) { return int32_t(s.getTopOfFormBackup()); },
         [](Settings &s, int32_t v) { s.setTopOfFormBackup(v != 0); }},
    };
    return cases;
}

// A name that matches no child is recorded as a failure and null still comes back, because
// EXPECT_TRUE does not end the test. The names in the tables must therefore equal the object names
// of the boxes.
QComboBox *list(frmAdvancedPrinterSettings &form, const char *name) {
    auto *box = form.findChild<QComboBox *>(QLatin1String(name));
    EXPECT_TRUE(box) << name;
    return box;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ThermalSettings : public PrintScreens {};

// Every entry of every list: a stored code shows its entry, and the entry picked stores its code.
TEST_F(ThermalSettings, EachListMapsItsEntriesToTheirCodes) {
    for (const ListCase &c : listCases()) {
        for (int32_t code = 0; code < c.entries.size(); ++code) {
            auto settings = std::make_shared<Settings>();
            // The code has to be in the settings before setObject, which is the call that loads
            // them into the controls.
            c.set(*settings, code);
            frmAdvancedPrinterSettings shown;
            shown.setObject(settings);
            QComboBox *box = list(shown, c.list);
            // This has to be an ASSERT: the loop below indexes c.entries by the box's own count
            // and would run past the end if the box held more entries.
            ASSERT_EQ(box->count(), c.entries.size()) << c.list;
            for (int i = 0; i < box->count(); ++i) EXPECT_EQ(box->itemText(i), c.entries[i]);
            EXPECT_EQ(box->currentText(), c.entries[code]) << c.list;

            // Picked by the user in a dialog over another value.
            auto other = std::make_shared<Settings>();
            // The starting code must differ from the one picked, or a dialog that stored nothing
            // would pass. Code 0 starts from 1, and codes 1 and 2 start from 0.
            c.set(*other, code == 0 ? 1 : 0);
            frmAdvancedPrinterSettings picked;
            picked.setObject(other);
            list(picked, c.list)->setCurrentIndex(code);
            // getObject copies the controls into the object it is given, here without OK having
            // been clicked first.
            picked.getObject(other.get());
            EXPECT_EQ(c.get(*other), code) << c.list;
        }
    }
}

TEST_F(ThermalSettings, ANewObjectShowsTheDefaults) {
    // Set before the form is made, because the form takes its display unit from this preference;
    // the unit checks at the end expect the same 3.
    modMisc::getPreferences()->setMeasuringUnit(3); // millimetres
    // Passed as an empty pointer on purpose: setObject works on the caller's own pointer and fills
    // it.
    std::shared_ptr<Settings> none;
    frmAdvancedPrinterSettings form;
    form.setObject(none);
    ASSERT_TRUE(none); // made and handed back
    const char *const shown[][2] = {
        {"cboPrintModes", "Direct Thermal"},   {"cboPageModes", "Normal"},
        {"cboPrintSpeed", "Medium"},           {"cboPrintDarkness", "Medium"},
        {"cboPrintOrientations", "Top First"}, {"cboLabelCutterOptions", "Disabled"},
        {"cboTapToPrint", "Disabled"},         {"cboTopOfFormBackup", "Enabled"}};
    for (const auto &s : shown) EXPECT_EQ(list(form, s[0])->currentText(), QLatin1String(s[1]));
    // The value is in mils whatever unit is displayed: 125 mils are 3.175 mm, yet getValue returns
    // 125.
    EXPECT_EQ(form.ui.uctfGapWidth->getValue(), 125);
    EXPECT_EQ(form.ui.uctfGapWidth->getDisplayUnit(), 3);
    EXPECT_EQ(form.ui.ucMeasuringUnit1->getMeasuringUnit(), 3);
}

// A stored code that no entry shows leaves its list without a selection, and OK keeps the code
// (it never stores -1); the other settings are written as shown.
TEST_F(ThermalSettings, ACodeOutsideItsListIsKept) {
    for (const ListCase &c : listCases()) {
        // Wrapped in a QByteArray so that == compares the characters; between two const char
        // pointers it would compare addresses.
        const QByteArray name(c.list);
        if (name == "cboTapToPrint" || name == "cboTopOfFormBackup")
            continue; // a Boolean always has its entry
        // Another list the user changes, written as shown.
        const bool speed = name != "cboPrintSpeed";
        // One code below the first entry and one above the last of even the longest list, whose
        // highest index is 2.
        for (const int32_t stored : {-1, 7}) {
            auto settings = std::make_shared<Settings>();
            c.set(*settings, stored);
            frmAdvancedPrinterSettings form;
            form.setObject(settings);
            // Minus one is Qt's index for no selection, so a stored 7 must give it just as a
            // stored -1 does.
            EXPECT_EQ(list(form, c.list)->currentIndex(), -1) << c.list;
            (speed ? form.ui.cboPrintSpeed : form.ui.cboPrintDarkness)->setCurrentIndex(2);
            form.cmdOk_Click();
            ASSERT_TRUE(form.getExitStatus());
            form.getObject(settings.get());
            EXPECT_EQ(c.get(*settings), stored) << c.list;
            // Proves that getObject did write the settings, so the kept code is not the result of
            // skipping everything. Speed is the list changed, except when speed itself is under
            // test; then darkness is, since picking an entry in the tested list would replace its
            // stray code.
            EXPECT_EQ(speed ? settings->getPrintSpeed() : settings->getPrintDarkness(), 2);
        }
    }
}

TEST_F(ThermalSettings, TheGapIsStoredInWholeMils) {
    struct Case {
        double shownMils;
        int32_t stored;
    };
    // Halves go to the even neighbour; the box holds at most 10000 mils.
    const Case cases[] = {{12.5, 12}, {13.5, 14}, {125.4, 125}, {20000, 10000}, {-5, 0}};
    // Each case gets fresh settings and a fresh form, so a limited or rounded value cannot carry
    // over into the next one.
    for (const Case &c : cases) {
        auto settings = std::make_shared<Settings>();
        frmAdvancedPrinterSettings form;
        form.setObject(settings);
        // 12.5 and 13.5 are needed together: rounding halves up would turn 12.5 into 13, and
        // cutting off the fraction would turn 13.5 into 13.
        form.ui.uctfGapWidth->setValue(c.shownMils);
        form.getObject(settings.get());
        EXPECT_EQ(settings->getGapHeight(), c.stored) << c.shownMils;
    }
    auto stored = std::make_shared<Settings>();
    // Here the excess comes from storage instead of from the user. Loading limits it, so writing
    // back an untouched form changes 25000 to 10000.
    stored->setGapHeight(25000);
    frmAdvancedPrinterSettings form;
    form.setObject(stored);
    EXPECT_EQ(form.ui.uctfGapWidth->getValue(), 10000);
    form.getObject(stored.get());
    EXPECT_EQ(stored->getGapHeight(), 10000);
}

TEST_F(ThermalSettings, ContinuousStockDisablesTheGapAndKeepsIt) {
    auto settings = std::make_shared<Settings>();
    settings->setGapHeight(180);
    frmAdvancedPrinterSettings form;
    form.setObject(settings);
    EXPECT_TRUE(form.ui.uctfGapWidth->isEnabled());
    form.ui.cboPageModes->setCurrentIndex(1); // "Continuous"
    EXPECT_FALSE(form.ui.uctfGapWidth->isEnabled());
    EXPECT_FALSE(form.ui.ucMeasuringUnit1->isEnabled());
    form.ui.cboPageModes->setCurrentIndex(0);
    EXPECT_TRUE(form.ui.ucMeasuringUnit1->isEnabled());
    // Back to continuous, so the unit changes and the final write below happen while the gap
    // controls are disabled.
    form.ui.cboPageModes->setCurrentIndex(1);
    form.ui.ucMeasuringUnit1->setMeasuringUnit(0);
    form.ui.ucMeasuringUnit1->setMeasuringUnit(2); // centimetres: only the text changes
    EXPECT_EQ(form.ui.uctfGapWidth->getValue(), 180);
    // The gap has to be written although its box is disabled; otherwise a return to normal stock
    // would lose the 180.
    form.getObject(settings.get());
    EXPECT_EQ(settings->getThermalPageMode(), 1);
    EXPECT_EQ(settings->getGapHeight(), 180);

    // Stored continuous: shown disabled at once.
    frmAdvancedPrinterSettings again;
    // These settings now hold page mode 1 from the getObject above, so no index change by the user
    // is involved in disabling the box.
    again.setObject(settings);
    EXPECT_FALSE(again.ui.uctfGapWidth->isEnabled());
}

TEST_F(ThermalSettings, CancelAndTheCloseBoxLeaveTheSettings) {
    frmAdvancedPrinterSettings form;
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    form.setObject(settings);
    form.cmdCancel_Click();
    EXPECT_FALSE(form.getExitStatus());
    frmAdvancedPrinterSettings closed;
    closed.setObject(settings);
    closed.show();
    // close() takes the window's own close route instead of the button's handler, and both must
    // end with a false exit status.
    closed.close();
    EXPECT_FALSE(closed.getExitStatus());
}
} // namespace
