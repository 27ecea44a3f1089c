/*
 * Holds the identity and screen depth that open a document text and turns them into and out of
 * tagged text. The constructor fills in the values of the running program. readObject replaces
 * them with what a file says, and writeObject puts them back in a fixed order, raising a low depth
 * on the way out only.
 */
#include "clsLBWHeader.h"

#include "foundation/modStringHandler.h"
#include "platform/vb/VbNumber.h"

#ifndef LW_VERSION
#define LW_VERSION "0"
#endif

namespace {
// Never 16 or less: a reader would take the file's reserved colour for (0, 0, 255) and turn
// pure blue into (0, 1, 0).
constexpr uint8_t kWrittenBitsPerPixel = 32;
} // namespace

QString clsLBWHeader::buildEdition() {
    return QStringLiteral("Labelwright " LW_VERSION " (Linux)");
}

clsLBWHeader::clsLBWHeader()
    : m_product(QStringLiteral("Labelwright")), m_version(QStringLiteral("2.0")),
      m_edition(buildEdition()), m_bitsPerPixel(kWrittenBitsPerPixel),
      m_platform(QStringLiteral("WinNT")) {}

void clsLBWHeader::assignObject(const clsLBWHeader &other) {
    m_product = other.m_product;
    m_version = other.m_version;
    m_edition = other.m_edition;
    m_bitsPerPixel = other.m_bitsPerPixel;
    m_platform = other.m_platform;
}

// An object of another class changes nothing and answers false.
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
    // The range is checked before narrowing: 300 would otherwise wrap to 44 in the eight bits of
    // the member.
    if (!overflow && bpp >= 0 && bpp <= 255) m_bitsPerPixel = uint8_t(bpp);
    m_platform = readTaggedString(buffer, u"OS");
    return true;
}

// The correction of the depth is made in the text alone. After reading a file of 8 bits,
// getBitsPerPixel still answers 8 while the text written says 32; a depth of 24 is written as 24.
QString clsLBWHeader::writeObject() const {
    using namespace modStringHandler;
    QString content = writeTaggedString(u"PRODUCT", m_product);
    content += writeTaggedString(u"VERSION", m_version);
    content += writeTaggedString(u"EDITION", m_edition);
    // A document read from a file of 16 bits or less had its colours corrected to ours.
    content +=
        writeTaggedValue(u"BPP", int(m_bitsPerPixel > 16 ? m_bitsPerPixel : kWrittenBitsPerPixel));
    content += writeTaggedString(u"OS", m_platform);
    return writeTaggedObject(getSaveTag(), content);
}
