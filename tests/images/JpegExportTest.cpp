// The JPEG writer, read back by libjpeg-turbo's own djpeg program: size, colour at known
// pixels, the component count, and what is left on disk when writing fails.
#include "TestSupport.h"
#include "graphics/clsDIBSection.h"
#include "images/Helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRgb>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// A picture read back from a JPEG file: djpeg's PNM output parsed here.
struct Decoded {
    QByteArray magic; // "P6" colour, "P5" grey
    int width = 0;
    int height = 0;
    QByteArray pixels;
    QRgb at(int x, int y) const {
        const auto *p = reinterpret_cast<const uchar *>(pixels.constData()) + 3 * (y * width + x);
        return qRgb(p[0], p[1], p[2]);
    }
};

bool decodeWithDjpeg(const QString &path, Decoded &out, QString &error) {
    QProcess djpeg;
    djpeg.start("djpeg", {"-pnm", path});
    if (!djpeg.waitForFinished(lwtest::kProgramWaitMs) || djpeg.exitCode() != 0) {
        error = QString::fromLocal8Bit(djpeg.readAllStandardError());
        return false;
    }
    const QByteArray data = djpeg.readAllStandardOutput();
    // "P6\n<w> <h>\n255\n" then the samples.
    const QList<QByteArray> head = data.left(64).split('\n');
    if (head.size() < 4) return false;
    out.magic = head[0];
    const QList<QByteArray> size = head[1].split(' ');
    out.width = size.value(0).toInt();
    out.height = size.value(1).toInt();
    const qsizetype start = head[0].size() + head[1].size() + head[2].size() + 3;
    out.pixels = data.mid(start);
    return true;
}

// A section of the given size and channel count: white, with a filled red rectangle at
// (10, 5) 20 x 12 and a blue one at the bottom right corner 8 x 8 (top-down coordinates).
void paintFixture(clsDIBSection &section, int width, int height, int channels) {
    ASSERT_TRUE(section.create(width, height, channels));
    const int stride = section.bytesPerScanLine();
    for (int y = 0; y < height; ++y) {
        uint8_t *row = section.DIBSectionBitsPtr() + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            QRgb c = qRgb(255, 255, 255);
            if (x >= 10 && x < 30 && y >= 5 && y < 17) c = qRgb(220, 20, 20);
            if (x >= width - 8 && y >= height - 8) c = qRgb(20, 20, 220);
            uint8_t *p = row + channels * x;
            p[0] = uint8_t(qBlue(c));
            p[1] = uint8_t(qGreen(c));
            p[2] = uint8_t(qRed(c));
            if (channels == 4) p[3] = 0; // a fourth byte that is no colour must not show
        }
    }
}

::testing::AssertionResult near(QRgb actual, QRgb expected, int tolerance = 12) {
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
        std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
        std::abs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << qRed(actual) << "," << qGreen(actual) << "," << qBlue(actual) << " wanted "
           << qRed(expected) << "," << qGreen(expected) << "," << qBlue(expected);
}

// The quantisation values of every DQT segment of a JPEG file.
std::vector<int> quantisationValues(const QByteArray &jpeg) {
    std::vector<int> values;
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xFF) {
        const int marker = uchar(jpeg[i + 1]);
        const int length = (uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]);
        if (marker == 0xDB) {
            qsizetype p = i + 4;
            while (p < i + 2 + length) {
                const bool sixteen = (uchar(jpeg[p]) >> 4) != 0;
                ++p;
                for (int k = 0; k < 64; ++k) {
                    values.push_back(sixteen ? (uchar(jpeg[p]) << 8 | uchar(jpeg[p + 1]))
                                             : uchar(jpeg[p]));
                    p += sixteen ? 2 : 1;
                }
            }
        }
        if (marker == 0xDA) break;
        i += 2 + length;
    }
    return values;
}
} // namespace

TEST(DIBPadBytes, RowsArePaddedToWholeWords) {
    struct Case {
        int32_t width, channels, pad;
    };
    const Case cases[] = {
        {5, 3, 1}, {4, 3, 0}, {1, 3, 1},          {2, 3, 2}, {3, 3, 3}, // 24-bit rows
        {7, 4, 0}, {1, 4, 0},                                           // 32-bit rows never pad
        {3, 2, 2}, {0, 3, 0}, {0x7FFFFFFF, 3, 3}, // past 32 bits: no overflow, still the right
                                                  // remainder
    };
    for (const auto &c : cases)
        EXPECT_EQ(IJL::getDIBPadBytes(c.width, c.channels), c.pad)
            << c.width << " x " << c.channels;
}

TEST(JpegExport, TwentyFourAndThirtyTwoBitSectionsReadBackWithTheirSizeAndColours) {
    QTemporaryDir dir;
    // Odd widths make padded rows; the fourth byte of the 32-bit section is dropped, so both
    // come back as three-component colour pictures.
    for (int channels : {3, 4}) {
        for (int width : {45, 48}) {
            SCOPED_TRACE(QString("%1 channels, %2 wide").arg(channels).arg(width).toStdString());
            clsDIBSection section;
            paintFixture(section, width, 31, channels);
            const QString path = dir.filePath(QString("out-%1-%2.jpg").arg(channels).arg(width));
            ASSERT_TRUE(Helpers::saveDIBSectionAsJPEG(section, path, 150));
            Decoded d;
            QString error;
            ASSERT_TRUE(decodeWithDjpeg(path, d, error)) << error.toStdString();
            EXPECT_EQ(d.magic, "P6");
            EXPECT_EQ(d.width, width);
            EXPECT_EQ(d.height, 31);
            ASSERT_EQ(d.pixels.size(), 3 * width * 31);
            EXPECT_TRUE(near(d.at(20, 10), qRgb(220, 20, 20)));         // inside the red
            EXPECT_TRUE(near(d.at(2, 25), qRgb(255, 255, 255)));        // the white ground
            EXPECT_TRUE(near(d.at(width - 4, 27), qRgb(20, 20, 220)));  // bottom right: rows
            EXPECT_TRUE(near(d.at(width - 4, 2), qRgb(255, 255, 255))); // are not upside down
        }
    }
}

TEST(JpegExport, QualityAboveTheEncodersRangeIsItsBest) {
    QTemporaryDir dir;
    clsDIBSection section;
    paintFixture(section, 40, 24, 3);
    const QString at150 = dir.filePath("150.jpg"), at100 = dir.filePath("100.jpg"),
                  at50 = dir.filePath("50.jpg");
    ASSERT_TRUE(Helpers::saveDIBSectionAsJPEG(section, at150, 150));
    ASSERT_TRUE(Helpers::saveDIBSectionAsJPEG(section, at100, 100));
    ASSERT_TRUE(Helpers::saveDIBSectionAsJPEG(section, at50, 50));
    auto bytes = [](const QString &p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Quality 100 quantises nothing: every table value is 1.
    const std::vector<int> q = quantisationValues(bytes(at150));
    ASSERT_EQ(q.size(), 128u); // a luminance and a chrominance table
    for (int v : q) EXPECT_EQ(v, 1);
    EXPECT_EQ(bytes(at150), bytes(at100));
    EXPECT_NE(quantisationValues(bytes(at50)), q);
}

TEST(JpegExport, AFailedWriteLeavesNoFileBehind) {
    QTemporaryDir dir;
    clsDIBSection section;
    paintFixture(section, 600, 400, 3);
    // Noise, so the file grows well past the limit below.
    uint32_t seed = 1;
    for (int i = 0; i < section.bytesPerScanLine() * 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        section.DIBSectionBitsPtr()[i] = uint8_t(seed >> 16);
    }
    // A new file and an older file of the same name: neither survives as a broken picture.
    const QString fresh = dir.filePath("fresh.jpg");
    const QString older = dir.filePath("older.jpg");
    {
        QFile f(older);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older picture");
    }
    {
        lwtest::FileSizeLimit limit(4096); // the disk fills up after 4 KiB
        EXPECT_FALSE(Helpers::saveDIBSectionAsJPEG(section, fresh, 100));
        EXPECT_FALSE(Helpers::saveDIBSectionAsJPEG(section, older, 100));
    }
    // A new file is not left half written; an older one keeps its bytes.
    EXPECT_FALSE(QFileInfo::exists(fresh));
    {
        QFile f(older);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("an older picture"));
    }
    // Without the limit the same picture is written whole.
    EXPECT_TRUE(Helpers::saveDIBSectionAsJPEG(section, fresh, 100));
    EXPECT_GT(QFileInfo(fresh).size(), 4096);
}

TEST(JpegExport, WhatCannotBeWrittenIsRefused) {
    QTemporaryDir dir;
    clsDIBSection section;
    paintFixture(section, 8, 8, 3);
    // A target in a missing folder, an empty name.
    EXPECT_FALSE(Helpers::saveDIBSectionAsJPEG(section, dir.filePath("no/such/folder/a.jpg"), 75));
    EXPECT_FALSE(Helpers::saveDIBSectionAsJPEG(section, QString(), 75));
    // A section without pixels writes nothing.
    clsDIBSection empty;
    EXPECT_FALSE(Helpers::saveDIBSectionAsJPEG(empty, dir.filePath("empty.jpg"), 75));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(JpegExport, NamesOutsideCodePage1252AreKeptAsGiven) {
    QTemporaryDir dir;
    clsDIBSection section;
    paintFixture(section, 8, 8, 3);
    const QString path = dir.filePath(QString::fromUtf8("ラベル €.jpg"));
    ASSERT_TRUE(Helpers::saveDIBSectionAsJPEG(section, path, 90));
    EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST(JpegExport, ABitmapFileWrittenElsewhereComesOutAsTheSamePicture) {
    // The callers' road: a Windows bitmap file (here written by python3, byte by byte from the
    // format's layout: 24 bits, rows bottom-up, padded), loaded into a section, then exported.
    QTemporaryDir dir;
    const QString bmp = dir.filePath("page.bmp");
    const char *script = R"(
import struct, sys
w, h = 45, 31
rows = []
for y in range(h - 1, -1, -1):  # bottom-up
    row = b''
    for x in range(w):
        if 10 <= x < 30 and 5 <= y < 17: b, g, r = 20, 20, 220
        elif x >= w - 8 and y >= h - 8: b, g, r = 220, 20, 20
        else: b, g, r = 255, 255, 255
        row += bytes((b, g, r))
    rows.append(row + b'\0' * ((4 - len(row) % 4) % 4))
data = b''.join(rows)
head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 3780, 3780, 0, 0)
open(sys.argv[1], 'wb').write(head + info + data)
)";
    QProcess python;
    python.start("python3", {"-c", script, bmp});
    ASSERT_TRUE(python.waitForFinished(lwtest::kProgramWaitMs));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    clsDIBSection section;
    ASSERT_TRUE(section.Load(bmp));
    const QString jpeg = dir.filePath("page.jpg");
    ASSERT_TRUE(Helpers::saveDIBSectionAsJPEG(section, jpeg, 150));
    Decoded d;
    QString error;
    ASSERT_TRUE(decodeWithDjpeg(jpeg, d, error)) << error.toStdString();
    EXPECT_EQ(d.width, 45);
    EXPECT_EQ(d.height, 31);
    EXPECT_TRUE(near(d.at(20, 10), qRgb(220, 20, 20)));
    EXPECT_TRUE(near(d.at(41, 27), qRgb(20, 20, 220)));
    EXPECT_TRUE(near(d.at(41, 2), qRgb(255, 255, 255)));
}
