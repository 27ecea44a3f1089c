// What the 2D barcode dialog's suites share: the property-dialog fixture with the barcode
// classes and dialogs registered and scripted messages, a placed 2D barcode of fixed data, and
// the user's ways of picking a list entry and typing the data.
#pragma once
#include "DialogTestSupport.h"

#include "barcode/object/clsBarcode2d.h"
#include "document/modClasses.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "platform/ui/ScriptedMessageService.h"

namespace b2dtest {
class Barcode2dFixture : public dialogtest::DialogFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    std::shared_ptr<ui::ScriptedMessageService> messages;
};

// A 2D barcode (0 PDF417, 1 Data Matrix) of the fixed data at (200, 300).
std::shared_ptr<clsObject> barcodeObject(int32_t codeType, const QString &data);
std::shared_ptr<clsBarcode2d> barcodeOf(const std::shared_ptr<clsObject> &object);
// Picks the entry of a list as a user does.
void pick(QDialog &dialog, const char *list, int index);
// Types into the fixed-data box.
void typeData(QDialog &dialog, const QString &text);
} // namespace b2dtest
