// UCC/EAN-128 (GS1-128), code type 12: a Code 128 symbol that starts with FNC1 and carries
// elements "(" AI ")" data, each checked against the application-identifier table and brought
// into its normal form (the refined data, which is also the readable text). Data whose
// identifier the table does not know is invalid: it refines to nothing and is not drawn. The
// code set is kept in the element "UCC 128".
#pragma once
#include "clsBarcodeCode128.h"

class clsUccAIDB;
class clsUccAIRow;

class clsBarcodeUcc128 : public clsBarcodeCode128 {
public:
    clsBarcodeUcc128();

    QString getSaveTag() const override { return QStringLiteral("UCC 128"); }
    std::vector<modEnumeratedFields::Field> getEnumeratedFields() const override;
    // The normalised elements, brackets kept; "" for empty or invalid data or without a table.
    QString getRefinedData(const QString &data, const clsBarcodeProperties &) const override;

protected:
    // FNC1 at the start and after variable-length elements, brackets removed.
    QString getSymbolValues(const QString &refined) const override;
    // The stream of its own symbol values.
    QString makeBarStream(const QString &refined, bool includeCheckDigit) const override;
    // The refined data, then the check character when included and shown.
    QString getReadableText(const QString &refined, const clsBarcode &barcode) const override;
    // The symbol values depend on the application-identifier table as well.
    bool isStreamOfItsArgumentsAlone() const override { return false; }

private:
    // The last refined data and symbol values worked out, with what they were worked out from
    // (the table's answers too): a symbol's are asked for to fit its box and again to draw it,
    // and each asks the table for every element.
    struct Kept {
        bool made = false;
        QString from;
        int32_t codeSet = 0;
        uint64_t answers = 0;
        QString result;
    };
    mutable Kept m_refined, m_values;
    // The kept result for `from`, else `make()` (kept when not empty).
    template <typename Make> QString kept(Kept &k, const QString &from, Make make) const;
    QString refineData(const QString &data) const;
    // One element, its "(" taken off; "" when the AI is unknown (or its data is missing).
    QString refineElement(const clsUccAIDB &table, const QString &piece) const;
    // The element's data in the AI's normal form; it may rewrite the AI's last digit.
    QString refineElementData(const clsUccAIRow &row, QString &ai, const QString &data) const;
};
