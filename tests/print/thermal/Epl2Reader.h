// A small reader of the EPL2 jobs the thermal back end writes, for the tests: it splits a job
// into its header and labels and rasterises a label's lines, boxes and bitmaps on a white
// picture of the label's size in dots; barcode commands are placed as boxes with their fields.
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

// A barcode command's place: its anchor, rotation and data (unquoted).
struct BarcodeBox {
    char kind = 'B';
    int x = 0, y = 0, rotation = 0;
    QByteArray data;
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
