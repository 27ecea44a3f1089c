// The PDF417 symbology: error-correction level, columns and rows chosen for the data, the
// messages of data that does not fit, the settings record and the answers the barcode sizes
// the symbol with.
#include "barcode/Barcode2dMessages.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "barcode/modBarcode2dPdf417.h"
#include "platform/daziza/modDazizaSymbols.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace msg = barcode2dMessages;

namespace {
std::vector<int32_t> dataCodewords(int n) {
    return std::vector<int32_t>(size_t(n), 1);
}

struct Fit {
    bool ok = false;
    int32_t rows = 0, columns = 0, level = 0;
    QString message;
};
Fit fit(clsBarcode2dPdf417 &pdf, int n, int columnsOption = 0, int columns = 0, int rowHeight = 3) {
    Fit f;
    f.columns = columns;
    f.ok = pdf.fitSymbol(f.rows, f.columns, columnsOption, dataCodewords(n), rowHeight, f.message);
    f.level = pdf.getEccLevel();
    return f;
}
} // namespace

TEST(Pdf417Symbology, AutomaticLevelFollowsTheAmountOfData) {
    const int cases[][2] = {{1, 2},   {40, 2},  {41, 3},  {160, 3}, {161, 4}, {320, 4},
                            {321, 5}, {863, 5}, {864, 4}, {895, 4}, {896, 3}, {911, 3},
                            {912, 2}, {919, 2}, {920, 1}, {923, 1}, {924, 0}, {925, 0}};
    for (const auto &c : cases) {
        clsBarcode2dPdf417 pdf;
        const Fit f = fit(pdf, c[0]);
        EXPECT_TRUE(f.ok) << c[0];
        EXPECT_EQ(f.level, c[1]) << c[0];
        EXPECT_TRUE(f.message.isEmpty()) << c[0] << " " << f.message.toStdString();
    }
    clsBarcode2dPdf417 pdf;
    const Fit tooLong = fit(pdf, 926);
    EXPECT_FALSE(tooLong.ok);
    EXPECT_EQ(tooLong.message, msg::dataTooLong());
    EXPECT_FALSE(fit(pdf, 0).ok);
}

TEST(Pdf417Symbology, ChosenLevelIsLoweredToTheLargestThatFits) {
    struct Case {
        int stored, n, level;
        bool notice;
    } cases[] = {
        {8, 415, 8, false}, {8, 416, 7, true},
        {3, 925, 0, true},  {-1, 10, 0, false}, // a negative stored level counts as level 0
        {12, 10, 8, false},                     // above 8: level 8
    };
    for (const auto &c : cases) {
        clsBarcode2dPdf417 pdf;
        pdf.setEccLevelOption(1);
        pdf.setEccLevel(c.stored);
        const Fit f = fit(pdf, c.n);
        EXPECT_TRUE(f.ok) << c.stored << " " << c.n;
        EXPECT_EQ(f.level, c.level) << c.stored << " " << c.n;
        EXPECT_EQ(f.message, c.notice ? msg::eccLevelLowered() : QString())
            << c.stored << " " << c.n;
    }
}

TEST(Pdf417Symbology, ColumnsAndRowsFitTheCodewords) {
    struct Case {
        int n, option, columns, rowHeight, eccOption, eccLevel;
        bool ok;
        int rows, cols;
        QString message;
    } cases[] = {
        // 925 codewords at level 0 fill 928 places; 30 columns would need 31 rows.
        {925, 1, 30, 3, 0, 0, true, 32, 29, msg::columnsChanged()},
        {925, 0, 0, 3, 0, 0, true, 32, 29, QString()},
        // 100 codewords at level 3 make 117 in one column.
        {100, 1, 1, 3, 0, 0, false, 117, 1, msg::columnsTooFew()},
        // 565 codewords: 5 columns at row height 1 would need 113 rows; 9 at height 3.
        {500, 0, 0, 1, 0, 0, false, 113, 5, msg::columnsTooFew()},
        {500, 0, 0, 3, 0, 0, true, 63, 9, QString()},
        // Level 8 with 415 codewords fills 928; 11 columns would need 85 rows.
        {415, 0, 0, 3, 1, 8, true, 32, 29, QString()},
        {3, 0, 0, 3, 0, 0, true, 12, 1, QString()},
        // A column count outside 1 to 30 is taken to the nearest.
        {3, 1, 0, 3, 0, 0, true, 12, 1, QString()},
        {3, 1, 99, 3, 0, 0, true, 3, 30, QString()},
    };
    for (const auto &c : cases) {
        clsBarcode2dPdf417 pdf;
        pdf.setEccLevelOption(c.eccOption);
        pdf.setEccLevel(c.eccLevel);
        const Fit f = fit(pdf, c.n, c.option, c.columns, c.rowHeight);
        const std::string which = std::to_string(c.n) + " codewords, " + std::to_string(c.columns);
        EXPECT_EQ(f.ok, c.ok) << which;
        EXPECT_EQ(f.rows, c.rows) << which;
        EXPECT_EQ(f.columns, c.cols) << which;
        EXPECT_EQ(f.message, c.message) << which;
    }
}

TEST(Pdf417Symbology, DefaultDataEncodesNumericallyInTwelveRows) {
    clsBarcode2dPdf417 pdf;
    int32_t rows = 0, columns = 5;
    QString message;
    const QString widths = pdf.encodeSymbol(rows, columns, 0, 3, "12345", message);
    EXPECT_EQ(rows, 12);
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(widths.count(u' '), 36);
    EXPECT_TRUE(widths.endsWith(u' '));
    EXPECT_EQ(pdf.getEccLevel(), 2);
    EXPECT_EQ(pdf.getDataCompactionFormat(), 2);
    EXPECT_TRUE(message.isEmpty());
    // Encoding again gives the same symbol: the barcode encodes twice for every drawing.
    EXPECT_EQ(pdf.encodeSymbol(rows, columns, 0, 3, "12345", message), widths);
}

TEST(Pdf417Symbology, TwoLettersAtLevelZeroFillFourRowsOfOneColumn) {
    // "OZ" is the one text codeword 445; with its descriptor 2 the level 0 correction is 0 (a
    // register that ends at 0 stays 0) and 586. Four rows of one column hold them without pads,
    // each row between its row indicators.
    clsBarcode2dPdf417 pdf;
    pdf.setEccLevelOption(1);
    pdf.setEccLevel(0);
    int32_t rows = 0, columns = 0;
    QString message;
    const QString widths = pdf.encodeSymbol(rows, columns, 0, 3, "OZ", message);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(columns, 1);
    const int32_t body[4][3] = {{1, 2, 0}, {0, 445, 1}, {0, 0, 0}, {31, 586, 30}};
    QString expected;
    for (int r = 0; r < 4; ++r)
        for (int32_t codeword : body[r])
            expected += modBarcode2dPdf417::getBarSpaceWidths(
                            QString::number(modDaziza::lbwGetPdf417Module(r % 3, codeword))) +
                        u' ';
    EXPECT_EQ(widths, expected);
    EXPECT_TRUE(message.isEmpty());
}

TEST(Pdf417Symbology, EncodingLeavesTheModeOfTheLastMessage) {
    const struct {
        const char *data;
        int mode;
    } cases[] = {{"0042", 2}, {"Label 42", 0}, {"[[CR]]x", 0}, {"\xe9t\xe9", 1}, {"[[DEL]]", 1}};
    clsBarcode2dPdf417 pdf;
    for (const auto &c : cases) {
        int32_t rows = 0, columns = 0;
        QString message;
        EXPECT_FALSE(
            pdf.encodeSymbol(rows, columns, 0, 3, QString::fromLatin1(c.data), message).isEmpty());
        EXPECT_EQ(pdf.getDataCompactionFormat(), c.mode) << c.data;
    }
}

TEST(Pdf417Symbology, CharactersNoByteCarriesAreDropped) {
    // Function characters have no PDF417 codeword, nor has half of a surrogate pair (no
    // character at all), which is said so.
    clsBarcode2dPdf417 pdf, plain;
    int32_t rows = 0, columns = 0, plainRows = 0, plainColumns = 0;
    QString message;
    const QString withOthers =
        pdf.encodeSymbol(rows, columns, 0, 3, QStringLiteral("[[FNC1]]ABC[[FNC3]]"), message);
    EXPECT_EQ(withOthers, plain.encodeSymbol(plainRows, plainColumns, 0, 3, "ABC", message));
    EXPECT_EQ(pdf.getDataCompactionFormat(), 0);
    EXPECT_EQ(message, QString());
    const QString withHalf = pdf.encodeSymbol(
        rows, columns, 0, 3, QStringLiteral("\u20acAB") + QChar(0xDC00) + u'C', message);
    EXPECT_EQ(message, msg::charactersLeftOut());
    EXPECT_EQ(withHalf, plain.encodeSymbol(plainRows, plainColumns, 0, 3,
                                           QStringLiteral("\u20acABC"), message));

    // Nothing left to encode is a failure, with the grid as it was.
    rows = 7;
    columns = 2;
    message.clear();
    EXPECT_TRUE(
        pdf.encodeSymbol(rows, columns, 0, 3, QStringLiteral("[[FNC1]]") + QChar(0xD800), message)
            .isEmpty());
    EXPECT_EQ(message, msg::encodingFailed());
    EXPECT_EQ(rows, 7);
    EXPECT_EQ(columns, 2);
    message.clear();
    EXPECT_TRUE(pdf.encodeSymbol(rows, columns, 0, 3, QString(), message).isEmpty());
    EXPECT_EQ(message, msg::encodingFailed());
}

TEST(Pdf417Symbology, TooMuchDataFailsWithItsReason) {
    clsBarcode2dPdf417 pdf;
    int32_t rows = 0, columns = 0;
    QString message;
    // 2000 bytes are far more than 925 codewords.
    EXPECT_TRUE(
        pdf.encodeSymbol(rows, columns, 0, 3, QString(2000, QChar(0xe9)), message).isEmpty());
    EXPECT_EQ(message, msg::dataTooLong());
    EXPECT_EQ(pdf.getDataCompactionFormat(), 1); // chosen before the failure
}

TEST(Pdf417Symbology, SettingsRecordRoundTrips) {
    clsBarcode2dPdf417 pdf;
    EXPECT_EQ(pdf.writeObject(), "<Pdf417Properties><IsTruncated>False</IsTruncated>\r\n"
                                 "<DataCompactionFormat>1</DataCompactionFormat>\r\n"
                                 "<EccLevelOption>0</EccLevelOption>\r\n"
                                 "<EccLevel>0</EccLevel>\r\n</Pdf417Properties>\r\n");
    pdf.setTruncated(true);
    pdf.setDataCompactionFormat(2);
    pdf.setEccLevelOption(1);
    pdf.setEccLevel(6);
    clsBarcode2dPdf417 read;
    ASSERT_TRUE(read.readObject(pdf.writeObject()));
    EXPECT_EQ(read.writeObject(), pdf.writeObject());

    // Missing elements read as false and 0.
    ASSERT_TRUE(read.readObject(QString()));
    EXPECT_FALSE(read.isTruncated());
    EXPECT_EQ(read.getDataCompactionFormat(), 0);
    EXPECT_EQ(read.getEccLevelOption(), 0);
    EXPECT_EQ(read.getEccLevel(), 0);

    clsBarcode2dPdf417 copy;
    ASSERT_TRUE(copy.assignBarcodeObject(pdf));
    EXPECT_EQ(copy.writeObject(), pdf.writeObject());
}
