// One row of the application-identifier table: the AI in its stored form (digits, with a final
// "x" for a lot-number AI or "y" for a decimal-point AI), whether its data is digits only, the
// data's length range (a data check digit counts within it), its name, whether the program adds a
// modulo-10 data check digit, whether the data has a predefined length (no FNC1 after it), and the
// range of the digit a lot-number or decimal-point AI carries in place of its "x" or "y".
#pragma once
#include <QString>
#include <cstdint>

class clsUccAIRow {
public:
    // The row of AI "00", the serial shipping container code.
    clsUccAIRow() = default;

    void assignObject(const clsUccAIRow &other) { *this = other; }
    void setAI(const QString &ai) { m_ai = ai; }
    QString getAI() const { return m_ai; }
    void setIsDataNumeric(bool on) { m_isDataNumeric = on; }
    bool getIsDataNumeric() const { return m_isDataNumeric; }
    void setMinLen(int32_t length) { m_minLen = length; }
    int32_t getMinLen() const { return m_minLen; }
    void setMaxLen(int32_t length) { m_maxLen = length; }
    int32_t getMaxLen() const { return m_maxLen; }
    void setDescription(const QString &text) { m_description = text; }
    QString getDescription() const { return m_description; }
    void setUsesDataCheckDigit(bool on) { m_usesDataCheckDigit = on; }
    bool getUsesDataCheckDigit() const { return m_usesDataCheckDigit; }
    void setHasPredefinedLength(bool on) { m_hasPredefinedLength = on; }
    bool getHasPredefinedLength() const { return m_hasPredefinedLength; }
    // The digit of a lot-number or decimal-point AI: its smallest and largest value (0 to 9).
    void setDigitMin(int32_t digit) { m_digitMin = digit; }
    int32_t getDigitMin() const { return m_digitMin; }
    void setDigitMax(int32_t digit) { m_digitMax = digit; }
    int32_t getDigitMax() const { return m_digitMax; }

    bool isVariableLen() const { return m_minLen != m_maxLen; }
    // The stored AI ends in "x" (any case).
    bool containsLotNumber() const;
    // The stored AI ends in "y" (any case).
    bool containsDecimalInfo() const;
    bool containsLotOrDecimalChar() const { return containsLotNumber() || containsDecimalInfo(); }

    bool operator==(const clsUccAIRow &) const = default;

private:
    QString m_ai = QStringLiteral("00");
    bool m_isDataNumeric = true;
    int32_t m_minLen = 18;
    int32_t m_maxLen = 18;
    QString m_description = QStringLiteral("Serial Shipping Container Code (SSCC-18)");
    bool m_usesDataCheckDigit = true;
    bool m_hasPredefinedLength = true;
    int32_t m_digitMin = 0;
    int32_t m_digitMax = 9;
};
