// Code 128 (ISO/IEC 15417), code type 8: code set A, B, C or automatic (0), special characters
// as tags, the modulo-103 check value always drawn. The code set is the class's one setting,
// kept in its element "Code 128" as "Code128CodeSet". UCC/EAN-128 builds on it.
#pragma once
#include "BarStreamMemo.h"
#include "clsLinearSymbology.h"

#include <optional>

class clsBarcodeCode128 : public clsLinearSymbology {
public:
    // The preferred code set.
    clsBarcodeCode128();

    void assignObject(const IBarcodeSymbology &other) override;
    // An invalid element sets code set 0, as does one without "Code128CodeSet".
    void readObject(const QVariant &element) override;
    QString writeObject() const override;
    QString getSaveTag() const override { return QStringLiteral("Code 128"); }
    // Code128CodeSet, 0 to 3.
    std::vector<modEnumeratedFields::Field> getEnumeratedFields() const override;

    QString getRefinedData(const QString &data, const clsBarcodeProperties &) const override;
    // The character a Code 128 font shows for the check value.
    QString getCheckDigit(const QString &refinedData) const override;
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;

    // 0 automatic, 1 A, 2 B, 3 C; stored unchanged.
    void setCode128CodeSet(int32_t codeSet) { m_codeSet = codeSet; }
    int32_t getCode128CodeSet() const { return m_codeSet; }

protected:
    explicit clsBarcodeCode128(const SymbologyAnswers &answers);
    // The symbol values of refined data, start value first.
    virtual QString getSymbolValues(const QString &refined) const;
    // The readable text: the refined data.
    virtual QString getReadableText(const QString &refined, const clsBarcode &barcode) const;
    // Start and data values, the check value when included, the stop value; "" when the data
    // has no symbol values.
    QString buildEncodedData(const QString &refined, bool includeCheckDigit) const;
    QString buildBarStream(const QString &refined, bool includeCheckDigit) const;
    // The stream of buildEncodedData's list, made without writing the list out.
    virtual QString makeBarStream(const QString &refined, bool includeCheckDigit) const;
    // Whether the bar stream is a function of the refined data, the check digit and the code set
    // alone (UCC/EAN-128's also of the application-identifier table).
    virtual bool isStreamOfItsArgumentsAlone() const { return true; }

private:
    int32_t m_codeSet = 0;
    mutable BarStreamMemo m_lastStream;
    // The last data refined, with the code set it was refined in: a printed symbol's data is
    // refined to check it, to fit its box and to draw it, and refining is a function of these
    // two alone (the tables never change once made). An empty refinement is not kept.
    struct Refined {
        QString data;
        int32_t codeSet = 0;
        QString refined;
    };
    mutable std::optional<Refined> m_lastRefined;
};
