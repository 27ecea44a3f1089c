/*
 * Keeps a stack of layers, topmost first, in a named list, and draws it from the back so that
 * upper layers cover lower ones. When a visible layer is below full opacity, translucentDraw
 * paints the visible layers one after another into a borrowed scratch box and blends the box tile
 * by tile onto the device; otherwise it hands over to draw, which paints straight to the device.
 * Questions such as isSerialized stop at the first layer that says yes. Reading accepts a tagged
 * record or an older text with separators, and both end with at least one layer.
 */
#include "clsCollLayers.h"

#include "foundation/TaggedElements.h"
#include "foundation/clsArrayList.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsPictureBox.h"
#include "graphics/clsUpdateArea.h"
#include "graphics/modColor.h"
#include "platform/daziza/modDaziza.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
// The alpha of a layer's opacity in percent: 100 gives 255, 50 gives 127, 0 gives 0.
int32_t alphaOf(uint8_t opacity) {
    // 2.55 as a double lies a little below its decimal value, so 50 gives just under 127.5 and
    // rounds to 127; 50 * 255 / 100.0 would be exactly 127.5 and round to the even 128.
    return int32_t(vb::roundHalfEven(opacity * 2.55));
}
} // namespace

clsCollLayers::clsCollLayers() {
    // New layers are named in the user's language ("Calque 1"); the name is the document's.
    m_layers.setBaseName(modL10::localizeString(QStringLiteral("Layer ")));
    m_layers.addToTop(std::make_shared<clsLayer>());
}

// Builds a new vector per call, in list order from the top; an item that is not a layer becomes an
// empty entry, which callers must test for.
std::vector<clsLayerPtr> clsCollLayers::layers() const {
    std::vector<clsLayerPtr> out;
    for (const auto &item : m_layers.getItems().getList())
        out.push_back(std::dynamic_pointer_cast<clsLayer>(item));
    return out;
}

clsLayerPtr clsCollLayers::getCurrentLayer() const {
    return std::dynamic_pointer_cast<clsLayer>(m_layers.getCurrentItem());
}

clsLayerPtr clsCollLayers::getLayerItem(int32_t position) const {
    return std::dynamic_pointer_cast<clsLayer>(m_layers.getItem(position));
}

clsLayerPtr clsCollLayers::getTopMostLayerItem() const {
    return std::dynamic_pointer_cast<clsLayer>(m_layers.getFirstItem());
}

clsLayerPtr clsCollLayers::getBottomMostLayerItem() const {
    return std::dynamic_pointer_cast<clsLayer>(m_layers.getLastItem());
}

bool clsCollLayers::removeLayer(int32_t position) {
    if (getNumberOfLayers() < 2) return false;
    return m_layers.removeItem(position);
}

void clsCollLayers::assignObject(const clsCollLayers &other) {
    m_layers.assignObject(other.getLayerList());
}

bool clsCollLayers::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsCollLayers *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

// ---- Persistence ----

QString clsCollLayers::writeObject() const {
    return modStringHandler::writeTaggedObject(getSaveTag(),
                                               m_layers.writeObject() + QLatin1String("\r\n"));
}

void clsCollLayers::readOlderLayers(const QString &text) {
    // An empty older text is a case of its own: the topmost layer is handed no object list, and
    // the other layers are not touched.
    if (text.isEmpty()) {
        if (const auto first = getLayerItem(1)) {
            std::shared_ptr<clsCollObj> none;
            first->setObjects(none);
        }
        return;
    }
    static const QRegularExpression separator(QStringLiteral("<##LAY##>"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Two layers A and B, each followed by a separator, split into three parts, so last is 2; the
    // walk adds B, then A on top of it, and skips the empty part at index 2.
    const QStringList parts = text.split(separator);
    const qsizetype last = parts.size() - 1;
    if (last < 1) return; // no separator: the layers stay as they are
    // Cleared only now that a separator has been found, so text in some other form does not cost
    // the layers already held.
    m_layers.clear();
    // The text lists the layers from the top; each is added at the top, so the walk goes
    // backwards (the text after the last separator is not a layer).
    for (qsizetype k = last - 1; k >= 0; --k) {
        auto layer = std::make_shared<clsLayer>();
        layer->readObject(parts[k]);
        addLayer(layer);
    }
}

bool clsCollLayers::readObject(const QString &buffer) {
    if (modStringHandler::hasTaggedText(buffer, getSaveTag()))
        m_layers.readObject(buffer);
    else
        readOlderLayers(buffer);
    // A damaged record can leave the side without a layer; a side always has one.
    if (getNumberOfLayers() == 0) m_layers.addToTop(std::make_shared<clsLayer>());
    // A current position below 1 becomes 1, the topmost layer; this needs the layer added above
    // when the list was empty.
    setCurrentLayerIndex(std::max(1, getCurrentLayerIndex()));
    return true;
}

// ---- Drawing ----

bool clsCollLayers::isTranslucent() const {
    for (const auto &layer : layers())
        if (layer && layer->isVisible() && layer->getOpacity() < 100) return true;
    return false;
}

void clsCollLayers::draw(clsDrawContext *context) {
    if (!context) {
        modMisc::reportError(QStringLiteral("layers.draw"), vb::errObjectNotSet);
        return;
    }
    clsDrawAttributes *attributes = context->getDrawAttributes();
    // The attributes belong to the caller's context, so the opacity found here is put back after
    // the loop; otherwise later drawing with that context would see the value of the last layer
    // drawn.
    const int32_t previousOpacity = attributes->getOpacity();
    const auto all = layers();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const auto &layer = *it;
        if (!layer || !layer->isVisible()) continue;
        // The opacity is told to the objects through the context; this path draws every
        // layer at full strength.
        attributes->setOpacity(alphaOf(layer->getOpacity()));
        layer->draw(context);
    }
    attributes->setOpacity(previousOpacity);
}

bool clsCollLayers::translucentDraw(clsDrawContext *context,
                                    std::shared_ptr<clsUpdateArea> &updateArea) {
    // On this path no area is made: an updateArea that came in empty is still empty afterwards, so
    // the caller must test it.
    if (!isTranslucent()) {
        draw(context);
        return true;
    }
    const auto device = context ? context->getDeviceInfo()->getDrawDevice() : nullptr;
    if (!device) {
        modMisc::reportError(QStringLiteral("translucentDraw"), vb::errObjectNotSet);
        return false;
    }
    clsPictureBox scratch; // gives its box back to the pool whatever path is taken
    ScratchPictureBox *box = scratch.getPicBox();
    if (!box) return false;

    bool overflow = false;
    // The area is the caller's variable: an empty one receives a single tile covering the device's
    // scale, and it keeps that area even if a later step fails.
    if (!updateArea) {
        updateArea = std::make_shared<clsUpdateArea>();
        auto whole = std::make_shared<clsBoundingBox>();
        whole->setBounds(
            vb::cLng(device->scaleLeft(), &overflow), vb::cLng(device->scaleTop(), &overflow),
            vb::cLng(device->scaleWidth(), &overflow), vb::cLng(device->scaleHeight(), &overflow));
        updateArea->addTile(std::move(whole));
    }
    // The scratch picture has the device's size in pixels and takes over its scale, so that a
    // point in mils lies on the same pixel of both.
    const double milsPerPixel = 1000.0 / 96.0;
    const int32_t width = vb::cLng(device->widthPixels() * milsPerPixel, &overflow);
    const int32_t height = vb::cLng(device->heightPixels() * milsPerPixel, &overflow);
    if (overflow) {
        modMisc::reportError(QStringLiteral("translucentDraw"), vb::errOverflow);
        return false;
    }
    if (!scratch.reallocatePicBox(width, height, modColor::reservedColor)) return false;
    box->setUserScale(float(device->scaleLeft()), float(device->scaleTop()),
                      float(device->scaleWidth()), float(device->scaleHeight()));
    // And its resolution, so that sizes in points (fonts) come out as on the device.
    const int poolResolution = box->dpiX();
    // The former value was read first, because the box goes back to a pool and must carry its own
    // resolution again for the next user.
    box->setResolution(device->dpiX());
    struct ResolutionBack {
        ScratchPictureBox *box;
        int dpi;
        ~ResolutionBack() { box->setResolution(dpi); }
    } resolutionBack{box, poolResolution};

    // Layers draw into the device their context names, so they get a copy of the context aimed at
    // the scratch box, while device stays the target of the blend.
    clsDrawContext layerContext;
    layerContext.assignObject(*context);
    // The pool owns the box; the context only borrows it while the layers draw.
    layerContext.getDeviceInfo()->setDrawDevice(
        0, std::shared_ptr<devices::Surface>(box, [](devices::Surface *) {}));

    const auto all = layers();
    // From the back, because each blend mixes a layer with what the device already shows.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const auto &layer = *it;
        if (!layer || !layer->isVisible()) continue;
        // Without clearing per layer, the pixels of the layer below would be blended a second time
        // with this layer's alpha.
        box->setPicture(QImage()); // cleared to the reserved colour
        layer->draw(&layerContext);
        // Here the opacity works in the blend and not through the draw attributes: a layer at 50
        // is blended with alpha 127.
        const int32_t alpha = alphaOf(layer->getOpacity());
        for (const auto &tile : updateArea->getTiles()) {
            if (!tile) continue;
            const auto target = tile->getBoxInPixels(device.get());
            const auto source = tile->getBoxInPixels(box);
            if (source->getWidth() <= 0 || source->getHeight() <= 0) continue; // outside the view
            // The whole tile, its last row and column included.
            const int result = modDaziza::lbwBlendBlt(
                device->dc(), target->getX(), target->getY(), box->dc(), source->getX(),
                source->getY(), source->getWidth(), source->getHeight(),
                gdi::ColorRef(modColor::reservedColor), alpha);
            // A failed blend stops at once; tiles and layers blended before it stay on the device.
            if (result != 0) {
                modMisc::reportError(QStringLiteral("translucentDraw"), vb::errInvalidCall);
                return false;
            }
        }
    }
    scratch.freePicBox();
    return true;
}

// ---- Questions for every layer ----

void clsCollLayers::move(int32_t xOffset, int32_t yOffset) {
    // The layers where they are held (a print run moves every label to its cell and back).
    for (const auto &item : m_layers.getItems().getList())
        if (auto *layer = dynamic_cast<clsLayer *>(item.get())) layer->move(xOffset, yOffset);
}

bool clsCollLayers::rescale(double horizontalFactor, double verticalFactor) {
    for (const auto &layer : layers())
        if (layer) layer->rescale(horizontalFactor, verticalFactor);
    return true;
}

namespace {
// No visibility test is made here, so hidden layers are asked too: a serialized hidden layer can
// make the whole stack count as serialized.
template <typename Ask> bool anyLayer(const std::vector<clsLayerPtr> &all, Ask ask) {
    for (const auto &layer : all)
        if (layer && ask(*layer)) return true;
    return false;
}
} // namespace

bool clsCollLayers::isAutoGenerated() const {
    return anyLayer(layers(), [](const clsLayer &l) { return l.isAutoGenerated(); });
}

bool clsCollLayers::isSerialized() const {
    return anyLayer(layers(), [](const clsLayer &l) { return l.isSerialized(); });
}

bool clsCollLayers::needsSerialUpdate(int32_t sequence) const {
    return anyLayer(layers(), [=](const clsLayer &l) { return l.needsSerialUpdate(sequence); });
}

bool clsCollLayers::isLinkedWithDB(const clsDBSettings *settings) const {
    return anyLayer(layers(), [=](const clsLayer &l) { return l.isLinkedWithDB(settings); });
}

bool clsCollLayers::containsDBField(const QString &fieldName) const {
    return anyLayer(layers(), [&](const clsLayer &l) { return l.containsDBField(fieldName); });
}

bool clsCollLayers::containsAnyDBField() const {
    return anyLayer(layers(), [](const clsLayer &l) { return l.containsAnyDBField(); });
}

bool clsCollLayers::requiresPrompting() const {
    return anyLayer(layers(), [](const clsLayer &l) { return l.requiresPrompting(); });
}

bool clsCollLayers::isPropertyTrue(int32_t propertyId) const {
    return anyLayer(layers(), [=](const clsLayer &l) { return l.isPropertyTrue(propertyId); });
}

int32_t clsCollLayers::getNumberOfPrompts() const {
    int64_t sum = 0;
    for (const auto &layer : layers())
        if (layer) sum += layer->getNumberOfPrompts();
    return int32_t(std::min<int64_t>(sum, INT32_MAX));
}

std::shared_ptr<clsArrayList> clsCollLayers::getPrompts() const {
    auto prompts = std::make_shared<clsArrayList>();
    for (const auto &layer : layers()) {
        if (!layer) continue;
        // The prompts come out in list order, the topmost layer's first; own keeps the list alive
        // while it is appended.
        const auto own = layer->getPrompts();
        prompts->append(own.get());
    }
    return prompts;
}

void clsCollLayers::correctColors(int32_t oldColor, int32_t newColor) {
    const auto all = layers();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (*it) (*it)->correctColors(oldColor, newColor);
}

bool clsCollLayers::setProperty(int32_t propertyId, const QVariant &value) {
    // The loop does not stop at the first taker, so the value is offered to all layers; one taker
    // is enough for true.
    bool taken = false;
    for (const auto &layer : layers())
        if (layer && layer->setProperty(propertyId, value)) taken = true;
    return taken;
}

// Stricter than setProperty: with one of three layers refusing, this is false, though setProperty
// could still change the other two. No layers or an empty entry also give false.
bool clsCollLayers::isPropertyEditable(int32_t propertyId) const {
    const auto all = layers();
    if (all.empty()) return false;
    for (const auto &layer : all)
        if (!layer || !layer->isPropertyEditable(propertyId)) return false;
    return true;
}

QVariant clsCollLayers::getProperty(int32_t propertyId) const {
    if (getNumberOfLayers() == 0) return QVariant();
    const auto current = getCurrentLayer();
    return current ? current->getProperty(propertyId) : QVariant();
}
