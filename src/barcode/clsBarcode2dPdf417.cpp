/*
 * Encodes a message in two stages: the compaction mode turns it into data codewords, then
 * fitSymbol settles level, columns and rows before padding, error correction and row indicators
 * are added. The stages share m_eccLevel: fitSymbol stores the level there and the later steps of
 * encodeSymbol read it, so they cannot run before it. Level and compaction mode are therefore
 * results of an encoding as well as saved settings. A false or empty result is a failure, but a
 * message beside a good result is only a notice.
 */
#include "clsBarcode2dPdf417.h"

#include "Barcode2dMessages.h"
#include "modBarcode2d.h"
#include "modBarcode2dPdf417.h"

#include "foundation/modStringHandler.h"
#include "graphics/TaggedFields.h"

#include <algorithm>

using namespace modBarcode2dPdf417;

namespace {
constexpr int32_t kMaxCodewords = 928;     // in rows x columns
constexpr int32_t kMaxDataCodewords = 925; // with the descriptor and two at level 0
constexpr int32_t kMaxRows = 90;
constexpr int32_t kMinRows = 3;
constexpr int32_t kMaxColumns = 30;
constexpr int32_t kMaxLevel = 8;

// The minimum levels ISO/IEC 15438 recommends for n data codewords.
int32_t recommendedLevel(int32_t n) {
    if (n <= 40) return 2;
    if (n <= 160) return 3;
    if (n <= 320) return 4;
    return 5;
}

// The largest level whose error correction and descriptor still fit beside n data codewords.
int32_t largestFittingLevel(int32_t n) {
    if (n < 1 || n > kMaxDataCodewords) return 0;
    // 4 << level is the number of error-correction codewords of the next level up, so the loop
    // climbs only while that level fits. For n = 863, 863 + 1 + 64 = 928 still allows level 5 and
    // 128 more stops it there; for n = 925 even level 1 is too much (925 + 1 + 4 = 930).
    int32_t level = 0;
    while (level < kMaxLevel && n + 1 + (4 << level) <= kMaxCodewords) ++level;
    return level;
}
} // namespace

clsBarcode2dPdf417::clsBarcode2dPdf417() {
    setTruncated(false);
    setDataCompactionFormat(1);
    setEccLevelOption(0);
    setEccLevel(0);
}

int32_t clsBarcode2dPdf417::getStopCodewordLenInModules() const {
    return m_isTruncated ? 0 : 18;
}

int32_t clsBarcode2dPdf417::getNumOfRowIndicatorCodewordCols() const {
    return 2;
}

QString clsBarcode2dPdf417::getStopCodeword() const {
    // The nine widths add up to the 18 modules of an untruncated stop. The pattern is returned for
    // a truncated symbol too, although its stop length is 0.
    return QStringLiteral("711311121");
}

int32_t clsBarcode2dPdf417::getOverheadCodewordCount(int32_t level) {
    // Level 0 gives 3, level 5 gives 65 and level 8 gives 513. A level out of range gives 0 and is
    // never used as a shift count.
    return level >= 0 && level <= kMaxLevel ? (2 << level) + 1 : 0;
}

// Tries the columns from 1 upwards, comparing height with width. For 117 codewords at row height
// 3, one column is 351 high against 86 and two are 175.5 against 103, but three are 117 against
// 120, so the answer is 3. Rows enter as a fraction here; computeNumOfDataCodewordRows rounds them
// up later.
int32_t clsBarcode2dPdf417::getAutoNumOfDataCodewordCols(int32_t codewordCount,
                                                         int32_t rowHeightInModules) {
    // The symbol's width in modules with c data columns: start 17, two row indicators, the
    // columns and stop 18.
    for (int32_t c = 1; c <= kMaxColumns; ++c)
        if (double(codewordCount) / c * rowHeightInModules <= 69.0 + 17.0 * c) return c;
    // Reached when even the widest symbol is too low for its height: 900 codewords at row height
    // 20 stand 600 modules high against 579.
    return kMaxColumns;
}

int32_t clsBarcode2dPdf417::computeNumOfDataCodewordRows(int32_t codewordCount, int32_t columns) {
    // Guards the division below; without columns the answer is the minimum number of rows.
    if (columns <= 0) return kMinRows;
    return std::max(kMinRows, (codewordCount + columns - 1) / columns);
}

bool clsBarcode2dPdf417::selectEccLevel(int32_t &level, int32_t n, QString &message) const {
    int32_t wanted = 0;
    if (m_eccLevelOption == 0) {
        if (n < 1) {
            message = barcode2dMessages::dataTooShort();
            level = m_eccLevel;
            return false;
        }
        if (n > kMaxDataCodewords) {
            message = barcode2dMessages::dataTooLong();
            level = 0;
            return false;
        }
        // Above 863 data codewords the recommended level no longer fits: the largest does.
        wanted = std::min(recommendedLevel(n), largestFittingLevel(n));
    } else {
        // A stored level outside 0 to 8 would add no error correction and give wrong row
        // indicators: it counts as the nearest level that exists.
        wanted = std::clamp(m_eccLevel, 0, kMaxLevel);
    }
    // A chosen level arrives here without a range check of n. An n outside 1 to 925 then gives
    // level 0 and still returns true, so fitSymbol tests the range before it calls this method.
    const int32_t largest = largestFittingLevel(n);
    if (wanted > largest) {
        // Lowering is a notice, not a failure: the method still returns true.
        message = barcode2dMessages::eccLevelLowered();
        level = largest;
    } else {
        level = wanted;
    }
    return true;
}

bool clsBarcode2dPdf417::fitSymbol(int32_t &rows, int32_t &columns, int32_t columnsOption,
                                   std::span<const int32_t> codewords, int32_t rowHeightInModules,
                                   QString &message) {
    const int32_t n = int32_t(codewords.size());
    if (n < 1) {
        message = barcode2dMessages::dataTooShort();
        return false;
    }
    if (n > kMaxDataCodewords) {
        message = barcode2dMessages::dataTooLong();
        return false;
    }
    int32_t level = 0;
    if (!selectEccLevel(level, n, message)) return false;
    // Stored before the grid is worked out, and encodeSymbol reads it back for the padding and
    // error correction. With a chosen level, a lowered one replaces the setting and is where the
    // next encoding starts.
    setEccLevel(level);
    // 100 data codewords get level 3, thus 17 more and 117 in all; at row height 3 the automatic
    // choice makes that 3 columns by 39 rows.
    const int32_t total = n + getOverheadCodewordCount(level);
    if (columnsOption == 0)
        columns = getAutoNumOfDataCodewordCols(total, rowHeightInModules);
    else
        columns = std::clamp(columns, 1, kMaxColumns); // the barcode's own limits
    rows = computeNumOfDataCodewordRows(total, columns);
    // The total is at most 928 here, but rounding up to full rows can pass the limit: 928
    // codewords in 30 columns need 31 rows, or 930 places. 29 by 32 is exactly 928, so it holds
    // whatever gets here. Only a caller who set the columns is told of the change.
    if (rows * columns > kMaxCodewords) {
        columns = 29;
        rows = 32;
        if (columnsOption != 0) message = barcode2dMessages::columnsChanged();
    }
    // One column is full at 90 codewords, for example. On this failure the level is already stored
    // and rows and columns are already written, so the caller must not use them.
    if (rows > kMaxRows) {
        message = barcode2dMessages::columnsTooFew();
        return false;
    }
    return true;
}

QString clsBarcode2dPdf417::encodeSymbol(int32_t &rows, int32_t &columns, int32_t columnsOption,
                                         int32_t rowHeightInModules, const QString &data,
                                         QString &message) {
    bool utf8 = false, lost = false;
    std::vector<int32_t> codes = modBarcode2d::getSymbolCodes(data, utf8, lost);
    // Byte and text compaction carry bytes only: function characters and characters that
    // cannot be encoded have no codeword and are dropped.
    std::erase_if(codes, [](int32_t code) { return code < 0 || code > 255; });
    if (codes.empty()) {
        message = barcode2dMessages::encodingFailed();
        return {};
    }
    // The mode is chosen afresh from the codes, so the stored format is overwritten and has no
    // influence on the encoding.
    setDataCompactionFormat(chooseDataCompactionFormat(codes));
    std::vector<int32_t> codewords;
    switch (m_dataCompactionFormat) {
    case TextCompaction:
        codewords = compactText(codes);
        break;
    case ByteCompaction:
        codewords = compactBytes(codes);
        break;
    case NumericCompaction: {
        // Left uninitialized because the loop writes every position, one character for each code.
        QString digits(qsizetype(codes.size()), Qt::Uninitialized);
        for (size_t i = 0; i < codes.size(); ++i) digits[qsizetype(i)] = QChar(char16_t(codes[i]));
        codewords = compactNumeric(digits);
        break;
    }
    // Leaves codewords empty, which the test after the switch reports as a failed encoding.
    default:
        break;
    }
    if (codewords.empty()) {
        message = barcode2dMessages::encodingFailed();
        return {};
    }
    // UTF-8 bytes are said to be so before the first of them.
    if (utf8) codewords.insert(codewords.begin(), {kEciCharset, modBarcode2d::kUtf8Eci});
    // The charset pair is already in codewords, so its two places count towards the level and the
    // size.
    if (!fitSymbol(rows, columns, columnsOption, codewords, rowHeightInModules, message)) return {};
    // Pads must come before the length descriptor and the error correction, since in PDF417 both
    // cover them. With 101 data codewords at level 3 and row height 3, the total of 118 goes into
    // 3 by 40 places, leaving two pads.
    appendPadCodewords(codewords, rows, columns, m_eccLevel);
    addLengthDescriptorAndEcc(codewords, m_eccLevel);
    // Row indicators come last because PDF417 error correction does not cover them.
    const QString widths =
        codewordsToWidthText(addRowIndicators(codewords, rows, columns, m_eccLevel), rows);
    // message holds one text, so the notice of lost characters replaces an earlier one about the
    // level or columns.
    if (widths.isEmpty())
        message = barcode2dMessages::encodingFailed();
    else if (lost)
        message = barcode2dMessages::charactersLeftOut();
    return widths;
}

QString clsBarcode2dPdf417::writeObject() const {
    using namespace modStringHandler;
    return writeTaggedObject(getSaveTag(),
                             writeTaggedBoolean(u"IsTruncated", m_isTruncated) +
                                 writeTaggedValue(u"DataCompactionFormat", m_dataCompactionFormat) +
                                 writeTaggedValue(u"EccLevelOption", m_eccLevelOption) +
                                 writeTaggedValue(u"EccLevel", m_eccLevel));
}

bool clsBarcode2dPdf417::readObject(const QString &text) {
    using graphics_detail::readTaggedInt;
    setTruncated(modStringHandler::readTaggedBoolean(text, u"IsTruncated", false));
    int32_t value = 0;
    // Each of the three numbers is set only when its read succeeds; otherwise the object keeps the
    // value it had. The level is not checked for range here, as selectEccLevel clamps it when it
    // is used.
    if (readTaggedInt(text, QStringLiteral("DataCompactionFormat"), value))
        setDataCompactionFormat(value);
    value = 0;
    if (readTaggedInt(text, QStringLiteral("EccLevelOption"), value)) setEccLevelOption(value);
    value = 0;
    if (readTaggedInt(text, QStringLiteral("EccLevel"), value)) setEccLevel(value);
    return true;
}

bool clsBarcode2dPdf417::assignBarcodeObject(const IBarcode2dSymbology &other) {
    // Another symbology fails the cast, and this object stays unchanged.
    const auto *source = dynamic_cast<const clsBarcode2dPdf417 *>(&other);
    if (!source) return false;
    setTruncated(source->isTruncated());
    setDataCompactionFormat(source->getDataCompactionFormat());
    setEccLevelOption(source->getEccLevelOption());
    setEccLevel(source->getEccLevel());
    return true;
}
