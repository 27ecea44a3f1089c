// Data Matrix ECC 200: ASCII encodation, the symbol size chosen for the codewords, padding,
// the placement of every codeword bit, and the finder, clock and alignment patterns.
#include "barcode/Barcode2dMessages.h"
#include "barcode/clsBarcode2dDataMatrix.h"
#include "barcode/modBarcode2dDataMatrix.h"
#include "foundation/modStringHandler.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

using namespace modBarcode2dDataMatrix;
using Codewords = std::vector<int32_t>;

namespace {
Codewords asciiOf(const QString &data) {
    size_t position = 0;
    const std::vector<int32_t> codes = modStringHandler::toCharCodes(data);
    Codewords codewords = encodeAscii(codes, position);
    EXPECT_EQ(position, codes.size());
    return codewords;
}

// The module text of the data split into rows of modules.
struct Symbol {
    int32_t rows = 0, columns = 0;
    QString message;
    std::vector<QString> lines;
};
Symbol encode(const QString &data, int32_t prefix = 0) {
    clsBarcode2dDataMatrix dm;
    dm.setPrefixOption(prefix);
    Symbol s;
    const QString text = dm.encodeSymbol(s.rows, s.columns, 1, 1, data, s.message);
    const QString modules = QString(text).remove(u' ');
    for (int32_t r = 0; r < s.rows && !modules.isEmpty(); ++r)
        s.lines.push_back(modules.mid(r * s.columns, s.columns));
    return s;
}

QString column(const Symbol &s, int32_t x) {
    QString c;
    for (const QString &line : s.lines) c += line.at(x);
    return c;
}
} // namespace

TEST(DataMatrix, AsciiEncodationOfTheWorkedExamples) {
    const struct {
        const char16_t *data;
        Codewords codewords;
    } cases[] = {
        {u"ABC", {66, 67, 68}},
        {u"123456", {142, 164, 186}},
        {u"12345", {142, 164, 54}}, // the last digit alone
        {u"1", {50}},
        {u"00a99", {130, 98, 229}},
        {u"[[NUL]]", {1}},
        {u"\u20ac", {235, 1}},   // code page 1252 byte 128
        {u"\u00ff", {235, 128}}, // byte 255
        // FNC1 is its own codeword; the other function characters and characters beyond the
        // code page (U+0080 among them: the code page's byte 128 is the euro sign) have none
        // and are dropped.
        {u"1[[FNC1]]2", {50, 232, 51}},
        {u"A[[FNC2]]B\u03a9[[FNC4]]\u0080", {66, 67}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(asciiOf(QString::fromUtf16(c.data)), c.codewords)
            << QString::fromUtf16(c.data).toStdString();
}

TEST(DataMatrix, SmallestSizeHoldingTheCodewordsIsChosen) {
    const struct {
        int32_t count, index, rows, columns;
    } cases[] = {
        {1, 0, 10, 10},    {3, 0, 10, 10},       {4, 1, 12, 12},
        {5, 1, 12, 12}, // not 8 x 18
        {9, 25, 8, 32},    {10, 25, 8, 32},      {11, 3, 16, 16},
        {16, 26, 12, 26},  {22, 5, 20, 20},      {31, 28, 16, 36},
        {45, 29, 16, 48},  {50, 9, 32, 32}, // 22: not 12 x 36
        {205, 15, 64, 64}, {1050, 21, 120, 120}, {1558, 23, 144, 144},
    };
    for (const auto &c : cases) {
        int32_t index = -1;
        QString message;
        ASSERT_TRUE(selectSymbolSize(c.count, index, message)) << c.count;
        EXPECT_EQ(index, c.index) << c.count;
        EXPECT_EQ(sizeAttributes(index).symbolRows, c.rows) << c.count;
        EXPECT_EQ(sizeAttributes(index).symbolCols, c.columns) << c.count;
        EXPECT_TRUE(message.isEmpty());
    }
    int32_t index = 7;
    QString message;
    EXPECT_FALSE(selectSymbolSize(1559, index, message));
    EXPECT_EQ(index, 7);
    EXPECT_EQ(message, barcode2dMessages::dataTooLong());
}

TEST(DataMatrix, PadsAfterTheFirstAreRandomised) {
    Codewords one{66};
    addPadCodewords(one, 3);
    // Position 3: 149 x 3 mod 253 = 194, 129 + 195 = 324, less 254.
    EXPECT_EQ(one, (Codewords{66, 129, 70}));
    Codewords full{1, 2, 3};
    addPadCodewords(full, 3);
    EXPECT_EQ(full, (Codewords{1, 2, 3}));
    Codewords many{66};
    addPadCodewords(many, 12);
    ASSERT_EQ(many.size(), 12u);
    EXPECT_EQ(many[1], 129);
    for (size_t i = 2; i < many.size(); ++i) {
        EXPECT_GE(many[i], 1);
        EXPECT_LE(many[i], 254);
        EXPECT_NE(many[i], many[i - 1]);
    }
}

TEST(DataMatrix, EveryCodewordBitHasOneModule) {
    // One codeword of all ones among zeros darkens exactly eight modules of the mapping matrix,
    // besides the fixed corner of the sizes that have one.
    for (int32_t index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 24, 25, 26, 27, 28, 29}) {
        const auto &size = sizeAttributes(index);
        const int32_t total = size.dataCapacity + size.eccCount;
        const std::vector<uint8_t> none = placeCodewords(Codewords(size_t(total), 0), size);
        int fixed = 0;
        for (uint8_t m : none) fixed += m;
        for (int32_t i = 0; i < total; ++i) {
            Codewords codewords(size_t(total), 0);
            codewords[size_t(i)] = 255;
            int dark = 0;
            for (uint8_t m : placeCodewords(codewords, size)) dark += m;
            ASSERT_EQ(dark - fixed, 8) << "size " << index << " codeword " << i;
        }
    }
}

TEST(DataMatrix, SizesWithFourSpareModulesFillTheirCorner) {
    for (int32_t index : {1, 3, 5, 7}) { // 12 x 12, 16 x 16, 20 x 20, 24 x 24
        const auto &size = sizeAttributes(index);
        const size_t total = size_t(size.dataCapacity + size.eccCount);
        const int32_t ncol = size.regionCols;
        for (int32_t fill : {0, 255}) {
            const std::vector<uint8_t> m = placeCodewords(Codewords(total, fill), size);
            const size_t last = m.size() - 1;
            EXPECT_EQ(m[last], 1) << index;
            EXPECT_EQ(m[last - ncol - 1], 1) << index;
            EXPECT_EQ(m[last - 1], 0) << index;
            EXPECT_EQ(m[last - ncol], 0) << index;
        }
    }
}

TEST(DataMatrix, FinderAndClockPatternsSurroundEachRegion) {
    const Symbol s = encode("ABC");
    ASSERT_EQ(s.rows, 10);
    ASSERT_EQ(s.columns, 10);
    EXPECT_EQ(s.lines.front(), "1010101010");
    EXPECT_EQ(s.lines.back(), "1111111111");
    EXPECT_EQ(column(s, 0), "1111111111");
    EXPECT_EQ(column(s, 9), "0101010101");

    // Four regions of 14 x 14: rows and columns 16 and 17 (from 1) are the alignment pattern.
    const Symbol big = encode(QString(55, u'x'));
    ASSERT_EQ(big.rows, 32);
    EXPECT_EQ(big.lines[15], QString(32, u'1'));
    EXPECT_EQ(big.lines[16], QString("10").repeated(16));
    EXPECT_EQ(column(big, 16), QString(32, u'1'));
    QString clock = column(big, 15);
    EXPECT_EQ(clock.mid(1, 14), QString("10").repeated(7));
    EXPECT_EQ(clock.mid(17, 14), QString("10").repeated(7));

    // Two regions side by side: 8 x 32.
    const Symbol wide = encode(QString(9, u'x'));
    ASSERT_EQ(wide.columns, 32);
    EXPECT_EQ(column(wide, 16), QString(8, u'1'));
    EXPECT_EQ(column(wide, 15), "01010101");
}

TEST(DataMatrix, EncodeSymbolGivesTheSizeAndItsModules) {
    clsBarcode2dDataMatrix dm;
    int32_t rows = 0, columns = 0;
    QString message;
    const QString modules = dm.encodeSymbol(rows, columns, 0, 0, "ABC", message);
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(columns, 10);
    EXPECT_EQ(modules.count(u' ') + 1, 100);
    EXPECT_TRUE(message.isEmpty());

    EXPECT_EQ(encode("123456").rows, 10);
    EXPECT_EQ(encode("123456", 1).rows, 12); // FNC1 in front: four codewords
    EXPECT_EQ(encode("123456", 9).rows, 10); // an unknown option adds nothing

    // Empty data and data too long leave the grid as it was.
    rows = 3;
    columns = 4;
    EXPECT_TRUE(dm.encodeSymbol(rows, columns, 0, 0, QString(), message).isEmpty());
    EXPECT_EQ(message, barcode2dMessages::encodingFailed());
    message.clear();
    EXPECT_TRUE(dm.encodeSymbol(rows, columns, 0, 0, QString(1559, u'x'), message).isEmpty());
    EXPECT_EQ(message, barcode2dMessages::dataTooLong());
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 4);
    // 3116 digits are 1558 codewords.
    EXPECT_FALSE(dm.encodeSymbol(rows, columns, 0, 0, QString(3116, u'7'), message).isEmpty());
    EXPECT_EQ(rows, 144);
}

TEST(DataMatrix, SettingsRecordKeepsThePrefixOption) {
    clsBarcode2dDataMatrix dm;
    EXPECT_EQ(
        dm.writeObject(),
        "<DataMatrixProperties><PrefixOption>0</PrefixOption>\r\n</DataMatrixProperties>\r\n");
    dm.setPrefixOption(9);
    clsBarcode2dDataMatrix read;
    ASSERT_TRUE(read.readObject(dm.writeObject()));
    EXPECT_EQ(read.getPrefixOption(), 9);
    ASSERT_TRUE(read.readObject(QStringLiteral("<DataMatrixProperties></DataMatrixProperties>")));
    EXPECT_EQ(read.getPrefixOption(), 0);

    clsBarcode2dDataMatrix copy;
    dm.setAspectLocked(false);
    ASSERT_TRUE(copy.assignBarcodeObject(dm));
    EXPECT_EQ(copy.getPrefixOption(), 9);
    EXPECT_TRUE(copy.isAspectLocked()); // not a setting of the document

    copy.setEccLevel(50);
    EXPECT_EQ(copy.getEccLevel(), 200);
}
