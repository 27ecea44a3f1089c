// Any data through the PDF417 and Data Matrix encoders (code page 1252 or UTF-8, special-character
// tags included), with settings taken from the first bytes: nothing may crash, every codeword must
// stay in its range (0-928, 0-255) and every symbol must be whole: eight widths of 17 modules a
// PDF417 token, one module a Data Matrix token, as many tokens as the grid has places.
#include "barcode/clsBarcode2dDataMatrix.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "barcode/modBarcode2dDataMatrix.h"
#include "barcode/modBarcode2dPdf417.h"
#include "foundation/modStringHandler.h"
#include "platform/codepage/Cp1252.h"

#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {
// Aborts by itself rather than through assert, so the checks also hold in builds that define
// NDEBUG, and the fuzzer records the input as a crash.
void require(bool condition) {
    if (!condition) std::abort();
}

// Both ends are inclusive, and an empty list passes, so a compaction that yields nothing is
// accepted.
void requireRange(std::span<const int32_t> codewords, int32_t high) {
    require(std::ranges::all_of(codewords, [high](int32_t c) { return c >= 0 && c <= high; }));
}

// Keeps only the ASCII digits, so that numeric compaction gets nothing else: the codes of "A1B2"
// give "12", and codes without a digit give an empty string.
QString digitsOf(std::span<const int32_t> codes) {
    QString digits;
    for (int32_t code : codes)
        if (code >= '0' && code <= '9') digits += QChar(char16_t(code));
    return digits;
}

// Checks the encoder twice: first step by step with the module's functions, then as a whole
// through encodeSymbol. It reads settings[0] to settings[3]; bits 0 to 2 of the first byte are the
// three options.
void fuzzPdf417(const std::vector<int32_t> &allCodes, const QString &data,
                const uint8_t *settings) {
    using namespace modBarcode2dPdf417;
    // Each compaction on any codes, also those the choice would never give it.
    requireRange(compactText(allCodes), 928);
    requireRange(compactBytes(allCodes), 928);
    requireRange(compactNumeric(digitsOf(allCodes)), 928);

    clsBarcode2dPdf417 pdf;
    pdf.setEccLevelOption(settings[0] & 1);
    pdf.setEccLevel(int8_t(settings[1])); // -128 to 127: clamped when used
    pdf.setTruncated(settings[0] & 2);
    const int32_t columnsOption = (settings[0] >> 2) & 1;
    const int32_t rowHeight = 1 + settings[2] % 10;

    // The steps of an encoding, each result checked.
    std::vector<int32_t> codes = allCodes;
    // Text read as UTF-8 can hold codes above 255. The stepwise path drops them, which may leave
    // nothing to encode; encodeSymbol below still gets the full data.
    std::erase_if(codes, [](int32_t c) { return c < 0 || c > 255; });
    if (!codes.empty()) {
        std::vector<int32_t> codewords;
        switch (chooseDataCompactionFormat(codes)) {
        case TextCompaction:
            codewords = compactText(codes);
            break;
        case ByteCompaction:
            codewords = compactBytes(codes);
            break;
        default:
            codewords = compactNumeric(digitsOf(codes));
            break;
        }
        requireRange(codewords, 928);
        // The signed cast also tries negative column counts: a byte of 200 becomes -56. After a
        // successful fit both values must be within the symbol's limits.
        int32_t rows = 0, columns = int8_t(settings[3]);
        QString message;
        // The fit works on a copy, so whatever it does to the error correction level cannot reach
        // the encodeSymbol call on pdf.
        clsBarcode2dPdf417 fit = pdf;
        if (fit.fitSymbol(rows, columns, columnsOption, codewords, rowHeight, message)) {
            require(rows >= 3 && rows <= 90 && columns >= 1 && columns <= 30 &&
                    rows * columns <= 928);
            const int32_t level = fit.getEccLevel();
            require(level >= 0 && level <= 8);
            // Padding has to come first, because the next call completes the symbol. With 10 rows,
            // 4 columns and level 2, the 40 places hold 31 data and pad codewords, the length
            // descriptor and 8 error correction codewords.
            appendPadCodewords(codewords, rows, columns, level);
            addLengthDescriptorAndEcc(codewords, level);
            require(codewords.size() == size_t(rows) * size_t(columns));
            const std::vector<int32_t> body = addRowIndicators(codewords, rows, columns, level);
            // Each row gains a left and a right indicator, so 10 rows of 4 columns grow from 40 to
            // 60 codewords.
            require(body.size() == size_t(rows) * size_t(columns + 2));
            requireRange(body, 928);
        }
    }

    int32_t rows = 0, columns = int8_t(settings[3]);
    QString message;
    const QString widths = pdf.encodeSymbol(rows, columns, columnsOption, rowHeight, data, message);
    // Data that does not fit is a valid outcome, but only with a message that says why.
    if (widths.isEmpty()) {
        require(!message.isEmpty());
        return;
    }
    const QStringList tokens = widths.split(u' ', Qt::SkipEmptyParts);
    // The number of indicator columns is asked of pdf, not taken as two, because it can depend on
    // the truncation option.
    require(tokens.size() == rows * (columns + pdf.getNumOfRowIndicatorCodewordCols()));
    for (const QString &token : tokens) {
        require(token.size() == 8);
        int sum = 0;
        // A token such as 31111136 adds up to 17. A character that is no digit counts as -1.
        for (QChar c : token) sum += c.digitValue();
        require(sum == 17);
    }
}

void fuzzDataMatrix(const std::vector<int32_t> &codes, const QString &data,
                    const uint8_t *settings) {
    using namespace modBarcode2dDataMatrix;
    // encodeAscii moves this position forward; it must end behind the last code, or part of the
    // data was left out.
    size_t position = 0;
    std::vector<int32_t> codewords = encodeAscii(codes, position);
    require(position == codes.size());
    requireRange(codewords, 255);
    // The prefix takes up data capacity, so it is added before the symbol size is chosen from the
    // codeword count.
    addPrefixCodeword(codewords, settings[4] % 6);
    int32_t index = 0;
    QString message;
    if (!codewords.empty() && selectSymbolSize(int32_t(codewords.size()), index, message)) {
        const auto &size = sizeAttributes(index);
        // Error correction is computed over a full data area, so the padding goes first. A 10 by
        // 10 symbol holds 3 data codewords and gets 5 more for error correction, 8 in all.
        addPadCodewords(codewords, size.dataCapacity);
        require(codewords.size() == size_t(size.dataCapacity));
        requireRange(codewords, 255);
        addEccCodewords(codewords, index);
        require(codewords.size() == size_t(size.dataCapacity + size.eccCount));
        requireRange(codewords, 255);
    }

    clsBarcode2dDataMatrix dm;
    dm.setPrefixOption(settings[4] % 6);
    int32_t rows = -1, columns = -1;
    const QString modules = dm.encodeSymbol(rows, columns, 1, 1, data, message);
    if (modules.isEmpty()) {
        require(!message.isEmpty());
        return;
    }
    // Modules stand at even positions with one blank between them and none at the end: 10 by 10
    // modules make 100 + 99 = 199 characters.
    require(modules.size() == 2 * rows * columns - 1);
    for (qsizetype i = 0; i < modules.size(); ++i)
        require(i % 2 ? modules[i] == u' ' : modules[i] == u'0' || modules[i] == u'1');
}
} // namespace

// The first five bytes are settings and the rest is the text, so an input of exactly five bytes
// tests empty data. Both encoders get the same text, and a PDF417 refusal does not keep Data
// Matrix from running.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    constexpr size_t kSettings = 5;
    if (size < kSettings || size > 4000) return 0;
    // Read as code page 1252, or as UTF-8 so that characters beyond the code page come too.
    const QByteArray raw(reinterpret_cast<const char *>(bytes + kSettings),
                         qsizetype(size - kSettings));
    const QString data = bytes[0] & 8 ? QString::fromUtf8(raw) : cp1252::toUnicode(raw);
    const std::vector<int32_t> codes = modStringHandler::toCharCodes(data);
    fuzzPdf417(codes, data, bytes);
    fuzzDataMatrix(codes, data, bytes);
    return 0;
}
