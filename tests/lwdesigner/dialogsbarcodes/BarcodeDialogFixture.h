// What the barcode dialog's tests share: the property-dialog fixture with the barcode classes
// and dialogs registered, scripted messages, and a barcode of a code type holding valid fixed
// data and a setting for every other source.
#pragma once
#include "DialogTestSupport.h"
#include "barcode/object/clsBarcode.h"
#include "platform/ui/ScriptedMessageService.h"

#include <QDialog>

namespace barcodetest {
class BarcodeDialogFixture : public dialogtest::DialogFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A barcode of the code type at (100, 200), 2000 x 800 mils, with fixedData(codeType) as its
    // fixed data, "<<Name>>" as its database text, a counter from 5 by 3 and a prompt "Qty"
    // asked every 2 labels; the source as given.
    static clsObjectPtr barcodeObject(int32_t codeType, int32_t source = 0);
    static std::shared_ptr<clsBarcode> barcodeOf(const clsObjectPtr &object);
    // Valid fixed data of each code type, as the dialog stores it.
    static QString fixedData(int32_t codeType);
    // The object's dialog, primed as the opener primes it, not shown.
    QDialog &prime(const clsObjectPtr &object);
    // Types the text into the fixed-data editor of the code type, in place of what it holds.
    static void typeFixed(QDialog &d, int32_t codeType, const QString &text);
    // Picks the symbology as a user does.
    static void pickSymbology(QDialog &d, int32_t codeType);

    std::shared_ptr<ui::ScriptedMessageService> messages;
};
} // namespace barcodetest
