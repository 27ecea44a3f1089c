// What the undo records and the snapshot ask of a document, its designs and its page settings.
// The document aggregate (clsDocument) and its page settings implement these.
#pragma once
#include "foundation/IPersistentObject.h"
#include "platform/gdi/Region.h"

#include <cstdint>
#include <memory>

namespace devices {
class Surface;
}
class clsCollLayers;
class clsDocument;
class clsDrawContext;
class clsUpdateArea;

// The label's size and shape, as the page settings give them.
class IPageGeometry {
public:
    virtual ~IPageGeometry() = default;
    // The label's width and height in mils (its outline's).
    virtual double getDocumentWidth() const = 0;
    virtual double getDocumentHeight() const = 0;
    // A new region of the label's shape (the outline with its cut-outs) in the device's pixels.
    virtual gdi::RegionPtr getClipWin32RegionInPixels(devices::Surface *device) const = 0;
};

class IDocumentModel {
public:
    virtual ~IDocumentModel() = default;
    // The layer stack of a side (0 front, any other value back) of the design at a 1-based
    // position of the design list; none when there is no such design.
    virtual std::shared_ptr<clsCollLayers> getSideLayers(int32_t designIndex, int32_t side) = 0;
    // The design list itself (shared); a rescale's undo copies a stored list into it.
    virtual std::shared_ptr<IPersistentObject> getDesignList() = 0;
    // The document's page settings take a copy of the given ones (none: new default ones).
    virtual void assignPageSettings(const IPersistentObject *pageSettings) = 0;
    // None when the document has no page settings.
    virtual std::shared_ptr<IPageGeometry> getPageGeometry() = 0;
    // Draws the current design with its layers' opacity into the context's device (no area:
    // the whole label, the area made handed back).
    virtual bool translucentDraw(clsDrawContext *context,
                                 std::shared_ptr<clsUpdateArea> &updateArea) = 0;
    // The document as draw contexts carry it.
    virtual std::shared_ptr<clsDocument> getContextDocument() = 0;
};
