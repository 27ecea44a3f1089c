/*
 * Keeps one layer's name, opacity and visibility beside its own collection of objects, and passes
 * scaling, reshaping and stacking on to that collection. Names go through setLayerName when they
 * are assigned or read, because the named lists count the numbers in their members' names and must
 * hear of a change. Copying and reading fill the existing collection rather than replacing it, so
 * m_objects stays the same object.
 */
#include "clsLayer.h"

#include "clsNamedList.h"
#include "foundation/TaggedElements.h"
#include "foundation/modStringHandler.h"
#include "platform/vb/VbNumber.h"

#include <utility>

bool clsLayer::rescale(double horizontalFactor, double verticalFactor) {
    m_objects->rescale(horizontalFactor, verticalFactor);
    return true;
}

void clsLayer::modifyObjectInLayer(int32_t position, int32_t x, int32_t y, int32_t width,
                                   int32_t height) {
    if (const auto object = m_objects->getObjectItem(position))
        object->reshape(x, y, width, height);
}

void clsLayer::repositionObject(int32_t oldPosition, int32_t newPosition) {
    auto object = m_objects->getObjectItem(oldPosition);
    if (!object) return;
    // The new position is applied to the list already without the object. After taking out
    // position 2, the object that was at 5 is at 4.
    m_objects->removeObject(oldPosition);
    // An insertion that fails puts the object back where it was rather than losing it.
    if (!m_objects->addObjectAtPosition(newPosition, object))
        m_objects->addObjectAtPosition(oldPosition, object);
}

void clsLayer::setLayerName(const QString &name) {
    if (name == m_layerName) return;
    // The new name is stored before the lists are told, and the old one is kept aside because they
    // need both to move their count.
    const QString old = std::exchange(m_layerName, name);
    clsNamedList::noteRenamed(this, old, m_layerName);
}

void clsLayer::setObjects(std::shared_ptr<clsCollObj> &objects) {
    // The parameter is a reference, so a caller that passes nothing gets the new empty collection
    // back in its own variable.
    if (!objects) objects = std::make_shared<clsCollObj>();
    if (objects != m_objects) m_objects->assignObject(*objects);
}

void clsLayer::assignObject(const clsLayer &other) {
    if (&other == this) return;
    setLayerName(other.m_layerName);
    m_opacity = other.m_opacity;
    m_visible = other.m_visible;
    // A local handle, since setObjects takes a reference it may fill; the contents are copied, not
    // shared.
    auto objects = other.m_objects;
    setObjects(objects);
}

bool clsLayer::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsLayer *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsLayer::writeObject() const {
    using namespace modStringHandler;
    QString content = writeTaggedString(u"LayerName", m_layerName);
    content += writeTaggedValue(u"LayerOpacity", int(m_opacity));
    content += writeTaggedBoolean(u"IsLayerVisible", m_visible);
    content += m_objects->writeObject() + QLatin1String("\r\n");
    return writeTaggedObject(getSaveTag(), content);
}

bool clsLayer::readObject(const QString &buffer) {
    using namespace modStringHandler;
    QString text = buffer;
    // A record without the layer's own tag uses the older tag names. They are renamed first so
    // that the reads below serve both forms.
    if (!hasTaggedText(text, getSaveTag())) {
        text = replacePoundTags(text, u"LAYERNAME", u"LayerName");
        text = replacePoundTags(text, u"LAYEROPACITY", u"LayerOpacity");
        text = replacePoundTags(text, u"LAYERVISIBLE", u"IsLayerVisible");
    }
    setLayerName(readTaggedString(text, u"LayerName"));
    // A record without an opacity shows its layer: reading it as 0 would hide the layer in
    // composed drawing while it still printed on the plain path.
    bool overflow = false;
    const int32_t opacity =
        vb::cLng(readTaggedValue(text, u"LayerOpacity", 100).toDouble(), &overflow);
    // An opacity outside 0 to 255, such as 300, keeps the one the layer had.
    if (!overflow && opacity >= 0 && opacity <= 255) m_opacity = uint8_t(opacity);
    m_visible = readTaggedBoolean(text, u"IsLayerVisible", true);
    // Shared with the text: the layer's objects are nearly all of it.
    m_objects->readObject(readTaggedObjectTextShared(text, u"CollObj"));
    return true;
}
