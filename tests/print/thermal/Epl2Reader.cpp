#include "Epl2Reader.h"

#include <QPainter>

namespace epl2test {

namespace {
// Splits "a,b,\"c,d\"" at the commas outside double quotes (a backslash escapes inside them).
QList<QByteArray> splitFields(const QByteArray &text) {
    QList<QByteArray> fields;
    QByteArray current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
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
    Label *label = nullptr;
    bool inLabel = false;
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (bytes.mid(at, 2) == "GW") {
            // GW x,y,bytes,rows, then bytes x rows bitmap bytes and CR LF.
            qsizetype fieldEnd = at + 2;
            int commas = 0;
            while (fieldEnd < bytes.size() && commas < 4)
                if (bytes[fieldEnd++] == ',') ++commas;
            Command c = parseLine(bytes.mid(at, fieldEnd - 1 - at));
            if (commas < 4 || c.fields.size() != 4) {
                job.complete = false;
                break;
            }
            const qsizetype size = qsizetype(c.fields[2].toInt()) * c.fields[3].toInt();
            if (fieldEnd + size + 2 > bytes.size() ||
                bytes.mid(fieldEnd + size, 2) != QByteArray("\r\n")) {
                job.complete = false;
                break;
            }
            c.bitmap = bytes.mid(fieldEnd, size);
            c.line = bytes.mid(at, fieldEnd + size - at);
            if (label) label->commands << c;
            at = fieldEnd + size + 2;
            continue;
        }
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
            job.header << line;
            if (c.name == "q") job.widthDots = c.fields.value(0).toInt();
            if (c.name == "Q") job.heightDots = c.fields.value(0).toInt();
            continue;
        }
        if (c.name == "P") {
            label->copies = c.fields.value(0).toInt();
            inLabel = false;
            continue;
        }
        label->commands << c;
    }
    if (inLabel) job.complete = false;
    return job;
}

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
            if (y1 == y2)
                painter.fillRect(QRect(QPoint(std::min(x1, x2), y1), QSize(std::abs(x2 - x1), t)),
                                 Qt::black);
            else if (x1 == x2)
                painter.fillRect(QRect(QPoint(x1, std::min(y1, y2)), QSize(t, std::abs(y2 - y1))),
                                 Qt::black);
            else {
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
            box.rotation = c.name == "B" ? field(c, 2) : 0;
            box.data = unquote(c.fields.last());
            r.barcodes << box;
        }
    }
    return r;
}

int inkIn(const QImage &image, const QRect &rect) {
    int ink = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink;
    return ink;
}

} // namespace epl2test
