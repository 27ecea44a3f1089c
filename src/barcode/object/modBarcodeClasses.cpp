/*
 * Plugs the barcode classes into lower-level modules that know them only by name, number or
 * callback. Registration builds no barcode and opens no table: it leaves makers behind, and the
 * encoder gets an adapter that forwards its questions to the process-wide table.
 */
#include "modBarcodeClasses.h"

#include "clsBarcode.h"
#include "clsBarcode2d.h"
#include "clsUccAIDB.h"
#include "modCharacterTags.h"

#include "barcode/modBarcodeUcc128.h"
#include "document/clsObject.h"
#include "foundation/modClassFactory.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modStringHandler.h"

namespace modBarcodeClasses {
namespace {
// The encoders ask the process-wide table as it stands at each call, so the table that start-up
// makes and shut-down releases is the one they see.
class ProcessUccAITable : public UccAITable {
public:
    bool isAIPresent(const QString &ai) const override {
        // Without a table the AI counts as unknown, so the encoder gets false and no null pointer
        // is followed.
        const auto table = modMisc::getUccAIDB();
        return table && table->isAIPresent(ai);
    }
    bool getHasPredefinedLength(const QString &ai) const override {
        const auto table = modMisc::getUccAIDB();
        return table && table->getHasPredefinedLength(ai);
    }
};

int specialCharCode(const QString &name) {
    return modCharacterTags::getSpecialCharCode(name);
}
} // namespace

void registerBarcodeClasses() {
    modClassFactory::registerClass<clsBarcode>(QStringLiteral("clsBarcode"));
    modClassFactory::registerClass<clsBarcodeProperties>(QStringLiteral("clsBarcodeProperties"));
    modClassFactory::registerClass<clsHRTextProperties>(QStringLiteral("clsHRTextProperties"));
    modClassFactory::registerClass<clsBarcode2d>(QStringLiteral("clsBarcode2d"));
    // These numbers are label object types, unrelated to code types 7 and 16 in createSymbology.
    clsObject::registerConcreteClass(7, [] { return std::make_shared<clsBarcode>(); });
    clsObject::registerConcreteClass(16, [] { return std::make_shared<clsBarcode2d>(); });
    modMisc::setUccAIDBMaker([](bool &loaded) {
        auto table = std::make_shared<clsUccAIDB>();
        // A failed load goes out through the flag; the table is returned either way.
        loaded = table->loadDB();
        return table;
    });
    // Can be installed before a table exists, because the adapter looks it up per call.
    modBarcodeUcc128::setUccAIDB(std::make_shared<ProcessUccAITable>());
    modStringHandler::setSpecialCharCodeLookup(&specialCharCode);
}
} // namespace modBarcodeClasses
