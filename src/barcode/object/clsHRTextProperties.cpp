#include "clsHRTextProperties.h"

#include "foundation/modDefaults.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsPictureBox.h"
#include "objects/modTextLayout.h"

#include <QHash>
#include <cmath>

namespace {
// Heights measured so far, by font name and size: every barcode drawn asks for its band, and
// the measure of one font never changes while the program runs.
QHash<QString, int32_t> &measuredTextHeights() {
    static QHash<QString, int32_t> heights;
    return heights;
}
} // namespace

clsHRTextProperties::clsHRTextProperties() {
    m_fontName = modDefaults::getDefaultBarcodeFontName();
    setFontSize(float(modDefaults::getDefaultBarcodeFontSize()));
}

void clsHRTextProperties::setFontName(const QString &name) {
    if (!name.isEmpty()) m_fontName = name;
}

void clsHRTextProperties::setFontSize(float size) {
    if (!(size > 0) || size > 32767) return;
    m_fontSize = int16_t(std::nearbyint(size));
}

int32_t clsHRTextProperties::computeTextHeight() const {
    // Asked several times for each symbol drawn: the last answer is kept beside the font it is
    // for.
    if (m_measuredHeight > 0 && m_measuredSize == m_fontSize && m_measuredName == m_fontName)
        return m_measuredHeight;
    const QString key = m_fontName + u'\t' + QString::number(m_fontSize);
    auto &heights = measuredTextHeights();
    const auto known = heights.constFind(key);
    if (known != heights.constEnd()) {
        m_measuredName = m_fontName;
        m_measuredSize = m_fontSize;
        m_measuredHeight = *known;
        return *known;
    }
    // In mils, as text is measured for its layout: the device's own measure (Use WYSIWYG off)
    // needs the scratch box scaled to mils.
    clsPictureBox scratch;
    devices::Surface *device = modTextLayout::measuringSurface(scratch);
    if (!device) return 0;
    const double height =
        modFontRendering::getTextHeight(device, getFontObject(), QStringLiteral("gM"));
    const int32_t mils = int32_t(std::nearbyint(height));
    // A font that could not be measured is asked again next time.
    if (mils > 0) heights.insert(key, mils);
    return mils;
}

StdFont clsHRTextProperties::getFontObject() const {
    StdFont font;
    font.Name = m_fontName;
    font.Size = m_fontSize;
    return font;
}

void clsHRTextProperties::assignObject(const clsHRTextProperties &other) {
    setFontName(other.m_fontName);
    setFontSize(other.getFontSize());
    m_textDisplayed = other.m_textDisplayed;
    m_showCheckDigit = other.m_showCheckDigit;
    m_showStartStopBit = other.m_showStartStopBit;
    m_textStyle = other.m_textStyle;
    m_textAlignment = other.m_textAlignment;
    m_textPlacement = other.m_textPlacement;
}

bool clsHRTextProperties::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsHRTextProperties *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsHRTextProperties::writeObject() const {
    using namespace modStringHandler;
    QString content = writeTaggedValue(u"FontSize", double(getFontSize()));
    content += writeTaggedString(u"FontName", m_fontName);
    content += writeTaggedBoolean(u"IsTextDisplayed", m_textDisplayed);
    content += writeTaggedBoolean(u"ShowCheckDigit", m_showCheckDigit);
    content += writeTaggedBoolean(u"ShowStartStopBit", m_showStartStopBit);
    content += writeTaggedValue(u"TextStyle", m_textStyle);
    content += writeTaggedValue(u"TextAlignment", m_textAlignment);
    content += writeTaggedValue(u"TextPlacement", m_textPlacement);
    return writeTaggedObject(getSaveTag(), content);
}

std::span<const modEnumeratedFields::Field> clsHRTextProperties::enumeratedFields() {
    static constexpr modEnumeratedFields::Field kFields[] = {
        {u"HRTextProperties", u"TextStyle", 0, 1},
        {u"HRTextProperties", u"TextAlignment", 0, 3},
        {u"HRTextProperties", u"TextPlacement", 0, 1},
    };
    return kFields;
}

bool clsHRTextProperties::readObject(const QString &buffer) {
    using namespace modStringHandler;
    QString text = buffer;
    if (readTaggedString(text, getSaveTag()).isEmpty()) {
        // The first file format kept these keys in the barcode's own text.
        static const std::pair<const char16_t *, const char16_t *> kOlderKeys[] = {
            {u"FONTSIZE", u"FontSize"},        {u"FONTTYPE", u"FontName"},
            {u"SHOWTEXT", u"IsTextDisplayed"}, {u"BRCDSCD", u"ShowCheckDigit"},
            {u"BRCDSSB", u"ShowStartStopBit"}, {u"BRCDTXTSTL", u"TextStyle"},
            {u"BRCDTXTALG", u"TextAlignment"}, {u"BRCDTXTPLC", u"TextPlacement"},
        };
        for (const auto &[older, key] : kOlderKeys) text = replacePoundTags(text, older, key);
    }
    setFontSize(float(readTaggedValue(text, u"FontSize").toDouble()));
    setFontName(readTaggedString(text, u"FontName"));
    m_textDisplayed = readTaggedBoolean(text, u"IsTextDisplayed", true);
    m_showCheckDigit = readTaggedBoolean(text, u"ShowCheckDigit", true);
    m_showStartStopBit = readTaggedBoolean(text, u"ShowStartStopBit", true);
    // A record without one of them reads 0.
    const auto code = [&](QStringView key) {
        int32_t value = 0;
        modEnumeratedFields::read(text, enumeratedFields(), key, value);
        return value;
    };
    m_textStyle = code(u"TextStyle");
    m_textAlignment = code(u"TextAlignment");
    m_textPlacement = code(u"TextPlacement");
    return true;
}
