// What ISBN and ISSN share: a book or serial number typed in dash-separated groups, brought to the
// groups' fixed lengths, drawn as an EAN-13 symbol with the prefix 978 or 977 through an inner
// EAN-13 object, and a title line ("ISBN " or "ISSN ", the grouped number and its check
// character) on the side of the bars opposite the digits. The symbol always carries the completed
// groups the title shows.
#pragma once
#include "clsBarcodeEan13.h"

struct StandardNumberRules {
    const char *prefix = "978";
    const char *title = "ISBN ";
    // The most digits of the three groups.
    int32_t (*groupLength)(int32_t index) = nullptr;
    // ISBN: empty groups become "0" and the three groups hold at most 9 digits together.
    bool bookGroups = true;
    // Characters of the grouped number in the title line, and a "-" before its check character.
    int32_t titleCharacters = 11;
    bool dashBeforeCheck = true;
    // The ISBN-10 or ISSN check character of the title's digits.
    QChar (*titleCheck)(const QString &digits) = nullptr;
};

class clsStandardNumberSymbology : public clsLinearSymbology {
public:
    // The grouped number with the add-on group.
    QString getDefaultData(const clsBarcodeProperties &properties) const override;
    // The number's digits: 9, 11 or 14 with an add-on of 2 or 5.
    int32_t getMaximumLengthOfCode(const clsBarcodeProperties &properties) const override;
    // The prefix and the digits of the completed groups (no check digit).
    QString getRefinedData(const QString &data,
                           const clsBarcodeProperties &properties) const override;
    // A book's number given in its 13-digit form (the prefix, the nine digits and the EAN check
    // digit; blanks and hyphens anywhere), without an add-on: those 13 digits; else empty.
    QString getThirteenDigitNumber(const QString &data,
                                   const clsBarcodeProperties &properties) const;
    // The groups completed to their lengths, joined by the separator ("-"); a 13-digit book
    // number grouped as its nine digits.
    QString getFormattedData(const QString &data, const QString &separator,
                             const clsBarcodeProperties &properties) const override;
    QString getCheckDigit(const QString &refinedData) const override;
    int32_t getTotalBarsInOriginalData(const QString &data, bool includeCheckDigit,
                                       const clsBarcodeProperties &properties) const override;
    bool renderBarcode(devices::Surface *device, int32_t x, int32_t y, const QString &data,
                       const clsBarcode &barcode) const override;
    const clsBarcodeEan13 &getEan13Barcode() const { return m_ean13; }
    // The title line the symbol shows for the data.
    QString getTitleText(const QString &data, const clsBarcodeProperties &properties) const;

protected:
    clsStandardNumberSymbology(const SymbologyAnswers &answers, const StandardNumberRules &rules);

private:
    int32_t getNumberLength(const clsBarcodeProperties &properties) const;
    // The length of group index 0-3 (3: the add-on group).
    int32_t getGroupLength(int32_t index, const clsBarcodeProperties &properties) const;
    // Digits typed without separators, cut by position into the groups.
    QString formatDigits(const QString &digits, const clsBarcodeProperties &properties) const;
    // Groups shorter than their length get "0" in front until the text has its full length.
    QString padGroups(const QString &grouped, const clsBarcodeProperties &properties) const;
    bool renderTitleText(devices::Surface *device, int32_t x, int32_t y, int32_t moduleWidth,
                         const QString &data, const clsBarcode &barcode) const;

    const StandardNumberRules &m_rules;
    clsBarcodeEan13 m_ean13;
};
