/*
 * Runs an object's property dialog within an Opening and afterwards passes the result to the
 * caller's records. Editing compares the object with a copy taken beforehand; inserting adds the
 * object to the current layer only after the dialog was accepted.
 */
#include "modPropertyOpeners.h"

#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "foundation/clsArrayList.h"
#include "foundation/modMisc.h"
#include "objects/clsPromptedData.h"

namespace modPropertyOpeners {
namespace {
// Null when no object of that type can be created; the caller must check.
std::shared_ptr<clsObject> copyOf(const clsObject &object) {
    auto copy = modClasses::createObject(object.getObjectType());
    if (copy) copy->assignObject(object);
    return copy;
}
} // namespace

bool editObjectProperties(const std::shared_ptr<clsDocument> &document,
                          const std::shared_ptr<clsObject> &object,
                          const modPropertyOpening::Records &records) {
    if (!object) return false;
    if (!object->getPropertyEditor()) return false;
    // Taken before the dialog opens, because Apply changes the object itself.
    const auto snapshot = copyOf(*object);
    bool accepted = false;
    {
        // The inner block ends the opening before the change is recorded.
        const modPropertyOpening::Opening open(records);
        accepted = object->showPropertyEditor(document, false);
    }
    // An Apply followed by Cancel or the close box changed the object too: that change is
    // recorded as well, so it can be undone and is saved.
    const bool changed = snapshot && snapshot->writeObject() != object->writeObject();
    // Apply then Cancel gives accepted false and changed true: it passes here and is recorded, yet
    // the function returns false. Cancel alone stops here.
    if (!accepted && !changed) return false;
    // Without a snapshot or a record function the object keeps its changes; only the error is
    // reported.
    if (!snapshot || !records.changed) {
        modMisc::reportError(QStringLiteral("frmOUDoc.editObjectProperties"), 91);
        return accepted;
    }
    records.changed(document, *snapshot, object);
    return accepted;
}

bool insertObject(const std::shared_ptr<clsDocument> &document,
                  const std::shared_ptr<clsObject> &object,
                  const modPropertyOpening::Records &records) {
    if (!object || !document) return false;
    // A new prompt proposes a name no prompt of the document has yet.
    if (const auto prompt = std::dynamic_pointer_cast<clsPromptedData>(
            object->getObjectData() ? object->getObjectData()->getPromptedDataProperties()
                                    : nullptr))
        prompt->setFieldName(clsPromptedData::getFreeFieldName(*document->getPrompts()));
    {
        const modPropertyOpening::Opening open(records);
        // A cancelled dialog leaves the document's layers untouched.
        if (!object->showPropertyEditor(document, true)) return false;
    }
    const auto designs = document->getDesigns();
    const auto design = designs ? designs->getCurrentDesign() : nullptr;
    const auto layers = design ? design->getCurrentLayers() : nullptr;
    const auto layer = layers ? layers->getCurrentLayer() : nullptr;
    const auto objects = layer ? layer->getObjects() : nullptr;
    // A separate pointer, since object is const and the collection is given a modifiable one.
    auto added = object;
    // With no current layer the accepted object is not added, and nothing is recorded.
    if (!objects || !objects->addObjectAtPosition(1, added)) return false;
    // A missing record is reported, but the result is still true because the object is already in
    // the layer.
    if (records.added)
        records.added(document, object);
    else
        modMisc::reportError(QStringLiteral("insertObject"), 91);
    return true;
}
} // namespace modPropertyOpeners
