#include "clsLBWHeader.h"

#include "foundation/modStringHandler.h"
#include "graphics/modColor.h"
#include "platform/vb/VbNumber.h"

namespace {
// The platform name from the system's platform number: bit 0 the Windows 9x family, bit 1 the
// NT family. Here there is no such number.
QString getWinPlatformName(int32_t platform) {
    if (platform & 1) return QStringLiteral("Win9X");
    if (platform & 2) return QStringLiteral("WinNT");
    return QStringLiteral("UNKNOWN");
}
} // namespace

clsLBWHeader::clsLBWHeader()
    : m_product(QStringLiteral("Labelwright")), m_version(QStringLiteral("2.0")),
      m_edition(QStringLiteral("Linux")),
      m_bitsPerPixel(uint8_t(modColor::getScreenBitsPerPixel())),
      m_platform(getWinPlatformName(0)) {}

void clsLBWHeader::assignObject(const clsLBWHeader &other) {
    m_product = other.m_product;
    m_version = other.m_version;
    m_edition = other.m_edition;
    m_bitsPerPixel = other.m_bitsPerPixel;
    m_platform = other.m_platform;
}

bool clsLBWHeader::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsLBWHeader *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

bool clsLBWHeader::readObject(const QString &buffer) {
    using namespace modStringHandler;
    m_product = readTaggedString(buffer, u"PRODUCT");
    m_version = readTaggedString(buffer, u"VERSION");
    m_edition = readTaggedString(buffer, u"EDITION");
    bool overflow = false;
    const int32_t bpp = vb::cLng(readTaggedValue(buffer, u"BPP").toDouble(), &overflow);
    if (!overflow && bpp >= 0 && bpp <= 255) m_bitsPerPixel = uint8_t(bpp);
    m_platform = readTaggedString(buffer, u"OS");
    return true;
}

QString clsLBWHeader::writeObject() const {
    using namespace modStringHandler;
    QString content = writeTaggedString(u"PRODUCT", m_product);
    content += writeTaggedString(u"VERSION", m_version);
    content += writeTaggedString(u"EDITION", m_edition);
    content += writeTaggedValue(u"BPP", int(m_bitsPerPixel));
    content += writeTaggedString(u"OS", m_platform);
    return writeTaggedObject(getSaveTag(), content);
}
