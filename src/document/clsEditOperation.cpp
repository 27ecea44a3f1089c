/*
 * Holds one undoable change and carries it out backwards or forwards on the document. A define
 * method stores the type, the positions before and after, and copies of the states the change
 * needs; undoOperation and redoOperation then choose by type a step that finds the live layers
 * through the document. The steps insert, remove, replace or move at a stored position, so they
 * fit only while the document is in the state the change left or started from, and records must be
 * undone and redone in strict order. A step that cannot be done returns false.
 */
#include "clsEditOperation.h"

#include "EditOperationType.h"
#include "clsCollDesigns.h"
#include "clsDesign.h"
#include "foundation/modClassFactory.h"
#include "foundation/modMisc.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsUpdateArea.h"
#include "platform/vb/VbError.h"

#include <vector>

namespace {
constexpr int32_t kGrowth = 250; // mils added about the centre of a repainted object

// A missing layer gives a new default layer, not none, so a defined layer record has a state to
// insert or replace with.
clsLayerPtr copyOf(const clsLayer *layer) {
    auto copy = std::make_shared<clsLayer>();
    if (layer) copy->assignObject(*layer);
    return copy;
}

clsObjectPtr copyOf(const clsObject *object) {
    auto copy = std::make_shared<clsObject>();
    if (object) copy->assignObject(*object);
    return copy;
}

// A new object of the state's own class holding a copy of it.
clsEditOperation::StatePtr copyOf(const IPersistentObject *state) {
    // Unlike a layer or object, a missing state stays none, and so does one whose class the
    // factory cannot make; rescale then refuses to restore the designs.
    if (!state) return nullptr;
    auto copy = modClassFactory::createInstance(state->getClassName());
    if (copy) copy->assignObject(*state);
    return copy;
}

void addGrownArea(clsUpdateArea &area, const clsObject *object) {
    const auto box = object ? object->getUpdateArea() : nullptr;
    if (!box) {
        modMisc::reportError(QStringLiteral("getUpdatedArea"), vb::errObjectNotSet);
        return;
    }
    box->expandCentered(kGrowth, kGrowth);
    area.addTile(box);
}
} // namespace

void clsEditOperation::initializeObject() {
    // Only the document and the states go; type and positions stay. With no document to lock, undo
    // and redo then return false whatever the type.
    m_document.reset();
    m_oldLayer.reset();
    m_newLayer.reset();
    m_oldObject.reset();
    m_newObject.reset();
    m_oldPageSettings.reset();
    m_newPageSettings.reset();
    m_oldDesigns.reset();
    m_newDesigns.reset();
}

// ---- Defining ----

void clsEditOperation::defineCommon(int32_t type, const DocumentRef &document, int32_t designIndex,
                                    int32_t designSide, int32_t oldLayer, int32_t newLayer,
                                    int32_t oldObject, int32_t newObject) {
    // Position 0 stands for a layer or object that does not exist before or after the change, or
    // that the change does not concern. The document is held weakly: its history holds the record,
    // and a strong reference back would keep both alive for ever.
    m_type = type;
    m_document = document;
    m_designIndex = designIndex;
    m_designSide = designSide;
    m_oldLayerPosition = oldLayer;
    m_newLayerPosition = newLayer;
    m_oldObjectPosition = oldObject;
    m_newObjectPosition = newObject;
}

void clsEditOperation::defineOperationAddLayer(const DocumentRef &document, int32_t designIndex,
                                               int32_t designSide, const clsLayer *newLayer,
                                               int32_t newLayerPosition) {
    // There is no layer before the change, so the old position is 0; undo removes at the new
    // position and redo inserts the stored copy there.
    defineCommon(EditOperationType::AddLayer, document, designIndex, designSide, 0,
                 newLayerPosition, 0, 0);
    m_newLayer = copyOf(newLayer);
}

void clsEditOperation::defineOperationDeleteLayer(const DocumentRef &document, int32_t designIndex,
                                                  int32_t designSide, const clsLayer *oldLayer,
                                                  int32_t oldLayerPosition) {
    // The layer is gone from the document afterwards, so this copy is the only source undo has for
    // bringing it back.
    defineCommon(EditOperationType::DeleteLayer, document, designIndex, designSide,
                 oldLayerPosition, 0, 0, 0);
    m_oldLayer = copyOf(oldLayer);
}

void clsEditOperation::defineOperationModifyLayer(const DocumentRef &document, int32_t designIndex,
                                                  int32_t designSide, const clsLayer *oldLayer,
                                                  const clsLayer *newLayer, int32_t layerPosition) {
    // The layer changes in place, so both sides share one position; both states are kept because
    // each direction overwrites the layer with one of them.
    defineCommon(EditOperationType::ModifyLayer, document, designIndex, designSide, layerPosition,
                 layerPosition, 0, 0);
    m_oldLayer = copyOf(oldLayer);
    m_newLayer = copyOf(newLayer);
}

void clsEditOperation::defineOperationRepositionLayer(const DocumentRef &document,
                                                      int32_t designIndex, int32_t designSide,
                                                      int32_t oldLayerPosition,
                                                      int32_t newLayerPosition) {
    // No state is kept: the step moves the live layer itself, so its contents need no copy.
    defineCommon(EditOperationType::RepositionLayer, document, designIndex, designSide,
                 oldLayerPosition, newLayerPosition, 0, 0);
}

void clsEditOperation::defineOperationAddObject(const DocumentRef &document, int32_t designIndex,
                                                int32_t designSide, int32_t layerPosition,
                                                const clsObject *newObject) {
    // The object position is fixed at 1, so the caller must have put the new object first in its
    // layer; undo removes item 1.
    defineCommon(EditOperationType::AddObject, document, designIndex, designSide, layerPosition,
                 layerPosition, 0, 1);
    m_newObject = copyOf(newObject);
}

void clsEditOperation::defineOperationDeleteObject(const DocumentRef &document, int32_t designIndex,
                                                   int32_t designSide, int32_t layerPosition,
                                                   const clsObject *oldObject,
                                                   int32_t oldObjectPosition) {
    // oldObjectPosition must be the place the object had before it was taken out, as undo inserts
    // it there.
    defineCommon(EditOperationType::DeleteObject, document, designIndex, designSide, layerPosition,
                 layerPosition, oldObjectPosition, 0);
    m_oldObject = copyOf(oldObject);
}

void clsEditOperation::defineOperationModifyObject(const DocumentRef &document, int32_t designIndex,
                                                   int32_t designSide, int32_t layerPosition,
                                                   const clsObject *oldObject,
                                                   const clsObject *newObject,
                                                   int32_t objectPosition) {
    defineCommon(EditOperationType::ModifyObject, document, designIndex, designSide, layerPosition,
                 layerPosition, objectPosition, objectPosition);
    m_oldObject = copyOf(oldObject);
    m_newObject = copyOf(newObject);
}

void clsEditOperation::defineOperationRepositionObject(const DocumentRef &document,
                                                       int32_t designIndex, int32_t designSide,
                                                       int32_t layerPosition,
                                                       int32_t oldObjectPosition,
                                                       int32_t newObjectPosition) {
    // One layer position fills both sides here; moveObject still takes two, so a record whose
    // layer positions are set apart can move an object between layers.
    defineCommon(EditOperationType::RepositionObject, document, designIndex, designSide,
                 layerPosition, layerPosition, oldObjectPosition, newObjectPosition);
}

void clsEditOperation::defineOperationRescaleDocument(const DocumentRef &document,
                                                      const IPersistentObject *oldPageSettings,
                                                      const IPersistentObject *newPageSettings,
                                                      const IPersistentObject *oldDesigns,
                                                      const IPersistentObject *newDesigns) {
    // This does not go through defineCommon: design index, side and positions keep their earlier
    // values, as a rescale covers all designs and its undo and redo read none of them.
    m_type = EditOperationType::RescaleDocument;
    m_document = document;
    m_oldPageSettings = copyOf(oldPageSettings);
    m_newPageSettings = copyOf(newPageSettings);
    m_oldDesigns = copyOf(oldDesigns);
    m_newDesigns = copyOf(newDesigns);
}

// ---- Steps ----

std::shared_ptr<clsCollLayers> clsEditOperation::sideLayers() const {
    const auto document = m_document.lock();
    // A document that no longer exists gives none here, which makes the layer and object steps
    // return false.
    return document ? document->getSideLayers(m_designIndex, m_designSide) : nullptr;
}

std::shared_ptr<clsCollObj> clsEditOperation::layerObjects(int32_t layerPosition) const {
    const auto layers = sideLayers();
    const auto layer = layers ? layers->getLayerItem(layerPosition) : nullptr;
    return layer ? layer->getObjects() : nullptr;
}

bool clsEditOperation::insertLayer(const clsLayerPtr &state, int32_t position) {
    const auto layers = sideLayers();
    if (!layers || !state) return false;
    // Inserting the state itself would let later edits in the document change the record, so a
    // copy goes in instead.
    auto layer = std::make_shared<clsLayer>();
    layer->assignObject(*state);
    return layers->addLayerAtPosition(position, layer);
}

bool clsEditOperation::removeLayer(int32_t position) {
    const auto layers = sideLayers();
    return layers && layers->removeLayer(position);
}

bool clsEditOperation::replaceLayer(int32_t position, const clsLayerPtr &state) {
    const auto layers = sideLayers();
    const auto layer = layers ? layers->getLayerItem(position) : nullptr;
    if (!layer || !state) return false;
    // The live layer object stays in the list and only its contents change, so pointers to it
    // remain good.
    layer->assignObject(*state);
    return true;
}

bool clsEditOperation::moveLayer(int32_t from, int32_t to) {
    const auto layers = sideLayers();
    const auto layer = layers ? layers->getLayerItem(from) : nullptr;
    // The layer is taken out first, so the target counts in the list without it: in A B C, moving
    // 1 to 3 leaves B C and gives B C A; moving 3 to 1 restores A B C.
    if (!layer || !layers->removeLayer(from)) return false;
    if (layers->addLayerAtPosition(to, layer)) return true;
    // A failed insertion must not lose the layer: it goes back where it was.
    layers->addLayerAtPosition(from, layer);
    return false;
}

bool clsEditOperation::insertObject(int32_t layerPosition, int32_t objectPosition,
                                    const clsObjectPtr &state) {
    const auto objects = layerObjects(layerPosition);
    if (!objects || !state) return false;
    auto object = std::make_shared<clsObject>();
    object->assignObject(*state);
    return objects->addObjectAtPosition(objectPosition, object);
}

bool clsEditOperation::removeObject(int32_t layerPosition, int32_t objectPosition) {
    const auto objects = layerObjects(layerPosition);
    return objects && objects->removeObject(objectPosition);
}

bool clsEditOperation::replaceObject(int32_t layerPosition, int32_t objectPosition,
                                     const clsObjectPtr &state) {
    const auto objects = layerObjects(layerPosition);
    const auto object = objects ? objects->getObjectItem(objectPosition) : nullptr;
    if (!object || !state) return false;
    object->assignObject(*state);
    return true;
}

bool clsEditOperation::moveObject(int32_t fromLayer, int32_t fromObject, int32_t toLayer,
                                  int32_t toObject) {
    const auto source = layerObjects(fromLayer);
    auto object = source ? source->getObjectItem(fromObject) : nullptr;
    if (!object) return false;
    // Taking an object out and putting it in moves the lists' current items, which documents
    // save: undoing and redoing a move must give back the document byte for byte.
    const auto target = layerObjects(toLayer);
    // Both are read before the removal can shift them. Within one layer, source and target are the
    // same list, and the same item is simply set twice.
    const auto sourceCurrent = source->getObjects().getCurrentItem();
    const auto targetCurrent = target ? target->getObjects().getCurrentItem() : nullptr;
    auto keepCurrentItems = [&] {
        source->getObjects().setCurrentItem(sourceCurrent);
        if (target) target->getObjects().setCurrentItem(targetCurrent);
    };
    if (!source->removeObject(fromObject)) return false;
    // A missing target layer is treated like a refused insertion, so the object returns to its
    // place below.
    if (target && target->addObjectAtPosition(toObject, object)) {
        keepCurrentItems();
        return true;
    }
    // A failed insertion must not lose the object: it goes back where it was.
    source->addObjectAtPosition(fromObject, object);
    keepCurrentItems();
    return false;
}

bool clsEditOperation::rescale(const StatePtr &pageSettings, const StatePtr &designs) {
    const auto document = m_document.lock();
    if (!document) return false;
    // The page settings are copied in before the designs are checked, so they stay changed even
    // when false is returned below.
    document->assignPageSettings(pageSettings.get());
    const auto list = document->getDesignList();
    if (!list || !designs) return false;
    // The label's contents come back; the design and the side the window shows stay as they are.
    auto *shown = dynamic_cast<clsCollDesigns *>(list.get());
    // Read before the copy below overwrites it; 0 when the list is not a clsCollDesigns, and then
    // nothing is put back.
    const int32_t current = shown ? shown->getCurrentDesignIndex() : 0;
    // One side per design, with design i at index i - 1: for two designs showing sides 0 and 1,
    // design 2 gets sides[1], which is 1, back after the copy.
    std::vector<int32_t> sides;
    for (int32_t i = 1; shown && i <= shown->getNumberOfDesigns(); ++i)
        sides.push_back(shown->getDesign(i) ? shown->getDesign(i)->getDesignSide() : 0);
    if (!list->assignObject(*designs)) return false;
    // With another number of designs the old sides and index have no sure match, so the ones from
    // the copied state stay.
    if (shown && shown->getNumberOfDesigns() == int32_t(sides.size())) {
        for (int32_t i = 1; i <= int32_t(sides.size()); ++i)
            if (const auto design = shown->getDesign(i)) design->setDesignSide(sides[i - 1]);
        shown->setCurrentDesignIndex(current);
    }
    return true;
}

// ---- Undo and redo ----

bool clsEditOperation::undoOperation() {
    // A case finds the layer or object at its new position, where the change left it, and brings
    // back the old state or position. A delete left nothing behind, so its undo uses old values
    // alone. clsEditHistory moves the record on whatever this returns.
    switch (m_type) {
    case EditOperationType::AddLayer:
        return removeLayer(m_newLayerPosition);
    case EditOperationType::DeleteLayer:
        return insertLayer(m_oldLayer, m_oldLayerPosition);
    case EditOperationType::ModifyLayer:
        return replaceLayer(m_newLayerPosition, m_oldLayer);
    case EditOperationType::RepositionLayer:
        return moveLayer(m_newLayerPosition, m_oldLayerPosition);
    case EditOperationType::AddObject:
        return removeObject(m_newLayerPosition, m_newObjectPosition);
    case EditOperationType::DeleteObject:
        return insertObject(m_oldLayerPosition, m_oldObjectPosition, m_oldObject);
    case EditOperationType::ModifyObject:
        return replaceObject(m_newLayerPosition, m_newObjectPosition, m_oldObject);
    case EditOperationType::RepositionObject:
        return moveObject(m_newLayerPosition, m_newObjectPosition, m_oldLayerPosition,
                          m_oldObjectPosition);
    case EditOperationType::RescaleDocument:
        return rescale(m_oldPageSettings, m_oldDesigns);
    default:
        return false;
    }
}

bool clsEditOperation::redoOperation() {
    // The mirror of undo: layers and objects are found at their old positions and given the new
    // state or position. An addition has no old position, so it uses new values alone.
    switch (m_type) {
    case EditOperationType::AddLayer:
        return insertLayer(m_newLayer, m_newLayerPosition);
    case EditOperationType::DeleteLayer:
        return removeLayer(m_oldLayerPosition);
    case EditOperationType::ModifyLayer:
        return replaceLayer(m_oldLayerPosition, m_newLayer);
    case EditOperationType::RepositionLayer:
        return moveLayer(m_oldLayerPosition, m_newLayerPosition);
    case EditOperationType::AddObject:
        return insertObject(m_newLayerPosition, m_newObjectPosition, m_newObject);
    case EditOperationType::DeleteObject:
        return removeObject(m_oldLayerPosition, m_oldObjectPosition);
    case EditOperationType::ModifyObject:
        return replaceObject(m_oldLayerPosition, m_oldObjectPosition, m_newObject);
    case EditOperationType::RepositionObject:
        return moveObject(m_oldLayerPosition, m_oldObjectPosition, m_newLayerPosition,
                          m_newObjectPosition);
    case EditOperationType::RescaleDocument:
        return rescale(m_newPageSettings, m_newDesigns);
    default:
        return false;
    }
}

std::shared_ptr<clsUpdateArea> clsEditOperation::getUpdatedArea(int32_t documentWidth,
                                                                int32_t documentHeight) const {
    auto area = std::make_shared<clsUpdateArea>();
    switch (m_type) {
    case EditOperationType::AddLayer:
    case EditOperationType::DeleteLayer:
    case EditOperationType::ModifyLayer:
    case EditOperationType::RepositionLayer:
    case EditOperationType::RescaleDocument:
        // Layer changes and rescales can touch objects anywhere, so the whole document is
        // repainted.
        area->addTile(std::make_shared<clsBoundingBox>(0, 0, documentWidth, documentHeight));
        break;
    case EditOperationType::AddObject:
        // The stored copy gives the box, so the area is known even after undo has taken the object
        // out of the document.
        addGrownArea(*area, m_newObject.get());
        break;
    case EditOperationType::DeleteObject:
        addGrownArea(*area, m_oldObject.get());
        break;
    case EditOperationType::ModifyObject:
        // The object may have moved or changed size, so the area is worked out from both states,
        // not just the present one.
        area = clsObject::getCombinedUpdateArea(m_oldObject.get(), m_newObject.get(), true);
        break;
    case EditOperationType::RepositionObject: {
        // A reposition keeps no object state, so the box comes from the live object at the new
        // position. A missing document, layer or object leaves the area empty and reports the
        // error.
        const auto objects = layerObjects(m_newLayerPosition);
        addGrownArea(*area, objects ? objects->getObjectItem(m_newObjectPosition).get() : nullptr);
        break;
    }
    default:
        break;
    }
    return area;
}

void clsEditOperation::assignObject(const clsEditOperation &other) {
    if (&other == this) return;
    // Both records share the states afterwards. Insert and replace copy out of them, so undoing
    // through one record does not alter the other, but clsEditHistory::setHeldProperty reaches
    // both. A field added to the class must be added here too, or copied histories lose it.
    setOperationType(other.getOperationType());
    setDocument(other.getDocument());
    setDesignIndex(other.getDesignIndex());
    setDesignSide(other.getDesignSide());
    setOldLayerPosition(other.getOldLayerPosition());
    setNewLayerPosition(other.getNewLayerPosition());
    setOldObjectPosition(other.getOldObjectPosition());
    setNewObjectPosition(other.getNewObjectPosition());
    setOldLayerState(other.getOldLayerState());
    setNewLayerState(other.getNewLayerState());
    setOldObjectState(other.getOldObjectState());
    setNewObjectState(other.getNewObjectState());
    setOldPageSettings(other.getOldPageSettings());
    setNewPageSettings(other.getNewPageSettings());
    setOldDesigns(other.getOldDesigns());
    setNewDesigns(other.getNewDesigns());
}

bool clsEditOperation::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsEditOperation *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}
