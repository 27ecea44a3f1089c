// Chinese text with emoji, as pasted into the Text dialog: sequences joined by ZWJ, skin tones,
// flags, variation selectors and the lone halves of pairs that bad input leaves. Every character
// is shaped in a font that draws it (the font's own box where none has it), drawn, and printed;
// nothing is cut or lost between the layout and the page.
#include "PdfContents.h"
#include "TestSupport.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RealizedFont.h"
#include "platform/gdi/ShapedText.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numeric>

using namespace gdi;

namespace {
LogFont font(const QString &face, int height = -32) {
    LogFont f;
    f.height = height;
    f.weight = 400;
    f.faceName = face;
    return f;
}

struct Sample {
    QString text;
    int glyphs; // at least: one a character, the fonts' box for one none of them has
};

const QChar kHigh(0xD83D), kLow(0xDE00); // the halves of U+1F600

std::vector<Sample> samples() {
    return {
        {QString::fromUtf8("中文😀测试👍🏽文字"), 9},
        {QString::fromUtf8("👨‍👩‍👧"), 3},
        {QString::fromUtf8("🇫🇷"), 2},
        {QString::fromUtf8("✌️"), 1},
        {QString(u'a') + kHigh + QString::fromUtf8("中") + kLow + u'b', 5},
        {QString(kLow) + kHigh, 2},
    };
}

const QString kFaces[] = {QStringLiteral("Arial"), QStringLiteral("WenQuanYi Micro Hei")};

// The text of a PDF as pdftotext reads it, its lines joined.
QString pdfText(const QByteArray &pdf) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("page.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
    file.close();
    QProcess read;
    read.start(QStringLiteral("pdftotext"), {file.fileName(), QStringLiteral("-")});
    if (!read.waitForFinished(lwtest::kProgramWaitMs) || read.exitCode() != 0) return {};
    return QString::fromUtf8(read.readAllStandardOutput()).simplified().remove(u' ');
}
} // namespace

TEST(EmojiText, EveryGlyphIsShapedInAFontThatDrawsItAtTheTextsSize) {
    for (const QString &face : kFaces) {
        const auto f = RealizedFont::realize(font(face));
        for (const Sample &s : samples()) {
            for (const int extra : {0, 3}) {
                SCOPED_TRACE((face + u' ' + s.text + u' ' + QString::number(extra)).toStdString());
                const ShapedLine line =
                    shapeText(s.text, *f, std::vector<int>(size_t(s.text.size()), extra));
                qsizetype glyphs = 0;
                for (const QGlyphRun &run : line.runs) {
                    // A run whose font was lost would print nothing.
                    ASSERT_TRUE(run.rawFont().isValid());
                    EXPECT_DOUBLE_EQ(run.rawFont().pixelSize(), f->pixelsPerEm());
                    EXPECT_EQ(run.positions().size(), run.glyphIndexes().size());
                    glyphs += run.glyphIndexes().size();
                }
                EXPECT_GE(glyphs, s.glyphs);
                EXPECT_FALSE(shapedPath(line).isEmpty());
                // One advance per unit, adding up to the shaped width.
                const std::vector<int> advances = shapedAdvances(s.text, *f);
                ASSERT_EQ(advances.size(), size_t(s.text.size()));
                EXPECT_EQ(std::accumulate(advances.begin(), advances.end(), 0),
                          int(std::lround(shapeText(s.text, *f).width)));
            }
        }
    }
}

TEST(EmojiText, DrawnAndPrintedWholeWithEveryCharacterAFontHas) {
    for (const QString &face : kFaces) {
        SCOPED_TRACE(face.toStdString());
        QImage picture(900, 60 * int(samples().size()), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        std::vector<int> widths;
        {
            Dc shown(&picture);
            QPdfWriter writer(&pdf);
            writer.setResolution(96);
            Dc printed(&writer, 96, 96);
            for (Dc *dc : {&shown, &printed}) {
                dc->selectFont(font(face));
                dc->setBkMode(TRANSPARENT);
                dc->setTextCharacterExtra(2);
            }
            int y = 10;
            for (const Sample &s : samples()) {
                shown.textOut(10, y, s.text);
                printed.textOut(10, y, s.text);
                widths.push_back(shown.textExtent(s.text).width());
                y += 60;
            }
        }
        // On the picture every line has ink across its width, within an em (32 pixels) of either
        // end: nothing is cut.
        for (size_t i = 0; i < widths.size(); ++i) {
            const int top = 10 + 60 * int(i);
            int left = picture.width(), right = -1;
            for (int y = top; y < top + 50; ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if ((picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_GE(right, 0) << samples()[i].text.toStdString();
            EXPECT_LT(left, 10 + 16) << samples()[i].text.toStdString();
            EXPECT_GT(right, 10 + widths[i] - 32) << samples()[i].text.toStdString();
        }
        // The page reads back with the characters the fonts have in their order, the lone
        // halves of pairs as the replacement character.
        const QString read = pdfText(pdf.data());
        EXPECT_TRUE(read.contains(QString::fromUtf8("中文"))) << read.toStdString();
        EXPECT_TRUE(read.contains(QString::fromUtf8("测试"))) << read.toStdString();
        EXPECT_TRUE(read.contains(QString::fromUtf8("文字"))) << read.toStdString();
        EXPECT_TRUE(read.contains(QString::fromUtf8("a\uFFFD中\uFFFDb"))) << read.toStdString();
    }
}
