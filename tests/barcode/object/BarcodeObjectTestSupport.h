// Shared by the barcode object suites: the library registered and the application-identifier
// table loaded once, barcodes drawn into pictures at a device's resolution, a recording stand-in
// for the thermal printers' entries, and a grid in memory.
#pragma once
#include "barcode/object/IFlexGrid.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "graphics/IThermalDrawing.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <memory>
#include <random>
#include <vector>

namespace botest {
// A barcode of the code type with fixed data.
std::unique_ptr<clsBarcode> makeBarcode(int32_t codeType, const QString &data = {});

// The barcode drawn for print output on a picture of the resolution, its box placed a quiet
// zone away from the picture's edges (the box first fitted to the data). `drawn` tells whether
// anything but the white page was drawn.
struct Drawing {
    QImage image;
    bool drawn = false;
};
Drawing drawOnPicture(clsBarcode &barcode, int dpi, int32_t quietZone = 300);
// A 2D barcode drawn through the context (its draw mode, records and label position) on a picture
// of the resolution, its box fitted to the label's data and placed a margin away from the
// picture's edges.
Drawing drawOnPicture(clsBarcode2d &barcode, int dpi, clsDrawContext &context,
                      int32_t margin = 300);

// Gives every module of a symbol `pixels` device pixels at the resolution: "Fixed" bars whose
// narrow element is that many modules (the ratio's denominator) of a whole number of mils.
void useModulePixels(clsBarcode &barcode, int dpi, int pixels);

// The runs of equal pixels along the middle of the bars (row or column by the quarter turn),
// from the first dark pixel to the last; the text band is left out.
std::vector<int> barRuns(const QImage &image, int orientation, double across = 0.5);

// Records what reaches the thermal printers' entries.
class ThermalRecorder : public IThermalDrawing {
public:
    bool drawLine(clsDrawContext *, int32_t, int32_t, int32_t, int32_t, int32_t) override;
    bool drawRectangle(clsDrawContext *, int32_t, int32_t, int32_t, int32_t, double) override;
    bool fillRectangle(clsDrawContext *, int32_t, int32_t, int32_t, int32_t) override;
    bool drawText(clsDrawContext *, ITextLayout *, const QString &, int32_t, int32_t, int32_t,
                  int32_t) override;
    bool drawImage(clsDrawContext *, const QImage &, int32_t, int32_t, int32_t, int32_t,
                   bool) override;
    bool drawBarcode(clsDrawContext *context, ILabelObject *barcode) override;
    bool drawBarcode2d(clsDrawContext *, ILabelObject *barcode2d) override;
    std::vector<ILabelObject *> barcodes, barcodes2d;
    int others = 0;
};

// A list grid in memory.
class MemoryGrid : public IFlexGrid {
public:
    void setRows(int r) override { rows = r; }
    void setCols(int c) override { cols = c; }
    void setFixedRows(int r) override { fixedRows = r; }
    void setFixedCols(int c) override { fixedCols = c; }
    void setTextMatrix(int r, int c, const QString &text) override { cells[{r, c}] = text; }
    void setColAlignment(int c, int alignment) override { alignments[c] = alignment; }
    void setColWidth(int c, int twips) override { widths[c] = twips; }
    int width() const override { return gridWidth; }
    int height() const override { return gridHeight; }
    int rowHeight(int) const override { return 240; }
    void setRow(int r) override { row = r; }
    void setCol(int c) override { col = c; }
    void setRowSel(int r) override { rowSel = r; }
    void setColSel(int c) override { colSel = c; }
    void setTopRow(int r) override { topRow = r; }
    QString text(int r, int c) const { return cells.value({r, c}); }

    int rows = 0, cols = 0, fixedRows = 0, fixedCols = 0;
    int row = -1, col = -1, rowSel = -1, colSel = -1, topRow = 1;
    int gridWidth = 6000, gridHeight = 2400;
    QMap<std::pair<int, int>, QString> cells;
    QMap<int, int> alignments, widths;
};

class Random {
public:
    explicit Random(unsigned seed) : m_engine(seed) {}
    int number(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(m_engine);
    }
    QString digits(int count);
    QString from(const QString &alphabet, int count);

private:
    std::mt19937 m_engine;
};
} // namespace botest
