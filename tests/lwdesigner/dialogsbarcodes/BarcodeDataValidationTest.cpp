// What OK checks on the Data tab: fixed data each symbology cannot take is refused with its
// message, the Data tab comes to the front and the dialog stays open; the other sources accept
// an empty fixed editor. Also the fixed-data editors' own forms: ISBN and ISSN grouping, Codabar's
// start and stop characters, UPC-E without its number system.
#include "BarcodeDialogFixture.h"
#include "barcode/object/clsBarcodeCode128.h"
#include "document/IPropertyEditor.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "lwdesigner/controls/ucFilteredText.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "objects/clsVariableData.h"

#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

namespace {
using barcodetest::BarcodeDialogFixture;

struct Refusal {
    int codeType;
    const char *typed; // what the user leaves in the fixed-data editor
    const char *text;  // the message shown on OK
    const char *title; // its title
};

class DataValidation : public BarcodeDialogFixture,
                       public ::testing::WithParamInterface<Refusal> {};

TEST_P(DataValidation, OkRefusesTheDataWithItsMessageAndKeepsTheDialogOpenOnTheDataTab) {
    const Refusal c = GetParam();
    auto object = barcodeObject(c.codeType);
    const QString before = object->writeObject();
    auto &d = prime(object);
    typeFixed(d, c.codeType, QString::fromUtf8(c.typed));
    d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(3);
    dialogtest::click(d, "cmdOk");
    auto editor = object->getPropertyEditor();
    EXPECT_FALSE(editor->isAccepted());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text.toStdString(), c.text);
    EXPECT_EQ(messages->shown()[0].title.toStdString(), c.title);
    EXPECT_EQ(d.findChild<QTabWidget *>("SSTab1")->currentIndex(), 0);
    EXPECT_EQ(object->writeObject(), before); // nothing written back
    // Apply refuses it the same way.
    dialogtest::click(d, "cmdApply");
    EXPECT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(object->writeObject(), before);
    editor->unload();
}

const char *const kEnterData = "Please enter data for the barcode.";

INSTANTIATE_TEST_SUITE_P(
    EverySymbology, DataValidation,
    ::testing::Values(
        Refusal{0, "", kEnterData, "UPC A"}, Refusal{1, "", kEnterData, "POSTNET"},
        Refusal{2, "", kEnterData, "EAN 13"}, Refusal{3, "", kEnterData, "ISBN"},
        Refusal{4, "", kEnterData, "ISSN"}, Refusal{5, "", kEnterData, "CODE 39"},
        Refusal{6, "", kEnterData, "UPC/EAN EXT 5"}, Refusal{7, "", kEnterData, "UPC/EAN EXT 2"},
        Refusal{8, "", kEnterData, "CODE 128"}, Refusal{9, "", kEnterData, "2/5 INDUSTRIAL"},
        Refusal{10, "", kEnterData, "2/5 INTERLEAVED"},
        // Codabar's start and stop characters alone are no data.
        Refusal{11, "", kEnterData, "CODABAR"},
        Refusal{12, "", "Please verify the UCC/EAN 128 data.", "UCC/EAN 128"},
        // An element, then a row added after it and left empty.
        Refusal{12, "(10)A1+", "Please verify the UCC/EAN 128 data.", "UCC/EAN 128"},
        // 12345 / 67890 has no zero-suppressed form.
        Refusal{13, "1234567890", "The product key must end between 5 and 9", "UPC E"},
        Refusal{14, "", kEnterData, "CODE 39 - FULL ASCII"}, Refusal{15, "", kEnterData, "CODE 93"},
        Refusal{16, "", kEnterData, "MSI"}, Refusal{17, "", kEnterData, "EAN 8"},
        Refusal{18, "", kEnterData, "CODE 93 - FULL ASCII"},
        // Data the symbol would carry otherwise: a number padded to its length, characters
        // dropped. The same check refuses such values at the prompt and in the print run.
        Refusal{0, "123", "UPC A takes 11 digits, or one more for its check digit; the data has 3.",
                "UPC A"},
        Refusal{1, "123", "POSTNET takes 5, 9 or 11 digits; the data has 3.", "POSTNET"},
        Refusal{2, "123",
                "EAN 13 takes 12 digits, or one more for its check digit; the data has 3.",
                "EAN 13"},
        Refusal{17, "12345",
                "EAN 8 takes 7 digits, or one more for its check digit; the data has 5.", "EAN 8"},
        Refusal{6, "123", "UPC/EAN EXT 5 takes 5 digits; the data has 3.", "UPC/EAN EXT 5"},
        Refusal{11, "1",
                "CODABAR takes at least 2 characters between its start and stop characters.",
                "CODABAR"},
        Refusal{14, "Zoë",
                "CODE 39 - FULL ASCII cannot encode \"ë\": it takes ASCII characters only.",
                "CODE 39 - FULL ASCII"},
        Refusal{18, "Zoë",
                "CODE 93 - FULL ASCII cannot encode \"ë\": it takes ASCII characters only.",
                "CODE 93 - FULL ASCII"}),
    [](const ::testing::TestParamInfo<Refusal> &param) {
        return "Code" + std::to_string(param.param.codeType) + "_" + std::to_string(param.index);
    });

class DataPage : public BarcodeDialogFixture {};

TEST_F(DataPage, Code128DataOutsideTheChosenCodeSetIsRefusedNamingTheSet) {
    auto object = barcodeObject(8);
    auto barcode = barcodeOf(object);
    std::dynamic_pointer_cast<clsBarcodeCode128>(barcode->getBarcodeObject())->setCode128CodeSet(3);
    auto &d = prime(object);
    typeFixed(d, 8, QStringLiteral("12AB"));
    EXPECT_EQ(d.findChild<QComboBox *>("cboCode128CodeSet")->currentText(), "C");
    dialogtest::click(d, "cmdOk");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "The data entered is invalid for Code Set C.");
    EXPECT_EQ(messages->shown()[0].title, "Code 128");
    EXPECT_FALSE(object->getPropertyEditor()->isAccepted());
    object->getPropertyEditor()->unload();
}

TEST_F(DataPage, OtherSourcesAcceptAnEmptyFixedEditor) {
    for (int source : {1, 2, 3}) {
        auto object = barcodeObject(0, source);
        barcodeOf(object)->getVariableData()->setFixedInputData(QString());
        auto &d = prime(object);
        dialogtest::click(d, "cmdOk");
        EXPECT_TRUE(object->getPropertyEditor()->isAccepted()) << source;
        object->getPropertyEditor()->unload();
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(DataPage, SwitchingSourceOrSymbologyKeepsWhatEachEditorHolds) {
    auto object = barcodeObject(0);
    auto &d = prime(object);
    auto *sources = d.findChild<QListWidget *>("lstDataSource");
    sources->setCurrentRow(1);
    EXPECT_TRUE(d.findChild<QWidget *>("fraData1")->isVisibleTo(&d));
    EXPECT_FALSE(d.findChild<QWidget *>("fraData0")->isVisibleTo(&d));
    pickSymbology(d, 5);
    d.findChild<ucFilteredText *>("ucftCode39")->setText(QStringLiteral("XYZ"));
    pickSymbology(d, 0);
    sources->setCurrentRow(0);
    EXPECT_EQ(d.findChild<ucFilteredText *>("ucftUpcA")->getText(), fixedData(0));
    EXPECT_TRUE(d.findChild<QWidget *>("fraFixedData0")->isVisibleTo(&d));
    pickSymbology(d, 5);
    EXPECT_EQ(d.findChild<ucFilteredText *>("ucftCode39")->getText(), "XYZ");
    dialogtest::click(d, "cmdOk");
    EXPECT_EQ(barcodeOf(object)->getCodeType(), 5);
    EXPECT_EQ(barcodeOf(object)->getVariableData()->getFixedInputData(), "XYZ");
    object->getPropertyEditor()->unload();
}

TEST_F(DataPage, EditorsShowTheirSymbologysFormOfTheStoredData) {
    struct Case {
        int codeType;
        const char *stored;
        const char *editor; // the editor's object name
        const char *shown;
        const char *readBack;
    };
    const Case cases[] = {
        // Codabar: start and stop go to their lists; completed with A and D when missing.
        {11, "a1234b", "ucftCodabar", "1234", "A1234B"},
        {11, "1234", "ucftCodabar", "1234", "A1234D"},
        // UPC-E: the number system 0 is not typed.
        {13, "01200000345", "ucftUpcE", "1200000345", "1200000345"},
        // Only the digits of UPC-A.
        {0, "0 1234-567890", "ucftUpcA", "01234567890", "01234567890"},
    };
    for (const Case &c : cases) {
        auto object = barcodeObject(c.codeType);
        barcodeOf(object)->getVariableData()->setFixedInputData(QString::fromLatin1(c.stored));
        auto &d = prime(object);
        EXPECT_EQ(d.findChild<ucFilteredText *>(c.editor)->getText(), c.shown) << c.stored;
        auto working = object->getPropertyEditor()->fetchCurrentObject();
        EXPECT_EQ(barcodeOf(working)->getVariableData()->getFixedInputData(), c.readBack)
            << c.stored;
        object->getPropertyEditor()->unload();
    }
}

TEST_F(DataPage, IsbnAndIssnDigitsAreGroupedWhenTheEditorIsLeft) {
    struct Case {
        int codeType;
        const char *editor;
        const char *typed;
        const char *grouped;
    };
    const Case cases[] = {
        {3, "ucftIsbn", "316148410", "316-148-410"},
        {3, "ucftIsbn", "", "000-000-000"},
        {4, "ucftIssn", "031784700", "0317-847-00"},
    };
    for (const Case &c : cases) {
        auto object = barcodeObject(c.codeType);
        auto &d = prime(object);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d, lwtest::kStateWaitMs));
        auto *editor = d.findChild<ucFilteredText *>(c.editor);
        pickSymbology(d, c.codeType);
        editor->setFocus();
        editor->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the editor is left
        lwtest::waitUntil([&] { return editor->getText() == QLatin1String(c.grouped); });
        EXPECT_EQ(editor->getText(), c.grouped) << c.typed;
        d.hide();
        object->getPropertyEditor()->unload();
    }
}

// A book's 13-digit number typed (or pasted) whole into the ISBN editor: with its right check
// digit it becomes the nine digits the symbol carries after 978, and the symbol is the book's
// own; any other is refused when the editor is left, saying what the box takes, and stays as
// typed with the focus in the box. The editor cut the typing at 11 characters and grouped
// "978-0-306-4" as "978-0-00306", printed 9789780003067, without a word.
TEST_F(DataPage, AThirteenDigitIsbnIsTakenAsItsNineDigitsOrRefusedWhenTheEditorIsLeft) {
    struct Case {
        const char *typed;
        const char *shown;   // the editor's text after Tab
        const char *refusal; // the message shown, or none
    };
    const Case cases[] = {
        {"978-0-306-40615-7", "030-640-615", nullptr},
        {"9780306406157", "030-640-615", nullptr},
        {"978-0-306-40615-8", "978-0-306-40615-8",
         "The last digit of this ISBN number must be its check digit 7."},
        {"979-10-90636-07-1", "979-10-90636-07-1", "ISBN takes 9 digits; the data has 13."},
        {"0-306-40615-3", "0-306-40615-3",
         "The last digit of this ISBN number must be its check digit 2."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        auto object = barcodeObject(3);
        auto &d = prime(object);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 2000));
        pickSymbology(d, 3);
        auto *box = d.findChild<ucFilteredText *>("ucftIsbn")->findChild<QLineEdit *>();
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), c.typed); // nothing cut while typing
        QTest::keyClick(box, Qt::Key_Tab);
        if (c.refusal) {
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->shown()[0].text, c.refusal);
            EXPECT_EQ(messages->shown()[0].title, "ISBN");
            EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
            EXPECT_EQ(box->text(), c.typed);
            dialogtest::click(d, "cmdOk"); // OK refuses it the same way
            EXPECT_FALSE(object->getPropertyEditor()->isAccepted());
        } else {
            EXPECT_TRUE(messages->shown().empty());
            EXPECT_EQ(box->text(), c.shown);
            dialogtest::click(d, "cmdOk");
            EXPECT_TRUE(object->getPropertyEditor()->isAccepted());
            const auto barcode = barcodeOf(object);
            const QString stored = barcode->getVariableData()->getFixedInputData();
            EXPECT_EQ(stored, c.shown);
            EXPECT_EQ(barcode->getRefinedData(stored) + barcode->getCheckDigit(stored),
                      "9780306406157");
        }
        d.hide();
        object->getPropertyEditor()->unload();
    }
}

TEST_F(DataPage, TheCheckDigitFollowsTheDataAndTheIncludeBox) {
    auto object = barcodeObject(5); // CODE 39: optional, off by default
    barcodeOf(object)->includeCheckDigit(true);
    auto &d = prime(object);
    auto *label = d.findChild<QLabel *>("lblCheckDigit5");
    auto *editor = d.findChild<ucFilteredText *>("ucftCode39");
    editor->setText(QStringLiteral("CODE39"));
    emit editor->textChanged();
    const QString digit = barcodeOf(object)->getCheckDigit(QStringLiteral("CODE39"));
    ASSERT_FALSE(digit.trimmed().isEmpty());
    EXPECT_EQ(label->text(), digit);
    d.findChild<QCheckBox *>("chkIncludeCheckDigit")->click();
    EXPECT_EQ(label->text(), " ");
    object->getPropertyEditor()->unload();
}

// The element grid's page says once where to click, and no data shows no check character (the
// one of the start code alone read "Chk Â").
TEST_F(DataPage, TheUcc128PageCaptionsItsGridOnceAndShowsNoCheckDigitWithoutData) {
    auto object = barcodeObject(12);
    barcodeOf(object)->includeCheckDigit(true);
    barcodeOf(object)->getVariableData()->setFixedInputData(QString());
    auto &d = prime(object);
    auto *frame = d.findChild<QWidget *>("fraFixedData12");
    ASSERT_TRUE(frame);
    int captions = 0;
    for (const QLabel *label : frame->findChildren<QLabel *>())
        if (label->text() == "Click on the table above to enter data.") ++captions;
    EXPECT_EQ(captions, 1);
    ASSERT_TRUE(d.findChild<QCheckBox *>("chkIncludeCheckDigit")->isChecked());
    EXPECT_EQ(d.findChild<QLabel *>("lblCheckDigit12")->text(), " ");
    object->getPropertyEditor()->unload();
}

// A symbol crossing the label's outline prints cut off at its edge: OK keeps the change and
// warns, in either direction, for a symbol larger than the label, for one that would fit but is
// placed across an edge, and for bars of a fixed width whose data makes the symbol wider than
// its box; one that lies on the label says nothing.
TEST_F(DataPage, OkWarnsOfASymbolCrossingTheLabelsEdge) {
    struct Case {
        const char *name;
        const char *data;
        int barWidthOption;             // 0: bars fitted to the box, 1: of a fixed width
        double labelWidth, labelHeight; // mils; the symbol's box is 2000 x 800
        bool warned;
    };
    const Case cases[] = {
        {"fits", "Ab1", 0, 4000, 2000, false},
        {"long data fitted to the box", "Zoe Orsted, Kobenhavn 2300, Denmark, order 4711-0815", 0,
         4000, 2000, false},
        {"long data in fixed bars", "Zoe Orsted, Kobenhavn 2300, Denmark, order 4711-0815", 1, 4000,
         2000, true},
        {"narrower label", "Ab1", 0, 1500, 2000, true},
        {"lower label", "Ab1", 0, 4000, 600, true},
        {"as wide as the label, placed across its right edge", "Ab1", 0, 2050, 2000, true},
        {"as high as the label, placed across its bottom edge", "Ab1", 0, 4000, 850, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        const auto outline = document->getPageSettings()->getTemplateInfo()->getOutlineObject();
        ASSERT_TRUE(outline);
        outline->setLabelWidth(c.labelWidth);
        outline->setLabelHeight(c.labelHeight);
        auto object = barcodeObject(8);
        barcodeOf(object)->getBarcodeProperties()->setBarWidthOption(c.barWidthOption);
        auto &d = prime(object);
        typeFixed(d, 8, QString::fromLatin1(c.data));
        dialogtest::click(d, "cmdOk");
        EXPECT_TRUE(object->getPropertyEditor()->isAccepted());
        EXPECT_EQ(barcodeOf(object)->getStaticData(), QString::fromLatin1(c.data));
        ASSERT_EQ(messages->shown().size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(messages->shown()[0].title, "Barcode Does Not Fit");
        }
        object->getPropertyEditor()->unload();
    }
}

TEST_F(DataPage, TheUcc128NoteShowsOnlyForUcc128) {
    auto object = barcodeObject(12, 1);
    auto &d = prime(object);
    auto *note = d.findChild<QLabel *>("lblUcc128Usage");
    EXPECT_TRUE(note->isVisibleTo(&d));
    pickSymbology(d, 8);
    EXPECT_FALSE(note->isVisibleTo(&d));
    pickSymbology(d, 12);
    EXPECT_TRUE(note->isVisibleTo(&d));
    object->getPropertyEditor()->unload();
}
} // namespace
