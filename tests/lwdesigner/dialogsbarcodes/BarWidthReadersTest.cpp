// The printed-barcode suite's own readers of Standard 2 of 5, MSI and POSTNET read the symbols
// of another encoder (zint) to their digits, and refuse the same symbols with one bar damaged or
// read from the wrong end.
#include "BarWidthReaders.h"
#include "BarcodeTestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {
enum class Kind { Industrial2of5, Msi, Postnet };

struct ZintSymbol {
    Kind kind;
    int zintType;
    const char *data;
    QStringList options;
    const char *read;
};

constexpr int kModule = 3, kQuiet = 30, kTall = 60;

// Bars and spaces of the widths (in modules, first a bar), three pixels a module.
QImage drawRuns(const std::vector<int> &runs) {
    int length = 0;
    for (int run : runs) length += run * kModule;
    QImage picture(length + 2 * kQuiet, kTall + 2 * kQuiet, QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    int x = kQuiet;
    for (size_t i = 0; i < runs.size(); x += runs[i] * kModule, ++i)
        if (i % 2 == 0) painter.fillRect(x, kQuiet, runs[i] * kModule, kTall, Qt::black);
    return picture;
}

// POSTNET bars, full (true) or half, on one base line.
QImage drawPostnet(const std::vector<bool> &full) {
    QImage picture(int(full.size()) * 2 * kModule + 2 * kQuiet, kTall + 2 * kQuiet,
                   QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (size_t i = 0; i < full.size(); ++i) {
        const int height = full[i] ? kTall : kTall * 2 / 5;
        painter.fillRect(kQuiet + int(i) * 2 * kModule, kQuiet + kTall - height, kModule, height,
                         Qt::black);
    }
    return picture;
}

QString readRuns(Kind kind, const QImage &picture) {
    const std::vector<int> runs = widthreader::barRuns(picture);
    return kind == Kind::Msi ? widthreader::readMsi(runs) : widthreader::readIndustrial2of5(runs);
}

TEST(BarWidthReaders, ReadAnotherEncodersSymbolsAndRefuseDamagedOnes) {
    // clang-format off
    const ZintSymbol symbols[] = {
        {Kind::Industrial2of5, 7,  "123456",    {"--vers=1"}, "1234565"},
        {Kind::Industrial2of5, 7,  "0987",      {},           "0987"},
        {Kind::Msi,            47, "123456",    {"--vers=1"}, "1234566"},
        {Kind::Msi,            47, "90",        {},           "90"},
        {Kind::Postnet,        40, "123456789", {},           "1234567895"},
        {Kind::Postnet,        40, "12345",     {},           "123455"},
    };
    // clang-format on
    for (const ZintSymbol &s : symbols) {
        SCOPED_TRACE(s.data);
        const std::vector<QString> rows = bctest::zintDump(s.zintType, s.data, s.options);
        ASSERT_FALSE(rows.empty());
        if (s.kind == Kind::Postnet) {
            // The first row holds the full bars' tops, the last every bar.
            ASSERT_EQ(rows.size(), 2u);
            std::vector<bool> full;
            for (qsizetype i = 0; i < rows[1].size(); ++i)
                if (rows[1].at(i) == u'1') full.push_back(rows[0].at(i) == u'1');
            EXPECT_EQ(widthreader::readPostnet(drawPostnet(full)).toStdString(), s.read);
            std::vector<bool> damaged = full;
            damaged[1] = !damaged[1];
            EXPECT_EQ(widthreader::readPostnet(drawPostnet(damaged)), "");
            continue;
        }
        QString modules = rows[0];
        while (modules.endsWith(u'0')) modules.chop(1);
        const std::vector<int> runs = bctest::runLengths(modules);
        EXPECT_EQ(readRuns(s.kind, drawRuns(runs)).toStdString(), s.read);
        // The first digit's first bar damaged: in 2 of 5 made wide where it is narrow, or narrow
        // where wide; in MSI as wide as the space after it.
        std::vector<int> damaged = runs;
        if (s.kind == Kind::Msi)
            damaged[2] = damaged[3];
        else
            damaged[6] = damaged[6] == 1 ? 3 : 1;
        EXPECT_EQ(readRuns(s.kind, drawRuns(damaged)), "");
        EXPECT_EQ(readRuns(s.kind, drawRuns({runs.rbegin(), runs.rend()})), "");
    }
}
} // namespace
