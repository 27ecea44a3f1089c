// The PDF417 symbology of a two-dimensional barcode (code type 0): its stored settings
// (truncation, the compaction mode and error-correction level of the last encoding, automatic or
// chosen level), the limits and defaults of PDF417 symbols, the choice of level, data columns
// and rows, and the width text of a message. Save tag "Pdf417Properties".
#pragma once
#include "IBarcode2dSymbology.h"

#include <span>

class clsBarcode2dPdf417 : public IBarcode2dSymbology {
public:
    clsBarcode2dPdf417();

    QString getBarcodeIdentifier() const override { return QStringLiteral("PDF417"); }
    int32_t getBarcodeRenderType() const override { return 0; }
    bool isStartCharDrawnSeparately() const override { return true; }
    bool isStopCharDrawnSeparately() const override { return true; }
    bool isAspectLocked() const override { return false; }
    // A truncated symbol leaves out the stop pattern; its right row indicators stay.
    bool isTruncated() const { return m_isTruncated; }
    void setTruncated(bool truncated) { m_isTruncated = truncated; }
    double getDefaultStartCodewordLenInModules() const override { return 17; }
    double getDefaultStopCodewordLenInModules() const override { return 18; }
    // 0: the level is chosen from the amount of data; any other value: the level set.
    int32_t getEccLevelOption() const { return m_eccLevelOption; }
    void setEccLevelOption(int32_t option) { m_eccLevelOption = option; }
    // The level 0 to 8; every encoding leaves the level its symbol got.
    int32_t getEccLevel() const override { return m_eccLevel; }
    void setEccLevel(int32_t level) override { m_eccLevel = level; }
    // 0 text, 1 byte, 2 numeric: the mode of the last encoding.
    int32_t getDataCompactionFormat() const { return m_dataCompactionFormat; }
    void setDataCompactionFormat(int32_t format) { m_dataCompactionFormat = format; }
    int32_t getStartCodewordLenInModules() const override { return 17; }
    int32_t getStopCodewordLenInModules() const override;

    int32_t getMinimumModuleWidth() const override { return 1; }
    int32_t getMaximumModuleWidth() const override { return 1000; }
    int32_t getMinimumRowHeight() const override { return 1; }
    double getMaximumRowHeight() const override { return 1000; }
    int32_t getMinimumRowHeightInModules() const override { return 1; }
    int32_t getMaximumRowHeightInModules() const override { return 10; }
    int32_t getMinimumSymbolWidth() const override { return 10; }
    int32_t getMaximumSymbolWidth() const override { return 100000; }
    int32_t getMinimumSymbolHeight() const override { return 10; }
    int32_t getMaximumSymbolHeight() const override { return 100000; }
    int32_t getMinimumNumOfDataCodewordCols() const override { return 1; }
    int32_t getMaximumNumOfDataCodewordCols() const override { return 30; }
    int32_t getMinimumLengthOfCode() const override { return 1; }
    int32_t getMaximumLengthOfCode() const override { return 2710; }

    int32_t getDefaultDataCompactionFormat() const override { return 1; }
    int32_t getDefaultNumOfDataCodewordColsOption() const override { return 0; }
    int32_t getDefaultNumOfDataCodewordRows() const override { return 3; }
    int32_t getDefaultNumOfDataCodewordRowsOption() const override { return 0; }
    int32_t getDefaultEccLevel() const override { return 0; }
    int32_t getDefaultEccLevelOption() const override { return 0; }
    int32_t getDefaultNumOfDataCodewordCols() const override { return 0; }
    int32_t getDefaultModuleWidth() const override { return 15; }
    int32_t getDefaultDimensionsSpecificationOption() const override { return 0; }
    int32_t getDefaultRowHeightInModules() const override { return 3; }
    int32_t getDefaultQuietZoneInModules() const override { return 2; }

    int32_t getCodewordLenInModules() const override { return 17; }
    int32_t getNumOfRowIndicatorCodewordCols() const override;
    // ISO/IEC 15438 start (17 modules) and stop (18 modules) patterns as widths, bar first.
    QString getStartCodeword() const override { return QStringLiteral("81111113"); }
    QString getStopCodeword() const override;
    int32_t getStartRowHeightInModules() const override { return 0; }
    int32_t getStopRowHeightInModules() const override { return 0; }

    QString encodeSymbol(int32_t &rows, int32_t &columns, int32_t columnsOption,
                         int32_t rowHeightInModules, const QString &data,
                         QString &message) override;

    QString getSaveTag() const override { return QStringLiteral("Pdf417Properties"); }
    QString writeObject() const override;
    bool readObject(const QString &text) override;
    bool assignBarcodeObject(const IBarcode2dSymbology &other) override;

    // ---- The choices of an encoding, open to the tests ----
    // The level for n data codewords: chosen from n (option 0) or the level set, lowered to
    // the largest that fits with a notice. False, with the reason in message, when n is out of
    // range in the automatic choice.
    bool selectEccLevel(int32_t &level, int32_t n, QString &message) const;
    // Level, data columns and rows for the data codewords; stores the level. False, with the
    // reason in message, when they cannot make a symbol.
    bool fitSymbol(int32_t &rows, int32_t &columns, int32_t columnsOption,
                   std::span<const int32_t> codewords, int32_t rowHeightInModules,
                   QString &message);
    // The fewest data columns (1 to 30) whose symbol is no taller than it is wide.
    static int32_t getAutoNumOfDataCodewordCols(int32_t codewordCount, int32_t rowHeightInModules);
    // ceil(count / columns), at least 3.
    static int32_t computeNumOfDataCodewordRows(int32_t codewordCount, int32_t columns);
    // The error-correction codewords and the length descriptor of a level: 2^(level+1) + 1.
    static int32_t getOverheadCodewordCount(int32_t level);

private:
    bool m_isTruncated = false;
    int32_t m_dataCompactionFormat = 1;
    int32_t m_eccLevelOption = 0;
    int32_t m_eccLevel = 0;
};
