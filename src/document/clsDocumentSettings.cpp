/*
 * Copies, saves and reads a document's settings together with the ruler and grid options nested in
 * them. Saving puts the ruler's and the grid's tagged records inside the document settings' own
 * record; reading hands the same whole text to all three, and each picks out its keys by name. The
 * two readers for older forms first rename the old tags in the text, then use the same key
 * readers. The ruler and grid objects are made in the constructor and from then on copied into, so
 * pointers handed out stay current.
 */
#include "clsDocumentSettings.h"

#include "foundation/modDefaults.h"
#include "foundation/modStringHandler.h"
#include "graphics/modColor.h"
#include "platform/vb/VbNumber.h"

namespace {
// The element's number rounded to a whole number (a missing one reads 0); false when it does
// not fit 32 bits.
bool readWhole(const QString &text, QStringView tag, int32_t &out) {
    bool overflow = false;
    const int32_t value =
        vb::cLng(modStringHandler::readTaggedValue(text, tag).toDouble(), &overflow);
    // On overflow out keeps what it held, so a caller that ignores the result keeps its present
    // value; a missing element does overwrite it, with 0.
    if (overflow) return false;
    out = value;
    return true;
}
} // namespace

// ---- Ruler ----

bool clsRulerSettings::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsRulerSettings *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsRulerSettings::writeObject() const {
    using namespace modStringHandler;
    return writeTaggedObject(getSaveTag(), writeTaggedBoolean(u"RulerVisibility", m_visible));
}

bool clsRulerSettings::readObject(const QString &buffer) {
    // Without the key the ruler is visible.
    m_visible = modStringHandler::readTaggedBoolean(buffer, u"RulerVisibility", true);
    return true;
}

// ---- Grid ----

clsGridSettings::clsGridSettings()
    : m_style(modDefaults::getDefaultGridStyle()), m_color(modDefaults::getDefaultGridColor()),
      m_visible(modDefaults::getDefaultGridVisibility()),
      m_size(modDefaults::getDefaultGridSize()) {}

int32_t clsGridSettings::getGridColor() const {
    // m_color keeps the colour as set or read; the replacement is made on each call, so callers
    // and the saved record get the replaced one.
    return modColor::replaceReservedColor(m_color);
}

void clsGridSettings::assignObject(const clsGridSettings &other) {
    setGridStyle(other.getGridStyle());
    setGridVisibility(other.getGridVisibility());
    setGridSize(other.getGridSize());
    // Copied through the getter, the colour arrives already replaced, so the copy's stored value
    // can differ from the source's.
    setGridColor(other.getGridColor());
}

bool clsGridSettings::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsGridSettings *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsGridSettings::writeObject() const {
    using namespace modStringHandler;
    QString content = writeTaggedValue(u"GridSize", m_size);
    content += writeTaggedValue(u"GridColor", getGridColor());
    content += writeTaggedValue(u"GridStyle", m_style);
    content += writeTaggedBoolean(u"GridVisibility", m_visible);
    return writeTaggedObject(getSaveTag(), content);
}

bool clsGridSettings::readObject(const QString &buffer) {
    int32_t size = 0;
    // The size decides whether the text holds a usable grid: a missing one reads 0, and then
    // colour, style and visibility also stay as they were, with true still returned.
    if (!readWhole(buffer, u"GridSize", size) || size <= 0) return true;
    m_size = size;
    readWhole(buffer, u"GridColor", m_color);
    readWhole(buffer, u"GridStyle", m_style);
    m_visible = modStringHandler::readTaggedBoolean(buffer, u"GridVisibility", true);
    return true;
}

// ---- Document settings ----

clsDocumentSettings::clsDocumentSettings()
    : m_ruler(std::make_shared<clsRulerSettings>()), m_grid(std::make_shared<clsGridSettings>()) {}

void clsDocumentSettings::assignObject(const clsDocumentSettings &other) {
    if (&other == this) return;
    m_displayUnit = other.m_displayUnit;
    m_lockObjects = other.m_lockObjects;
    m_ruler->assignObject(*other.m_ruler);
    m_grid->assignObject(*other.m_grid);
    m_doubleSided = other.m_doubleSided;
    m_password = other.m_password;
}

bool clsDocumentSettings::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsDocumentSettings *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

void clsDocumentSettings::setRulerSettings(std::shared_ptr<clsRulerSettings> &settings) {
    if (!settings) settings = std::make_shared<clsRulerSettings>();
    // The document's own ruler handed back in is already up to date, so there is nothing to copy.
    if (settings != m_ruler) m_ruler->assignObject(*settings);
}

void clsDocumentSettings::setGridSettings(std::shared_ptr<clsGridSettings> &settings) {
    if (!settings) settings = std::make_shared<clsGridSettings>();
    if (settings != m_grid) m_grid->assignObject(*settings);
}

QString clsDocumentSettings::writeObject() const {
    using namespace modStringHandler;
    QString content = writeTaggedValue(u"DisplayUnit", m_displayUnit);
    content += writeTaggedBoolean(u"LockObjects", m_lockObjects);
    content += m_ruler->writeObject() + QLatin1String("\r\n");
    content += m_grid->writeObject() + QLatin1String("\r\n");
    content += writeTaggedBoolean(u"DoubleSided", m_doubleSided);
    content += writeTaggedString(u"PASSWORD", m_password);
    return writeTaggedObject(getSaveTag(), content);
}

bool clsDocumentSettings::readObject(const QString &buffer) {
    using namespace modStringHandler;
    readWhole(buffer, u"DisplayUnit", m_displayUnit);
    m_lockObjects = readTaggedBoolean(buffer, u"LockObjects", false);
    // Ruler and grid search the whole record, not their nested parts, so their key names must
    // differ from the other keys in it.
    m_ruler->readObject(buffer);
    m_grid->readObject(buffer);
    m_doubleSided = readTaggedBoolean(buffer, u"DoubleSided", false);
    m_password = readTaggedString(buffer, u"PASSWORD");
    return true;
}

void clsDocumentSettings::readObjectVerR5(QString &text) {
    using namespace modStringHandler;
    text = replacePoundTags(text, u"PSDSM", u"ScaleMode");
    text = replacePoundTags(text, u"DLO", u"LockObjects");
    text = replacePoundTags(text, u"DRV", u"RulerVisibility");
    int32_t oldUnit = 0;
    // A missing ScaleMode, or one that overflows, leaves 0, and 0 becomes 1 below, while 5 stays
    // 5. Grid, double side and password are not read from this form.
    readWhole(text, u"ScaleMode", oldUnit);
    setLockObjects(readTaggedBoolean(text, u"LockObjects", false));
    m_displayUnit = oldUnit == 0 ? 1 : oldUnit;
    m_ruler->readObject(text);
}

void clsDocumentSettings::readOldDOCSettings(QString &text) {
    using namespace modStringHandler;
    text = replacePoundTags(text, u"DOCSIZE", u"DocumentSize");
    text = replacePoundTags(text, u"DOCFrul", u"RulerVisibility");
    const QStringList fields = readTaggedString(text, u"DocumentSize").split(u'|');
    int32_t oldUnit = 0;
    // The unit is the third field: "4000|2000|5" gives 5, while "4000|2000" has only two fields,
    // so oldUnit stays 0 and the unit becomes 1.
    if (fields.size() > 2) {
        bool overflow = false;
        const int32_t value = vb::cLng(vb::val(fields[2].trimmed(), &overflow), &overflow);
        if (!overflow) oldUnit = value;
    }
    m_displayUnit = oldUnit == 0 ? 1 : oldUnit;
    m_ruler->readObject(text);
}
