// What a two-dimensional barcode asks of its symbology (PDF417, Data Matrix): how its tokens are
// painted, its start and stop patterns, the limits and defaults of the barcode's geometry, its
// own settings record, and the module text of encoded data.
//
// Module text: tokens separated by single blanks (a blank may follow the last), row by row from
// the top, each row left to right, getNumOfDataCodewordCols + getNumOfRowIndicatorCodewordCols
// tokens a row; each token is getCodewordLenInModules modules wide. Render type 0: a token is
// run widths in modules, bar first, alternating bar and space. Render type 1: a token is one
// character per module, "0" light and any other digit dark. The module text holds neither the
// quiet zone nor a start or stop pattern drawn separately.
#pragma once
#include <QString>
#include <cstdint>

class IBarcode2dSymbology {
public:
    virtual ~IBarcode2dSymbology() = default;

    virtual QString getBarcodeIdentifier() const = 0;
    // 0 run widths, 1 module values.
    virtual int32_t getBarcodeRenderType() const = 0;
    // Start and stop patterns the barcode paints once over the symbol's full height.
    virtual bool isStartCharDrawnSeparately() const = 0;
    virtual bool isStopCharDrawnSeparately() const = 0;
    virtual bool isAspectLocked() const = 0;
    virtual double getDefaultStartCodewordLenInModules() const = 0;
    virtual double getDefaultStopCodewordLenInModules() const = 0;
    virtual int32_t getEccLevel() const = 0;
    virtual void setEccLevel(int32_t level) = 0;
    // Widths of the start and stop patterns in modules; 0 for no pattern.
    virtual int32_t getStartCodewordLenInModules() const = 0;
    virtual int32_t getStopCodewordLenInModules() const = 0;

    // Limits of the barcode's geometry: module width and automatic row height in mils, fixed
    // row height in modules, data columns, symbol size in mils, data length in characters.
    virtual int32_t getMinimumModuleWidth() const = 0;
    virtual int32_t getMaximumModuleWidth() const = 0;
    virtual int32_t getMinimumRowHeight() const = 0;
    virtual double getMaximumRowHeight() const = 0;
    virtual int32_t getMinimumRowHeightInModules() const = 0;
    virtual int32_t getMaximumRowHeightInModules() const = 0;
    virtual int32_t getMinimumSymbolWidth() const = 0;
    virtual int32_t getMaximumSymbolWidth() const = 0;
    virtual int32_t getMinimumSymbolHeight() const = 0;
    virtual int32_t getMaximumSymbolHeight() const = 0;
    virtual int32_t getMinimumNumOfDataCodewordCols() const = 0;
    virtual int32_t getMaximumNumOfDataCodewordCols() const = 0;
    virtual int32_t getMinimumLengthOfCode() const = 0;
    virtual int32_t getMaximumLengthOfCode() const = 0;

    // Settings of a new barcode of this symbology.
    virtual int32_t getDefaultDataCompactionFormat() const = 0;
    virtual int32_t getDefaultNumOfDataCodewordColsOption() const = 0;
    virtual int32_t getDefaultNumOfDataCodewordRows() const = 0;
    virtual int32_t getDefaultNumOfDataCodewordRowsOption() const = 0;
    virtual int32_t getDefaultEccLevel() const = 0;
    virtual int32_t getDefaultEccLevelOption() const = 0;
    virtual int32_t getDefaultNumOfDataCodewordCols() const = 0;
    virtual int32_t getDefaultModuleWidth() const = 0;
    virtual int32_t getDefaultDimensionsSpecificationOption() const = 0;
    virtual int32_t getDefaultRowHeightInModules() const = 0;
    virtual int32_t getDefaultQuietZoneInModules() const = 0;

    // The grid: modules a token, tokens of each row besides the data columns.
    virtual int32_t getCodewordLenInModules() const = 0;
    virtual int32_t getNumOfRowIndicatorCodewordCols() const = 0;
    // The start and stop patterns, one token each of the render type ("" for none).
    virtual QString getStartCodeword() const = 0;
    virtual QString getStopCodeword() const = 0;
    // Vertical units above and below the grid.
    virtual int32_t getStartRowHeightInModules() const = 0;
    virtual int32_t getStopRowHeightInModules() const = 0;

    // The module text of the data (its special-character tags included). rows and columns
    // come back as the symbol's grid; columnsOption 1 asks for the columns passed, 0 lets the
    // symbology choose. On failure the answer is empty and message holds the reason; a success
    // may leave a notice in message. message is never emptied here.
    virtual QString encodeSymbol(int32_t &rows, int32_t &columns, int32_t columnsOption,
                                 int32_t rowHeightInModules, const QString &data,
                                 QString &message) = 0;

    // The settings record: its element name, the element, reading it back, and copying the
    // settings of another symbology of the same class (false, nothing copied, for another).
    virtual QString getSaveTag() const = 0;
    virtual QString writeObject() const = 0;
    virtual bool readObject(const QString &text) = 0;
    virtual bool assignBarcodeObject(const IBarcode2dSymbology &other) = 0;
};
