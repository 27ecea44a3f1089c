/*
 * Takes a message through a fixed chain: symbol codes, ASCII codewords, the UTF-8 announcement,
 * the prefix, the size and finally the module text. The size is picked from the codeword count, so
 * everything put in front has to be in place before that step. Empty text means failure with the
 * reason in message, while text that is not empty can still come with a notice. The prefix option
 * is the one setting saved, read and copied.
 */
#include "clsBarcode2dDataMatrix.h"

#include "Barcode2dMessages.h"
#include "modBarcode2d.h"
#include "modBarcode2dDataMatrix.h"

#include "foundation/modStringHandler.h"
#include "graphics/TaggedFields.h"

namespace {
constexpr qsizetype kMaxModules = 10000000;
}

bool clsBarcode2dDataMatrix::validateDataMatrixSymbol(const QString &moduleText,
                                                      QString &message) const {
    // Modules are parted by single spaces, so "1 0 1" has two spaces and counts as three. Empty
    // text counts as one and passes; encodeSymbol tests for it separately.
    if (moduleText.count(u' ') + 1 > kMaxModules) {
        message = barcode2dMessages::dataTooLong();
        return false;
    }
    return true;
}

QString clsBarcode2dDataMatrix::encodeSymbol(int32_t &rows, int32_t &columns, int32_t, int32_t,
                                             const QString &data, QString &message) {
    using namespace modBarcode2dDataMatrix;
    bool utf8 = false, lost = false;
    const std::vector<int32_t> codes = modBarcode2d::getSymbolCodes(data, utf8, lost);
    size_t position = 0;
    std::vector<int32_t> codewords = encodeAscii(codes, position);
    if (codewords.empty()) {
        message = barcode2dMessages::encodingFailed();
        return {};
    }
    // UTF-8 bytes are said to be so before the first of them (after the prefix, which a reader
    // expects first).
    if (utf8) codewords.insert(codewords.begin(), {kEci, modBarcode2d::kUtf8Eci + 1});
    addPrefixCodeword(codewords, m_prefixOption);
    int32_t sizeIndex = 0;
    if (!selectSymbolSize(int32_t(codewords.size()), sizeIndex, message)) return {};
    const modDaziza::DataMatrixSize &size = sizeAttributes(sizeIndex);
    rows = size.symbolRows;
    columns = size.symbolCols;
    const QString modules = toModuleText(buildSymbol(std::move(codewords), sizeIndex));
    if (!validateDataMatrixSymbol(modules, message)) return {};
    if (modules.isEmpty())
        message = barcode2dMessages::encodingFailed();
    else if (lost)
        message = barcode2dMessages::charactersLeftOut();
    return modules;
}

QString clsBarcode2dDataMatrix::writeObject() const {
    return modStringHandler::writeTaggedObject(
        getSaveTag(), modStringHandler::writeTaggedValue(u"PrefixOption", m_prefixOption));
}

bool clsBarcode2dDataMatrix::readObject(const QString &text) {
    int32_t option = 0;
    // The result is not tested: the option starts at 0 and is set either way, so an object read
    // again does not keep its earlier prefix.
    graphics_detail::readTaggedInt(text, QStringLiteral("PrefixOption"), option);
    setPrefixOption(option);
    return true;
}

bool clsBarcode2dDataMatrix::assignBarcodeObject(const IBarcode2dSymbology &other) {
    const auto *source = dynamic_cast<const clsBarcode2dDataMatrix *>(&other);
    if (!source) return false;
    setPrefixOption(source->getPrefixOption());
    return true;
}
