// Upright text on a picture is written straight into its pixels from each glyph's one-bit runs:
// it must leave the very pixels the painter leaves drawing the same glyphs, whatever the font,
// the picture's format, its edges and the clip.
#include "PictureDifference.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RealizedFont.h"

#include <QGlyphRun>
#include <QPainter>
#include <gtest/gtest.h>

using namespace gdi;

namespace {
// The three channels differ, so ink written with red and blue exchanged would not match.
constexpr ColorRef kGlyphInk = rgb(20, 90, 200);

// A patterned background shows both a pixel inked by mistake and a background pixel overwritten
// around a glyph, which plain white could hide.
QImage speckledPicture(QImage::Format format) {
    QImage image(160, 70, format);
    image.fill(QColor(Qt::white));
    // The start shifts with the row, so the specks do not line up in columns: row 3 has them at 3,
    // 8, 13 and row 9 at 2, 7, 12.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = y % 7; x < image.width(); x += 5) image.setPixel(x, y, 0xFF112233u);
    return image;
}

// A negative height is the em size in pixels, a positive one the cell height; the cases pass a
// width of 0 where they ask for no narrowing or widening.
LogFont logFont(const char *face, int height, int weight, bool italic, int width) {
    LogFont f;
    f.faceName = QString::fromLatin1(face);
    f.height = height;
    f.weight = weight;
    f.italic = italic;
    f.width = width;
    return f;
}

// The painter drawing the font's hinted one-bit glyphs at the pen positions of the advances.
void paintReferenceGlyphs(QImage &image, const LogFont &lf, const QString &text, QPoint baseline,
                          const QRegion *clip) {
    // Advances and glyph shapes both come from the realized font, so the reference depends on the
    // painter only for putting the pixels down.
    const auto f = RealizedFont::realize(lf);
    const std::vector<int> advances = f->advances(text);
    const QRawFont &raster = f->rasterFont();
    QList<quint32> glyphs;
    QList<QPointF> positions;
    int pen = baseline.x();
    // Each character is looked up alone, so no shaping or kerning can move or join glyphs; the pen
    // goes forward by whole pixels.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QList<quint32> g = raster.glyphIndexesForString(QString(text.at(i)));
        if (!g.isEmpty()) {
            glyphs.append(g.first());
            positions.append(QPointF(pen, baseline.y()));
        }
        // The pen moves even for a character that has no glyph, otherwise everything after it
        // would shift left.
        pen += advances[size_t(i)];
    }
    QPainter p(&image);
    if (clip) p.setClipRegion(*clip);
    // Without smoothing each pixel is either full ink or untouched, the only two results one-bit
    // glyph runs can give.
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(toQColor(kGlyphInk));
    QGlyphRun run;
    run.setRawFont(raster);
    // Indexes and positions are matched by place, which is why both lists are appended to
    // together. The positions already hold the baseline, so the run is drawn at the origin.
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    p.drawGlyphRun(QPointF(0, 0), run);
}

struct GlyphCase {
    const char *what;
    LogFont font;
    QString text;
    QPoint baseline;
};
} // namespace

TEST(TextPixels, UprightTextMatchesThePainterInEveryFormatAndClip) {
    const QString sample = QStringLiteral("Hg 0123456789 ABC-xyz @&%/[]{}!?");
    // The baselines are chosen for a picture of 160 by 70: at y 66 the descenders fall below the
    // last row, at y 12 the tops of 25 pixel letters are cut, and at y 120 nothing shows.
    const GlyphCase cases[] = {
        {"small", logFont("Arial", -9, 400, false, 0), sample, {4, 30}},
        {"readable text size", logFont("Arial", -25, 400, false, 0), sample, {2, 40}},
        {"large bold", logFont("Arial", -60, 700, false, 0), QStringLiteral("Wg8@"), {3, 55}},
        {"italic serif", logFont("Times New Roman", -22, 400, true, 0), sample, {1, 35}},
        {"narrowed", logFont("Courier New", -30, 400, false, 6), sample, {0, 40}},
        {"widened", logFont("Arial", -20, 400, false, 25), QStringLiteral("mMwW"), {5, 30}},
        {"over the left and top edges",
         logFont("Arial", -40, 400, false, 0),
         QStringLiteral("jAgT"),
         {-9, 12}},
        {"over the right and bottom edges",
         logFont("Arial", -40, 700, true, 0),
         QStringLiteral("Wide text going off"),
         {60, 62}},
        {"wholly outside", logFont("Arial", -20, 400, false, 0), QStringLiteral("abc"), {10, 120}},
        // Over one edge alone: the glyphs wholly inside are written whole, the others cut.
        {"over the left edge",
         logFont("Arial", -25, 400, false, 0),
         QStringLiteral("WAg"),
         {-7, 40}},
        {"over the right edge",
         logFont("Arial", -25, 400, false, 0),
         QStringLiteral("gAW"),
         {140, 40}},
        {"over the top edge",
         logFont("Arial", -25, 400, false, 0),
         QStringLiteral("A8Wg"),
         {20, 12}},
        {"over the bottom edge",
         logFont("Arial", -25, 400, false, 0),
         QStringLiteral("A8Wg"),
         {20, 66}},
        {"Latin-1 letters",
         logFont("Arial", -24, 400, false, 0),
         QStringLiteral(u"ÄÖÜ äöüß éçñ ©®"),
         {4, 40}},
    };
    // The clip is no single rectangle: on row 50 the ellipse ends near column 106 and the
    // rectangle begins at 120, so one row of text can meet two separate spans.
    const QRegion clip =
        QRegion(QRect(10, 5, 120, 50), QRegion::Ellipse) + QRegion(QRect(120, 40, 30, 30));
    // The 16-bit format cannot hold the ink exactly, so the text must round the colour just as the
    // painter does.
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
          QImage::Format_RGB16}) {
        // The cast gives both list entries one type, without which the loop's list could not be
        // deduced. Null stands for no clip.
        for (const QRegion *c : {static_cast<const QRegion *>(nullptr), &clip}) {
            for (const GlyphCase &k : cases) {
                SCOPED_TRACE(testing::Message()
                             << k.what << ", format " << int(format) << (c ? ", clipped" : ""));
                QImage expected = speckledPicture(format);
                paintReferenceGlyphs(expected, k.font, k.text, k.baseline, c);
                QImage got = speckledPicture(format);
                {
                    // The Dc lives in its own block so that it has finished with the picture
                    // before the pixels are compared.
                    Dc dc(&got);
                    const Region region = c ? Region(*c) : Region();
                    if (c) dc.selectClipRegion(&region);
                    dc.selectFont(k.font);
                    // The reference point is then the first pen position on the baseline, just
                    // where the reference glyphs start.
                    dc.setTextAlign(TA_LEFT + TA_BASELINE);
                    // An opaque background would fill the text's cell and wipe out the specks the
                    // reference keeps.
                    dc.setBkMode(TRANSPARENT);
                    dc.setTextColor(kGlyphInk);
                    // Twice: the second time from the glyphs kept by the first.
                    EXPECT_TRUE(dc.textOut(k.baseline.x(), k.baseline.y(), k.text));
                    // Solid ink over the same ink changes nothing, so a reference drawn once still
                    // serves. Text wholly outside the picture must report success as well.
                    EXPECT_TRUE(dc.textOut(k.baseline.x(), k.baseline.y(), k.text));
                }
                EXPECT_TRUE(got == expected) << firstDifference(got, expected);
            }
        }
    }
}

namespace {
// Turned text as a path: each outline translated to its pen position on the baseline, the
// bars added, the whole mapped by the turn about the reference point and filled one bit deep.
void fillReference(QImage &image, const LogFont &lf, const QString &text, QPoint at, int align,
                   const QRegion *clip) {
    const auto f = RealizedFont::realize(lf);
    const std::vector<int> advances = f->advances(text);
    int width = 0;
    for (int a : advances) width += a;
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the fuller
    // value is compared whole and tested first. Halving drops the fraction: a width of 101 starts
    // at -50.
    const int x0 = (align & TA_CENTER) == TA_CENTER ? -width / 2 : (align & TA_RIGHT) ? -width : 0;
    // This is the baseline's distance below the reference point before turning: the ascent for top
    // alignment, minus the descent for bottom alignment.
    const int baseline = (align & TA_BASELINE) == TA_BASELINE ? 0
                         : (align & TA_BOTTOM)                ? -f->metrics().descent
                                                              : f->metrics().ascent;
    QPainterPath glyphs;
    // With the winding fill a bar crossing a letter stays solid; the odd-even rule would cut holes
    // where they overlap.
    glyphs.setFillRule(Qt::WindingFill);
    int pen = x0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QPainterPath g = f->glyphPath(text.at(i));
        if (!g.isEmpty()) glyphs.addPath(g.translated(pen, baseline));
        pen += advances[size_t(i)];
    }
    // The bars span the summed advances rather than the ink, so a text of blanks alone still gets
    // them.
    if (lf.underline)
        glyphs.addRect(x0, baseline + f->underlineOffset(), width, f->underlineThickness());
    if (lf.strikeOut)
        glyphs.addRect(x0, baseline + f->strikeoutOffset(), width, f->strikeoutThickness());
    // The call made last applies first: the text turns about its own origin and only then moves to
    // the reference point. Escapement counts tenths of a degree counter-clockwise while QTransform
    // turns clockwise on a picture, so 900 becomes -90.
    QTransform t;
    t.translate(at.x(), at.y());
    t.rotate(-lf.escapement / 10.0);
    QPainter p(&image);
    if (clip) p.setClipRegion(*clip);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
    // The path is mapped before filling instead of transforming the painter, so the clip stays in
    // picture coordinates.
    p.fillPath(t.map(glyphs), toQColor(kGlyphInk));
}
} // namespace

// Turned text is the glyphs' outlines placed along the turned baseline and filled: the very
// pixels of the outlines translated and mapped as paths, at every angle, alignment and format.
TEST(TextPixels, TurnedTextFillsTheTurnedOutlines) {
    struct Turned {
        const char *what;
        LogFont font;
        int escapement, align;
        QString text;
    };
    LogFont barred = logFont("Arial", -26, 700, true, 0);
    barred.underline = barred.strikeOut = true;
    const QString sample = QStringLiteral("Rg W_l 2024");
    // The escapements go from 30 degrees (300) to 359.9 (3599), where the baseline rises or falls
    // by only about a pixel in 570.
    const Turned cases[] = {
        {"a right angle", logFont("Arial", -30, 400, false, 0), 900, TA_LEFT + TA_TOP, sample},
        {"upside down", logFont("Arial", -30, 400, false, 0), 1800, TA_CENTER + TA_BASELINE,
         sample},
        {"three right angles", logFont("Times New Roman", -24, 400, true, 0), 2700,
         TA_RIGHT + TA_BOTTOM, sample},
        {"oblique", logFont("Arial", -36, 400, false, 0), 450, TA_CENTER + TA_TOP, sample},
        {"odd angle, barred", barred, 1237, TA_LEFT + TA_BASELINE, sample},
        {"nearly upright, widened", logFont("Arial", -22, 400, false, 20), 3599, TA_CENTER + TA_TOP,
         sample},
        {"first glyph at the reference point", logFont("Arial", -28, 400, false, 0), 300,
         TA_LEFT + TA_BASELINE, QStringLiteral("Hi")},
        {"blanks only, barred", barred, 600, TA_LEFT + TA_TOP, QStringLiteral("   ")},
    };
    const QRegion clip =
        QRegion(QRect(30, 20, 200, 160), QRegion::Ellipse) + QRegion(QRect(0, 0, 60, 60));
    for (const QRegion *c : {static_cast<const QRegion *>(nullptr), &clip}) {
        for (const Turned &k : cases) {
            SCOPED_TRACE(testing::Message() << k.what << (c ? ", clipped" : ""));
            LogFont lf = k.font;
            lf.escapement = k.escapement;
            // Scaling stretches the 160 by 70 picture to a square with room for text at any angle
            // about its middle; the specks grow into small blocks.
            QImage expected = speckledPicture(QImage::Format_RGB32).scaled(240, 240);
            QImage got = expected.copy();
            fillReference(expected, lf, k.text, QPoint(120, 120), k.align, c);
            {
                Dc dc(&got);
                const Region region = c ? Region(*c) : Region();
                if (c) dc.selectClipRegion(&region);
                dc.selectFont(lf);
                dc.setTextAlign(k.align);
                dc.setBkMode(TRANSPARENT);
                dc.setTextColor(kGlyphInk);
                EXPECT_TRUE(dc.textOut(120, 120, k.text));
            }
            // Two pictures left untouched would also be equal, so the text must first be seen to
            // have changed something; the case of blanks passes through its bars.
            EXPECT_NE(got, speckledPicture(QImage::Format_RGB32).scaled(240, 240));
            EXPECT_TRUE(got == expected) << firstDifference(got, expected);
        }
    }
}
