// What the UCC/EAN-128 data preparation asks of the application-identifier table. The table of
// the barcode objects implements it and is installed once at start-up.
#pragma once
#include <QString>
#include <memory>

class UccAITable {
public:
    virtual ~UccAITable() = default;
    // True when the table has the AI (a trailing lot-number or decimal-position digit stripped
    // where the AI carries one).
    virtual bool isAIPresent(const QString &ai) const = 0;
    // True when the AI's data have a predefined length (no FNC1 separator after them).
    virtual bool getHasPredefinedLength(const QString &ai) const = 0;
};
