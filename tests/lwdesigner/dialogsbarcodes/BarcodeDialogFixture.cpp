/*
 * Builds the ground the barcode dialog tests stand on: services and encoding tables are put in
 * place before a test and the shared ones released after it. A test takes a ready-filled barcode
 * object, hands it to its property editor, which is itself the dialog, and then drives the widgets
 * found by object name. The symbology number ties the steps together: it indexes the sample data,
 * names the fixed-data frame and identifies the entry in the symbology list.
 */
#include "BarcodeDialogFixture.h"

#include "barcode/modBarcode.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/IPropertyEditor.h"
#include "document/modClasses.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/controls/ucFilteredText.h"
#include "lwdesigner/dialogs/barcodes/modBarcodeDialogs.h"
#include "lwdesigner/dialogs/barcodes/modUcc128Grid.h"
#include "lwdesigner/dialogs/barcodes/ucUcc128Grid.h"
#include "lwdesigner/editors/RichTextEdit.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "objects/clsPromptedData.h"
#include "objects/clsSerializedData.h"
#include "objects/clsVariableData.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/MessageService.h"
#include "text/modL10.h"

#include <QLineEdit>
#include <QListWidget>

namespace barcodetest {
// The base fixture comes up first. A failed assertion returns at once, so the scripted message
// service is then not installed, and GoogleTest skips the test body but still runs TearDown.
void BarcodeDialogFixture::SetUp() {
    DialogFixture::SetUp();
    modBarcodeClasses::registerBarcodeClasses();
    modBarcode::initializeBarcodeEncodingTables();
    // The application-identifier table of the Data folder, which UCC/EAN-128 data is refined by.
    ASSERT_TRUE(modFilePaths::prepareDataFolder());
    ASSERT_TRUE(modMisc::createUccAIDB());
    modBarcodeDialogs::registerBarcodeDialogs();
    messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    modL10::installServices();
}

// Message service, localizer and identifier table outlive a single test, so they are let go here,
// before the base fixture is taken down, and the next test starts with its own.
void BarcodeDialogFixture::TearDown() {
    ui::setMessageService(nullptr);
    modMisc::setLocalizer(nullptr);
    modMisc::releaseUccAIDB();
    DialogFixture::TearDown();
}

// The code type is used directly as the index, without a range check: it must lie between 0 and
// 18, and the order of the entries must follow the numbering.
QString BarcodeDialogFixture::fixedData(int32_t codeType) {
    static const char *const data[19] = {
        "01234567890",  // UPC A
        "123456789",    // POSTNET
        "400638133393", // EAN 13
        "3-16-148410",  // ISBN
        "0317-847-00",  // ISSN
        "ABC-123",      // CODE 39
        "12345",        // EXT 5
        "12",           // EXT 2
        "Abc123",       // CODE 128
        "123456",       // 2/5 industrial
        "123456",       // 2/5 interleaved
        "A1234B",       // CODABAR
        "(10)ABC123",   // UCC/EAN 128
        "1200000345",   // UPC E
        "Ab+12",        // CODE 39 full ASCII
        "ABC-123",      // CODE 93
        "123456",       // MSI
        "1234567",      // EAN 8
        "Ab+12",        // CODE 93 full ASCII
    };
    return QString::fromLatin1(data[codeType]);
}

clsObjectPtr BarcodeDialogFixture::barcodeObject(int32_t codeType, int32_t source) {
    auto object = modClasses::createObject(7);
    auto barcode = barcodeOf(object);
    barcode->setCodeType(codeType);
    // The box spans 100 to 2100 across and 200 to 1000 down. Tests rely on these numbers: a label
    // 2050 wide is crossed at its right edge, one 850 high at its bottom.
    barcode->setLeft(100);
    barcode->setTop(200);
    barcode->setWidth(2000);
    barcode->setHeight(800);
    // What the dialog shows where the symbology fixes them: POSTNET's 2.0 ratio, 3.0 for the
    // others without a free ratio, "Fixed" bars where the width is constant.
    auto properties = barcode->getBarcodeProperties();
    if (!barcode->isBarRatioAllowed()) properties->setBarRatio(codeType == 1 ? 2.0 : 3.0);
    if (barcode->isBarWidthConstant()) properties->setBarWidthOption(1);
    auto data = barcode->getVariableData();
    // Every source gets its data whichever one is chosen below, so a test can switch sources
    // without meeting an empty one.
    data->setFixedInputData(fixedData(codeType));
    data->setDBText(QStringLiteral("<<Name>>"));
    data->getSerialDataProperties()->setStart(QStringLiteral("5"));
    data->getSerialDataProperties()->setStep(3);
    data->getPromptedDataProperties()->setFieldName(QStringLiteral("Qty"));
    data->getPromptedDataProperties()->setPromptFrequency(2);
    data->setDataSource(source);
    return object;
}

// Gives null when the object holds something other than a barcode.
std::shared_ptr<clsBarcode> BarcodeDialogFixture::barcodeOf(const clsObjectPtr &object) {
    return std::dynamic_pointer_cast<clsBarcode>(object->getObjectData());
}

// The cast is to a reference, so an editor that is not a dialog throws std::bad_cast. Callers
// unload the editor themselves when done.
QDialog &BarcodeDialogFixture::prime(const clsObjectPtr &object) {
    auto editor = object->getPropertyEditor();
    EXPECT_TRUE(editor);
    auto held = object;
    editor->setDocument(document);
    editor->setOriginalObject(held);
    return dynamic_cast<QDialog &>(*editor);
}

// The kind of editor inside the frame decides how the text goes in. The assertion only leaves this
// function, so the caller carries on after a missing frame.
void BarcodeDialogFixture::typeFixed(QDialog &d, int32_t codeType, const QString &text) {
    auto *frame = d.findChild<QWidget *>(QStringLiteral("fraFixedData%1").arg(codeType));
    ASSERT_TRUE(frame);
    if (auto *sc = frame->findChild<ucSCBox *>()) {
        // Selecting the whole text first makes the insertion replace the old data instead of
        // adding to it.
        sc->box()->box()->setSelStart(0);
        sc->box()->box()->setSelLength(int(sc->getText().size()));
        sc->insertText(text);
    } else if (auto *filtered = frame->findChild<ucFilteredText *>()) {
        auto *box = filtered->findChild<QLineEdit *>();
        box->selectAll();
        box->insert(text);
    } else if (auto *grid = frame->findChild<ucUcc128Grid *>()) {
        // The elements as the element dialog leaves them, one a row, in an emptied grid; a
        // final "+" is And chosen on the last row, which adds an empty row after it.
        FlexGrid *rows = grid->ui.msgUcc128Data;
        const bool more = text.endsWith(u'+');
        rows->setRows(1);
        grid->writeUcc128DataToGrid(more ? text.chopped(1) : text);
        // Empty text leaves only the heading row, so one blank element row is put back. With
        // "(10)A1+", the element "(10)A1" is written first and And then acts on its row.
        if (rows->rows() == 1) rows->setRows(2);
        if (more)
            modUcc128Grid::applyLogicalOperator(rows, rows->rows() - 1, modUcc128Grid::OperatorAnd);
    } else {
        frame->findChild<QLineEdit *>()->setText(text);
    }
}

// Matches the code type stored with each entry, not its position in the list. An unknown type
// leaves the selection as it was, without a failure.
void BarcodeDialogFixture::pickSymbology(QDialog &d, int32_t codeType) {
    auto *list = d.findChild<QListWidget *>("lstSymbology");
    ASSERT_TRUE(list);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == codeType) list->setCurrentRow(i);
}
} // namespace barcodetest
