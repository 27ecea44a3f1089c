#include "clsPictureData.h"

#include "foundation/modStringHandler.h"
#include "graphics/modPictureBox.h"
#include "modCompression.h"
#include "platform/vb/VbNumber.h"

#include <zlib.h>

namespace {
// Settings tried, in order, when the default packing spells an escape.
struct Packing {
    int level;
    int strategy;
};
constexpr Packing kOtherPackings[] = {
    {9, Z_DEFAULT_STRATEGY},
    {1, Z_DEFAULT_STRATEGY},
    {5, Z_DEFAULT_STRATEGY},
    {6, Z_FILTERED},
    {9, Z_FILTERED},
    {6, Z_HUFFMAN_ONLY},
    {6, Z_RLE},
    {6, Z_FIXED},
    {3, Z_DEFAULT_STRATEGY},
    {7, Z_DEFAULT_STRATEGY},
    {2, Z_DEFAULT_STRATEGY},
    {0, Z_DEFAULT_STRATEGY},
};
} // namespace

bool clsPictureData::spellsAnEscape(const QByteArray &packed) {
    return packed.contains("&LT;") || packed.contains("&GT;") || packed.contains("&#x");
}

QString clsPictureData::writeObject() const {
    using namespace modStringHandler;
    if (!modPictureBox::isValidPicture(m_picture)) return QString();
    QByteArray packed;
    int32_t fileLength = 0;
    if (!modCompression::compressPicture(packed, m_picture, fileLength)) return QString();
    if (spellsAnEscape(packed)) {
        // Every zlib reader unpacks these streams alike, older readers of the record included.
        const QByteArray fileImage = [&] {
            QByteArray bytes;
            int32_t length = fileLength;
            modCompression::uncompressBytes(bytes, length, packed);
            return bytes;
        }();
        for (const Packing &p : kOtherPackings) {
            QByteArray other;
            if (modCompression::compressBytesWith(other, fileImage, p.level, p.strategy) &&
                !spellsAnEscape(other)) {
                packed = other;
                break;
            }
        }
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
