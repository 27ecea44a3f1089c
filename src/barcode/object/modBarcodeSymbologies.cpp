/*
 * Maps the code type number of a linear barcode to the object that implements its symbology, and
 * offers the same numbers to the user as a list of names. The list takes its names from a barcode
 * set to each type in turn, and keeps the number as item data, so a choice can be turned back into
 * a code type whatever its row.
 */
#include "modBarcodeSymbologies.h"

#include "clsBarcode.h"
#include "clsBarcodeCodabar.h"
#include "clsBarcodeCode128.h"
#include "clsBarcodeCode39.h"
#include "clsBarcodeCode39FullAscii.h"
#include "clsBarcodeCode93.h"
#include "clsBarcodeCode93FullAscii.h"
#include "clsBarcodeEAN8.h"
#include "clsBarcodeEan13.h"
#include "clsBarcodeInterleaved2Of5.h"
#include "clsBarcodeIsbn.h"
#include "clsBarcodeIssn.h"
#include "clsBarcodeMSI.h"
#include "clsBarcodePostnet.h"
#include "clsBarcodeStandard2Of5.h"
#include "clsBarcodeSupplement2.h"
#include "clsBarcodeSupplement5.h"
#include "clsBarcodeUcc128.h"
#include "clsBarcodeUpcA.h"
#include "clsBarcodeUpcE.h"

#include "foundation/ControlAdapters.h"
#include "foundation/modUtilities.h"

namespace modBarcodeSymbologies {
// Makes a new object at each call, and gives null for a number outside 0 to 18. The numbers agree
// with CodeType in modBarcodeData.cpp and the loop in fillSymbologyList, so a symbology added here
// needs both extended.
std::shared_ptr<IBarcodeSymbology> createSymbology(int32_t codeType) {
    switch (codeType) {
    case 0:
        return std::make_shared<clsBarcodeUpcA>();
    case 1:
        return std::make_shared<clsBarcodePostnet>();
    case 2:
        return std::make_shared<clsBarcodeEan13>();
    case 3:
        return std::make_shared<clsBarcodeIsbn>();
    case 4:
        return std::make_shared<clsBarcodeIssn>();
    case 5:
        return std::make_shared<clsBarcodeCode39>();
    case 6:
        return std::make_shared<clsBarcodeSupplement5>();
    case 7:
        return std::make_shared<clsBarcodeSupplement2>();
    case 8:
        return std::make_shared<clsBarcodeCode128>();
    case 9:
        return std::make_shared<clsBarcodeStandard2Of5>();
    case 10:
        return std::make_shared<clsBarcodeInterleaved2Of5>();
    case 11:
        return std::make_shared<clsBarcodeCodabar>();
    case 12:
        return std::make_shared<clsBarcodeUcc128>();
    case 13:
        return std::make_shared<clsBarcodeUpcE>();
    case 14:
        return std::make_shared<clsBarcodeCode39FullAscii>();
    case 15:
        return std::make_shared<clsBarcodeCode93>();
    case 16:
        return std::make_shared<clsBarcodeMSI>();
    case 17:
        return std::make_shared<clsBarcodeEAN8>();
    case 18:
        return std::make_shared<clsBarcodeCode93FullAscii>();
    default:
        return nullptr;
    }
}
} // namespace modBarcodeSymbologies

namespace modBarcode {
void fillSymbologyList(controls::IListControl *list) {
    if (!list) return;
    const bool sorted = list->sorted();
    list->clear();
    clsBarcode barcode;
    for (int32_t codeType = 0; codeType <= 18; ++codeType) {
        barcode.setCodeType(codeType);
        const QString identifier = barcode.getBarcodeIdentifier();
        list->addItem(identifier);
        if (sorted) {
            // A sorted list has placed the item among the others: it is selected by its text.
            modUtilities::selectListItemByText(list, identifier);
            // Relies on the selection just made: listIndex is the new item's row, wherever sorting
            // put it.
            list->setItemData(list->listIndex(), codeType);
        } else {
            // Unsorted items go to the end: after code type 2 is added the count is 3, so its row
            // is 2.
            list->setItemData(list->listCount() - 1, codeType);
        }
    }
    // A sorted list normally still has code type 18 selected, the last one looked up, so row 0 is
    // a fallback.
    if (!modUtilities::hasListSelection(list)) modUtilities::selectListItem(list, 0);
}
} // namespace modBarcode
