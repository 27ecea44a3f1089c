// The Data Matrix ECC 200 symbology of a two-dimensional barcode (code type 1): its prefix
// option, the limits and defaults of Data Matrix symbols, and the module text of a message in
// the smallest size that holds it. Save tag "DataMatrixProperties".
#pragma once
#include "IBarcode2dSymbology.h"

class clsBarcode2dDataMatrix : public IBarcode2dSymbology {
public:
    QString getBarcodeIdentifier() const override { return QStringLiteral("DATAMATRIXECC200"); }
    int32_t getBarcodeRenderType() const override { return 1; }
    bool isStartCharDrawnSeparately() const override { return false; }
    bool isStopCharDrawnSeparately() const override { return false; }
    bool isAspectLocked() const override { return m_aspectLocked; }
    void setAspectLocked(bool locked) { m_aspectLocked = locked; }
    // 0 none, 1 UCC/EAN FNC1, 2 05 Macro, 3 06 Macro, 4 Reader Programming; any other value is
    // kept and saved but puts nothing in front.
    int32_t getPrefixOption() const { return m_prefixOption; }
    void setPrefixOption(int32_t option) { m_prefixOption = option; }
    double getDefaultStartCodewordLenInModules() const override { return 0; }
    double getDefaultStopCodewordLenInModules() const override { return 0; }
    // ECC 200 has one level.
    int32_t getEccLevel() const override { return 200; }
    void setEccLevel(int32_t) override {}
    int32_t getStartCodewordLenInModules() const override { return 0; }
    int32_t getStopCodewordLenInModules() const override { return 0; }

    int32_t getMinimumModuleWidth() const override { return 1; }
    int32_t getMaximumModuleWidth() const override { return 1000; }
    int32_t getMinimumRowHeight() const override { return 1; }
    double getMaximumRowHeight() const override { return 1000; }
    int32_t getMinimumRowHeightInModules() const override { return 1; }
    // A symbol row is always one module high.
    int32_t getMaximumRowHeightInModules() const override { return 1; }
    int32_t getMinimumSymbolWidth() const override { return 10; }
    int32_t getMaximumSymbolWidth() const override { return 100000; }
    int32_t getMinimumSymbolHeight() const override { return 10; }
    int32_t getMaximumSymbolHeight() const override { return 100000; }
    int32_t getMinimumNumOfDataCodewordCols() const override { return 1; }
    int32_t getMaximumNumOfDataCodewordCols() const override { return 10000; }
    int32_t getMinimumLengthOfCode() const override { return 1; }
    int32_t getMaximumLengthOfCode() const override { return 10000000; }

    int32_t getDefaultDataCompactionFormat() const override { return 0; }
    int32_t getDefaultNumOfDataCodewordColsOption() const override { return 1; }
    int32_t getDefaultNumOfDataCodewordRows() const override { return 1; }
    int32_t getDefaultNumOfDataCodewordRowsOption() const override { return 1; }
    int32_t getDefaultEccLevel() const override { return 200; }
    int32_t getDefaultEccLevelOption() const override { return 1; }
    int32_t getDefaultNumOfDataCodewordCols() const override { return 1; }
    int32_t getDefaultModuleWidth() const override { return 30; }
    int32_t getDefaultDimensionsSpecificationOption() const override { return 0; }
    int32_t getDefaultRowHeightInModules() const override { return 1; }
    int32_t getDefaultQuietZoneInModules() const override { return 2; }

    // The grid is the whole symbol, one token a module.
    int32_t getCodewordLenInModules() const override { return 1; }
    int32_t getNumOfRowIndicatorCodewordCols() const override { return 0; }
    QString getStartCodeword() const override { return {}; }
    QString getStopCodeword() const override { return {}; }
    int32_t getStartRowHeightInModules() const override { return 0; }
    int32_t getStopRowHeightInModules() const override { return 0; }

    // False, with the reason in message, for a module text of more than 10,000,000 modules.
    bool validateDataMatrixSymbol(const QString &moduleText, QString &message) const;
    // rows and columns come back as the symbol's height and width in modules; the columns
    // option and the row height are not used.
    QString encodeSymbol(int32_t &rows, int32_t &columns, int32_t columnsOption,
                         int32_t rowHeightInModules, const QString &data,
                         QString &message) override;

    QString getSaveTag() const override { return QStringLiteral("DataMatrixProperties"); }
    QString writeObject() const override;
    bool readObject(const QString &text) override;
    // Copies the prefix option; the aspect lock is not a setting of the document.
    bool assignBarcodeObject(const IBarcode2dSymbology &other) override;

private:
    int32_t m_prefixOption = 0;
    bool m_aspectLocked = true;
};
