// Two-dimensional symbols drawn into pictures as the barcode lays them out and read back with
// independent readers: zxing-cpp for PDF417, zxing-cpp and libdmtx for Data Matrix.
#include "Barcode2dTestSupport.h"
#include "BarcodeTestSupport.h"

#include "barcode/Barcode2dMessages.h"
#include "barcode/clsBarcode2dDataMatrix.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "barcode/modBarcode2dDataMatrix.h"
#include "foundation/modStringHandler.h"
#include "platform/daziza/modDazizaSymbols.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace bctest;

namespace {
// The most data codewords a symbol of the level and columns holds: at most 90 rows and 928
// codewords, less the descriptor and the error correction.
int dataCapacity(int level, int columns) {
    const int rows = std::min(90, 928 / columns);
    return std::min(925, rows * columns - 1 - (2 << level));
}

// The longest message of each kind sure to fit n data codewords.
int longestText(int n) { // a character is at most 3 values (two latches): 1.5 codewords
    return (n * 2) / 3 - 1;
}
int longestDigits(int n) { // 15 codewords carry 44 digits, after the latch
    return (n - 1) / 15 * 44 + std::max(0, std::min(44, ((n - 1) % 15 - 1) * 44 / 15));
}
int longestBytes(int n) { // a byte is at most one codeword, after the latch
    return n - 1;
}

constexpr int32_t k144 = 23; // the size index of 144 x 144

// Letters and signs: one codeword a character (no digit pairs).
QByteArray lettersAndSigns(Random2d &random, int length) {
    QByteArray message;
    while (message.size() < length) {
        const char c = char(random.number(32, 126));
        if (c < '0' || c > '9') message += c;
    }
    return message;
}

// The error correction of 144 x 144 moved from the order encoders in use write (each round
// of the ten blocks begun at block 8) to the order of the standard's text (begun at block 0),
// which libdmtx writes and reads. Other sizes stay as they are.
void toStandardTextOrder(std::vector<int32_t> &codewords, int32_t index) {
    const auto &size = modBarcode2dDataMatrix::sizeAttributes(index);
    if (index != k144) return;
    const std::vector<int32_t> inUse = codewords;
    const int blocks = size.blocks;
    for (int k = 0; k < size.eccCount; ++k)
        codewords[size_t(size.dataCapacity + k / blocks * blocks + (k % blocks + 8) % blocks)] =
            inUse[size_t(size.dataCapacity + k)];
}

// The modules of the message at a size; standardTextOrder puts the error correction of
// 144 x 144 in the order of the standard's text.
std::vector<uint8_t> modulesOf(const QByteArray &message, int32_t index, bool standardTextOrder) {
    using namespace modBarcode2dDataMatrix;
    size_t position = 0;
    std::vector<int32_t> codewords =
        encodeAscii(modStringHandler::toCharCodes(dataOfBytes(message)), position);
    const auto &size = sizeAttributes(index);
    addPadCodewords(codewords, size.dataCapacity);
    addEccCodewords(codewords, index);
    if (standardTextOrder) toStandardTextOrder(codewords, index);
    return addFinderPatterns(placeCodewords(codewords, size), size);
}
} // namespace

TEST(Barcode2dDecode, Pdf417AtEveryLevelAndColumnCountReadsBack) {
    Random2d random(417);
    int decoded = 0;
    for (int level = 0; level <= 8; ++level) {
        for (int columns = 1; columns <= 30; ++columns) {
            const int n = dataCapacity(level, columns);
            for (int kind = 0; kind < 3; ++kind) {
                clsBarcode2dPdf417 pdf;
                pdf.setEccLevelOption(1);
                pdf.setEccLevel(level);
                QByteArray message;
                if (n >= 2) {
                    const int most = std::min(120, kind == 0   ? longestText(n)
                                                   : kind == 1 ? longestDigits(n)
                                                               : longestBytes(n));
                    const int length = random.number(1, std::max(1, most));
                    message = kind == 0   ? random.text(length)
                              : kind == 1 ? random.digits(length)
                                          : random.latin1Bytes(length);
                } else {
                    message = "A";
                }
                const Drawn2d d = drawSymbol2d(pdf, dataOfBytes(message), 2, columns);
                const std::string which = "level " + std::to_string(level) + ", " +
                                          std::to_string(columns) + " columns, kind " +
                                          std::to_string(kind);
                if (n < 2) {
                    // No room for data beside the error correction of the level.
                    EXPECT_TRUE(d.moduleText.isEmpty()) << which;
                    EXPECT_EQ(d.message, barcode2dMessages::columnsTooFew()) << which;
                    continue;
                }
                ASSERT_TRUE(d.drawn) << which << ": " << d.message.toStdString();
                EXPECT_EQ(pdf.getEccLevel(), level) << which;
                EXPECT_EQ(d.props.columns, columns) << which;
                EXPECT_EQ(pdf.getDataCompactionFormat(), kind == 0   ? 0
                                                         : kind == 1 ? 2
                                                                     : 1)
                    << which;
                // The reader takes the level from the row indicators and checks it against the
                // error-correction codewords.
                const ZxingRead read = readWithZxing(d.image, true);
                EXPECT_EQ(read.bytes, message) << which;
                EXPECT_EQ(read.ecLevel, QString::number(level)) << which;
                ++decoded;
            }
        }
    }
    EXPECT_GT(decoded, 600);
}

TEST(Barcode2dDecode, Pdf417FilledToItsLastCodewordReadsBack) {
    // 916 to 925 data codewords in each compaction (920 letters, 918 bytes, 920 digits): the
    // automatic 11 columns would need 85 rows, more than 928 places, so the symbol becomes 29
    // columns by 32 rows.
    Random2d random(928);
    QByteArray upper;
    while (upper.size() < 1840) upper += char(random.number('A', 'Z'));
    const struct {
        QByteArray message;
        int mode;
    } cases[] = {{upper, 0}, {random.latin1Bytes(1100), 1}, {random.digits(2694), 2}};
    for (const auto &c : cases) {
        clsBarcode2dPdf417 pdf;
        const Drawn2d d = drawSymbol2d(pdf, dataOfBytes(c.message), 2);
        ASSERT_TRUE(d.drawn) << c.mode << ": " << d.message.toStdString();
        EXPECT_EQ(pdf.getDataCompactionFormat(), c.mode);
        EXPECT_EQ(d.props.rows, 32) << c.mode;
        EXPECT_EQ(d.props.columns, 29) << c.mode;
        EXPECT_TRUE(d.message.isEmpty()) << c.mode; // automatic columns change silently
        EXPECT_EQ(readPdf417WithZxing(d.image), c.message) << c.mode;
    }
}

TEST(Barcode2dDecode, Pdf417StoredLevelsOutOfRangeDrawTheNearestLevel) {
    // A stored level below 0 would add no error correction and write row indicators of a
    // negative level; above 8 there is no level: both draw the nearest level that exists.
    const int32_t cases[][2] = {{-128, 0}, {-1, 0}, {9, 8}, {127, 8}};
    for (const auto &c : cases) {
        clsBarcode2dPdf417 pdf;
        pdf.setEccLevelOption(1);
        pdf.setEccLevel(c[0]);
        const Drawn2d d = drawSymbol2d(pdf, QStringLiteral("Level out of range"), 2);
        ASSERT_TRUE(d.drawn) << c[0];
        EXPECT_EQ(pdf.getEccLevel(), c[1]) << c[0];
        const ZxingRead read = readWithZxing(d.image, true);
        EXPECT_EQ(read.bytes, "Level out of range") << c[0];
        EXPECT_EQ(read.ecLevel, QString::number(c[1])) << c[0];
    }
}

TEST(Barcode2dDecode, Pdf417ReadsBackAtEveryQuarterTurnAndRowHeight) {
    Random2d random(90);
    for (int orientation = 0; orientation < 4; ++orientation) {
        for (int rowHeight : {1, 3, 10}) {
            clsBarcode2dPdf417 pdf;
            // Automatic columns keep the symbol no taller than wide: at one module a row, 60
            // characters still fit in 90 rows.
            const QByteArray message = random.text(random.number(20, 60));
            const Drawn2d d = drawSymbol2d(pdf, dataOfBytes(message), 3, 0, rowHeight, orientation);
            ASSERT_TRUE(d.drawn) << d.message.toStdString();
            EXPECT_EQ(readPdf417WithZxing(d.image), message)
                << "turn " << orientation << ", row height " << rowHeight;
        }
    }
}

TEST(Barcode2dDecode, DataMatrixOfEverySizeReadsBack) {
    // Every size of the standard, the two rectangles the size choice never takes included,
    // once nearly full (one pad) and once half full (randomised pads).
    Random2d random(16022);
    const auto &sizes = modDaziza::dataMatrixSizes();
    clsBarcode2dDataMatrix dm;
    for (int32_t index = 0; index < modDaziza::kDataMatrixSizeCount; ++index) {
        const auto &size = sizes[size_t(index)];
        for (int length : {size.dataCapacity - 1, size.dataCapacity / 2}) {
            if (length < 1) continue;
            const QByteArray message = lettersAndSigns(random, length);
            const QImage image = drawModuleText2d(
                dm, modBarcode2dDataMatrix::toModuleText(modulesOf(message, index, false)),
                size.symbolRows, size.symbolCols, 4);
            const std::string which = std::to_string(size.symbolRows) + " x " +
                                      std::to_string(size.symbolCols) + ", " +
                                      std::to_string(length) + " characters";
            EXPECT_EQ(readDataMatrixWithZxing(image), message) << which;
            if (index != k144) {
                EXPECT_EQ(readDataMatrixWithDmtx(image), message) << which;
                continue;
            }
            // libdmtx reads 144 x 144 only with the error correction in the order of the
            // standard's text: the same codewords, each round of the ten blocks begun at block 0.
            const QImage standard = drawModuleText2d(
                dm, modBarcode2dDataMatrix::toModuleText(modulesOf(message, index, true)),
                size.symbolRows, size.symbolCols, 4);
            EXPECT_EQ(readDataMatrixWithDmtx(standard), message) << which;
        }
    }
}

TEST(Barcode2dDecode, DataMatrixOfEverySizeIsTheSymbolLibdmtxWrites) {
    // libdmtx's encoder, held to ASCII encodation and a size, is an independent writer of the
    // same symbol: every codeword (the randomised pads and the interleaved error correction
    // included) and every module (placement, corner and patterns) must agree with ours. Decoders
    // cannot show the pads: they stop reading at the first.
    Random2d random(253);
    const auto &sizes = modDaziza::dataMatrixSizes();
    for (int32_t index = 0; index < modDaziza::kDataMatrixSizeCount; ++index) {
        const auto &size = sizes[size_t(index)];
        // A single letter (all pads), half full, full, and any bytes with digit pairs and
        // upper shifts cut to what the size holds.
        QByteArray mixed = random.digits(size.dataCapacity) + random.bytes(size.dataCapacity);
        std::shuffle(mixed.begin(), mixed.end(), std::mt19937(unsigned(index)));
        const QByteArray messages[] = {"A", lettersAndSigns(random, size.dataCapacity / 2),
                                       lettersAndSigns(random, size.dataCapacity), mixed};
        for (QByteArray message : messages) {
            using namespace modBarcode2dDataMatrix;
            std::vector<int32_t> codewords;
            do {
                size_t position = 0;
                codewords =
                    encodeAscii(modStringHandler::toCharCodes(dataOfBytes(message)), position);
                if (int32_t(codewords.size()) > size.dataCapacity) message.chop(1);
            } while (int32_t(codewords.size()) > size.dataCapacity);
            std::vector<uint8_t> modules = buildSymbol(codewords, index);
            addPadCodewords(codewords, size.dataCapacity);
            addEccCodewords(codewords, index);
            // libdmtx writes the error correction of 144 x 144 in the order of the standard's
            // text; the codewords are the same (zint's symbol below shows the order in use).
            if (index == k144) {
                toStandardTextOrder(codewords, index);
                modules = addFinderPatterns(placeCodewords(codewords, size), size);
            }

            const DmtxSymbol theirs = encodeDataMatrixWithDmtx(message, index);
            const std::string which = std::to_string(size.symbolRows) + " x " +
                                      std::to_string(size.symbolCols) + ", " +
                                      std::to_string(message.size()) + " bytes";
            ASSERT_FALSE(theirs.codewords.empty()) << which;
            EXPECT_EQ(codewords, theirs.codewords) << which;
            EXPECT_EQ(modules, theirs.modules) << which;
        }
    }
}

TEST(Barcode2dDecode, DataMatrixOfAnyBytesReadsBackAtEveryQuarterTurn) {
    Random2d random(200);
    for (int orientation = 0; orientation < 4; ++orientation) {
        for (int length : {1, 7, 40, 300}) {
            clsBarcode2dDataMatrix dm;
            const QByteArray message = length % 2
                                           ? random.digits(length) + random.latin1Bytes(length)
                                           : random.latin1Bytes(length);
            const Drawn2d d = drawSymbol2d(dm, dataOfBytes(message), 3, 0, 1, orientation);
            ASSERT_TRUE(d.drawn) << d.message.toStdString();
            const std::string which =
                "turn " + std::to_string(orientation) + ", " + std::to_string(length);
            // NUL ends a text in zxing's reading; libdmtx keeps it.
            if (!message.contains('\0')) {
                EXPECT_EQ(readDataMatrixWithZxing(d.image), message) << which;
            }
            EXPECT_EQ(readDataMatrixWithDmtx(d.image), message) << which;
        }
    }
}

TEST(Barcode2dDecode, DataMatrixFunctionCharacterReadsAsGroupSeparator) {
    clsBarcode2dDataMatrix dm;
    const Drawn2d d = drawSymbol2d(dm, QStringLiteral("10ABC[[FNC1]]21XYZ"), 3, 0, 1);
    ASSERT_TRUE(d.drawn);
    EXPECT_EQ(readDataMatrixWithZxing(d.image), QByteArray("10ABC\x1d"
                                                           "21XYZ"));
}

TEST(Barcode2dDecode, DataMatrixPrefixesReadAsTheirFunctions) {
    // FNC1 first marks GS1 data ("]d2"); the macros wrap the data in their header and trailer;
    // reader programming flags the symbol; an option no prefix has adds nothing.
    const struct {
        int32_t option;
        QByteArray bytes;
        const char *identifier;
        bool readerInit;
    } cases[] = {
        {0, "0112345678901231", "]d1", false},
        {1, "0112345678901231", "]d2", false},
        {2,
         "[)>\x1e"
         "05\x1d"
         "0112345678901231\x1e\x04",
         "]d1", false},
        {3,
         "[)>\x1e"
         "06\x1d"
         "0112345678901231\x1e\x04",
         "]d1", false},
        {4, "0112345678901231", "]d1", true},
        {5, "0112345678901231", "]d1", false},
    };
    for (const auto &c : cases) {
        clsBarcode2dDataMatrix dm;
        dm.setPrefixOption(c.option);
        const Drawn2d d = drawSymbol2d(dm, QStringLiteral("0112345678901231"), 3, 0, 1);
        ASSERT_TRUE(d.drawn) << c.option;
        const ZxingRead read = readWithZxing(d.image, false);
        EXPECT_EQ(read.bytes, c.bytes) << c.option;
        EXPECT_EQ(read.symbologyIdentifier, c.identifier) << c.option;
        EXPECT_EQ(read.readerInit, c.readerInit) << c.option;
    }
}

TEST(Barcode2dDecode, TruncatedPdf417ReadsBack) {
    // The stop pattern left out, the right row indicators kept: zxing-cpp reads it from the
    // row indicators, so the symbol keeps its form (no compact one-module stop).
    Random2d random(5);
    for (int columns = 1; columns <= 30; columns += 3) {
        for (int orientation : {0, 3}) {
            clsBarcode2dPdf417 pdf;
            pdf.setTruncated(true);
            const QByteArray message = columns % 2 ? random.text(random.number(5, 120))
                                                   : random.latin1Bytes(random.number(5, 80));
            const Drawn2d d = drawSymbol2d(pdf, dataOfBytes(message), 3, columns, 3, orientation);
            ASSERT_TRUE(d.drawn) << d.message.toStdString();
            EXPECT_EQ(readPdf417WithZxing(d.image), message)
                << columns << " columns, turn " << orientation;
        }
    }
}

TEST(Barcode2dDecode, TextBeyondIso8859_1IsUtf8ThatReadersTakeAsSuch) {
    // Readers take a symbol's bytes as ISO 8859-1 unless it names another character set: text
    // of that set stays one byte a character with no marker; any other text is UTF-8 behind
    // the ECI of UTF-8, the euro sign and the dashes of code page 1252 included.
    const struct {
        QString data;
        QString read;
        bool utf8;
    } cases[] = {
        {QStringLiteral("naïve café ½"), QStringLiteral("naïve café ½"), false},
        {QStringLiteral("5€ – naïve"), QStringLiteral("5€ – naïve"), true},
        {QStringLiteral("Ωμέγα 東京 😀"), QStringLiteral("Ωμέγα 東京 😀"), true},
        {QStringLiteral("€[[CR]]1"), QStringLiteral("€\r1"), true},
        // Half of a surrogate pair is no character: left out, and said so.
        {QStringLiteral("€A") + QChar(0xD800) + QStringLiteral("B"), QStringLiteral("€AB"), true},
    };
    for (const bool pdf417 : {true, false}) {
        for (const auto &c : cases) {
            const std::string which =
                (pdf417 ? "PDF417 " : "Data Matrix ") + c.data.toUtf8().toStdString();
            clsBarcode2dPdf417 pdf;
            clsBarcode2dDataMatrix dm;
            IBarcode2dSymbology &symbology = pdf417 ? static_cast<IBarcode2dSymbology &>(pdf) : dm;
            const Drawn2d d = drawSymbol2d(symbology, c.data, 3);
            ASSERT_TRUE(d.drawn) << which;
            const ZxingRead read = readWithZxing(d.image, pdf417);
            EXPECT_EQ(read.text, c.read) << which;
            EXPECT_EQ(read.bytes, c.utf8 ? c.read.toUtf8() : c.read.toLatin1()) << which;
            EXPECT_EQ(d.message, c.data.contains(QChar(0xD800))
                                     ? barcode2dMessages::charactersLeftOut()
                                     : QString())
                << which;
        }
    }
}

TEST(Barcode2dDecode, DataMatrix144IsTheSymbolZintMakesAndZxingReadsIt) {
    // zint, by default, writes the error correction of 144 x 144 in the order readers in use
    // expect. Digits are digit pairs in every encoder's encodation, so its symbol of the same
    // digits at that size must be ours module for module: full, with pads, and a single digit.
    using namespace modBarcode2dDataMatrix;
    Random2d random(144);
    const auto &size = sizeAttributes(k144);
    for (const int length : {2 * int(size.dataCapacity), 2001, 1}) {
        const QByteArray digits = random.digits(length);
        size_t position = 0;
        const std::vector<int32_t> codewords =
            encodeAscii(modStringHandler::toCharCodes(dataOfBytes(digits)), position);
        const std::vector<uint8_t> modules = buildSymbol(codewords, k144);
        const std::vector<QString> zint =
            zintDump(71, QString::fromLatin1(digits), {QStringLiteral("--vers=24")});
        ASSERT_EQ(zint.size(), 144u) << length;
        QString ours;
        for (size_t i = 0; i < modules.size(); ++i) {
            ours += modules[i] ? u'1' : u'0';
            if (i % 144 == 143) {
                EXPECT_EQ(ours, zint[i / 144]) << length << " digits, row " << i / 144;
                ours.clear();
            }
        }
        // The symbol as the barcode draws it reads back.
        clsBarcode2dDataMatrix dm;
        const QImage image = drawModuleText2d(dm, toModuleText(modules), 144, 144, 3);
        EXPECT_EQ(readDataMatrixWithZxing(image), digits) << length;
    }
}
