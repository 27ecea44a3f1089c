/*
 * Reads and writes the schema.ini section that describes one text data file: its format, character
 * set, number, currency and date settings, and columns. The ini file lies in the data file's
 * folder, and the section bears the data file's name. readSchema first resets everything to
 * defaults, then lets the keys of the section override them, and last builds the columns through
 * parseColumnEntry. writeSchema goes the other way: it collects all lines, with formatColumnEntry
 * for the columns, and replaces the section in one step.
 */
#include "clsTextSchema.h"

#include "clsField.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modFileOperations.h"
#include "foundation/modInitializationFile.h"
#include "foundation/modLocale.h"
#include "foundation/modNumericHandler.h"
#include "modDataSourceText.h"
#include "modDate.h"
#include "platform/ado/AdoTypes.h"
#include "platform/vb/VbNumber.h"

#include <QFileInfo>

using modInitializationFile::getIniTokenValue;

namespace {
// The value of m_textFormatType for columns of fixed width; 0 stands for comma, 1 for tab and 2
// for another delimiter.
constexpr int32_t kFixedLength = 3;
const QString kSchemaFileName = QStringLiteral("schema.ini");

int32_t toLong(const QVariant &number) {
    return modNumericHandler::getLongFromDouble(number.isValid() ? number.toDouble() : 0);
}

// The folder of a data file: the path up to its last separator. Paths of older documents may
// still use backslashes.
qsizetype lastSeparator(const QString &path) {
    // The later of the two kinds wins, so C:\data/a.csv gives 7. Without a separator the result is
    // -1.
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}
} // namespace

// /data/a.csv gives /data/schema.ini.
QString clsTextSchema::getSchemaFilePath(const QString &dataFilePath) {
    return dataFilePath.left(lastSeparator(dataFilePath)) + QLatin1Char('/') + kSchemaFileName;
}

QString clsTextSchema::getSectionName(const QString &dataFilePath) {
    // Without a separator, -1 + 1 makes this start at 0, so the whole path is the name.
    return dataFilePath.mid(lastSeparator(dataFilePath) + 1);
}

void clsTextSchema::setDelimiterCharacter(const QString &value) {
    m_delimiterCharacter = value.isEmpty() ? QStringLiteral(" ") : value;
}

// Number, currency and date settings come from the locale of the running system, so the defaults
// can differ between computers. readSchema relies on them as fallbacks for absent keys.
void clsTextSchema::resetToDefaults() {
    m_columnHeadersPresent = false;
    m_textFormatType = 0;
    m_delimiterCharacter = QStringLiteral(",");
    m_fixedLengthFormat = 0;
    m_textIdentifier = QStringLiteral("\"");
    // readSchema repeats 25 as its own fallback for MaxScanRows; change both together.
    m_maxScanRows = 25;
    m_characterSet = 1;
    m_characterSetCodePage.clear();
    m_characterSetNamed = false;
    m_dateTimeFormatNamed = false;
    m_dateTimeFormat = modLocale::getShortDateFormat();
    m_numberDecimalSymbol = modLocale::getDecimalSeparator();
    m_numberDecimalDigits = modLocale::getNumberOfDecimalDigits();
    m_numberLeadingZero = modLocale::hasLeadingZero();
    m_currencySymbol = modLocale::getCurrencySymbol();
    m_currencyPositiveFormat = modLocale::getPositiveCurrencyFormat();
    m_currencyNegativeFormat = modLocale::getNegativeCurrencyFormat();
    m_currencyThousandSymbol = modLocale::getMonetaryThousandSeparator();
    m_currencyDecimalSymbol = modLocale::getMonetaryDecimalSeparator();
    m_currencyDecimalDigits = modLocale::getCurrencyDigits();
    m_columns.clear();
}

// The list passed in must not be m_columns itself, which is emptied before the copy. Null leaves
// no columns.
void clsTextSchema::setColumns(const clsArrayList *columns) {
    m_columns.clear();
    if (columns) m_columns.assignObject(*columns);
}

void clsTextSchema::assignObject(const clsTextSchema &other) {
    setColumnHeadersPresent(other.getColumnHeadersPresent());
    setTextFormatType(other.getTextFormatType());
    setDelimiterCharacter(other.getDelimiterCharacter());
    setFixedLengthFormat(other.getFixedLengthFormat());
    setMaxScanRows(other.getMaxScanRows());
    setCharacterSet(other.getCharacterSet());
    setCharacterSetCodePage(other.getCharacterSetCodePage());
    // These two flags tell whether the section itself gave a character set or date format. The
    // values cannot show that, because fallbacks fill them too.
    m_characterSetNamed = other.m_characterSetNamed;
    m_dateTimeFormatNamed = other.m_dateTimeFormatNamed;
    setDateTimeFormat(other.getDateTimeFormat());
    setTextIdentifier(other.getTextIdentifier());
    setNumberDecimalSymbol(other.getNumberDecimalSymbol());
    setNumberDecimalDigits(other.getNumberDecimalDigits());
    setNumberLeadingZero(other.getNumberLeadingZero());
    setCurrencySymbol(other.getCurrencySymbol());
    setCurrencyPositiveFormat(other.getCurrencyPositiveFormat());
    setCurrencyNegativeFormat(other.getCurrencyNegativeFormat());
    setCurrencyThousandSymbol(other.getCurrencyThousandSymbol());
    setCurrencyDecimalSymbol(other.getCurrencyDecimalSymbol());
    setCurrencyDecimalDigits(other.getCurrencyDecimalDigits());
    setColumns(&other.getColumns());
}

void clsTextSchema::readSchema(const QString &dataFilePath) {
    const QString section = getSectionName(dataFilePath);
    const ini::Document file = ini::Document::load(getSchemaFilePath(dataFilePath));
    // Both are saved here because the reset sets the delimiter to a comma and clears the code
    // page.
    const QString delimiter = m_delimiterCharacter;
    const QString codePage = m_characterSetCodePage;
    resetToDefaults();
    // The delimiter and the code page are not the section's unless it names them.
    m_delimiterCharacter = delimiter;
    m_characterSetCodePage = codePage;
    if (!modInitializationFile::getIniSectionNames(file).contains(section.trimmed(),
                                                                  Qt::CaseInsensitive)) {
        // Without a section, the delimiter and code page restored above go as well: a ";" set
        // earlier becomes ",".
        resetToDefaults();
        return;
    }
    const auto text = [&](const QString &key, const QString &fallback) {
        return getIniTokenValue(section, key, fallback, IniText, file).toString();
    };
    const auto number = [&](const char *key, double fallback) {
        return getIniTokenValue(section, QLatin1String(key), fallback, IniNumber, file);
    };
    const auto flag = [&](const char *key, bool fallback) {
        return getIniTokenValue(section, QLatin1String(key), fallback, IniBoolean, file).toBool();
    };

    m_columnHeadersPresent = flag("ColNameHeader", false);
    const QString format = text(QStringLiteral("Format"), QStringLiteral("CSVDelimited"));
    if (format.compare(QLatin1String("CSVDelimited"), Qt::CaseInsensitive) == 0) {
        m_textFormatType = 0;
    } else if (format.compare(QLatin1String("TabDelimited"), Qt::CaseInsensitive) == 0) {
        m_textFormatType = 1;
    } else if (format.compare(QLatin1String("FixedLength"), Qt::CaseInsensitive) == 0) {
        m_textFormatType = kFixedLength;
    } else {
        // Any other format text counts as a custom delimiter, the character after "(".
        // Delimited(;) gives ";", while Delimited() and a text without "(" give a blank.
        m_textFormatType = 2;
        const qsizetype open = format.indexOf(QLatin1Char('('));
        const QChar c = open >= 0 && open + 1 < format.size() ? format[open + 1] : QChar(u' ');
        m_delimiterCharacter = c == QLatin1Char(')') ? QStringLiteral(" ") : QString(c);
    }
    m_fixedLengthFormat =
        text(QStringLiteral("FixedFormat"), QStringLiteral("RaggedEdge"))
                    .compare(QLatin1String("TrueFixedLength"), Qt::CaseInsensitive) == 0
            ? 1
            : 0;
    // An empty text and "none" in any letter case both end as "None", the spelling writeSchema
    // also uses for an empty identifier.
    m_textIdentifier = text(QStringLiteral("TextDelimiter"), QStringLiteral("\""));
    if (m_textIdentifier.isEmpty() ||
        m_textIdentifier.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        m_textIdentifier = QStringLiteral("None");
    m_maxScanRows = float(number("MaxScanRows", 25).toDouble());
    // Every character set the text driver takes comes back as it was written: a code-page
    // number as set 3 with that number.
    const QString characterSet =
        text(QStringLiteral("CharacterSet"), QStringLiteral("OEM")).trimmed();
    // Looked up again with an empty fallback, because the lookup above answers OEM whether the key
    // is absent or says so.
    m_characterSetNamed =
        !getIniTokenValue(section, QStringLiteral("CharacterSet"), QString(), IniText, file)
             .toString()
             .trimmed()
             .isEmpty();
    bool codePageNumber = false;
    // Only the success flag is used. The number stays text, so 1252 and UTF-8 both arrive as set
    // 3, each with its own spelling as the code page.
    characterSet.toUInt(&codePageNumber);
    const bool utf8 = characterSet.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0 ||
                      characterSet.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
    if (characterSet.compare(QLatin1String("ANSI"), Qt::CaseInsensitive) == 0) {
        m_characterSet = 0;
    } else if (characterSet.compare(QLatin1String("UNICODE"), Qt::CaseInsensitive) == 0) {
        m_characterSet = 2;
    } else if (codePageNumber || utf8) {
        m_characterSet = 3;
        m_characterSetCodePage = characterSet;
    } else {
        // OEM and every name not matched above end here.
        m_characterSet = 1;
    }
    m_dateTimeFormatNamed =
        !getIniTokenValue(section, QStringLiteral("DateTimeFormat"), QString(), IniText, file)
             .toString()
             .trimmed()
             .isEmpty();
    // The file writes literal text in the format with apostrophes, the member with quotes. The
    // fallback is therefore turned into the file's form first, so that the conversion back suits
    // either source.
    m_dateTimeFormat = modDate::replaceApostrophesWithQuotes(text(
        QStringLiteral("DateTimeFormat"), modDate::replaceQuotesWithApostrophes(m_dateTimeFormat)));
    // From here on the fallbacks are the locale values that the reset has just put into the
    // members.
    m_numberDecimalSymbol = text(QStringLiteral("DecimalSymbol"), m_numberDecimalSymbol);
    m_numberDecimalDigits = toLong(number("NumberDigits", m_numberDecimalDigits));
    m_numberLeadingZero = flag("NumberLeadingZeros", m_numberLeadingZero);
    m_currencySymbol = text(QStringLiteral("CurrencySymbol"), m_currencySymbol);
    m_currencyPositiveFormat = toLong(number("CurrencyPosFormat", m_currencyPositiveFormat));
    m_currencyNegativeFormat = toLong(number("CurrencyNegFormat", m_currencyNegativeFormat));
    m_currencyThousandSymbol =
        text(QStringLiteral("CurrencyThousandSymbol"), m_currencyThousandSymbol);
    m_currencyDecimalSymbol =
        text(QStringLiteral("CurrencyDecimalSymbol"), m_currencyDecimalSymbol);
    m_currencyDecimalDigits = toLong(number("CurrencyDigits", m_currencyDecimalDigits));

    // Columns in the order their keys stand in the file, each key name once.
    QStringList seen;
    for (const QString &key : file.keyNames(section)) {
        // The key is noted before its entry is parsed, so a later COL1 is ignored even when the
        // entry of Col1 was unusable. The numbers do not sort: a Col2 standing above Col1 becomes
        // the first column.
        if (!isColumnKey(key) || seen.contains(key.trimmed(), Qt::CaseInsensitive)) continue;
        seen << key.trimmed();
        auto column = parseColumnEntry(text(key, QString()));
        if (!column) continue;
        // Quoted names may hold blanks: "First Name" is kept as First_Name.
        column->setFieldName(column->getFieldName().replace(QLatin1Char(' '), QLatin1Char('_')));
        // A size of 0 is replaced by the width for the type, for example 255 for text and 10 for
        // numbers.
        if (column->getFieldSize() == 0)
            column->setFieldSize(getDefaultColumnWidth(column->getFieldType()));
        m_columns.add(column);
    }
    // A fixed-width schema does not end up without columns; writeSchema adds the same default
    // column when it finds none.
    if (m_textFormatType == kFixedLength && m_columns.getNumberOfItems() == 0)
        m_columns.add(createDefaultColumn());
}

// Accepts "col" in any letter case followed by digits only. The digit test matters because
// ColNameHeader, a setting in the same section, starts with the same three letters. The length
// test makes sure that at least one character follows the prefix.
bool clsTextSchema::isColumnKey(const QString &key) {
    const QString name = key.trimmed();
    if (name.size() < 4 || !name.startsWith(QLatin1String("col"), Qt::CaseInsensitive))
        return false;
    QString rest = name.mid(3);
    while (rest.endsWith(QLatin1Char(' '))) rest.chop(1);
    if (rest.isEmpty()) return false;
    for (const QChar c : rest)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Splits an entry into name, type and optional width. "First Name" Text Width 50 gives the name
// between the quotes, the type looked up for Text, and size 50. An empty entry or a quote that is
// never closed gives null, which readSchema skips.
std::shared_ptr<clsField> clsTextSchema::parseColumnEntry(const QString &entry) {
    const QString value = entry.trimmed();
    if (value.isEmpty()) return nullptr;
    auto column = std::make_shared<clsField>();
    // Set up front for an entry that is a bare unquoted name, which returns before a type is
    // looked up.
    column->setFieldType(ado::adVarWChar);
    QString rest;
    if (value.startsWith(QLatin1Char('"'))) {
        // The search starts at 1 to pass over the opening quote. The name is then close - 1
        // characters long: for "ab" the closing quote is at 3, which leaves 2.
        const qsizetype close = value.indexOf(QLatin1Char('"'), 1);
        if (close < 0) return nullptr;
        column->setFieldName(value.mid(1, close - 1));
        rest = value.mid(close + 1);
    } else {
        const qsizetype blank = value.indexOf(QLatin1Char(' '));
        if (blank < 0) {
            column->setFieldName(value);
            return column;
        }
        column->setFieldName(value.left(blank));
        rest = value.mid(blank);
    }
    rest = rest.trimmed();
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    column->setFieldType(
        modDataSourceText::getDataTypeFromColumnType(blank < 0 ? rest : rest.left(blank)));
    if (blank < 0) return column;
    rest = rest.mid(blank).trimmed();
    // Searched for rather than expected at the start, so words between the type and the width are
    // passed over. The 6 added below is the length of "Width " with its blank.
    const qsizetype width = rest.indexOf(QLatin1String("Width "), 0, Qt::CaseInsensitive);
    if (rest.isEmpty() || width < 0) return column;
    QString size = rest.mid(width + 6).trimmed();
    // Cuts off whatever follows the number.
    if (const qsizetype end = size.indexOf(QLatin1Char(' ')); end >= 0) size = size.left(end);
    column->setFieldSize(modNumericHandler::getLongFromDouble(vb::val(size)));
    return column;
}

int32_t clsTextSchema::getDefaultColumnWidth(int32_t dataType) {
    if (modDBDataTypes::isNumericDataType(dataType)) return 10;
    if (modDBDataTypes::isTextDataType(dataType)) return 255;
    if (modDBDataTypes::isDateDataType(dataType)) return 50;
    // Types that are neither number, text nor date.
    return 5;
}

// One wide text column, shared by readSchema and writeSchema so that both fill an empty
// fixed-width schema alike.
std::shared_ptr<clsField> clsTextSchema::createDefaultColumn() {
    auto column = std::make_shared<clsField>();
    column->setFieldName(QStringLiteral("F1"));
    column->setFieldType(ado::adLongVarWChar);
    column->setFieldSize(30000);
    return column;
}

QString clsTextSchema::formatColumnEntry(const clsField &column) const {
    QString name = column.getFieldName();
    // parseColumnEntry ends an unquoted name at its first blank, so a name with blanks needs the
    // quotes to be read back whole.
    if (name.contains(QLatin1Char(' '))) name = QLatin1Char('"') + name + QLatin1Char('"');
    QString entry =
        name + QLatin1Char(' ') + modDataSourceText::getColumnTypeName(column.getFieldType());
    // Text columns carry a width in every format, other types only in the fixed-width one, where
    // the widths divide the line. A size below 1 is written as 1.
    if (modDBDataTypes::isTextDataType(column.getFieldType()) || m_textFormatType == kFixedLength)
        entry += QStringLiteral(" Width ") + QString::number(qMax(1, column.getFieldSize()));
    return entry;
}

bool clsTextSchema::writeSchema(const QString &dataFilePath) const {
    const qsizetype separator = lastSeparator(dataFilePath);
    // Without a separator or an existing folder nothing is written. For /a.csv the separator is at
    // 0, and taking at least one character tests the root folder instead of an empty path.
    if (separator < 0 || !QFileInfo(dataFilePath.left(qMax<qsizetype>(separator, 1))).isDir())
        return false;
    const QString schemaFile = getSchemaFilePath(dataFilePath);
    const QString section = getSectionName(dataFilePath);
    using modInitializationFile::formatIniValue;
    QStringList lines;
    // Lines are only collected here; the file is not touched until the section is complete.
    const auto put = [&lines](const QString &key, const QVariant &value, int type) {
        lines << key + QLatin1Char('=') + formatIniValue(value, type);
    };
    put(QStringLiteral("ColNameHeader"), m_columnHeadersPresent, IniBoolean);
    put(QStringLiteral("Format"),
        modDataSourceText::getFormatValue(m_textFormatType, m_delimiterCharacter), IniText);
    // A fixed-width section gets no TextDelimiter key, so reading it back gives the default quote
    // character whatever m_textIdentifier held.
    if (m_textFormatType == kFixedLength)
        put(QStringLiteral("FixedFormat"),
            modDataSourceText::getFixedFormatValue(m_fixedLengthFormat), IniText);
    else
        put(QStringLiteral("TextDelimiter"),
            m_textIdentifier.isEmpty() ? QStringLiteral("None") : m_textIdentifier, IniText);
    // Set 3 without a code page has nothing to name: the key is left out (the driver's OEM).
    if (const QString characterSet = modDataSourceText::getCharacterSetValue(
            m_characterSet, m_characterSetCodePage.trimmed());
        !characterSet.isEmpty())
        put(QStringLiteral("CharacterSet"), characterSet, IniText);
    put(QStringLiteral("MaxScanRows"), double(m_maxScanRows), IniNumber);
    // The reverse of the conversion in readSchema, which turns the apostrophes back into quotes.
    put(QStringLiteral("DateTimeFormat"), modDate::replaceQuotesWithApostrophes(m_dateTimeFormat),
        IniText);
    put(QStringLiteral("DecimalSymbol"), m_numberDecimalSymbol, IniText);
    put(QStringLiteral("NumberDigits"), m_numberDecimalDigits, IniNumber);
    put(QStringLiteral("NumberLeadingZeros"), m_numberLeadingZero, IniBoolean);
    put(QStringLiteral("CurrencySymbol"), m_currencySymbol, IniText);
    put(QStringLiteral("CurrencyPosFormat"), m_currencyPositiveFormat, IniNumber);
    put(QStringLiteral("CurrencyNegFormat"), m_currencyNegativeFormat, IniNumber);
    put(QStringLiteral("CurrencyThousandSymbol"), m_currencyThousandSymbol, IniText);
    put(QStringLiteral("CurrencyDecimalSymbol"), m_currencyDecimalSymbol, IniText);
    put(QStringLiteral("CurrencyDigits"), m_currencyDecimalDigits, IniNumber);
    int32_t number = 0;
    // Columns are numbered afresh from 1 in list order, so Col3 and Col7 of a file that was read
    // come out as Col1 and Col2. The count rises only for items that are fields, so a skipped item
    // leaves no gap.
    for (const auto &item : m_columns.getList())
        if (const auto *column = dynamic_cast<const clsField *>(item.get()))
            put(QStringLiteral("Col") + QString::number(++number), formatColumnEntry(*column),
                IniText);
    if (number == 0 && m_textFormatType == kFixedLength)
        put(QStringLiteral("Col1"), formatColumnEntry(*createDefaultColumn()), IniText);

    // The whole section is replaced at once, so keys of earlier saves and of other tools go.
    ini::Document file = ini::Document::load(schemaFile);
    // Set on the document loaded from the existing file, so that sections describing other data
    // files in the folder are carried into the save.
    file.setSection(section, lines.join(QLatin1Char('\n')));
    return file.save(schemaFile);
}
