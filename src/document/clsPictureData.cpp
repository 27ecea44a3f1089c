#include "clsPictureData.h"

#include "foundation/modStringHandler.h"
#include "graphics/modPictureBox.h"
#include "modCompression.h"
#include "platform/vb/VbNumber.h"

#include <zlib.h>

namespace {
// Other settings tried, in order, when the default packing spells an escape: another level or
// strategy changes the codes, another memory level where blocks end.
using modCompression::Packing;
const Packing kOtherPackings[] = {
    Packing(9),
    Packing(1),
    Packing(6, Z_FILTERED),
    Packing(6, Z_HUFFMAN_ONLY),
    Packing(6, Z_RLE),
    Packing(6, Z_FIXED),
    Packing(6, Z_DEFAULT_STRATEGY, 9), // memory levels: other block ends
    Packing(6, Z_DEFAULT_STRATEGY, 5),
    Packing(6, Z_DEFAULT_STRATEGY, 2),
    Packing(9, Z_DEFAULT_STRATEGY, 8, 9), // a smaller window
};

const QByteArray kEscapes[] = {"&LT;", "&GT;", "&#x"};

// The middle of every escape spelt by the bytes themselves: data stored as it is (bytes that do
// not pack) keeps them, unless a block ends inside each.
std::vector<qsizetype> escapeMiddles(const QByteArray &bytes) {
    std::vector<qsizetype> out;
    for (const QByteArray &escape : kEscapes)
        for (qsizetype at = bytes.indexOf(escape); at >= 0; at = bytes.indexOf(escape, at + 1))
            out.push_back(at + 2);
    return out;
}

// The file image packed so that no escape is spelt, or the default packing when no way is found.
QByteArray packWithoutEscapes(const QByteArray &fileImage, const QByteArray &packed) {
    QByteArray other;
    for (const auto &packing : kOtherPackings)
        if (modCompression::compressBytesWith(other, fileImage, packing) &&
            !clsPictureData::spellsAnEscape(other))
            return other;
    const std::vector<qsizetype> middles = escapeMiddles(fileImage);
    for (int level : {6, 9, 1, 0}) {
        const Packing split(level, Z_DEFAULT_STRATEGY, 8, 15, middles);
        if (modCompression::compressBytesWith(other, fileImage, split) &&
            !clsPictureData::spellsAnEscape(other))
            return other;
    }
    return packed;
}
} // namespace

bool clsPictureData::spellsAnEscape(const QByteArray &packed) {
    for (const QByteArray &escape : kEscapes)
        if (packed.contains(escape)) return true;
    return false;
}

QString clsPictureData::writeObject() const {
    using namespace modStringHandler;
    if (!modPictureBox::isValidPicture(m_picture)) return QString();
    QByteArray packed;
    int32_t fileLength = 0;
    if (!modCompression::compressPicture(packed, m_picture, fileLength)) return QString();
    if (spellsAnEscape(packed)) {
        // Such bytes would read back as one character; older readers of the record unpack any
        // of these streams alike.
        QByteArray fileImage;
        int32_t length = fileLength;
        if (modCompression::uncompressBytes(fileImage, length, packed))
            packed = packWithoutEscapes(fileImage, packed);
    }
    m_imageSize = fileLength;
    m_packedSize = int32_t(packed.size());
    QString content = writeTaggedValue(u"PicOriginalSize", m_imageSize);
    content += writeTaggedValue(u"PicCompressedSize", m_packedSize);
    content += writeTaggedString(u"PicCompressedData", bytesToString(packed));
    return writeTaggedObject(getSaveTag(), content);
}

void clsPictureData::replacePoundTags(QString &buffer) {
    buffer = modStringHandler::replacePoundTags(buffer, u"PICOS", u"PicOriginalSize");
    buffer = modStringHandler::replacePoundTags(buffer, u"PICCS", u"PicCompressedSize");
    buffer = modStringHandler::replacePoundTags(buffer, u"PICDT", u"PicCompressedData");
}

bool clsPictureData::readObject(const QString &buffer) {
    using namespace modStringHandler;
    if (buffer.isEmpty()) {
        m_picture = QImage();
        return true;
    }
    QString text = buffer;
    if (readTaggedString(text, getSaveTag()).isEmpty()) replacePoundTags(text);
    bool overflow = false;
    const int32_t imageSize =
        vb::cLng(readTaggedValue(text, u"PicOriginalSize").toDouble(), &overflow);
    const int32_t packedSize =
        vb::cLng(readTaggedValue(text, u"PicCompressedSize").toDouble(), &overflow);
    if (overflow) return false;
    m_imageSize = imageSize;
    m_packedSize = packedSize;
    const QString data = readTaggedString(text, u"PicCompressedData");
    if (data.size() != m_packedSize) return false;
    bool lossless = true;
    const QByteArray bytes = stringToBytes(data, &lossless);
    if (bytes.isEmpty() || !lossless || bytes.size() != m_packedSize) return false;
    QImage picture;
    modCompression::uncompressPicture(picture, m_imageSize, bytes);
    m_picture = picture;
    return true;
}
