// The fixed vocabulary of text data sources: the "schema.ini" values of formats, fixed-length
// formats, character sets and column types, the currency samples of the format dialog, the
// field types a text source supports, and the kind's name and file filter.
#pragma once
#include <QString>
#include <cstdint>

namespace controls {
class IListControl;
}

namespace modDataSourceText {
QString getCharacterSetValue(int32_t characterSet, const QString &codePage);
QString getFormatValue(int32_t format, const QString &delimiter);
QString getFixedFormatValue(int32_t flag); // 1 "TrueFixedLength", else "RaggedEdge"
QString getCurrencyPositiveFormatSample(int32_t code, const QString &symbol);
QString getCurrencyNegativeFormatSample(int32_t code, const QString &symbol);
void fillBoxWithCurrencyPositiveFormats(controls::IListControl *box, const QString &symbol,
                                        int32_t codeToSelect);
// Leaves the box as it was when the symbol is blank.
void fillBoxWithCurrencyNegativeFormats(controls::IListControl *box, const QString &symbol,
                                        int32_t codeToSelect);
int16_t getDataTypeFromColumnType(const QString &columnType);
QString getColumnTypeName(int32_t dataType);
void fillBoxWithColumnTypes(controls::IListControl *box);
QString getDataSourceTypeName(); // "Text File (*.txt,*.csv,*.tab)"
QString getFileFilter();
bool isSupportedDataType(int32_t dataType); // 2, 3, 4, 5, 6, 11, 17, 135, 200, 201
} // namespace modDataSourceText
