/*
 * Turns the bytes of an EPL2 print job back into labels and commands, and paints a label's
 * commands as dots so that the result can be examined. Reading comes first: readJob cuts the
 * stream into header lines and labels, and parseLine splits each command into a name and raw
 * fields, quotes and escapes still in place. The job's width and height can then size the image
 * for rasterise, which paints one label's commands in order, adding only black. Barcodes are
 * encoded afresh by zint, drawn upright on an image of their own and then turned onto the label,
 * with their place and data recorded in a BarcodeBox.
 */
#include "Epl2Reader.h"

#include "BarcodeTestSupport.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace epl2test {

namespace {
// Splits "a,b,\"c,d\"" at the commas outside double quotes (a backslash escapes inside them).
QList<QByteArray> splitFields(const QByteArray &text) {
    // Quotes and backslashes stay in the fields; unquote takes them off later. Empty text gives
    // one empty field, and a comma at the end gives an empty last one.
    QList<QByteArray> fields;
    QByteArray current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escaped character is copied together with its backslash, so that \" does not end the
        // quoted part and expose a later comma as a separator.
        if (quoted && c == '\\' && i + 1 < text.size()) {
            current += c;
            current += text[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            fields << current;
            current.clear();
            continue;
        }
        current += c;
    }
    fields << current;
    return fields;
}

// The printer's readable text under a barcode's bars.
constexpr int kPrinterTextDots = 30;

// zint's symbology and options for a "B" command's barcode type and data, and whether its
// elements are narrow and wide (the others: modules); type 0 where the reader has none.
struct ZintSymbology {
    int type = 0;
    QStringList options;
    bool ratio = false;
};
// An exact match on the type is needed; anything else gives type 0, at which drawLinear returns
// without drawing.
ZintSymbology zintOf(const QByteArray &type, const QByteArray &data) {
    const QStringList check{QStringLiteral("--vers=1")};
    if (type == "1" || type == "1A" || type == "1B" || type == "1C") return {20, {}, false};
    if (type == "3") return {8, {}, true};
    if (type == "3C") return {8, check, true};
    if (type == "9") return {25, {}, false};
    if (type == "2") return {3, {}, true};
    if (type == "2C") return {3, check, true};
    if (type == "K") return {18, {}, true};
    // With or without the check digit.
    if (type == "E30") return {data.size() == 13 ? 14 : 13, {}, false};
    // The length tells the two apart: eight digits already hold the check digit and zint verifies
    // it, while seven leave zint to add it.
    if (type == "E80") return {data.size() == 8 ? 14 : 13, {}, false};
    if (type == "UA0") return {data.size() == 12 ? 35 : 34, {}, false};
    if (type == "UE0") return {data.size() == 8 ? 38 : 37, {}, false};
    return {};
}

// The modules zint gives, row by row ("1" dark), its trailing spaces dropped.
std::vector<QString> zintModules(int type, const QByteArray &data, const QStringList &options) {
    // Without the trim, light modules at the end would count as one more element: "1101000"
    // becomes "1101", which ends on a bar.
    std::vector<QString> rows = bctest::zintDump(type, QString::fromLatin1(data), options);
    for (QString &row : rows)
        while (row.endsWith(u'0')) row.chop(1);
    return rows;
}

// The label's dot of (u, v) of a symbol turned by the printer's rotation (clockwise) about the
// anchor (x, y): u along the symbol from its start, v across from its top.
QPoint turned(int x, int y, int rotation, int u, int v) {
    // The anchor is a corner between dots, hence the -1 wherever an axis runs backwards. With the
    // anchor at (100, 50), the dot u = 5, v = 2 lands on (105, 52), (97, 55), (94, 47) and (102,
    // 44) for rotations 0 to 3. Other values count as 0.
    switch (rotation) {
    case 1:
        return {x - 1 - v, y + u};
    case 2:
        return {x - 1 - u, y - 1 - v};
    case 3:
        return {x + v, y - 1 - u};
    default:
        return {x + u, y + v};
    }
}

// The label's dots a rectangle of the symbol's frame covers.
QRect turnedRect(int x, int y, int rotation, const QRect &r) {
    // An empty rectangle has its right edge one dot before its left, and a half turn would make
    // that two dots wide.
    if (r.isEmpty()) return {};
    // Two opposite corners suffice for quarter turns, but they may come out swapped: 20 x 10 dots
    // at the origin, turned by 2 about (100, 100), give (99, 99) and (80, 90), which normalized()
    // puts in order.
    return QRect(turned(x, y, rotation, r.left(), r.top()),
                 turned(x, y, rotation, r.right(), r.bottom()))
        .normalized();
}

// Inks the symbol's black dots onto the label, turned about the anchor.
void inkTurned(QImage &label, const QImage &symbol, int x, int y, int rotation) {
    for (int v = 0; v < symbol.height(); ++v)
        for (int u = 0; u < symbol.width(); ++u) {
            // White dots are skipped, so the symbol's background does not wipe out earlier ink.
            // The threshold also makes smoothed text edges plainly black or absent.
            if (qGray(symbol.pixel(u, v)) >= 128) continue;
            const QPoint p = turned(x, y, rotation, u, v);
            // Dots beyond the label are dropped here, yet the box's rectangles still give the full
            // extent.
            if (label.valid(p)) label.setPixel(p, qRgb(0, 0, 0));
        }
}

// B x,y,rotation,type,narrow,wide,height,text,data.
void drawLinear(QImage &label, const Command &c, BarcodeBox &box) {
    // A missing or non-numeric field reads as 0, so a command without a narrow width is turned
    // away below.
    const auto field = [&](int i) { return c.fields.value(i).toInt(); };
    const int narrow = field(4), wide = field(5), height = field(6);
    const bool text = c.fields.value(7) == "B";
    const ZintSymbology zint = zintOf(c.fields.value(3), box.data);
    if (zint.type == 0 || narrow <= 0 || height < 0) return;
    const std::vector<QString> rows = zintModules(zint.type, box.data, zint.options);
    if (rows.empty() || rows.front().isEmpty()) return;
    std::vector<int> widths; // dots of each element, bar first
    // Where elements are narrow or wide, a run longer than one module is wide whatever its length
    // in zint's output. With narrow 2 and wide 5, runs of 1 and 3 give 2 and 5 dots; for the
    // modular types they give 2 and 6.
    for (const int run : bctest::runLengths(rows.front()))
        widths.push_back(zint.ratio ? (run == 1 ? narrow : wide) : run * narrow);
    int length = 0;
    for (const int w : widths) length += w;
    QImage symbol(length, height + (text ? kPrinterTextDots : 0), QImage::Format_RGB32);
    symbol.fill(Qt::white);
    QPainter painter(&symbol);
    // Elements alternate from a bar, so even ones are inked, while u moves on over the spaces too.
    for (size_t i = 0, u = 0; i < widths.size(); u += size_t(widths[i]), ++i)
        if (i % 2 == 0) painter.fillRect(QRect(int(u), 0, widths[i], height), Qt::black);
    const QRect textBand(0, height, length, kPrinterTextDots);
    if (text) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(kPrinterTextDots * 2 / 3);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(textBand, Qt::AlignCenter, QString::fromLatin1(box.data));
    }
    // Painting must be finished before inkTurned reads the image's pixels.
    painter.end();
    inkTurned(label, symbol, box.x, box.y, box.rotation);
    box.drawn = true;
    // The bars and the text are kept as separate rectangles, both in label dots after turning; the
    // text's is set only if the command asks for text.
    box.bars = turnedRect(box.x, box.y, box.rotation, QRect(0, 0, length, height));
    if (text) box.text = turnedRect(box.x, box.y, box.rotation, textBand);
}

// b x,y,P,width,height,options...,data: "s" level, "x" module dots, "y" row dots, "r" rows,
// "l" data columns, "o" rotation.
void drawPdf417(QImage &label, const Command &c, BarcodeBox &box) {
    // Dot sizes used when the command has no "x" or "y" option.
    int module = 2, row = 4;
    QStringList options;
    // Fields 0 to 4 are the position, P and the size limits, which are not applied here; the last
    // field is the data. Both are kept out of the options.
    for (qsizetype i = 5; i + 1 < c.fields.size(); ++i) {
        const QByteArray &option = c.fields[i];
        // The number follows the letter directly: "s3" gives 3. A letter alone gives 0, which for
        // "x" or "y" means that nothing is drawn.
        const int value = option.mid(1).toInt();
        switch (option.isEmpty() ? 0 : option[0]) {
        case 's':
            options << QStringLiteral("--secure=%1").arg(value);
            break;
        case 'l':
            options << QStringLiteral("--cols=%1").arg(value);
            break;
        case 'r':
            options << QStringLiteral("--rows=%1").arg(value);
            break;
        case 'x':
            module = value;
            break;
        case 'y':
            row = value;
            break;
        case 'o':
            box.rotation = value;
            break;
        default:
            break;
        }
    }
    const std::vector<QString> rows = zintModules(55, box.data, options);
    if (rows.empty() || module <= 0 || row <= 0) return;
    // Rows can differ in length once their trailing spaces are gone, so the longest sets the
    // width.
    qsizetype modules = 0;
    for (const QString &r : rows) modules = std::max(modules, r.size());
    QImage symbol(int(modules) * module, int(rows.size()) * row, QImage::Format_RGB32);
    symbol.fill(Qt::white);
    QPainter painter(&symbol);
    for (size_t r = 0; r < rows.size(); ++r)
        for (qsizetype m = 0; m < rows[r].size(); ++m)
            if (rows[r][m] == u'1')
                painter.fillRect(QRect(int(m) * module, int(r) * row, module, row), Qt::black);
    painter.end();
    inkTurned(label, symbol, box.x, box.y, box.rotation);
    box.drawn = true;
    box.bars = turnedRect(box.x, box.y, box.rotation, symbol.rect());
}

// "LS10,20" gives the name "LS" and the fields "10" and "20". A bare name such as "N" has no
// fields at all, which is why callers read numbers through value().
Command parseLine(const QByteArray &line) {
    Command c;
    c.line = line;
    qsizetype n = 0;
    // Command names: "LS", "LO", "GW", "GK" and the one-letter ones; "q"/"Q" and the rest of the
    // header read alike.
    if (line.startsWith("LS") || line.startsWith("LO") || line.startsWith("GW") ||
        line.startsWith("GK"))
        n = 2;
    else if (!line.isEmpty())
        n = 1;
    c.name = line.left(n);
    if (line.size() > n) c.fields = splitFields(line.mid(n));
    return c;
}
} // namespace

Job readJob(const QByteArray &bytes) {
    Job job;
    // Points into job.labels, so it is set anew after each append, which may move the elements. It
    // is null until the first N.
    Label *label = nullptr;
    bool inLabel = false;
    qsizetype at = 0;
    while (at < bytes.size()) {
        // Has to come before the search for a line end, since bitmap bytes may themselves contain
        // CR LF.
        if (bytes.mid(at, 2) == "GW") {
            // GW x,y,bytes,rows, then bytes x rows bitmap bytes and CR LF.
            qsizetype fieldEnd = at + 2;
            int commas = 0;
            while (fieldEnd < bytes.size() && commas < 4)
                if (bytes[fieldEnd++] == ',') ++commas;
            // fieldEnd is just past the fourth comma. Leaving that comma out gives exactly four
            // fields instead of a fifth, empty one.
            Command c = parseLine(bytes.mid(at, fieldEnd - 1 - at));
            if (commas < 4 || c.fields.size() != 4) {
                job.complete = false;
                break;
            }
            // "GW0,0,2,3," announces 2 x 3 = 6 bytes, a picture of 16 x 3 dots. Widening before
            // the product keeps large counts from overflowing int.
            const qsizetype size = qsizetype(c.fields[2].toInt()) * c.fields[3].toInt();
            // The CR LF right after the bitmap confirms the announced size; if it is not there,
            // reading stops, as the next command's start is unknown.
            if (fieldEnd + size + 2 > bytes.size() ||
                bytes.mid(fieldEnd + size, 2) != QByteArray("\r\n")) {
                job.complete = false;
                break;
            }
            c.bitmap = bytes.mid(fieldEnd, size);
            // Replaces the line parseLine stored, which lacks the fourth comma and the bitmap.
            c.line = bytes.mid(at, fieldEnd + size - at);
            if (label) label->commands << c;
            at = fieldEnd + size + 2;
            continue;
        }
        // A rest without a line end marks the job incomplete, but what was read before it is kept.
        const qsizetype end = bytes.indexOf("\r\n", at);
        if (end < 0) {
            job.complete = false;
            break;
        }
        const QByteArray line = bytes.mid(at, end - at);
        at = end + 2;
        const Command c = parseLine(line);
        if (!inLabel && c.name == "GK") continue; // the form-feed guard before N
        if (!inLabel && c.name == "N") {
            job.labels << Label();
            label = &job.labels.last();
            inLabel = true;
            continue;
        }
        if (!inLabel) {
            // Lines after a label's P also land here until the next N. From "q832" the width is
            // 832, and a later q or Q replaces an earlier one.
            job.header << line;
            if (c.name == "q") job.widthDots = c.fields.value(0).toInt();
            if (c.name == "Q") job.heightDots = c.fields.value(0).toInt();
            continue;
        }
        // P closes the label and is not stored among its commands; "P2" sets two copies.
        if (c.name == "P") {
            label->copies = c.fields.value(0).toInt();
            inLabel = false;
            continue;
        }
        label->commands << c;
    }
    // The bytes ended inside a label, before its P.
    if (inLabel) job.complete = false;
    return job;
}

// A cleared bit is a black dot, the highest bit leftmost: 0x7F inks only the first of its eight
// dots. The bitmap must hold bytes per row x rows bytes, as readJob ensures.
QImage bitmapOf(const Command &gw) {
    const int bytesPerRow = gw.fields.value(2).toInt(), rows = gw.fields.value(3).toInt();
    QImage image(bytesPerRow * 8, rows, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < bytesPerRow * 8; ++x) {
            const auto byte = uchar(gw.bitmap[qsizetype(y) * bytesPerRow + x / 8]);
            if (!(byte & (0x80 >> (x % 8)))) image.setPixel(x, y, qRgb(0, 0, 0));
        }
    return image;
}

// The first and last characters are removed unseen, so the field must still have its quotes. Each
// backslash then gives way to the character after it, even another backslash.
QByteArray unquote(const QByteArray &field) {
    QByteArray inner = field.mid(1, field.size() - 2), out;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\\' && i + 1 < inner.size()) ++i;
        out += inner[i];
    }
    return out;
}

Raster rasterise(const Label &label, int widthDots, int heightDots) {
    Raster r;
    r.image = QImage(widthDots, heightDots, QImage::Format_RGB32);
    r.image.fill(Qt::white);
    QPainter painter(&r.image);
    const auto field = [](const Command &c, int i) { return c.fields.value(i).toInt(); };
    for (const Command &c : label.commands) {
        if (c.name == "LS") {
            // A line of the thickness below (horizontal) or right of (vertical) its ends.
            const int x1 = field(c, 0), y1 = field(c, 1), t = field(c, 2), x2 = field(c, 3),
                      y2 = field(c, 4);
            // The ends may come in either order, and the far one is not inked: "LS10,5,3,60,5"
            // covers x 10 to 59 and y 5 to 7.
            if (y1 == y2)
                painter.fillRect(QRect(QPoint(std::min(x1, x2), y1), QSize(std::abs(x2 - x1), t)),
                                 Qt::black);
            else if (x1 == x2)
                painter.fillRect(QRect(QPoint(x1, std::min(y1, y2)), QSize(t, std::abs(y2 - y1))),
                                 Qt::black);
            else {
                // A slanted line has its thickness centred on the ends, not laid to one side.
                painter.setPen(QPen(Qt::black, t));
                painter.drawLine(x1, y1, x2, y2);
            }
        } else if (c.name == "LO") {
            // A black box: x, y, width, height.
            painter.fillRect(QRect(field(c, 0), field(c, 1), field(c, 2), field(c, 3)), Qt::black);
        } else if (c.name == "X") {
            // Four bars of the thickness inside the corners.
            const int x1 = field(c, 0), y1 = field(c, 1), t = field(c, 2), x2 = field(c, 3),
                      y2 = field(c, 4);
            // QRect's corners are inclusive, hence the -1: "X10,10,2,110,60" spans 100 x 50 dots,
            // its lower bar on rows 58 and 59.
            const QRect outer(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
            painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), t), Qt::black);
            painter.fillRect(QRect(outer.left(), outer.bottom() - t + 1, outer.width(), t),
                             Qt::black);
            painter.fillRect(QRect(outer.left(), outer.top(), t, outer.height()), Qt::black);
            painter.fillRect(QRect(outer.right() - t + 1, outer.top(), t, outer.height()),
                             Qt::black);
        } else if (c.name == "GW") {
            // White dots leave what is below: EPL2 graphics only add ink.
            const QImage bits = bitmapOf(c);
            const int x0 = field(c, 0), y0 = field(c, 1);
            for (int y = 0; y < bits.height(); ++y)
                for (int x = 0; x < bits.width(); ++x)
                    if (bits.pixel(x, y) == qRgb(0, 0, 0) && r.image.valid(x0 + x, y0 + y))
                        r.image.setPixel(x0 + x, y0 + y, qRgb(0, 0, 0));
        } else if (c.name == "B" || c.name == "b") {
            BarcodeBox box;
            box.kind = c.name[0];
            box.x = field(c, 0);
            box.y = field(c, 1);
            // A "b" command carries its turn among the options, so drawPdf417 fills it in.
            box.rotation = c.name == "B" ? field(c, 2) : 0;
            box.data = unquote(c.fields.last());
            if (c.name == "B")
                drawLinear(r.image, c, box);
            else
                drawPdf417(r.image, c, box);
            // Recorded even if nothing was drawn; box.drawn tells the difference.
            r.barcodes << box;
        }
    }
    return r;
}

// Uses the same threshold as inkTurned. Parts of the rectangle outside the image are ignored, and
// an empty one counts 0.
int inkIn(const QImage &image, const QRect &rect) {
    int ink = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink;
    return ink;
}

} // namespace epl2test
