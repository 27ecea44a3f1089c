/*
 * Turns the bytes of a Windows metafile into an image with a transparent background at 96 dots per
 * inch. render reads the optional placeable header and the metafile header, settles the pixel size
 * and the first mapping, then has a Player run the records in order over a QPainter. The player
 * carries state between records: window origin and extent, object slots, current point, fill mode,
 * text colour and font. A bad header, an unusable size or a broken record chain gives a null
 * image.
 */
#include "WindowsMetafile.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cmath>
#include <map>
#include <optional>
#include <variant>

namespace WindowsMetafile {
namespace {
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// A full 8192 x 8192 image takes 256 MiB at four bytes a pixel; render refuses larger sides.
constexpr int kMaxSide = 8192;

// Record functions (the metafile format's numbers).
enum : uint16_t {
    META_EOF = 0x0000,
    META_SETBKMODE = 0x0102,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_EXTTEXTOUT = 0x0A32,
};

QColor colorOf(uint32_t ref) {
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

struct FontSpec {
    int height = 12;
    int weight = 400;
    bool italic = false;
    QString face;
};
using Object = std::variant<QPen, QBrush, FontSpec>;

class Player {
public:
    Player(const QByteArray &data, int offset) : m_data(data), m_pos(offset) {}

    bool play(QPainter &painter) {
        m_painter = &painter;
        // The drawing tools in force until a record selects others; width 0 is Qt's one-pixel pen
        // at any scale.
        m_painter->setPen(QPen(Qt::black, 0));
        m_painter->setBrush(Qt::white);
        while (m_pos + 6 <= m_data.size()) {
            const uint32_t words = u32(m_pos);
            const uint16_t function = u16(m_pos + 4);
            // Sizes count 16-bit words, the three header words included. A size of 0 would never
            // advance the loop, and the 64-bit product keeps a huge size from wrapping past the
            // check.
            if (words < 3 || m_pos + qint64(words) * 2 > m_data.size()) return false;
            m_params = m_pos + 6;
            m_end = m_pos + int(words) * 2;
            if (function == META_EOF) return true;
            record(function);
            m_pos = m_end;
        }
        return true;
    }

private:
    uint16_t u16(int at) const {
        return at >= 0 && at + 2 <= m_data.size()
                   ? qFromLittleEndian<uint16_t>(m_data.constData() + at)
                   : 0;
    }
    uint32_t u32(int at) const { return u16(at) | uint32_t(u16(at + 2)) << 16; }
    // The i-th 16-bit parameter of the record, signed.
    int p(int i) const {
        const int at = m_params + 2 * i;
        // Reading past the record gives 0, so a short record acts as if filled up with zeros.
        return i >= 0 && at + 2 <= m_end ? int16_t(u16(at)) : 0;
    }
    uint32_t color(int i) const {
        // The casts to 16 bits drop the sign extension of p; without them a low word of 0xFFFF
        // would spill into the high half.
        return uint32_t(uint16_t(p(i))) | uint32_t(uint16_t(p(i + 1))) << 16;
    }
    QPointF point(int x, int y) const { return {double(x), double(y)}; }

    void addObject(Object object) {
        // A creation record carries no number of its own, so the lowest free slot is taken: with
        // 0, 1 and 2 in use and 1 deleted, the next object goes into 1.
        int slot = 0;
        while (m_objects.count(slot)) ++slot;
        m_objects[slot] = std::move(object);
    }

    // How many of count points fit in the record from parameter first on.
    int fitting(int first, int count) const {
        // Nine parameter words with first 1 leave 8, thus at most 4 points whatever count says.
        const int room = (m_end - m_params) / 2 - first;
        return std::clamp(count, 0, std::max(0, room / 2));
    }

    QPolygonF polygon(int first, int count) const {
        count = fitting(first, count);
        QPolygonF poly;
        for (int i = 0; i < count; ++i) poly << point(p(first + 2 * i), p(first + 2 * i + 1));
        return poly;
    }

    void record(uint16_t function) {
        QPainter &g = *m_painter;
        switch (function) {
        case META_SETWINDOWORG:
            // The parameters are stored in reverse order, so y comes before x here, in the moves
            // and lines, and in the box shapes.
            m_orgX = p(1), m_orgY = p(0);
            updateTransform();
            break;
        case META_SETWINDOWEXT:
            m_extX = p(1), m_extY = p(0);
            updateTransform();
            break;
        case META_SETPOLYFILLMODE:
            m_fill = p(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case META_SETTEXTCOLOR:
            m_textColor = colorOf(color(0));
            break;
        case META_SETBKMODE:
            break;
        case META_CREATEPENINDIRECT: {
            // The low four bits hold the line style: 5 is no line, and 1 to 4 are one less than
            // Qt's values (dot is 2 here, 3 in Qt). Others stay solid.
            const int style = p(0) & 0x0F;
            QPen pen(colorOf(color(3)), std::max(0, p(1)));
            if (style == 5)
                pen = QPen(Qt::NoPen);
            else if (style >= 1 && style <= 4)
                pen.setStyle(static_cast<Qt::PenStyle>(style + 1));
            addObject(pen);
            break;
        }
        case META_CREATEBRUSHINDIRECT: {
            const int style = p(0);
            const QColor c = colorOf(color(1));
            if (style == 1)
                addObject(QBrush(Qt::NoBrush));
            else if (style == 2)
                addObject(QBrush(
                    c, static_cast<Qt::BrushStyle>(std::clamp(p(3), 0, 5) + int(Qt::HorPattern))));
            else
                addObject(QBrush(c));
            break;
        }
        case META_CREATEFONTINDIRECT: {
            FontSpec font;
            // The sign of the height is dropped, and 0 falls back to 12.
            font.height = std::abs(p(0)) ? std::abs(p(0)) : 12;
            font.weight = p(4);
            font.italic = (u16(m_params + 10) & 0xFF) != 0;
            const int faceAt = m_params + 18;
            QByteArray face = m_data.mid(faceAt, std::max(0, std::min(32, m_end - faceAt)));
            face.truncate(face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0'));
            font.face = QString::fromLatin1(face);
            addObject(font);
            break;
        }
        case META_SELECTOBJECT: {
            const auto it = m_objects.find(p(0));
            // An unknown slot leaves the current pen, brush and font.
            if (it == m_objects.end()) break;
            if (auto *pen = std::get_if<QPen>(&it->second))
                g.setPen(*pen);
            else if (auto *brush = std::get_if<QBrush>(&it->second))
                g.setBrush(*brush);
            else if (auto *font = std::get_if<FontSpec>(&it->second))
                m_font = *font;
            break;
        }
        case META_DELETEOBJECT:
            // Selecting copied the object, so deleting it changes nothing in use and frees its
            // slot.
            m_objects.erase(p(0));
            break;
        case META_MOVETO:
            m_current = point(p(1), p(0));
            break;
        case META_LINETO: {
            const QPointF to = point(p(1), p(0));
            g.drawLine(m_current, to);
            m_current = to;
            break;
        }
        case META_RECTANGLE:
            g.drawRect(QRectF(point(p(3), p(2)), point(p(1), p(0))));
            break;
        case META_ELLIPSE:
            g.drawEllipse(QRectF(point(p(3), p(2)), point(p(1), p(0))));
            break;
        case META_ROUNDRECT:
            // The record gives the corner ellipse's full width and height; Qt wants radii, so 20
            // becomes 10.
            g.drawRoundedRect(QRectF(point(p(5), p(4)), point(p(3), p(2))), p(1) / 2.0, p(0) / 2.0);
            break;
        case META_POLYLINE:
            g.drawPolyline(polygon(1, p(0)));
            break;
        case META_POLYGON:
            g.drawPolygon(polygon(1, p(0)), m_fill);
            break;
        case META_POLYPOLYGON: {
            const int n = std::clamp(p(0), 0, std::max(0, (m_end - m_params) / 2 - 1));
            // The polygons share one path so that the fill rule applies across them and an inner
            // one can be a hole.
            QPainterPath path;
            path.setFillRule(m_fill);
            // The points follow the n counts: with counts 3 and 4 they start at p(3) and p(9).
            int at = 1 + n;
            for (int i = 0; i < n; ++i) {
                const int count = fitting(at, p(1 + i));
                path.addPolygon(polygon(at, count));
                path.closeSubpath();
                at += 2 * count;
            }
            g.drawPath(path);
            break;
        }
        case META_TEXTOUT: {
            const int count = std::clamp(p(0), 0, std::max(0, m_end - m_params - 2));
            const QByteArray text = m_data.mid(m_params + 2, count);
            // The text is padded to whole words and followed by y and x: 5 characters take words 1
            // to 3, so y is p(4) and x is p(5).
            const int after = 1 + (count + 1) / 2;
            drawText(p(after + 1), p(after), QString::fromLatin1(text));
            break;
        }
        case META_EXTTEXTOUT: {
            const int options = p(3);
            const int count = std::clamp(p(2), 0, std::max(0, m_end - m_params - 8));
            // Either option bit means that a rectangle of four words stands before the text.
            const int textAt = m_params + 8 + ((options & 0x0006) ? 8 : 0);
            drawText(p(1), p(0), QString::fromLatin1(m_data.mid(textAt, count)));
            break;
        }
        default:
            break; // records without a picture of their own are passed over
        }
    }

    void drawText(int x, int y, const QString &text) {
        QPainter &g = *m_painter;
        QFont font(m_font.face.isEmpty() ? QStringLiteral("Arial") : m_font.face);
        font.setPixelSize(std::max(1, m_font.height));
        font.setWeight(m_font.weight >= 600 ? QFont::Bold : QFont::Normal);
        font.setItalic(m_font.italic);
        g.save();
        g.setFont(font);
        g.setPen(m_textColor);
        // The record's point is taken as the top of the text, while QPainter draws from the
        // baseline.
        g.drawText(QPointF(x, y + QFontMetricsF(font).ascent()), text);
        g.restore();
    }

    void updateTransform() {
        // A zero extent cannot be divided by; the transform in force stays.
        if (m_extX == 0 || m_extY == 0) return;
        QTransform t;
        t.scale(m_width / double(m_extX), m_height / double(m_extY));
        // The later call acts first on a point: origin 100, extent 1000 and width 500 take x 600
        // to 250.
        t.translate(-m_orgX, -m_orgY);
        m_painter->setTransform(t);
    }

public:
    // render sets these before play; window records then replace the origin and extent, while the
    // pixel size stays.
    int m_width = 0, m_height = 0;
    int m_orgX = 0, m_orgY = 0, m_extX = 0, m_extY = 0;

private:
    // Held by reference, so the bytes must outlive the player.
    const QByteArray &m_data;
    int m_pos;
    int m_params = 0, m_end = 0;
    QPainter *m_painter = nullptr;
    std::map<int, Object> m_objects;
    QPointF m_current;
    Qt::FillRule m_fill = Qt::OddEvenFill;
    QColor m_textColor = Qt::black;
    FontSpec m_font;
};

// The window extent the records set, for a metafile without the placeable header.
std::optional<QSize> windowExtent(const QByteArray &data, int offset) {
    int pos = offset;
    while (pos + 6 <= data.size()) {
        const uint32_t words = qFromLittleEndian<uint32_t>(data.constData() + pos);
        const uint16_t function = qFromLittleEndian<uint16_t>(data.constData() + pos + 4);
        if (words < 3 || pos + qint64(words) * 2 > data.size() || function == META_EOF) break;
        // The first extent record with both values is used; y is stored before x, and signs are
        // dropped.
        if (function == META_SETWINDOWEXT && words >= 5)
            return QSize(std::abs(qFromLittleEndian<int16_t>(data.constData() + pos + 8)),
                         std::abs(qFromLittleEndian<int16_t>(data.constData() + pos + 6)));
        pos += int(words) * 2;
    }
    return std::nullopt;
}
} // namespace

QImage render(const QByteArray &data) {
    int offset = 0;
    int width = 0, height = 0, left = 0, top = 0, extX = 0, extY = 0;
    if (data.size() >= 22 && qFromLittleEndian<uint32_t>(data.constData()) == kPlaceableKey) {
        left = qFromLittleEndian<int16_t>(data.constData() + 6);
        top = qFromLittleEndian<int16_t>(data.constData() + 8);
        const int right = qFromLittleEndian<int16_t>(data.constData() + 10);
        const int bottom = qFromLittleEndian<int16_t>(data.constData() + 12);
        const int inch = qFromLittleEndian<uint16_t>(data.constData() + 14);
        if (inch == 0) return {};
        // A negative extent keeps its sign, so the scale mirrors the drawing, while the pixel size
        // uses the absolute value.
        extX = right - left, extY = bottom - top;
        // 1440 units at 1440 to the inch give 96 pixels.
        width = int(std::lround(std::abs(extX) * 96.0 / inch));
        height = int(std::lround(std::abs(extY) * 96.0 / inch));
        offset = 22;
    }
    // The metafile header: type 1 or 2, header size 9 words.
    if (data.size() < offset + 18 ||
        qFromLittleEndian<uint16_t>(data.constData() + offset + 2) != 9)
        return {};
    const uint16_t type = qFromLittleEndian<uint16_t>(data.constData() + offset);
    if (type != 1 && type != 2) return {};
    offset += 18;
    // Here the window extent itself becomes the size, one pixel to a unit.
    if (width == 0 || height == 0) {
        const auto extent = windowExtent(data, offset);
        if (!extent) return {};
        width = extent->width(), height = extent->height();
        extX = width, extY = height;
    }
    // Past this check extX and extY are not 0, which the divisions below rely on.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
    QImage image(width, height, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Player player(data, offset);
    player.m_width = width, player.m_height = height;
    player.m_orgX = left, player.m_orgY = top, player.m_extX = extX, player.m_extY = extY;
    QTransform t;
    t.scale(width / double(extX), height / double(extY));
    t.translate(-left, -top);
    painter.setTransform(t);
    if (!player.play(painter)) return {};
    return image;
}
} // namespace WindowsMetafile
