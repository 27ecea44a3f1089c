// The part every symbology class shares: the fixed answers of the symbology interface, read from
// one table row per class, and the persistence of a class without state (an empty element,
// nothing read or copied). Classes with state override the persistence.
#pragma once
#include "IBarcodeSymbology.h"

// One symbology's fixed answers. A row states only what differs from these defaults.
struct SymbologyAnswers {
    const char *identifier = "";
    const char *defaultData = "00000";
    // Both limits are plain numbers because getMaximumLengthOfCode ignores the properties here. A
    // symbology whose length depends on them overrides the method, as clsStandardNumberSymbology
    // does to add its add-on digits.
    int32_t minimumLength = 1;
    int32_t maximumLength = 255;
    bool checkDigitAvailable = false;
    bool checkDigitIncludedInHRText = false;
    bool checkDigitOptional = false;
    bool checkDigitPresentByDefault = false;
    bool separatorCharacterPresent = false;
    bool showCheckDigitInHRTextAvailable = false;
    bool showStartStopBitInHRTextAvailable = false;
    bool textStyleAvailable = false;
    // The one flag that starts as true: a row has to switch it off explicitly, while the other
    // flags have to be switched on.
    bool textPlacementAvailable = true;
    bool textAlignmentAvailableForExtendedStyle = false;
    bool barRatioAllowed = false;
    bool barWidthConstant = false;
    bool barHeightConstant = false;
    int32_t defaultTextAlignment = 1;
    int32_t defaultTextPlacement = 1;
    int32_t defaultTextStyle = 0;
};

class clsLinearSymbology : public IBarcodeSymbology {
public:
    // Keeps a reference to the row and copies nothing, so the row must outlive the object. Pass a
    // constant with static storage; a temporary would leave the getters reading a destroyed row.
    explicit constexpr clsLinearSymbology(const SymbologyAnswers &answers) : m_answers(answers) {}

    // The source is not looked at, so an object of another symbology class is accepted here
    // without a cast or an error.
    void assignObject(const IBarcodeSymbology &) override {}
    void readObject(const QVariant &) override {}
    QString writeObject() const override { return {}; }
    QString getSaveTag() const override { return {}; }

    // The row holds plain char text, which is turned into a new QString on each call. It is read
    // as Latin-1, so a character outside that set cannot be given in a row.
    QString getBarcodeIdentifier() const override {
        return QString::fromLatin1(m_answers.identifier);
    }
    QString getDefaultData(const clsBarcodeProperties &) const override {
        return QString::fromLatin1(m_answers.defaultData);
    }
    int32_t getMinimumLengthOfCode() const override { return m_answers.minimumLength; }
    int32_t getMaximumLengthOfCode(const clsBarcodeProperties &) const override {
        return m_answers.maximumLength;
    }
    // Without groups to format, the formatted text is the refined text and the separator is
    // ignored. A class whose getRefinedData calls getFormattedData must override this method too,
    // or the two would call each other without end; clsStandardNumberSymbology is such a class.
    QString getFormattedData(const QString &data, const QString &,
                             const clsBarcodeProperties &properties) const override {
        return getRefinedData(data, properties);
    }
    bool isCheckDigitAvailable() const override { return m_answers.checkDigitAvailable; }
    bool isCheckDigitIncludedInHRText() const override {
        return m_answers.checkDigitIncludedInHRText;
    }
    bool isCheckDigitOptional() const override { return m_answers.checkDigitOptional; }
    bool isCheckDigitPresentByDefault() const override {
        return m_answers.checkDigitPresentByDefault;
    }
    bool isSeparatorCharacterPresent() const override {
        return m_answers.separatorCharacterPresent;
    }
    bool isShowCheckDigitInHRTextAvailable() const override {
        return m_answers.showCheckDigitInHRTextAvailable;
    }
    bool isShowStartStopBitInHRTextAvailable() const override {
        return m_answers.showStartStopBitInHRTextAvailable;
    }
    bool isTextStyleAvailable() const override { return m_answers.textStyleAvailable; }
    bool isTextPlacementAvailable() const override { return m_answers.textPlacementAvailable; }
    bool isTextAlignmentAvailableForExtendedStyle() const override {
        return m_answers.textAlignmentAvailableForExtendedStyle;
    }
    bool isBarRatioAllowed() const override { return m_answers.barRatioAllowed; }
    bool isBarWidthConstant() const override { return m_answers.barWidthConstant; }
    bool isBarHeightConstant() const override { return m_answers.barHeightConstant; }
    int32_t getDefaultTextAlignment() const override { return m_answers.defaultTextAlignment; }
    int32_t getDefaultTextPlacement() const override { return m_answers.defaultTextPlacement; }
    int32_t getDefaultTextStyle() const override { return m_answers.defaultTextStyle; }

protected:
    // Lets a derived class start from a raw value of the row and extend it, as
    // clsStandardNumberSymbology does with defaultData.
    const SymbologyAnswers &answers() const { return m_answers; }

private:
    // Being a reference, this member rules out copy assignment of the object, and a
    // copy-constructed object reads the same row.
    const SymbologyAnswers &m_answers;
};
