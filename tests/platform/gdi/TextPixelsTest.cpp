// Upright text on a picture is written straight into its pixels from each glyph's one-bit runs:
// it must leave the very pixels the painter leaves drawing the same glyphs, whatever the font,
// the picture's format, its edges and the clip.
#include "platform/gdi/Dc.h"
#include "platform/gdi/RealizedFont.h"

#include <QGlyphRun>
#include <QPainter>
#include <gtest/gtest.h>

using namespace gdi;

namespace {
std::string firstDifference(const QImage &a, const QImage &b) {
    if (a.size() != b.size() || a.format() != b.format()) return "size or format";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 beside %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16)
                    .toStdString();
    return "none";
}

constexpr ColorRef kInk = rgb(20, 90, 200);

QImage blank(QImage::Format format) {
    QImage image(160, 70, format);
    image.fill(QColor(Qt::white));
    for (int y = 0; y < image.height(); y += 3)
        for (int x = y % 7; x < image.width(); x += 5) image.setPixel(x, y, 0xFF112233u);
    return image;
}

LogFont font(const char *face, int height, int weight, bool italic, int width) {
    LogFont f;
    f.faceName = QString::fromLatin1(face);
    f.height = height;
    f.weight = weight;
    f.italic = italic;
    f.width = width;
    return f;
}

// The painter drawing the font's hinted one-bit glyphs at the pen positions of the advances.
void paintReference(QImage &image, const LogFont &lf, const QString &text, QPoint baseline,
                    const QRegion *clip) {
    const auto f = RealizedFont::realize(lf);
    const std::vector<int> advances = f->advances(text);
    const QRawFont &raster = f->rasterFont();
    QList<quint32> glyphs;
    QList<QPointF> positions;
    int pen = baseline.x();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QList<quint32> g = raster.glyphIndexesForString(QString(text.at(i)));
        if (!g.isEmpty()) {
            glyphs.append(g.first());
            positions.append(QPointF(pen, baseline.y()));
        }
        pen += advances[size_t(i)];
    }
    QPainter p(&image);
    if (clip) p.setClipRegion(*clip);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(toQColor(kInk));
    QGlyphRun run;
    run.setRawFont(raster);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    p.drawGlyphRun(QPointF(0, 0), run);
}

struct Case {
    const char *what;
    LogFont font;
    QString text;
    QPoint baseline;
};
} // namespace

TEST(TextPixels, UprightTextMatchesThePainterInEveryFormatAndClip) {
    const QString sample = QStringLiteral("Hg 0123456789 ABC-xyz @&%/[]{}!?");
    const Case cases[] = {
        {"small", font("Arial", -9, 400, false, 0), sample, {4, 30}},
        {"readable text size", font("Arial", -25, 400, false, 0), sample, {2, 40}},
        {"large bold", font("Arial", -60, 700, false, 0), QStringLiteral("Wg8@"), {3, 55}},
        {"italic serif", font("Times New Roman", -22, 400, true, 0), sample, {1, 35}},
        {"narrowed", font("Courier New", -30, 400, false, 6), sample, {0, 40}},
        {"widened", font("Arial", -20, 400, false, 25), QStringLiteral("mMwW"), {5, 30}},
        {"over the left and top edges",
         font("Arial", -40, 400, false, 0),
         QStringLiteral("jAgT"),
         {-9, 12}},
        {"over the right and bottom edges",
         font("Arial", -40, 700, true, 0),
         QStringLiteral("Wide text going off"),
         {60, 62}},
        {"wholly outside", font("Arial", -20, 400, false, 0), QStringLiteral("abc"), {10, 120}},
        // Over one edge alone: the glyphs wholly inside are written whole, the others cut.
        {"over the left edge", font("Arial", -25, 400, false, 0), QStringLiteral("WAg"), {-7, 40}},
        {"over the right edge",
         font("Arial", -25, 400, false, 0),
         QStringLiteral("gAW"),
         {140, 40}},
        {"over the top edge", font("Arial", -25, 400, false, 0), QStringLiteral("A8Wg"), {20, 12}},
        {"over the bottom edge",
         font("Arial", -25, 400, false, 0),
         QStringLiteral("A8Wg"),
         {20, 66}},
        {"Latin-1 letters",
         font("Arial", -24, 400, false, 0),
         QStringLiteral(u"ÄÖÜ äöüß éçñ ©®"),
         {4, 40}},
    };
    const QRegion clip =
        QRegion(QRect(10, 5, 120, 50), QRegion::Ellipse) + QRegion(QRect(120, 40, 30, 30));
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
          QImage::Format_RGB16}) {
        for (const QRegion *c : {static_cast<const QRegion *>(nullptr), &clip}) {
            for (const Case &k : cases) {
                SCOPED_TRACE(testing::Message()
                             << k.what << ", format " << int(format) << (c ? ", clipped" : ""));
                QImage expected = blank(format);
                paintReference(expected, k.font, k.text, k.baseline, c);
                QImage got = blank(format);
                {
                    Dc dc(&got);
                    const Region region = c ? Region(*c) : Region();
                    if (c) dc.selectClipRegion(&region);
                    dc.selectFont(k.font);
                    dc.setTextAlign(TA_LEFT + TA_BASELINE);
                    dc.setBkMode(TRANSPARENT);
                    dc.setTextColor(kInk);
                    // Twice: the second time from the glyphs kept by the first.
                    EXPECT_TRUE(dc.textOut(k.baseline.x(), k.baseline.y(), k.text));
                    EXPECT_TRUE(dc.textOut(k.baseline.x(), k.baseline.y(), k.text));
                }
                EXPECT_TRUE(got == expected) << firstDifference(got, expected);
            }
        }
    }
}
