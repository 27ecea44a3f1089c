// The description of one text data file in the "schema.ini" of its folder: header line, format
// and delimiter, text qualifier, character set, scan rows, date pattern, number and currency
// conventions and the columns. readSchema fills it from the data file's section, writeSchema
// replaces that section; the sections of other data files are never touched.
#pragma once
#include "foundation/clsArrayList.h"

#include <QString>
#include <cstdint>

class clsField;

class clsTextSchema {
public:
    clsTextSchema() { resetToDefaults(); }

    void setColumnHeadersPresent(bool value) { m_columnHeadersPresent = value; }
    bool getColumnHeadersPresent() const { return m_columnHeadersPresent; }
    // 0 comma-separated, 1 tab-separated, 2 DelimiterCharacter, 3 fixed length.
    void setTextFormatType(int32_t value) { m_textFormatType = value; }
    int32_t getTextFormatType() const { return m_textFormatType; }
    void setDelimiterCharacter(const QString &value); // an empty text is kept as one blank
    QString getDelimiterCharacter() const { return m_delimiterCharacter; }
    void setFixedLengthFormat(int32_t value) { m_fixedLengthFormat = value; } // 1 true fixed
    int32_t getFixedLengthFormat() const { return m_fixedLengthFormat; }
    void setMaxScanRows(float value) { m_maxScanRows = value; }
    float getMaxScanRows() const { return m_maxScanRows; }
    // 0 ANSI, 1 OEM, 2 Unicode, 3 the code page of CharacterSetCodePage (a Windows code-page
    // number, or "UTF-8" as some files write it).
    void setCharacterSet(int32_t value) { m_characterSet = value; }
    int32_t getCharacterSet() const { return m_characterSet; }
    // The section read named a character set (else the set is the default, OEM, and the text
    // driver reads the file as its bytes say: UTF-8 or code page 1252).
    bool isCharacterSetNamed() const { return m_characterSetNamed; }
    // The section read named a date pattern (else the pattern is the user's short date form).
    bool isDateTimeFormatNamed() const { return m_dateTimeFormatNamed; }
    void setCharacterSetCodePage(const QString &value) { m_characterSetCodePage = value; }
    QString getCharacterSetCodePage() const { return m_characterSetCodePage; }
    // Literal text of the pattern between double quotes.
    void setDateTimeFormat(const QString &value) { m_dateTimeFormat = value; }
    QString getDateTimeFormat() const { return m_dateTimeFormat; }
    // The qualifier of text values; "None" when they are not enclosed.
    void setTextIdentifier(const QString &value) { m_textIdentifier = value; }
    QString getTextIdentifier() const { return m_textIdentifier; }
    void setNumberDecimalSymbol(const QString &value) { m_numberDecimalSymbol = value; }
    QString getNumberDecimalSymbol() const { return m_numberDecimalSymbol; }
    void setNumberDecimalDigits(int32_t value) { m_numberDecimalDigits = value; }
    int32_t getNumberDecimalDigits() const { return m_numberDecimalDigits; }
    void setNumberLeadingZero(bool value) { m_numberLeadingZero = value; }
    bool getNumberLeadingZero() const { return m_numberLeadingZero; }
    void setCurrencySymbol(const QString &value) { m_currencySymbol = value; }
    QString getCurrencySymbol() const { return m_currencySymbol; }
    void setCurrencyPositiveFormat(int32_t value) { m_currencyPositiveFormat = value; }
    int32_t getCurrencyPositiveFormat() const { return m_currencyPositiveFormat; }
    void setCurrencyNegativeFormat(int32_t value) { m_currencyNegativeFormat = value; }
    int32_t getCurrencyNegativeFormat() const { return m_currencyNegativeFormat; }
    void setCurrencyThousandSymbol(const QString &value) { m_currencyThousandSymbol = value; }
    QString getCurrencyThousandSymbol() const { return m_currencyThousandSymbol; }
    void setCurrencyDecimalSymbol(const QString &value) { m_currencyDecimalSymbol = value; }
    QString getCurrencyDecimalSymbol() const { return m_currencyDecimalSymbol; }
    void setCurrencyDecimalDigits(int32_t value) { m_currencyDecimalDigits = value; }
    int32_t getCurrencyDecimalDigits() const { return m_currencyDecimalDigits; }

    // Copies of the given list's columns; no list empties the schema's own.
    void setColumns(const clsArrayList *columns);
    // The schema's own list of clsField items: changing it changes the schema.
    clsArrayList &getColumns() { return m_columns; }
    const clsArrayList &getColumns() const { return m_columns; }

    void assignObject(const clsTextSchema &other);
    // Every property from the data file's section; the defaults when the folder has no
    // "schema.ini" or it has no section of that file.
    void readSchema(const QString &dataFilePath);
    // Replaces the data file's section; nothing when the folder does not exist. True when the
    // file was written; on false it is as it was (a failed write replaces nothing).
    bool writeSchema(const QString &dataFilePath) const;

    // The schema file of a data file, and the data file's section name.
    static QString getSchemaFilePath(const QString &dataFilePath);
    static QString getSectionName(const QString &dataFilePath);

private:
    void resetToDefaults();
    static bool isColumnKey(const QString &key);
    static std::shared_ptr<clsField> parseColumnEntry(const QString &entry);
    static int32_t getDefaultColumnWidth(int32_t dataType);
    static std::shared_ptr<clsField> createDefaultColumn();
    QString formatColumnEntry(const clsField &column) const;

    bool m_columnHeadersPresent = false;
    int32_t m_textFormatType = 0;
    QString m_delimiterCharacter;
    int32_t m_fixedLengthFormat = 0;
    QString m_textIdentifier;
    float m_maxScanRows = 25;
    int32_t m_characterSet = 1;
    bool m_characterSetNamed = false;
    bool m_dateTimeFormatNamed = false;
    QString m_characterSetCodePage;
    QString m_dateTimeFormat;
    QString m_numberDecimalSymbol;
    int32_t m_numberDecimalDigits = 2;
    bool m_numberLeadingZero = true;
    QString m_currencySymbol;
    int32_t m_currencyPositiveFormat = 0;
    int32_t m_currencyNegativeFormat = 1;
    QString m_currencyThousandSymbol;
    QString m_currencyDecimalSymbol;
    int32_t m_currencyDecimalDigits = 2;
    clsArrayList m_columns;
};
