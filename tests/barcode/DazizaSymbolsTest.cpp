// The symbol helpers of the imaging library: the PDF417 codeword patterns against the published
// table, and the Data Matrix error correction of the standard's example.
#include "platform/daziza/modDazizaSymbols.h"

#include "TestSupport.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

TEST(DazizaSymbols, Pdf417PatternsAreThePublishedCodewordTables) {
    QFile file(lwtest::fixturePath("barcode/fixtures/pdf417-codewords.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int entries = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Blank lines are passed over because splitting at the newline leaves an empty last piece
        // when the text ends with one.
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> fields = line.trimmed().split('\t');
        ASSERT_EQ(fields.size(), 3);
        const int cluster = fields[0].toInt(), codeword = fields[1].toInt();
        // The fixture names the clusters 0, 3 and 6, while the function takes an index from 0 to
        // 2, hence the division by three. The third field is the module pattern written in binary
        // digits.
        EXPECT_EQ(modDaziza::lbwGetPdf417Module(cluster / 3, codeword), fields[2].toInt(nullptr, 2))
            << cluster << " " << codeword;
        ++entries;
    }
    EXPECT_EQ(entries, 3 * 929);
    // An index or codeword just past either end must give 0, so 928 is the last valid codeword.
    for (const auto &outside : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 929}})
        EXPECT_EQ(modDaziza::lbwGetPdf417Module(outside.first, outside.second), 0);
}

TEST(DazizaSymbols, DataMatrixErrorCorrectionOfTheStandardsExample) {
    // "123456" in a 10 x 10 symbol: three data codewords, five of error correction.
    std::vector<int32_t> codewords{142, 164, 186, 0, 0, 0, 0, 0};
    // The vector must already have room for data and correction together, 3 + 5 = 8. The five
    // zeros are overwritten in place and the data stays as it was.
    EXPECT_EQ(modDaziza::lbwGetDataMatrixEccCodeWords(codewords, 0), 0);
    EXPECT_EQ(codewords, (std::vector<int32_t>{142, 164, 186, 114, 25, 5, 88, 102}));
}

TEST(DazizaSymbols, DataMatrixErrorCorrectionRefusesWhatItCannotHold) {
    const std::vector<int32_t> before{142, 164, 186, 0, 0, 0, 0, 0};
    std::vector<int32_t> codewords = before;
    EXPECT_EQ(modDaziza::lbwGetDataMatrixEccCodeWords(codewords, 1), -1); // 12 x 12 needs 12
    EXPECT_EQ(modDaziza::lbwGetDataMatrixEccCodeWords(codewords, 30), -1);
    EXPECT_EQ(modDaziza::lbwGetDataMatrixEccCodeWords(codewords, -1), -1);
    EXPECT_EQ(codewords, before);
    // A codeword has eight bits, so 256 is out of range. The zero still at index 3 shows that the
    // refusal came before any correction was written.
    codewords[1] = 256;
    EXPECT_EQ(modDaziza::lbwGetDataMatrixEccCodeWords(codewords, 0), -1);
    EXPECT_EQ(codewords[3], 0);
}

TEST(DazizaSymbols, DataMatrixSizesHaveTheStandardsBlocks) {
    // One block up to 48 x 48 and for the rectangles; 52 and 64: 2; 72 to 96: 4; 104 and
    // 120: 6; 132: 8; 144: 10.
    const auto &sizes = modDaziza::dataMatrixSizes();
    for (const auto &size : sizes) {
        // A rectangle gets side 0 and so falls through every threshold to one block.
        const int side = size.symbolRows == size.symbolCols ? size.symbolRows : 0;
        const int blocks = side >= 144   ? 10
                           : side >= 132 ? 8
                           : side >= 104 ? 6
                           : side >= 72  ? 4
                           : side >= 52  ? 2
                                         : 1;
        EXPECT_EQ(size.blocks, blocks) << size.symbolRows << " x " << size.symbolCols;
    }
    // Index 23 is the 144 x 144 symbol. Its ten blocks cannot be equal: 1558 data codewords make
    // eight blocks of 156 and two of 155, with 62 correction codewords for each.
    EXPECT_EQ(sizes[23].dataCapacity, 1558);
    EXPECT_EQ(sizes[23].eccCount, 620);
}
