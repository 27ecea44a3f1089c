// Fonts and text: metrics from the font's own tables, extents, alignment, rotation, spacing.
#include "PdfContents.h"
#include "PictureDifference.h"
#include "TestSupport.h"
#include "platform/devices/PictureBox.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RealizedFont.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTransform>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>
#include <zlib.h>

using namespace gdi;

namespace {
// Our own reading of a TrueType file's table directory, independent of the font engine.
QByteArray table(const QByteArray &file, const char *tag) {
    const auto *d = reinterpret_cast<const uchar *>(file.constData());
    const int count = qFromBigEndian<quint16>(d + 4);
    for (int i = 0; i < count; ++i) {
        const uchar *rec = d + 12 + 16 * i;
        if (memcmp(rec, tag, 4) == 0)
            return file.mid(qFromBigEndian<quint32>(rec + 8), qFromBigEndian<quint32>(rec + 12));
    }
    return {};
}
int s16(const QByteArray &t, int at) {
    return qint16(qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(t.constData()) + at));
}
int u16(const QByteArray &t, int at) {
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(t.constData()) + at);
}
int roundUp(double v) {
    return int(std::floor(v + 0.5));
}

LogFont arial(int height, int weight = 400) {
    LogFont f;
    f.height = height;
    f.weight = weight;
    f.faceName = QStringLiteral("Arial");
    return f;
}

QRect inked(const QImage &img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) r |= QRect(x, y, 1, 1);
    return r;
}
} // namespace

TEST(Text, ArialIsLiberationSansAndItsMetricsComeFromItsTables) {
    QFile f(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    const QByteArray head = table(file, "head"), hhea = table(file, "hhea"),
                     os2 = table(file, "OS/2");
    const int upem = u16(head, 18);
    const int winAscent = u16(os2, 74), winDescent = u16(os2, 76);
    const int avg = s16(os2, 2), lineGap = s16(hhea, 8);
    const int hAsc = s16(hhea, 4), hDesc = s16(hhea, 6), maxAdv = u16(hhea, 10);

    for (int ppem : {8, 11, 13, 16, 27, 50, 133}) {
        auto rf = RealizedFont::realize(arial(-ppem));
        EXPECT_EQ(rf->family(), QStringLiteral("Liberation Sans"));
        const double s = double(ppem) / upem;
        const TextMetrics &m = rf->metrics();
        EXPECT_EQ(m.ascent, roundUp(winAscent * s)) << ppem;
        EXPECT_EQ(m.descent, roundUp(winDescent * s)) << ppem;
        EXPECT_EQ(m.height, m.ascent + m.descent) << ppem;
        EXPECT_EQ(m.internalLeading, m.height - ppem) << ppem;
        EXPECT_EQ(m.externalLeading,
                  std::max(0, roundUp((lineGap - (winAscent + winDescent - (hAsc - hDesc))) * s)))
            << ppem;
        EXPECT_EQ(m.aveCharWidth, roundUp(avg * s)) << ppem;
        EXPECT_EQ(m.maxCharWidth, roundUp(maxAdv * s)) << ppem;
        EXPECT_EQ(m.overhang, 0);
    }
    // A positive height asks for the cell height, which is kept exactly.
    for (int cell : {10, 17, 40})
        EXPECT_EQ(RealizedFont::realize(arial(cell))->metrics().height, cell);
}

TEST(Text, ExtentsSumWholePixelAdvancesWithoutKerning) {
    devices::PictureBox pic(10, 10);
    Dc &dc = pic.dc();
    dc.selectFont(arial(-40));
    const int a = dc.textExtent(QStringLiteral("A")).width();
    const int v = dc.textExtent(QStringLiteral("V")).width();
    EXPECT_EQ(dc.textExtent(QStringLiteral("AV")).width(), a + v);
    EXPECT_EQ(dc.textExtent(QStringLiteral("AV")).height(), dc.textMetrics().height);
    dc.setTextCharacterExtra(3);
    EXPECT_EQ(dc.textExtent(QStringLiteral("AV")).width(), a + v + 6);
    dc.setTextCharacterExtra(0);
    const int plain = dc.textExtent(QStringLiteral("a b c")).width();
    dc.setTextJustification(7, 2); // 4 on the first blank, 3 on the second
    EXPECT_EQ(dc.textExtent(QStringLiteral("a b c")).width(), plain + 7);
    // A width asks for a narrower font.
    LogFont narrow = arial(-40);
    narrow.width = dc.textMetrics().aveCharWidth / 2;
    dc.selectFont(narrow);
    dc.setTextJustification(0, 0);
    EXPECT_LT(dc.textExtent(QStringLiteral("AV")).width(), a + v);
}

TEST(Text, AlignmentPlacesTheReferencePoint) {
    devices::PictureBox pic(300, 120);
    Dc &dc = pic.dc();
    dc.selectFont(arial(-40));
    dc.setBkMode(TRANSPARENT);
    const QString text = QStringLiteral("HH");
    const QSize ext = dc.textExtent(text);
    const TextMetrics m = dc.textMetrics();
    struct Case {
        int align;
        int left, baseline; // where the text's cell should start and its baseline lie
    } cases[] = {
        {TA_LEFT | TA_TOP, 150, 60 + m.ascent},
        {TA_RIGHT | TA_TOP, 150 - ext.width(), 60 + m.ascent},
        {TA_CENTER | TA_BASELINE, 150 - ext.width() / 2, 60},
        {TA_LEFT | TA_BOTTOM, 150, 60 - m.descent},
    };
    for (const auto &c : cases) {
        pic.cls();
        dc.setTextAlign(c.align);
        dc.textOut(150, 60, text);
        const QRect ink = inked(pic.picture());
        // "H" sits on the baseline and starts a little right of its cell.
        EXPECT_EQ(ink.bottom() + 1, c.baseline) << c.align;
        EXPECT_GE(ink.left(), c.left) << c.align;
        EXPECT_LE(ink.left(), c.left + 5) << c.align;
        EXPECT_LE(ink.right(), c.left + ext.width()) << c.align;
    }
}

TEST(Text, EscapementTurnsTextCounterClockwiseAboutTheReferencePoint) {
    devices::PictureBox pic(200, 200);
    Dc &dc = pic.dc();
    LogFont f = arial(-30);
    f.escapement = 900;
    dc.selectFont(f);
    dc.setBkMode(TRANSPARENT);
    dc.setTextAlign(TA_LEFT | TA_BASELINE);
    dc.textOut(100, 150, QStringLiteral("HHHH"));
    const QRect ink = inked(pic.picture());
    // Written upwards from (100, 150): the glyphs stand left of x 100, above y 150.
    EXPECT_LE(ink.right(), 100);
    EXPECT_LE(ink.bottom(), 150);
    EXPECT_GT(ink.height(), ink.width());
    EXPECT_NEAR(ink.height(), dc.textExtent(QStringLiteral("HHHH")).width(), 6);
}

// A turned font is the upright font of the same face, weight, slant and size under its own
// angle, however many other angles (circular text turns every character) have been asked for
// between two uses of it.
TEST(Text, TurnedFontsKeepTheirAngleAndFormatWhateverElseWasTurned) {
    struct Case {
        int escapement, weight;
        bool italic;
    };
    const Case cases[] = {{450, 400, false}, {450, 700, false}, {450, 400, true},
                          {900, 400, false}, {1237, 700, true}, {3599, 400, false}};
    const auto draw = [](const LogFont &f) {
        devices::PictureBox pic(120, 120);
        Dc &dc = pic.dc();
        dc.selectFont(f);
        dc.setBkMode(TRANSPARENT);
        dc.setTextAlign(TA_CENTER | TA_BASELINE);
        dc.textOut(60, 60, QStringLiteral("Rg"));
        return pic.picture();
    };
    std::vector<LogFont> fonts;
    std::vector<QImage> first;
    for (const Case &c : cases) {
        LogFont f = arial(-36, c.weight);
        f.italic = c.italic;
        f.escapement = c.escapement;
        fonts.push_back(f);
        first.push_back(draw(f));
        LogFont upright = f;
        upright.escapement = 0;
        const auto turned = RealizedFont::realize(f), flat = RealizedFont::realize(upright);
        EXPECT_EQ(turned->logFont(), f) << c.escapement;
        EXPECT_EQ(turned->pixelsPerEm(), flat->pixelsPerEm());
        EXPECT_EQ(turned->metrics().ascent, flat->metrics().ascent);
        EXPECT_EQ(turned->metrics().aveCharWidth, flat->metrics().aveCharWidth);
        EXPECT_EQ(turned->metrics().weight, flat->metrics().weight);
        EXPECT_EQ(turned->metrics().italic, c.italic);
        EXPECT_EQ(turned->advances(QStringLiteral("Rg W")), flat->advances(QStringLiteral("Rg W")));
    }
    // The weight and the slant show at the same angle.
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[0], first[2]);
    // Many more angles and sizes than any cache keeps, then every case again.
    for (int e = 1; e < 1200; ++e) {
        LogFont f = arial(-20 - e % 7, e % 2 ? 700 : 400);
        f.escapement = e;
        RealizedFont::realize(f)->advances(QStringLiteral("Rg"));
    }
    for (size_t i = 0; i < fonts.size(); ++i)
        EXPECT_EQ(draw(fonts[i]), first[i]) << cases[i].escapement;
}

// A context that measured and drew in one font measures and draws in the font selected next,
// and in the first again, as a context that never saw another font does.
TEST(Text, AContextAlwaysUsesTheFontSelectedNow) {
    LogFont bold = arial(-30, 700), turned = arial(-24), steeper = arial(-24);
    turned.escapement = 450;
    steeper.escapement = 900;
    LogFont times = arial(-24);
    times.faceName = QStringLiteral("Times New Roman");
    const std::vector<LogFont> fonts = {arial(-24), bold,  arial(-24), turned,
                                        steeper,    times, arial(-24)};
    const QString text = QStringLiteral("Hg W");
    const auto use = [&](devices::PictureBox &pic, const LogFont &f) {
        Dc &dc = pic.dc();
        dc.selectFont(f);
        dc.setBkMode(TRANSPARENT);
        dc.setTextAlign(TA_LEFT | TA_TOP);
        const QSize extent = dc.textExtent(text);
        const int height = dc.textMetrics().height;
        pic.cls();
        dc.textOut(20, 20, text);
        return std::make_tuple(extent, height, pic.picture());
    };
    devices::PictureBox shared(140, 100);
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (i == 5) // more fonts than the cache keeps, between two uses
            for (int h = 5; h < 400; ++h) RealizedFont::realize(arial(-h));
        devices::PictureBox fresh(140, 100);
        EXPECT_EQ(use(shared, fonts[i]), use(fresh, fonts[i])) << i;
    }
}

TEST(Text, EachLogicalFontIsRealizedAsItselfHoweverFewOrManyWereAskedForBefore) {
    // Fonts that differ in one field each, asked for over and over in turn, among themselves
    // and between more fonts than any cache keeps: every answer is the font asked for.
    std::vector<LogFont> fonts(10, arial(-24));
    fonts[1].height = -25;
    fonts[2].width = 10;
    fonts[3].weight = 700;
    fonts[4].italic = true;
    fonts[5].underline = true;
    fonts[6].strikeOut = true;
    fonts[7].escapement = fonts[7].orientation = 900;
    fonts[8].faceName = QStringLiteral("Times New Roman");
    fonts[9].charSet = 2;
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < fonts.size(); ++i) {
            EXPECT_EQ(RealizedFont::realize(fonts[i])->logFont(), fonts[i]) << round << ", " << i;
            EXPECT_EQ(RealizedFont::realize(fonts[(i + 1) % fonts.size()])->logFont(),
                      fonts[(i + 1) % fonts.size()])
                << round << ", " << i;
        }
        if (round == 1)
            for (int h = 5; h < 400; ++h) RealizedFont::realize(arial(-h));
    }
    // The same font whether found again or made again.
    const auto italic = RealizedFont::realize(fonts[4]);
    EXPECT_TRUE(italic->metrics().italic);
    EXPECT_FALSE(RealizedFont::realize(fonts[0])->metrics().italic);
    EXPECT_EQ(RealizedFont::realize(fonts[3])->metrics().weight, 700);
    EXPECT_EQ(RealizedFont::realize(fonts[4]), italic);
}

TEST(Text, OpaqueBackgroundFillsTheCellAndExplicitAdvancesSpaceCharacters) {
    devices::PictureBox pic(200, 60);
    Dc &dc = pic.dc();
    dc.selectFont(arial(-20));
    dc.setBkMode(OPAQUE);
    dc.setBkColor(rgb(0, 255, 0));
    dc.textOut(10, 10, QStringLiteral("ab"));
    const QSize ext = dc.textExtent(QStringLiteral("ab"));
    EXPECT_EQ(inked(pic.picture()), QRect(10, 10, ext.width(), ext.height()));

    pic.cls();
    dc.setBkMode(TRANSPARENT);
    dc.extTextOut(10, 10, QStringLiteral("ll"), {40, 40});
    QImage img = pic.picture();
    // Two narrow strokes 40 pixels apart.
    QRect first = inked(img.copy(0, 0, 40, 60)), second = inked(img.copy(40, 0, 40, 60));
    EXPECT_EQ(second.left() + 40 - first.left(), 40);
    EXPECT_FALSE(dc.extTextOut(10, 10, QStringLiteral("lll"), {40, 40}));
}

// Small upright text at screen resolution keeps every stroke: a letter drawn in one stroke
// inks one connected piece of pixels, at every size and whatever the place of its stems and
// bars within the pixel grid (a stroke thinner than a pixel must not break it apart).
TEST(Text, SmallUprightTextLosesNoStroke) {
    auto pieces = [](const QImage &img) {
        QImage seen(img.size(), QImage::Format_Mono);
        seen.fill(0);
        auto ink = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < img.width() && y < img.height() &&
                   (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        };
        int count = 0;
        for (int y0 = 0; y0 < img.height(); ++y0)
            for (int x0 = 0; x0 < img.width(); ++x0) {
                if (!ink(x0, y0) || seen.pixelIndex(x0, y0)) continue;
                ++count;
                std::vector<QPoint> todo{{x0, y0}};
                seen.setPixel(x0, y0, 1);
                while (!todo.empty()) {
                    const QPoint p = todo.back();
                    todo.pop_back();
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (ink(p.x() + dx, p.y() + dy) &&
                                !seen.pixelIndex(p.x() + dx, p.y() + dy)) {
                                seen.setPixel(p.x() + dx, p.y() + dy, 1);
                                todo.push_back({p.x() + dx, p.y() + dy});
                            }
                }
            }
        return count;
    };
    const QString oneStroke = QStringLiteral("ltwenmrucsvzkNMWAe");
    for (int pixels = 7; pixels <= 12; ++pixels) { // about 5 to 9 points at 96 DPI
        for (const QChar letter : oneStroke) {
            devices::PictureBox pic(40, 40);
            Dc &dc = pic.dc();
            dc.selectFont(arial(-pixels));
            dc.setTextAlign(TA_LEFT + TA_BASELINE);
            dc.setBkMode(TRANSPARENT);
            ASSERT_TRUE(dc.textOut(10, 30, QString(letter)));
            EXPECT_EQ(pieces(pic.picture()), 1)
                << pixels << " px " << QString(letter).toStdString();
        }
    }
}

namespace {
// A PDF page at 300 DPI whose painter is given a world transform first: text lines in four
// placings (some without text), then a framed rectangle, bars and a dot; read back through
// pdftoppm at 300 DPI.
QImage printedPage(const QTransform &painterTransform, bool withText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        Dc dc(&writer, 300, 300);
        dc.painter()->setWorldTransform(painterTransform);
        dc.setBkMode(TRANSPARENT);
        dc.setTextColor(rgb(20, 90, 200));
        const QString text = QStringLiteral("Größe Ærø 12,50 €");
        struct Line {
            int height, align, escapement, x, y;
        };
        for (const Line &l : {Line{-40, TA_LEFT | TA_TOP, 0, 100, 100},
                              Line{-61, TA_CENTER | TA_BASELINE, 0, 1200, 400},
                              Line{-33, TA_RIGHT | TA_BOTTOM, 900, 2000, 1500},
                              Line{-33, TA_LEFT | TA_TOP, 0, 300, 1000}}) {
            LogFont font = arial(l.height);
            font.escapement = l.escapement;
            dc.selectFont(font);
            dc.setTextAlign(l.align);
            if (withText) dc.textOut(l.x, l.y, text);
        }
        if (withText) dc.textOut(300, 1100, QStringLiteral("שלום abc")); // shaped
        dc.selectPen(Pen{PS_SOLID, 3, rgb(200, 30, 30)});
        dc.selectBrush(Brush::solid(rgb(30, 160, 60)));
        dc.rectangle(400, 1300, 900, 1600);
        dc.selectBrush(Brush::solid(rgb(0, 0, 0)));
        dc.fillRects({QRect(1000, 1300, 8, 300), QRect(1020, 1300, 4, 300)});
        dc.setPixel(1200, 1400, rgb(0, 0, 255));
    }
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("page"))});
    if (!render.waitForFinished(lwtest::kProgramWaitMs) || render.exitCode() != 0) return {};
    return QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}
} // namespace

TEST(Text, ShapesAfterTextOnAPageKeepTheirOwnPlaceAndPen) {
    // Text on a page changes the painter's transform and pen for its run only: whatever the
    // painter's transform, the shapes drawn next land exactly as they do on a page without
    // the text.
    for (const QTransform &transform : {QTransform(), QTransform::fromTranslate(7, 3)}) {
        const QImage withText = printedPage(transform, true);
        const QImage without = printedPage(transform, false);
        ASSERT_FALSE(withText.isNull());
        ASSERT_EQ(withText.size(), without.size());
        const QRect shapes(300, 1250, 1100, 450); // the page's margin and a little more
        EXPECT_EQ(withText.copy(shapes), without.copy(shapes)) << transform.dx();
        EXPECT_FALSE(inked(without.copy(shapes)).isEmpty());
        EXPECT_FALSE(inked(withText.copy(0, 0, withText.width(), 600)).isEmpty());
    }
}

namespace {
// A PDF page at 300 DPI on which text is drawn in one colour with a transparent background.
QByteArray textPage(const std::function<void(Dc &)> &draw) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        Dc dc(&writer, 300, 300);
        dc.setBkMode(TRANSPARENT);
        dc.setTextColor(rgb(20, 90, 200));
        draw(dc);
    }
    return buffer.data();
}
} // namespace

TEST(Text, UprightTextOnAPageLandsAsTurnedTextDoesAndWritesTheStateOnce) {
    // Upright text goes to its device positions as they are, turned or stretched text through
    // the painter's transform (which text replaces with its own): the page shows the lines the
    // same either way.
    QImage straight = printedPage(QTransform(), true);
    QImage moved = printedPage(QTransform::fromTranslate(7, 3), true);
    ASSERT_FALSE(straight.isNull());
    ASSERT_EQ(straight.size(), moved.size());
    for (QImage *page : {&straight, &moved}) { // the shapes follow the painter: left out
        QPainter blank(page);
        blank.fillRect(QRect(300, 1250, 1100, 450), Qt::white);
    }
    EXPECT_EQ(firstDifference(straight, moved), "none");
    EXPECT_FALSE(inked(straight).isEmpty());

    // Lines of one colour one after another: the colour and the graphics state are written
    // once, not again for every line.
    const QByteArray contents = pageContents(textPage([](Dc &dc) {
        dc.selectFont(arial(-40));
        for (int line = 0; line < 4; ++line)
            dc.textOut(100, 100 + 60 * line, QStringLiteral("Größe %1").arg(line));
    }));
    EXPECT_EQ(contents.count(" Tj\n"), 4 * 7) << contents.constData();
    EXPECT_EQ(contents.count(" SCN\n"), 1) << contents.constData();
    EXPECT_EQ(contents.count(" cm\n"), 1) << contents.constData(); // the page's own
}

TEST(Text, OnAPageTextAfterAFillDoesNotWriteTheFillsColourAgain) {
    // Text takes its colour from the text colour alone: the brush of a fill drawn before it is
    // not written again into the graphics state the text's pen change writes.
    const QByteArray page = textPage([](Dc &dc) {
        // A rectangle outlined in its fill's colour, as a symbol's background is drawn.
        dc.selectPen({PS_SOLID, 1, rgb(0, 160, 0)});
        dc.selectBrush(Brush::solid(rgb(0, 160, 0)));
        dc.rectangle(100, 300, 500, 500);
        dc.selectFont(arial(-60));
        dc.setTextAlign(TA_LEFT | TA_TOP);
        dc.textOut(100, 100, QStringLiteral("Größe"));
        dc.textOut(100, 600, QStringLiteral("Ærø"));
    });
    const QByteArray contents = pageContents(page);
    EXPECT_EQ(contents.count(" scn\n"), 1 + 2) << contents.constData(); // the fill, each line
    // Shown: the fill in its colour where it was drawn and nowhere else, the lines in the text's.
    const QImage shown = renderedPage(page, 300);
    ASSERT_FALSE(shown.isNull());
    QRect fill;
    int filled = 0, text = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb c = shown.pixel(x, y) & 0xFFFFFF;
            if (c == 0x00A000u) ++filled, fill |= QRect(x, y, 1, 1);
            if (c == 0x145AC8u) ++text;
        }
    EXPECT_EQ(fill.size(), QSize(400, 200));
    EXPECT_EQ(filled, 400 * 200);
    EXPECT_GT(text, 500);
}

TEST(Text, OnAPageTextInsideTheClipWritesNoClipAndTextCrossingItIsCut) {
    // A line wholly inside a clip rectangle goes to the page without a clip; one that crosses
    // the clip's edge is cut there.
    const auto page = [](bool clipped, int x) {
        return textPage([&](Dc &dc) {
            dc.selectFont(arial(-60));
            dc.setTextAlign(TA_LEFT | TA_TOP);
            const Region clip = Region::rect(100, 100, 700, 300);
            if (clipped) dc.selectClipRegion(&clip);
            dc.textOut(x, 150, QStringLiteral("Größe Ærø"));
        });
    };
    const QByteArray inside = page(true, 120);
    EXPECT_EQ(pageContents(inside).count(" n\n"), 0) << pageContents(inside).constData();
    EXPECT_EQ(inked(renderedPage(inside, 300)), inked(renderedPage(page(false, 120), 300)));

    const QByteArray crossing = page(true, 560);
    EXPECT_EQ(pageContents(crossing).count("W n\n") + pageContents(crossing).count("W* n\n"), 1);
    const QRect whole = inked(renderedPage(page(false, 560), 300));
    const QRect cut = inked(renderedPage(crossing, 300));
    ASSERT_FALSE(cut.isEmpty());
    EXPECT_EQ(cut.left(), whole.left());
    EXPECT_GT(whole.right() - whole.left(), 200);     // the whole line runs past the clip
    EXPECT_LE(cut.right() - whole.left(), 700 - 560); // what shows ends at the clip's edge
}
