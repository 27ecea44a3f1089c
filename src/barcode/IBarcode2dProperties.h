// What the layout and drawing of a two-dimensional symbol read of its barcode: the unrotated box
// (Width along the symbol's rows), the module geometry, the grid of the last encoding and the
// colour and angle. The two-dimensional barcode object implements it; tests use a plain record.
#pragma once
#include <cstdint>

class IBarcode2dProperties {
public:
    virtual ~IBarcode2dProperties() = default;
    // The box in mils before rotation; Width and Height include the quiet zone.
    virtual int32_t getLeft() const = 0;
    virtual int32_t getTop() const = 0;
    virtual int32_t getWidth() const = 0;
    virtual int32_t getHeight() const = 0;
    // Degrees; only the nearest quarter turn is drawn.
    virtual double getAngle() const = 0;
    // RGB with red in the low byte.
    virtual uint32_t getForeColor() const = 0;
    // Mils, whole numbers.
    virtual double getModuleWidth() const = 0;
    // The vertical unit in mils: the row height in automatic mode, else the module width.
    virtual double getRowHeight() const = 0;
    virtual int32_t getRowHeightInModules() const = 0;
    // 0 fixed module size (a codeword row is RowHeightInModules units), 1 automatic (one unit).
    virtual int32_t getDimensionsSpecificationOption() const = 0;
    virtual int32_t getQuietZoneInModules() const = 0;
    // The grid the last encoding left: rows, and data columns without row indicators.
    virtual int32_t getNumOfDataCodewordRows() const = 0;
    virtual int32_t getNumOfDataCodewordCols() const = 0;
};
