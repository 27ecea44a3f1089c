/*
 * Sets up and clears away what the 2D barcode dialog needs from the rest of the program, and gives
 * the suites a ready barcode and simulated user input. SetUp replaces program-wide services, so
 * TearDown resets the message service, localizer and character launchers before the base fixture
 * closes down. The helpers find widgets by object name, and a missing one fails the test but ends
 * only the helper, not its caller.
 */
#include "Barcode2dDialogSupport.h"

#include "barcode/object/modBarcodeClasses.h"
#include "foundation/modMisc.h"
#include "lwdesigner/dialogs/barcodes/modBarcodeDialogs.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "lwdesigner/editors/ucSelectDBField.h"
#include "objects/clsVariableData.h"
#include "platform/ui/MessageService.h"
#include "text/modL10.h"

#include <QComboBox>
#include <QTest>

namespace b2dtest {
void Barcode2dFixture::SetUp() {
    DialogFixture::SetUp();
    modBarcodeClasses::registerBarcodeClasses();
    modBarcodeDialogs::registerBarcodeDialogs();
    messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    modL10::installServices();
}

void Barcode2dFixture::TearDown() {
    ui::setMessageService(nullptr);
    modMisc::setLocalizer(nullptr);
    ucSCBox::setSpecialCharLauncher(nullptr);
    ucSelectDBField::setSpecialCharLauncher(nullptr);
    DialogFixture::TearDown();
}

std::shared_ptr<clsObject> barcodeObject(int32_t codeType, const QString &data) {
    auto object = modClasses::createObject(16);
    auto barcode = barcodeOf(object);
    barcode->setCodeType(codeType);
    barcode->getVariableData()->setFixedInputData(data);
    barcode->setLeft(200);
    barcode->setTop(300);
    return object;
}

std::shared_ptr<clsBarcode2d> barcodeOf(const std::shared_ptr<clsObject> &object) {
    // A null object or one holding other data gives null, so callers can chain on a lookup.
    return object ? std::dynamic_pointer_cast<clsBarcode2d>(object->getObjectData()) : nullptr;
}

void pick(QDialog &dialog, const char *list, int index) {
    auto *combo = dialog.findChild<QComboBox *>(list);
    ASSERT_TRUE(combo) << list;
    combo->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by hand.
    emit combo->activated(index);
}

void typeData(QDialog &dialog, const QString &text) {
    auto *box = dialog.findChild<ucSCBox *>("ucSCFixedData");
    ASSERT_TRUE(box);
    box->box()->setFocus();
    QTest::keyClicks(box->box(), text);
}
} // namespace b2dtest
