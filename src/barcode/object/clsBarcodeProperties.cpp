/*
 * Holds the look of a linear barcode and carries it between the preferences, other objects and
 * tagged text. Construction, copying and reading all pass bar reduction, ratio and bar width
 * through their setters, so a value out of range is corrected whichever way it comes in; the
 * add-on type and the width option are not range-checked. The text properties sit in a shared
 * object that is never null, which is why they are dereferenced without a test.
 */
#include "clsBarcodeProperties.h"

#include "foundation/modDefaults.h"
#include "foundation/modStringHandler.h"
#include "graphics/modColor.h"

#include <cmath>

namespace {
// Rounds to the nearest whole number, 2.6 to 3. Infinity, not-a-number and magnitudes of
// 2147483647 or more give 0, because casting a double that does not fit int32_t is undefined.
int32_t toInt32(double value) {
    return std::isfinite(value) && std::abs(value) < 2147483647.0 ? int32_t(std::nearbyint(value))
                                                                  : 0;
}
} // namespace

clsBarcodeProperties::clsBarcodeProperties() : m_text(std::make_shared<clsHRTextProperties>()) {
    int32_t fore = 0, back = 0xFFFFFF;
    modColor::getDefaultColors(fore, back);
    m_foreColor = fore;
    m_backColor = back;
    m_angle = modDefaults::getDefaultAngle();
    setBarReduction(modDefaults::getDefaultBarReduction());
    setBarRatio(modDefaults::getDefaultBarRatio());
    m_barWidthOption = modDefaults::getDefaultBarWidthOption();
    setBarWidth(modDefaults::getDefaultBarWidth());
    m_extensionType = modDefaults::getDefaultEan13Ext();
}

void clsBarcodeProperties::setBarReduction(double percent) {
    // The negated test also catches not-a-number, for which a plain "percent < 0" would be false:
    // it gives 0, as -5 does, and 60 gives 50.
    m_barReduction = !(percent >= 0) ? 0 : percent > 50 ? 50 : percent;
}

void clsBarcodeProperties::setBarRatio(double ratio) {
    m_barRatio = ratio > 1.0 ? ratio : modDefaults::getDefaultBarRatio();
    // A preference of 1 or below cannot stand for the default either.
    if (!(m_barRatio > 1.0)) m_barRatio = 3.0;
}

void clsBarcodeProperties::setBarWidth(double mils) {
    // Negated for the same reason: 0 and not-a-number give 1, and 250 gives 200.
    m_barWidth = !(mils >= 1) ? 1 : mils > 200 ? 200 : mils;
}

void clsBarcodeProperties::setHRTextProperties(std::shared_ptr<clsHRTextProperties> text) {
    m_text = text ? std::move(text) : std::make_shared<clsHRTextProperties>();
}

void clsBarcodeProperties::correctColors(int32_t oldMaskColor, int32_t newMaskColor) {
    // The old mask colour marks a transparent background, so it has to be recognised before any
    // replacement and moved on to the new mask colour.
    if (m_backColor == oldMaskColor)
        m_backColor = newMaskColor;
    else
        m_backColor = modColor::replaceReservedColor(m_backColor);
    // The fore colour has no transparent state, so it is not compared with the old mask.
    m_foreColor = modColor::replaceReservedColor(m_foreColor);
}

void clsBarcodeProperties::assignObject(const clsBarcodeProperties &other) {
    if (&other == this) return;
    m_backColor = other.m_backColor;
    m_foreColor = other.m_foreColor;
    m_angle = other.m_angle;
    setBarReduction(other.m_barReduction);
    setBarRatio(other.m_barRatio);
    m_barWidthOption = other.m_barWidthOption;
    setBarWidth(other.m_barWidth);
    m_extensionType = other.m_extensionType;
    // Copies into the held object instead of taking over the pointer: whoever shares this text
    // object sees the new values, and the two barcodes do not come to share one.
    m_text->assignObject(*other.m_text);
}

bool clsBarcodeProperties::assignObject(const IPersistentObject &other) {
    // An object of another class gives null here and leaves this one unchanged.
    const auto *source = dynamic_cast<const clsBarcodeProperties *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsBarcodeProperties::writeObject() const {
    using namespace modStringHandler;
    QString content = writeTaggedValue(u"BackColor", m_backColor);
    content += writeTaggedValue(u"ForeColor", m_foreColor);
    // An angle above 0 and below 4 reads as quarter turns of the older files: such an angle is
    // drawn upright (its nearest quarter turn), and is written so.
    content += writeTaggedValue(u"Angle", m_angle > 0 && m_angle < 4 ? 0.0 : m_angle);
    content += writeTaggedValue(u"BarReduction", m_barReduction);
    content += writeTaggedValue(u"BarRatio", m_barRatio);
    content += writeTaggedValue(u"BarWidthOption", m_barWidthOption);
    content += writeTaggedValue(u"BarWidth", m_barWidth);
    content += writeTaggedValue(u"ExtensionType", m_extensionType);
    // The text properties are written as an element nested inside this one.
    content += m_text->writeObject() + QStringLiteral("\r\n");
    return writeTaggedObject(getSaveTag(), content);
}

bool clsBarcodeProperties::readObject(const QString &buffer) {
    using namespace modStringHandler;
    QString text = buffer;
    // Without this class's own element the buffer is taken as first-format text. Its keys are
    // renamed to the present ones, so the reads below serve both formats.
    if (readTaggedString(text, getSaveTag()).isEmpty()) {
        text = replacePoundTags(text, u"FILLCOLOR", u"BackColor");
        text = replacePoundTags(text, u"FORECOLOR", u"ForeColor");
        text = replacePoundTags(text, u"BCRA", u"Angle");
        text = replacePoundTags(text, u"BCBARRED", u"BarReduction");
    }
    // Text that is no number converts to 0, and the setters then bring that into range: a bar
    // width of 0 becomes 1.
    const auto value = [&](QStringView key) { return readTaggedValue(text, key).toDouble(); };
    m_backColor = toInt32(value(u"BackColor"));
    m_foreColor = toInt32(value(u"ForeColor"));
    setBarReduction(value(u"BarReduction"));
    // Older files have no ratio: it reads 0 and takes the default.
    setBarRatio(value(u"BarRatio"));
    m_barWidthOption = toInt32(value(u"BarWidthOption"));
    setBarWidth(value(u"BarWidth"));
    m_extensionType = toInt32(value(u"ExtensionType"));
    m_text->readObject(text);
    const double angle = value(u"Angle");
    // A stored 3 becomes 270, while 45 stays 45. writeObject writes no angle between 0 and 4, so
    // its own output is not multiplied here.
    m_angle = angle > 0 && angle < 4 ? angle * 90 : angle;
    return true;
}
