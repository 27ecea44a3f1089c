// The 2D barcode dialog: the property-dialog protocol, its lists against the symbologies'
// limits, what each entry stores, the module-size states, the change of symbology, the checks
// OK and Apply make by encoding the data, and that nothing reaches the edited object before OK
// or Apply (a refused OK, then Cancel, leaves it as it was).
#include "Barcode2dDialogSupport.h"

#include "barcode/clsBarcode2dDataMatrix.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "document/clsCollDesigns.h"
#include "document/clsDesign.h"
#include "document/clsEditHistory.h"
#include "document/clsLayer.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "graphics/modColor.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "objects/clsPromptedData.h"
#include "objects/clsSerializedData.h"
#include "objects/clsVariableData.h"
#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace {
using b2dtest::barcodeOf;
using b2dtest::pick;
using b2dtest::typeData;
using dialogtest::click;

using Barcode2dDialog = b2dtest::Barcode2dFixture;

// A missing list gives no entries, because the loop tests the pointer before it asks for a count.
// The comparison in the calling test then fails on the empty list.
QStringList entries(QDialog &d, const char *list) {
    QStringList texts;
    auto *combo = d.findChild<QComboBox *>(list);
    for (int i = 0; combo && i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

// Each ending makes the same change, the quiet zone from 2 to 4, and is judged by four results:
// the return value, the stored value, the serialised object and the number of undo records.
TEST_F(Barcode2dDialog, EndingsLeaveTheFlagTheUndoRecordsAndTheObject) {
    enum Ending { Ok, ApplyOk, ApplyCancel, Cancel, Close };
    const struct {
        const char *name;
        Ending ending;
    } cases[] = {{"OK", Ok},
                 {"Apply then OK", ApplyOk},
                 {"Apply then Cancel", ApplyCancel},
                 {"Cancel", Cancel},
                 {"the close box", Close}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case keeps the undo count and the front object free of what the
        // previous ending left behind.
        document = newDocument();
        const auto object = b2dtest::barcodeObject(0, "LABEL-1");
        place(object);
        const QString before = object->writeObject();
        bool applyShown = false;
        QString shown;
        // The handler has to be given before the dialog is opened: it runs inside
        // editObjectProperties, while the dialog is up. What can be read only from an open dialog,
        // such as whether Apply is visible, is copied out to locals.
        answer([&](QDialog &d) {
            shown = d.objectName();
            applyShown = d.findChild<QWidget *>("cmdApply")->isVisible();
            // This list starts at 0, so the entry's index is also the number of modules: entry 4
            // is 4X.
            pick(d, "cboQuietZone", 4);
            if (c.ending == ApplyOk || c.ending == ApplyCancel) click(d, "cmdApply");
            if (c.ending == Ok || c.ending == ApplyOk) click(d, "cmdOk");
            if (c.ending == ApplyCancel || c.ending == Cancel) click(d, "cmdCancel");
            if (c.ending == Close) d.close();
        });
        const bool accepted = modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords());
        EXPECT_EQ(shown, "frmBarcode2d");
        EXPECT_TRUE(applyShown);
        const bool expectAccepted = c.ending == Ok || c.ending == ApplyOk;
        // Apply stores at once and a later Cancel does not take that back, so this ending changes
        // the object although the call reports false.
        const bool expectChanged = expectAccepted || c.ending == ApplyCancel;
        EXPECT_EQ(accepted, expectAccepted);
        EXPECT_EQ(barcodeOf(object)->getQuietZoneInModules(), expectChanged ? 4 : 2);
        EXPECT_EQ(object->writeObject() != before, expectChanged);
        // Apply followed by OK also leaves just one record: the OK finds nothing further changed
        // and adds none.
        EXPECT_EQ(undoRecords(), expectChanged ? 1 : 0);
        if (expectChanged) {
            document->getDocumentHistory()->undoLastOperation();
            // The object is looked up in the document again, so the check holds even if undo puts
            // another instance in place of the one edited.
            EXPECT_EQ(frontObject(document)->writeObject(), before);
        }
    }
}

// A file's angle between the quarter turns (the symbol is drawn at the nearest one) is kept by
// an OK that never touched the rotation picker; a quarter turn picked replaces it.
TEST_F(Barcode2dDialog, AnAngleBetweenQuarterTurnsIsKeptUntilTheUserPicksAnother) {
    const struct {
        const char *name;
        int pick; // the picker's entry chosen, -1: none
        double angle;
    } cases[] = {{"untouched", -1, 60}, {"180 picked", 2, 180}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        document = newDocument();
        const auto object = b2dtest::barcodeObject(1, "LABEL-1");
        // 60 is not a quarter turn, so the picker has no entry for it. Reading the picker back
        // without asking whether the user touched it would replace the angle with one of its own
        // entries.
        barcodeOf(object)->setAngle(60);
        place(object);
        answer([&](QDialog &d) {
            // Entries step by 90 degrees from 0, so entry 2 gives 180. With -1 the dialog goes
            // straight to OK and the 60 has to survive.
            if (c.pick >= 0) pick(d, "imgCboAngle", c.pick);
            click(d, "cmdOk");
        });
        EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        EXPECT_DOUBLE_EQ(barcodeOf(object)->getAngle(), c.angle);
    }
}

// Both sides get an object named barcode2d1, and only the back one is edited. Undo and redo that
// searched by name alone, or on the wrong side, would change the front object, so both sides are
// compared after each step.
TEST_F(Barcode2dDialog, UndoingAnEditOnTheBackLeavesTheFrontsNamesakeAlone) {
    // Each side names its objects on its own: the back's barcode may carry the front's name.
    const auto design = document->getDesigns()->getCurrentDesign();
    // Without the rows the symbol works out when drawn, which the history does not hold.
    const auto onSide = [&design](int32_t side) {
        // Each side holds a single object here, and item numbers start at 1. The text is turned
        // into a std::string so that a failed comparison prints readably.
        return design->getLayers(side)
            ->getCurrentLayer()
            ->getObjects()
            ->getObjectItem(1)
            ->writeObject()
            .remove(QRegularExpression(
                QStringLiteral("<NumOfDataCodewordRows>\\d+</NumOfDataCodewordRows>")))
            .toStdString();
    };
    const auto front = b2dtest::barcodeObject(1, QStringLiteral("Vorderseite"));
    front->setObjectName(QStringLiteral("barcode2d1"));
    place(front);
    // place() puts the object on the side being designed, so the side is switched after the front
    // barcode is placed and before the back one is.
    design->setDesignSide(1);
    const auto back = b2dtest::barcodeObject(0, QStringLiteral("Rückseite"));
    back->setObjectName(QStringLiteral("barcode2d1"));
    place(back);
    const std::string frontBefore = onSide(0), backBefore = onSide(1);
    answer([](QDialog &d) {
        pick(d, "cboQuietZone", 4);
        click(d, "cmdOk");
    });
    ASSERT_TRUE(modPropertyOpeners::editObjectProperties(
        document, back, modChangeRecords::propertyDialogRecords()));
    // Exactly one record means that the single undo below takes back the whole edit and nothing
    // else.
    ASSERT_EQ(undoRecords(), 1);
    const std::string backEdited = onSide(1);
    // Without this check the test could pass on an edit that changed nothing, since undo and redo
    // would then have no visible effect.
    ASSERT_NE(backEdited, backBefore);

    document->getDocumentHistory()->undoLastOperation();
    EXPECT_EQ(onSide(0), frontBefore);
    EXPECT_EQ(onSide(1), backBefore);
    // Redo has to find the back object just as undo did: the edited text returns there, and the
    // front still reads as before.
    document->getDocumentHistory()->redoLastUndo();
    EXPECT_EQ(onSide(0), frontBefore);
    EXPECT_EQ(onSide(1), backEdited);
}

// Goes through insertObject instead of editObjectProperties. There is no placed object to apply
// changes to yet, and OK is what puts the new one into the document.
TEST_F(Barcode2dDialog, InsertingHidesApplyAndANewBarcodeOpensWithTheDefaults) {
    auto object = modClasses::createObject(16);
    bool applyShown = true;
    answer([&](QDialog &d) {
        applyShown = d.findChild<QWidget *>("cmdApply")->isVisible();
        EXPECT_EQ(d.windowTitle(), "2D Barcode: PDF417");
        EXPECT_EQ(d.findChild<QTabWidget *>("SSTab1")->currentIndex(), 0);
        EXPECT_TRUE(d.findChild<QRadioButton *>("optFixedModuleSize")->isChecked());
        // The expected defaults are those of a new PDF417 symbol; Data Matrix brings its own, such
        // as a module width of 30.
        EXPECT_EQ(d.findChild<ucTextbox *>("uctfModuleWidth")->getValue(), 15);
        EXPECT_EQ(d.findChild<QComboBox *>("cboRowHeight")->currentText(), "3X");
        EXPECT_EQ(d.findChild<QComboBox *>("cboDataCols")->currentText(), "Auto");
        EXPECT_EQ(d.findChild<QComboBox *>("cboQuietZone")->currentText(), "2X");
        EXPECT_EQ(d.findChild<QComboBox *>("cboEccLevel")->currentText(), "Auto");
        EXPECT_FALSE(d.findChild<QCheckBox *>("chkTruncated")->isChecked());
        // The new barcode's default data, typed over.
        EXPECT_EQ(d.findChild<ucSCBox *>("ucSCFixedData")->getText(), "12345");
        auto *box = d.findChild<ucSCBox *>("ucSCFixedData")->box();
        box->setFocus();
        // Ctrl+End puts the cursor behind the last character, so the five backspaces remove
        // exactly the five digits of "12345". From the start of the text they would remove
        // nothing, and NEW would be joined to the old data.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        for (int i = 0; i < 5; ++i) QTest::keyClick(box, Qt::Key_Backspace);
        typeData(d, "NEW");
        click(d, "cmdOk");
    });
    EXPECT_TRUE(modPropertyOpeners::insertObject(document, object,
                                                 modChangeRecords::propertyDialogRecords()));
    EXPECT_FALSE(applyShown);
    // Compares pointers: the document holds the very object passed in, not a copy of it.
    EXPECT_EQ(frontObject(document), object);
    EXPECT_EQ(barcodeOf(object)->getVariableData()->getFixedInputData(), "NEW");
}

TEST_F(Barcode2dDialog, HelpOpensTopic66) {
    const auto object = b2dtest::barcodeObject(1, "X");
    place(object);
    answer([](QDialog &d) {
        click(d, "cmdHelp");
        // Help leaves the dialog open, so the handler has to close it for editObjectProperties to
        // return.
        d.close();
    });
    modPropertyOpeners::editObjectProperties(document, object,
                                             modChangeRecords::propertyDialogRecords());
    EXPECT_EQ(helpAsked, std::vector<int>({66}));
}

// The lists offer exactly what the symbologies take: the row heights and data columns of PDF417
// from 1 to its maximum, its nine error-correction levels, and the five prefixes of Data Matrix.
TEST_F(Barcode2dDialog, ListsMatchTheSymbologiesLimits) {
    // The limits are asked of the symbology itself, so a changed limit also changes what the lists
    // are expected to offer.
    const clsBarcode2dPdf417 pdf;
    // Columns and levels begin with Auto but row heights do not. An index therefore means
    // different things: entry 3 is 3 columns, level 2, or a row height of 4X.
    QStringList heights, columns{"Auto"}, levels{"Auto"};
    for (int i = pdf.getMinimumRowHeightInModules(); i <= pdf.getMaximumRowHeightInModules(); ++i)
        heights << QString("%1X").arg(i);
    for (int i = pdf.getMinimumNumOfDataCodewordCols(); i <= pdf.getMaximumNumOfDataCodewordCols();
         ++i)
        columns << QString::number(i);
    for (int level = 0; level <= 8; ++level) levels << QString::number(level);
    const auto object = b2dtest::barcodeObject(0, "X");
    place(object);
    answer([&](QDialog &d) {
        EXPECT_EQ(entries(d, "lstSymbology"), QStringList({"PDF417", "Data Matrix ECC200"}));
        EXPECT_EQ(entries(d, "lstDataSource"),
                  QStringList({"Fixed", "Database", "Counter", "Prompt"}));
        EXPECT_EQ(entries(d, "cboRowHeight"), heights);
        EXPECT_EQ(entries(d, "cboDataCols"), columns);
        EXPECT_EQ(entries(d, "cboEccLevel"), levels);
        EXPECT_EQ(entries(d, "cboQuietZone"), QStringList({"0", "1X", "2X", "3X", "4X", "5X"}));
        EXPECT_EQ(entries(d, "cboPrefix"), QStringList({"None", "UCC/EAN FNC1", "05 Macro",
                                                        "06 Macro", "Reader Programming"}));
        for (const char *list : {"lstSymbology", "cboEccLevel", "cboPrefix", "cboRowHeight",
                                 "cboDataCols", "cboQuietZone"})
            EXPECT_EQ(d.findChild<QComboBox *>(list)->property("Tag").toString(), "DNT") << list;
        d.close();
    });
    modPropertyOpeners::editObjectProperties(document, object,
                                             modChangeRecords::propertyDialogRecords());
    // Each level the list offers is one the encoder keeps for a short datum.
    for (int index = 1; index < levels.size(); ++index) {
        // The same object is used for every round, so each level is picked over the one the round
        // before stored. Index 0 is Auto and is left out.
        SCOPED_TRACE(index);
        answer([&](QDialog &d) {
            pick(d, "cboEccLevel", index);
            click(d, "cmdOk");
        });
        EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        const auto barcode = barcodeOf(object);
        const auto symbology =
            std::dynamic_pointer_cast<clsBarcode2dPdf417>(barcode->getBarcodeObject());
        ASSERT_TRUE(symbology);
        // Option 1 marks a level the user chose, 0 marks Auto. The stored level is one less than
        // the index: entry 9 is level 8.
        EXPECT_EQ(symbology->getEccLevelOption(), 1);
        EXPECT_EQ(symbology->getEccLevel(), index - 1);
        // Encoding may lower a level that does not fit the data, so the level is read again
        // afterwards. One character leaves room even for level 8, and the choice has to stand
        // without a message.
        barcode->encodeSymbol("X");
        EXPECT_EQ(barcode->getErrorMessage(), "");
        EXPECT_EQ(symbology->getEccLevel(), index - 1);
    }
}

// What each entry and the module-width box store, read back on reopening.
TEST_F(Barcode2dDialog, EntriesStoreTheirValues) {
    // Each case makes one change through act, and check then reads the stored barcode. The check
    // runs twice, after the edit and after a second visit to the dialog, so it must hold for the
    // stored value and not depend on how the value was typed.
    const struct {
        const char *name;
        int codeType;
        std::function<void(QDialog &)> act;
        std::function<void(clsBarcode2d &)> check;
    } cases[] = {
        {"columns Auto", 0, [](QDialog &d) { pick(d, "cboDataCols", 0); },
         [](clsBarcode2d &b) {
             // Auto is kept in the option alone. The column count beside it goes to 1, so the
             // count means nothing to a reader who has not looked at the option.
             EXPECT_EQ(b.getNumOfDataCodewordColsOption(), 0);
             EXPECT_EQ(b.getNumOfDataCodewordCols(), 1);
         }},
        {"columns 7", 0, [](QDialog &d) { pick(d, "cboDataCols", 7); },
         [](clsBarcode2d &b) {
             // Auto takes entry 0, so entry 7 is 7 columns, with the option set to 1 to show that
             // the number was chosen.
             EXPECT_EQ(b.getNumOfDataCodewordColsOption(), 1);
             EXPECT_EQ(b.getNumOfDataCodewordCols(), 7);
         }},
        {"row height 4X", 0, [](QDialog &d) { pick(d, "cboRowHeight", 3); },
         [](clsBarcode2d &b) { EXPECT_EQ(b.getRowHeightInModules(), 4); }},
        {"Data Matrix row height", 1, [](QDialog &) {},
         [](clsBarcode2d &b) { EXPECT_EQ(b.getRowHeightInModules(), 1); }},
        {"quiet zone 0", 0, [](QDialog &d) { pick(d, "cboQuietZone", 0); },
         [](clsBarcode2d &b) { EXPECT_EQ(b.getQuietZoneInModules(), 0); }},
        {"quiet zone 5X", 1, [](QDialog &d) { pick(d, "cboQuietZone", 5); },
         [](clsBarcode2d &b) { EXPECT_EQ(b.getQuietZoneInModules(), 5); }},
        {"ECC Auto", 0, [](QDialog &d) { pick(d, "cboEccLevel", 0); },
         [](clsBarcode2d &b) {
             // Error correction, truncation and prefix belong to one symbology, not to the
             // barcode, so they are reached by casting the inner object to its own class.
             auto pdf = std::dynamic_pointer_cast<clsBarcode2dPdf417>(b.getBarcodeObject());
             EXPECT_EQ(pdf->getEccLevelOption(), 0);
         }},
        {"truncated", 0, [](QDialog &d) { d.findChild<QCheckBox *>("chkTruncated")->click(); },
         [](clsBarcode2d &b) {
             auto pdf = std::dynamic_pointer_cast<clsBarcode2dPdf417>(b.getBarcodeObject());
             EXPECT_TRUE(pdf->isTruncated());
         }},
        {"prefix 06 Macro", 1, [](QDialog &d) { pick(d, "cboPrefix", 3); },
         [](clsBarcode2d &b) {
             auto dm = std::dynamic_pointer_cast<clsBarcode2dDataMatrix>(b.getBarcodeObject());
             EXPECT_EQ(dm->getPrefixOption(), 3);
         }},
        {"module width 0.4", 0,
         [](QDialog &d) { dialogtest::typeInto(d.findChild<QWidget *>("uctfModuleWidth"), "0.4"); },
         [](clsBarcode2d &b) { EXPECT_EQ(b.getModuleWidth(), 1); }},
        {"module width 12.6", 1,
         [](QDialog &d) {
             // The width is stored as a whole number from 1 to 1000: 12.6 is rounded to 13, 0.4 is
             // raised to 1 and 1500 is cut to 1000.
             dialogtest::typeInto(d.findChild<QWidget *>("uctfModuleWidth"), "12.6");
         },
         [](clsBarcode2d &b) { EXPECT_EQ(b.getModuleWidth(), 13); }},
        {"module width 1500", 0,
         [](QDialog &d) {
             dialogtest::typeInto(d.findChild<QWidget *>("uctfModuleWidth"), "1500");
         },
         [](clsBarcode2d &b) { EXPECT_EQ(b.getModuleWidth(), 1000); }},
        {"transparent", 0,
         [](QDialog &d) {
             // The tab has to be turned first. isVisibleTo also gives false for a widget on a page
             // that is not showing, so the check below would pass whether or not the tick hid the
             // colour box.
             d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(2);
             d.findChild<QCheckBox *>("chkBackTransparent")->click();
             EXPECT_FALSE(d.findChild<QWidget *>("picBarcodeBackColor")->isVisibleTo(&d));
         },
         [](clsBarcode2d &b) { EXPECT_EQ(b.getBackColor(), modColor::reservedColor); }},
        {"auto module size", 0,
         [](QDialog &d) { d.findChild<QRadioButton *>("optAutoModuleSize")->click(); },
         [](clsBarcode2d &b) { EXPECT_EQ(b.getDimensionsSpecificationOption(), 1); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh barcode with the same data, so that no setting carries
        // over from the case before.
        const auto object = b2dtest::barcodeObject(c.codeType, "DATA 1");
        place(object);
        answer([&](QDialog &d) {
            c.act(d);
            click(d, "cmdOk");
        });
        ASSERT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        c.check(*barcodeOf(object));
        // Reopened and left with OK, the dialog shows and stores the same.
        const QString stored = object->writeObject();
        answer([](QDialog &d) { click(d, "cmdOk"); });
        ASSERT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        c.check(*barcodeOf(object));
        EXPECT_EQ(object->writeObject().toStdString(), stored.toStdString());
    }
}

// Three rules lie behind the table. The module width is open only when the size is fixed, row
// height and columns only for PDF417, and the overall size only for PDF417 with automatic modules.
// Each row sets one combination and reads the enabled state of the controls.
TEST_F(Barcode2dDialog, ModuleSizeAndSymbologySwitchTheSizeControls) {
    const struct {
        int codeType;
        bool automatic;
        // These are the enabled states expected. For example, PDF417 with automatic modules closes
        // width and row height but opens size and columns, while automatic Data Matrix closes all
        // four.
        bool moduleWidth, rowHeight, size, columns;
    } rows[] = {
        {0, true, false, false, true, true},
        {0, false, true, true, false, true},
        {1, true, false, false, false, false},
        {1, false, true, false, false, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::to_string(r.codeType) + (r.automatic ? " auto" : " fixed"));
        const auto object = b2dtest::barcodeObject(r.codeType, "ABC");
        place(object);
        answer([&](QDialog &d) {
            // The button is clicked even where the barcode already has that setting, so a row also
            // covers choosing the current option again.
            d.findChild<QRadioButton *>(r.automatic ? "optAutoModuleSize" : "optFixedModuleSize")
                ->click();
            EXPECT_EQ(d.findChild<QWidget *>("uctfModuleWidth")->isEnabled(), r.moduleWidth);
            EXPECT_EQ(d.findChild<QWidget *>("cboRowHeight")->isEnabled(), r.rowHeight);
            auto *dimensions = d.findChild<ucDimensions *>("ucDimensions1");
            EXPECT_EQ(dimensions->findChild<QWidget *>("ucTextBoxW")->isEnabled(), r.size);
            EXPECT_EQ(dimensions->findChild<QWidget *>("ucTextBoxH")->isEnabled(), r.size);
            // Only width and height follow the module option. The position shares their control
            // but stays open in every row.
            EXPECT_TRUE(dimensions->findChild<QWidget *>("ucTextBoxX")->isEnabled());
            EXPECT_EQ(d.findChild<QWidget *>("cboDataCols")->isEnabled(), r.columns);
            d.close();
        });
        modPropertyOpeners::editObjectProperties(document, object,
                                                 modChangeRecords::propertyDialogRecords());
    }
}

TEST_F(Barcode2dDialog, ChoosingDataMatrixShowsItsDefaultsAndKeepsTheData) {
    const auto object = b2dtest::barcodeObject(0, "KEEP ME");
    // 22 is neither the PDF417 default of 15 nor the Data Matrix default of 30, so the 30 seen
    // later can only come from the change of symbology.
    barcodeOf(object)->setModuleWidth(22);
    place(object);
    answer([](QDialog &d) {
        // Entry 5 is 6X. It is picked before the symbology so that the 1X expected below proves an
        // unsaved choice is dropped too.
        pick(d, "cboRowHeight", 5);
        pick(d, "lstSymbology", 1);
        EXPECT_EQ(d.windowTitle(), "2D Barcode: Data Matrix ECC200");
        // isHidden reads the widget's own flag and does not depend on which tab is in front. Each
        // symbology has a numbered pair of frames, and exactly one of each pair may show.
        EXPECT_FALSE(d.findChild<QWidget *>("fraSymbologyOptions1")->isHidden());
        EXPECT_TRUE(d.findChild<QWidget *>("fraSymbologyOptions0")->isHidden());
        EXPECT_FALSE(d.findChild<QWidget *>("fraSymbologyDescription1")->isHidden());
        EXPECT_TRUE(d.findChild<QWidget *>("fraSymbologyDescription0")->isHidden());
        EXPECT_EQ(d.findChild<QComboBox *>("cboPrefix")->currentText(), "None");
        EXPECT_EQ(d.findChild<ucTextbox *>("uctfModuleWidth")->getValue(), 30);
        EXPECT_EQ(d.findChild<QComboBox *>("cboDataCols")->currentText(), "Auto");
        EXPECT_EQ(d.findChild<QComboBox *>("cboRowHeight")->currentText(), "1X");
        EXPECT_EQ(d.findChild<QComboBox *>("cboQuietZone")->currentText(), "2X");
        click(d, "cmdOk");
    });
    ASSERT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    EXPECT_EQ(barcodeOf(object)->getCodeType(), 1);
    EXPECT_EQ(barcodeOf(object)->getModuleWidth(), 30);
    // The defaults replace the layout settings only: the data typed for the old symbology goes
    // over to the new one.
    EXPECT_EQ(barcodeOf(object)->getVariableData()->getFixedInputData(), "KEEP ME");
}

// OK and Apply encode the data: an empty box or data the encoder refuses keeps the dialog open
// with the message; the database and prompt sources are not checked; a counter that fails its
// checks passes only on Yes.
TEST_F(Barcode2dDialog, OkAndApplyCheckTheDataByEncodingIt) {
    // PDF417 data is shown up to 2710 digits, as a later test checks, so 3000 is well beyond what
    // can be encoded.
    const QString tooLong(3000, QChar('7'));
    const struct {
        const char *name;
        int codeType;
        // The index in the data source list: 0 fixed, 1 database, 2 counter, 3 prompt.
        int source;
        QString data;
        int counterAnswer; // 0: the counter settings are valid
        bool accepted;
        const char *message, *title;
    } cases[] = {
        {"empty PDF417", 0, 0, "", 0, false, "Please enter data for the barcode.", "PDF417"},
        {"empty Data Matrix", 1, 0, "", 0, false, "Please enter data for the barcode.",
         "Data Matrix ECC200"},
        {"too long for PDF417", 0, 0, tooLong, 0, false, "The data to be encoded is too long.",
         "PDF417"},
        {"fits", 0, 0, "12345", 0, true, nullptr, nullptr},
        {"database, no data", 0, 1, "", 0, true, nullptr, nullptr},
        {"prompt, no data", 1, 3, "", 0, true, nullptr, nullptr},
        {"bad counter, No", 0, 2, "", ui::IDNO, false, nullptr, "Invalid Serial Data"},
        {"bad counter, Yes", 0, 2, "", ui::IDYES, true, nullptr, "Invalid Serial Data"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        const auto object = b2dtest::barcodeObject(c.codeType, "");
        place(object);
        const QString before = object->writeObject();
        // A refused case goes through both rounds on the same object, which is possible because
        // the first round left it unchanged. An accepted case ends after OK.
        for (const char *button : {"cmdOk", "cmdApply"}) {
            SCOPED_TRACE(button);
            bool stillOpen = false;
            answer([&](QDialog &d) {
                pick(d, "lstDataSource", c.source);
                if (!c.data.isEmpty()) d.findChild<ucSCBox *>("ucSCFixedData")->insertText(c.data);
                if (c.counterAnswer) {
                    // A start of 10 below the minimum of 50 makes the counter fail its checks. The
                    // answer is queued before the click because the question is asked, and
                    // answered, during it.
                    d.findChild<QLineEdit *>("txtMinimum")->setText("50");
                    d.findChild<QLineEdit *>("txtStart")->setText("10");
                    messages->queueAnswer(c.counterAnswer);
                }
                click(d, button);
                // Read before the close() below, which would hide the dialog and make every case
                // look finished.
                stillOpen = d.result() == 0 && !d.isHidden();
                d.close();
            });
            const bool accepted = modPropertyOpeners::editObjectProperties(
                document, object, modChangeRecords::propertyDialogRecords());
            // After Apply the dialog is left by close(), so the call reports false even when the
            // data was taken. Only OK can give true.
            EXPECT_EQ(accepted, c.accepted && std::string(button) == "cmdOk");
            EXPECT_TRUE(stillOpen || std::string(button) == "cmdOk");
            // Every accepted case alters something, either the text or the data source, so a
            // change in the serialised object stands for the data being stored.
            EXPECT_EQ(object->writeObject() != before, c.accepted);
            if (c.title) {
                ASSERT_FALSE(messages->shown().empty());
                EXPECT_EQ(messages->shown().back().title, c.title);
                // The counter cases give no expected text, so only the title of the question is
                // compared for them.
                if (c.message) {
                    EXPECT_EQ(messages->shown().back().text, c.message);
                }
            } else {
                EXPECT_TRUE(messages->shown().empty());
            }
            messages->clear();
            if (c.accepted) break; // the object has changed: the Apply round is the same
        }
    }
}

// A symbol whose box, fitted to its data, crosses the edge of the 4 x 3 inch label is cut off
// there in print: OK keeps the change and warns; a symbol wholly on the label says nothing.
TEST_F(Barcode2dDialog, OkWarnsOfASymbolCrossingTheLabelsEdge) {
    // Positions are in thousandths of an inch. The barcode starts without data and grows when the
    // text is typed, so what counts is whether the finished symbol still lies within 4000 by 3000.
    const struct {
        const char *name;
        int codeType;
        int left, top, angle;
        bool warned;
    } cases[] = {
        {"PDF417 on the label", 0, 100, 100, 0, false},
        {"PDF417 grown past the right edge", 0, 3300, 100, 0, true},
        {"PDF417 left of the label", 0, -100, 100, 0, true},
        {"PDF417 turned, grown past the bottom edge", 0, 100, 2200, 90, true},
        {"Data Matrix in the bottom right corner", 1, 3000, 2000, 0, false},
        {"Data Matrix grown past the bottom edge", 1, 100, 2700, 0, true},
    };
    const auto outline = document->getPageSettings()->getTemplateInfo()->getOutlineObject();
    ASSERT_TRUE(outline);
    // The label is set to a known size, because the edge cases in the table are worked out for
    // 4000 by 3000 and would mean nothing on another.
    outline->setLabelWidth(4000);
    outline->setLabelHeight(3000);
    const QString data = QStringLiteral("Étiquette LW-00001");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        const auto object = b2dtest::barcodeObject(c.codeType, "");
        barcodeOf(object)->setLeft(c.left);
        barcodeOf(object)->setTop(c.top);
        // At 90 degrees the length of the symbol runs down the label, so a top of 2200 leaves only
        // 800 for it before the bottom edge.
        barcodeOf(object)->setAngle(c.angle);
        place(object);
        answer([&](QDialog &d) {
            typeData(d, data);
            auto *ok = d.findChild<QAbstractButton *>("cmdOk");
            ASSERT_TRUE(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        // True is expected in the warned cases as well: the warning informs the user but does not
        // hold back the change.
        EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        EXPECT_EQ(barcodeOf(object)->getStaticData(), data);
        EXPECT_EQ(messages->shown().size(), c.warned ? 1u : 0u);
        // The size check above does not stop the test when it fails, so the list is tested again
        // before its first message is read.
        if (c.warned && !messages->shown().empty()) {
            EXPECT_EQ(messages->shown()[0].title, "Barcode Does Not Fit");
            EXPECT_EQ(messages->shown()[0].text, "The barcode does not fit on the label: it will "
                                                 "be cut off at the label's edge when printed.");
        }
    }
}

// A level too high for the data is lowered by the encoder: the dialog shows the level taken
// and stays open, and the second OK stores it.
TEST_F(Barcode2dDialog, AnAdjustedLevelIsShownAndTheSecondOkTakesIt) {
    // A label that holds the large symbol: OK has nothing else to say of it.
    const auto outline = document->getPageSettings()->getTemplateInfo()->getOutlineObject();
    ASSERT_TRUE(outline);
    // With a label of 100 by 100 inches the edge warning cannot add to the message count checked
    // below.
    outline->setLabelWidth(100000);
    outline->setLabelHeight(100000);
    const auto object = b2dtest::barcodeObject(0, "");
    place(object);
    QString shownLevel;
    answer([&](QDialog &d) {
        d.findChild<ucSCBox *>("ucSCFixedData")->insertText(QString(1500, QChar('A')));
        // Entry 9 is level 8, the highest. Its error correction does not fit beside 1500 letters
        // in one symbol, so the encoder has to take a lower level.
        pick(d, "cboEccLevel", 9);
        click(d, "cmdOk");
        // Read between the two clicks: by now the first OK has put the lowered level into the
        // list, and the second will store it and close the dialog.
        shownLevel = d.findChild<QComboBox *>("cboEccLevel")->currentText();
        click(d, "cmdOk");
    });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    // One message for two clicks shows that the second OK accepts the lowered level without asking
    // again.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith("The selected ECC Level is too high"));
    EXPECT_NE(shownLevel, "8");
    const auto pdf =
        std::dynamic_pointer_cast<clsBarcode2dPdf417>(barcodeOf(object)->getBarcodeObject());
    EXPECT_EQ(QString::number(pdf->getEccLevel()), shownLevel);
    // The lowered level still counts as chosen by the user; it does not turn into Auto.
    EXPECT_EQ(pdf->getEccLevelOption(), 1);
}

// Nothing the user does reaches the edited object before OK or Apply: not the counter and
// prompt settings read back by a refused OK, not the prompt's data format set on loading, not
// the Data Matrix aspect lock.
TEST_F(Barcode2dDialog, ARefusedOkThenCancelLeavesTheEditedObjectAsItWas) {
    for (const int codeType : {0, 1}) {
        SCOPED_TRACE(codeType);
        const auto object = b2dtest::barcodeObject(codeType, "");
        // This pointer leads into the edited object itself, so the checks at the end see any write
        // that reached it, even one the serialised text might leave out.
        const auto variable = barcodeOf(object)->getVariableData();
        variable->getPromptedDataProperties()->setDataFormat(2);
        variable->getPromptedDataProperties()->setFieldName("Lot");
        variable->getSerialDataProperties()->setPrefix("SN");
        place(object);
        const QString before = object->writeObject();
        answer([&](QDialog &d) {
            // Counter and prompt edited while the source stays Fixed with an empty box.
            d.findChild<QLineEdit *>("txtPrefix")->setText("CHANGED");
            d.findChild<QLineEdit *>("txtFieldName")->setText("Other");
            pick(d, "cboQuietZone", 0);
            // The first of the two expected messages. By this point the dialog has read back its
            // counter and prompt fields, which is how an early write to the object would show.
            click(d, "cmdOk"); // refused: no data
            // Then the counter as source, with settings that fail and a No.
            pick(d, "lstDataSource", 2);
            d.findChild<QLineEdit *>("txtMinimum")->setText("50");
            d.findChild<QLineEdit *>("txtStart")->setText("10");
            messages->queueAnswer(ui::IDNO);
            // The start of 10 is below the minimum of 50, so this OK asks the second question. The
            // queued No refuses it, and the dialog stays open for the Cancel that follows.
            click(d, "cmdOk");
            click(d, "cmdCancel");
        });
        EXPECT_FALSE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        EXPECT_EQ(messages->shown().size(), 2u);
        EXPECT_EQ(object->writeObject().toStdString(), before.toStdString());
        EXPECT_EQ(variable->getSerialDataProperties()->getPrefix(), "SN");
        EXPECT_EQ(variable->getPromptedDataProperties()->getFieldName(), "Lot");
        EXPECT_EQ(variable->getPromptedDataProperties()->getDataFormat(), 2);
        // The aspect lock belongs to Data Matrix alone, so it must be set for code type 1 and
        // clear for 0, just as before the dialog.
        EXPECT_EQ(barcodeOf(object)->isAspectLocked(), codeType == 1);
        EXPECT_EQ(undoRecords(), 0);
        // Without this the second symbology would start with two messages and fail the count.
        messages->clear();
    }
}

TEST_F(Barcode2dDialog, EnterInTheDataBoxActsAsOk) {
    const auto object = b2dtest::barcodeObject(1, "");
    place(object);
    answer([](QDialog &d) {
        typeData(d, "ENTER");
        // No button is clicked, so only the Return key can bring about the acceptance checked
        // below. The text must also arrive without a line break at its end.
        QTest::keyClick(d.findChild<ucSCBox *>("ucSCFixedData")->box(), Qt::Key_Return);
    });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    EXPECT_EQ(barcodeOf(object)->getVariableData()->getFixedInputData(), "ENTER");
}

// The data the dialog opened with is where Ctrl+Z in the data box stops: it takes back what
// the user typed, never the stored data.
TEST_F(Barcode2dDialog, UndoInTheDataBoxStopsAtTheStoredData) {
    const auto object = b2dtest::barcodeObject(1, QString::fromUtf16(u"D\u00c4TA"));
    place(object);
    answer([](QDialog &d) {
        auto *box = d.findChild<ucSCBox *>("ucSCFixedData")->box();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        // One typed character gives exactly one step to take back. The first Ctrl+Z removes the 9,
        // and the second finds nothing left. If loading the stored text were itself a step, the
        // second would empty the box.
        QTest::keyClicks(box, "9");
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        click(d, "cmdOk");
    });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    // The stored text has a character outside ASCII, so the comparison also shows that it passes
    // through the box unchanged.
    EXPECT_EQ(barcodeOf(object)->getVariableData()->getFixedInputData(),
              QString::fromUtf16(u"D\u00c4TA"));
}

// The two lengths sit on either side of the limit: 2710 digits are shown in full, and with 2711
// the box is empty, not cut to the longest text that would fit.
TEST_F(Barcode2dDialog, StoredDataLongerThanTheSymbologyTakesOpensEmpty) {
    const struct {
        int length;
        bool shown;
    } cases[] = {{2710, true}, {2711, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        const auto object = b2dtest::barcodeObject(0, QString(c.length, QChar('9')));
        place(object);
        QString shown;
        answer([&](QDialog &d) {
            shown = d.findChild<ucSCBox *>("ucSCFixedData")->getText();
            // Closed without OK, so the empty box is not written over the long data still stored
            // in the object.
            d.close();
        });
        modPropertyOpeners::editObjectProperties(document, object,
                                                 modChangeRecords::propertyDialogRecords());
        EXPECT_EQ(shown.size(), c.shown ? c.length : 0);
    }
}
} // namespace

namespace {
// Opened and left with OK, a barcode of either symbology and any data source is stored as it
// was: every setting the dialog shows is read back unchanged.
TEST_F(Barcode2dDialog, OkWithoutAChangeStoresEverySourceUnchanged) {
    for (const int codeType : {0, 1}) {
        for (const int source : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::to_string(codeType) + " source " + std::to_string(source));
            const auto object = b2dtest::barcodeObject(codeType, "FIXED-7");
            const auto barcode = barcodeOf(object);
            // The quiet zone of 3 differs from the default of 2, and the angle and colour are set
            // too, so a setting the dialog failed to load would come back changed.
            barcode->setAngle(90);
            barcode->setQuietZoneInModules(3);
            barcode->setForeColor(0x123456);
            const auto variable = barcode->getVariableData();
            variable->setDataSource(source);
            // The data of every source is filled in whichever one is active. A dialog that stored
            // only the active source, or cleared the others, would be caught in the three
            // remaining rounds.
            variable->setDBText("<<Part>>-<<Lot>>");
            variable->getSerialDataProperties()->setPrefix("SN");
            // The leading zeros matter: a start handled as a number would come back as 42.
            variable->getSerialDataProperties()->setStart("0042");
            variable->getPromptedDataProperties()->setFieldName("Batch");
            object->setProperty(11, QString()); // settled, as a placed barcode is
            place(object);
            // Taken after the object is settled and placed, so that any difference found later
            // comes from the dialog alone.
            const QString before = object->writeObject();
            answer([](QDialog &d) { click(d, "cmdOk"); });
            EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
                document, object, modChangeRecords::propertyDialogRecords()));
            EXPECT_EQ(object->writeObject().toStdString(), before.toStdString());
        }
    }
}
} // namespace
