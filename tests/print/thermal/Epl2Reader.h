// A small reader of the EPL2 jobs the thermal back end writes, for the tests: it splits a job
// into its header and labels and rasterises a label's lines, boxes, bitmaps and barcodes on a
// white picture of the label's size in dots. A barcode command is drawn from its fields as the
// printer makes its symbol: the modules zint encodes for its symbology and data, each element
// the command's narrow or wide dots (or a module its narrow dots), as high as the command says,
// turned about its anchor, with the readable text in 30 dots under the bars; a PDF417 symbol
// of the command's columns and level, each module and row its dots.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

namespace epl2test {

struct Command {
    QByteArray name;          // "LS", "X", "GW", "B", "b", "P", "N", "GK"...
    QList<QByteArray> fields; // the comma-separated fields (a quoted field keeps its quotes)
    QByteArray bitmap;        // GW: the bitmap bytes
    QByteArray line;          // the command as written, without its CR LF
};

struct Label {
    QList<Command> commands; // between N and P
    int copies = 0;          // P's count
};

struct Job {
    QList<QByteArray> header; // the lines before the first label start
    QList<Label> labels;
    bool complete = true; // false when a command was cut off or a label had no P
    int widthDots = 0;    // from q
    int heightDots = 0;   // from Q
};

Job readJob(const QByteArray &bytes);

// A barcode command's place: its anchor, rotation and data (unquoted), and where its drawing
// lies on the label: the bars (or the PDF417 symbol) and the readable text. Not drawn: a
// symbology the reader cannot encode (POSTNET, the EAN and UPC add-ons, UCC/EAN-128).
struct BarcodeBox {
    char kind = 'B';
    int x = 0, y = 0, rotation = 0;
    QByteArray data;
    bool drawn = false;
    QRect bars;
    QRect text; // empty without the printer's readable text
};

struct Raster {
    QImage image; // white, black where the label prints
    QList<BarcodeBox> barcodes;
};
Raster rasterise(const Label &label, int widthDots, int heightDots);

// The picture of one GW command's bitmap (width: bytes per row x 8).
QImage bitmapOf(const Command &gw);
// The unquoted, unescaped data field of a barcode command.
QByteArray unquote(const QByteArray &field);
// Black pixels of the picture inside the rectangle.
int inkIn(const QImage &image, const QRect &rect);

} // namespace epl2test
