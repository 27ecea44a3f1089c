// Shared by the two-dimensional suites: a plain barcode record, symbols encoded and drawn into
// pictures as the two-dimensional barcode lays them out, and the independent readers.
#pragma once
#include "barcode/IBarcode2dProperties.h"
#include "barcode/IBarcode2dSymbology.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <random>
#include <vector>

namespace bctest {
struct Barcode2dProps : IBarcode2dProperties {
    int32_t left = 0, top = 0, width = 0, height = 0;
    double angle = 0;
    double moduleWidth = 15;
    double rowHeight = 0; // automatic mode's row height
    int32_t rowHeightInModules = 3;
    int32_t dimensionsOption = 0;
    int32_t quietZone = 2;
    int32_t rows = 0, columns = 1;
    int32_t getLeft() const override { return left; }
    int32_t getTop() const override { return top; }
    int32_t getWidth() const override { return width; }
    int32_t getHeight() const override { return height; }
    double getAngle() const override { return angle; }
    uint32_t getForeColor() const override { return 0; }
    double getModuleWidth() const override { return moduleWidth; }
    double getRowHeight() const override { return dimensionsOption == 1 ? rowHeight : moduleWidth; }
    int32_t getRowHeightInModules() const override { return rowHeightInModules; }
    int32_t getDimensionsSpecificationOption() const override { return dimensionsOption; }
    int32_t getQuietZoneInModules() const override { return quietZone; }
    int32_t getNumOfDataCodewordRows() const override { return rows; }
    int32_t getNumOfDataCodewordCols() const override { return columns; }
};

// A symbol drawn one mil a pixel: the module text of the data, the grid and message the
// encoding left, the box fitted to the symbol (fixed mode), and the picture.
struct Drawn2d {
    QString moduleText;
    QString message;
    Barcode2dProps props;
    QImage image;
    bool drawn = false;
};
// columns 0 lets the symbology choose. The picture is the display box at the quarter turn.
Drawn2d drawSymbol2d(IBarcode2dSymbology &symbology, const QString &data, int moduleWidth,
                     int columns = 0, int rowHeightInModules = 3, int orientation = 0);
// Draws an encoded module text of a rows x columns grid.
QImage drawModuleText2d(IBarcode2dSymbology &symbology, const QString &moduleText, int rows,
                        int columns, int moduleWidth, int rowHeightInModules = 3,
                        int orientation = 0);

// What the readers find (the raw bytes), empty when they find nothing.
QByteArray readPdf417WithZxing(const QImage &image);
QByteArray readDataMatrixWithZxing(const QImage &image);
// zxing-cpp's whole reading: the bytes, the symbology identifier ("]d2": FNC1 first), the
// error-correction level it took from the symbol and the reader-programming flag.
struct ZxingRead {
    QByteArray bytes;
    QString text; // the bytes in the character set the symbol names (ISO 8859-1 unless told)
    QString symbologyIdentifier;
    QString ecLevel;
    bool readerInit = false;
};
ZxingRead readWithZxing(const QImage &image, bool pdf417);
QByteArray readDataMatrixWithDmtx(const QImage &image);

// libdmtx's own encoder on the bytes, held to ASCII encodation and the size index: the data,
// pad and error-correction codewords it wrote and its modules row by row from the top (1 dark).
// Empty when it could not encode.
struct DmtxSymbol {
    std::vector<int32_t> codewords;
    std::vector<uint8_t> modules;
};
DmtxSymbol encodeDataMatrixWithDmtx(const QByteArray &bytes, int sizeIndex);

// The text of bytes as barcode data (one code-page-1252 character a byte) and back.
QString dataOfBytes(const QByteArray &bytes);

class Random2d {
public:
    explicit Random2d(unsigned seed) : m_engine(seed) {}
    int number(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(m_engine);
    }
    QByteArray digits(int count);
    // Printable ASCII, carriage return, tab and line feed, not digits alone: text compaction.
    QByteArray text(int count);
    // Any bytes, at least one outside text compaction.
    QByteArray bytes(int count);
    // The same without 0x80-0x9F: the bytes that barcode data of one code-page-1252 character a
    // byte keeps as single bytes. The characters of the others (the euro sign, the dashes) lie
    // beyond ISO 8859-1, and a symbol holds such text as UTF-8.
    QByteArray latin1Bytes(int count);

private:
    std::mt19937 m_engine;
};
} // namespace bctest
