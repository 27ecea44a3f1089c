/*
 * Paints what a document window shows, back to front: canvas, label shadow and face, objects, then
 * page outline. updateDocumentAreas wraps the painting in the wait cursor and an update freeze,
 * and paintDocumentAreas runs the four layers in order, each covering the one before. The same
 * optional clsUpdateArea is handed down the first three layers: null means the whole canvas,
 * otherwise its tiles limit what is filled and drawn. The functions that use the area trust it to
 * be already clipped, so a caller of paintDocumentAreas must have done that itself.
 */
#include "modDocumentRefresh.h"

#include "DocPicture.h"
#include "DocumentEditor.h"
#include "barcode/modBarcode.h"
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsGridSettings.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modMisc.h"
#include "graphics/clsClipControl.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsUpdateArea.h"
#include "graphics/modColor.h"
#include "graphics/modGraphics.h"
#include "lwdesigner/common/modCursors.h"
#include "lwdesigner/common/modResumeNext.h"
#include "modGrid.h"
#include "platform/devices/Surface.h"
#include "platform/uiwidgets/ScopedUpdateFreeze.h"
#include "platform/vb/VbNumber.h"
#include "print/clsPrinterSettings.h"

using modResumeNext::step;

namespace {
// The alpha of a layer's opacity in percent, as the layers tell it to their objects.
int32_t alphaOf(uint8_t opacity) {
    // Percent to the 0 to 255 scale: 40 gives 102 and 100 gives 255. Nothing is clamped here, so a
    // value above 100 would go past 255.
    return int32_t(vb::roundHalfEven(opacity * 2.55));
}

// Draws the objects of the current design that touch a tile. Layers and objects are counted from 1
// and walked backwards, so item 1 is painted last and ends up in front; reversing either loop
// would reverse the stacking.
void drawObjectsInArea(clsDocument &document, clsDrawContext *context, clsUpdateArea &area) {
    const auto design = document.getDesigns()->getCurrentDesign();
    const auto layers = design ? design->getCurrentLayers() : nullptr;
    if (!layers) return;
    clsDrawAttributes *attributes = context->getDrawAttributes();
    // The context is used again after the objects, for the ID modules, so the opacity left by the
    // last layer must not stay in it.
    const int32_t previousOpacity = attributes->getOpacity();
    for (int32_t l = layers->getNumberOfLayers(); l >= 1; --l) {
        const auto layer = layers->getLayerItem(l);
        if (!layer || !layer->isVisible()) continue;
        attributes->setOpacity(alphaOf(layer->getOpacity()));
        const auto objects = layer->getObjects();
        for (int32_t i = objects->getNumberOfObjects(); i >= 1; --i) {
            const auto object = objects->getObjectItem(i);
            // An object without an update area cannot be tested against the tiles and is left out.
            const auto covered = object ? object->getUpdateArea() : nullptr;
            if (!covered) continue;
            for (const auto &tile : area.getTiles()) {
                if (tile && tile->intersectsWith(covered.get())) {
                    // One hit is enough: the break keeps an object lying under several tiles from
                    // being drawn twice, which would darken a half-transparent one.
                    object->draw(context);
                    break;
                }
            }
        }
    }
    attributes->setOpacity(previousOpacity);
}

// The scale of the surface as left, top, width and height, rounded to whole units; fillCanvasArea,
// by contrast, takes two corners.
clsBoundingBox visibleBox(const devices::Surface &canvas) {
    return clsBoundingBox(vb::cLng(canvas.scaleLeft()), vb::cLng(canvas.scaleTop()),
                          vb::cLng(canvas.scaleWidth()), vb::cLng(canvas.scaleHeight()));
}

} // namespace

namespace modDocumentRefresh {
void refreshDocumentWindow(DocumentEditor *editor) {
    if (!editor) return;
    refreshWholeDocument(editor->picDoc, editor);
}

void refreshWholeDocument(DocPicture *canvas, DocumentEditor *editor) {
    updateDocumentAreas(editor, canvas, nullptr);
}

// A null area repaints everything. A given area is changed by the clipping, so the caller should
// not count on its former tiles afterwards.
void updateDocumentAreas(DocumentEditor *editor, DocPicture *canvas,
                         std::shared_ptr<clsUpdateArea> area) {
    if (!editor || !canvas) return;
    clsMousePointer pointer;
    pointer.showWaitingState();
    try {
        {
            // The freeze lasts only for the inner block, so it has ended by the time
            // canvas->update() asks for the picture to be shown.
            common::ScopedUpdateFreeze freeze(&editor->host().hostWidget());
            if (area) area->clipArea(*editor->getViewArea(), 0, 1);
            paintDocumentAreas(editor->document(), canvas->sharedSurface(), area);
        }
        // The page outline is drawn whole, so the whole picture is shown again.
        canvas->update();
    } catch (...) {
        modMisc::reportError(QStringLiteral("updateDocumentAreas"), 5);
    }
    // Placed after the catch so that the cursor is put back whether or not the painting failed.
    pointer.restorePreviousState();
}

void paintDocumentAreas(const std::shared_ptr<clsDocument> &document,
                        const std::shared_ptr<devices::Surface> &canvas,
                        const std::shared_ptr<clsUpdateArea> &area) {
    if (!document || !canvas) return;
    // The order is the stacking: moving a step earlier would let a later fill paint over it. The
    // outline takes no area and comes last, over the objects.
    refreshCanvass(canvas.get(), area.get());
    refreshLabelBackground(*document, canvas.get(), area.get());
    refreshLabelDrawings(document, canvas, area);
    refreshDocumentOutline(*document, canvas.get());
}

void refreshCanvass(devices::Surface *canvas, const clsUpdateArea *area) {
    if (!canvas) return;
    try {
        // Without an area the whole scale is filled, its far corner worked out as left plus width
        // and top plus height.
        if (!area) {
            fillCanvasArea(canvas, vb::cLng(canvas->scaleLeft()), vb::cLng(canvas->scaleTop()),
                           vb::cLng(canvas->scaleLeft() + canvas->scaleWidth()),
                           vb::cLng(canvas->scaleTop() + canvas->scaleHeight()));
            return;
        }
        // Tiles are numbered from 1, so the loop includes getNumberOfTiles() itself.
        for (int32_t i = 1; i <= area->getNumberOfTiles(); ++i)
            if (const auto tile = area->getTile(i))
                fillCanvasArea(canvas, tile->getXMin(), tile->getYMin(), tile->getXMax(),
                               tile->getYMax());
    } catch (...) {
        modMisc::reportError(QStringLiteral("refreshCanvass"), 5);
    }
}

// Two rectangles over the same corners: the plain back colour first, wiping what was there, then
// the light shade pattern on top. Swapped, the plain fill would hide the pattern.
void fillCanvasArea(devices::Surface *canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!canvas) return;
    const gdi::ColorRef back = canvas->backColor();
    step([&] { modGraphics::lbwRectangle(canvas, x1, y1, x2, y2, 5, 0, back, 0, back); });
    step([&] {
        modGraphics::lbwRectangle(canvas, x1, y1, x2, y2, 5, 0, back, 7,
                                  static_cast<gdi::ColorRef>(modColor::getLightShadeColor()));
    });
}

void refreshLabelBackground(const clsDocument &document, devices::Surface *canvas,
                            const clsUpdateArea *area) {
    if (!canvas) return;
    try {
        const clsBoundingBox visible = visibleBox(*canvas);
        const auto page = document.getPageSettings();
        if (!page) return;
        // The region is taken from a local copy of the document's stock; without template info the
        // copy keeps its default state.
        clsTemplateInfo stock;
        if (const auto original = page->getTemplateInfo()) stock.assignObject(*original);
        gdi::RegionPtr shapes = stock.getClipWin32RegionInPixels(canvas);
        clsClipControl labelClip;
        if (!labelClip.setClipRegion(canvas, 0, shapes, 5)) return;
        const auto settings = document.getDocumentSettings();
        // Pass 0 paints the shadow and pass 1 the white face over it. Both fill the whole visible
        // box and leave it to the clip to cut out the label shapes.
        for (int pass = 0; pass < 2; ++pass) {
            gdi::ColorRef colour = 0xFFFFFF;
            if (pass == 0) {
                // The moves are relative: 100 out here and 100 back in pass 1 bring the clip to
                // its starting place. Both come before the area test, so a pass skipped by
                // continue still leaves the offset right for the next.
                labelClip.moveDeviceClipRegion(100, 100);
                colour = static_cast<gdi::ColorRef>(modColor::getBaseShadeColor());
            } else {
                labelClip.moveDeviceClipRegion(-100, -100);
            }
            clsClipControl areaClip;
            if (area) {
                gdi::RegionPtr tiles = area->getClipWin32RegionInPixels(canvas);
                if (!areaClip.setClipRegion(canvas, 0, tiles, 1)) continue;
            }
            modGraphics::lbwRectangle(canvas, visible.getXMin(), visible.getYMin(),
                                      visible.getXMax(), visible.getYMax(), 0, 0, colour, 0,
                                      colour);
            // The grid belongs to the white face, so it waits for pass 1, when the label clip is
            // back in place and the fill can no longer cover it.
            if (pass == 1 && settings && settings->getGridSettings() &&
                settings->getGridSettings()->getGridVisibility())
                modGrid::drawGrid(canvas, settings.get(), &visible);
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("refreshLabelBackground"), 5);
    }
}

// Returns a context even after a failure, which is reported; it then holds whatever was set up
// before the error. The caller owns it.
std::unique_ptr<clsDrawContext>
initializeDrawContext(const std::shared_ptr<clsDocument> &document,
                      const std::shared_ptr<devices::Surface> &canvas) {
    auto context = std::make_unique<clsDrawContext>();
    try {
        context->setDrawMode(0);
        context->setDocument(document);
        context->getDeviceInfo()->setDrawDevice(0, canvas);
    } catch (...) {
        modMisc::reportError(QStringLiteral("modDocumentRefresh.initializeDrawContext"), 5);
    }
    return context;
}

void refreshLabelDrawings(const std::shared_ptr<clsDocument> &document,
                          const std::shared_ptr<devices::Surface> &canvas,
                          std::shared_ptr<clsUpdateArea> area) {
    if (!document || !canvas) return;
    // Declared outside the try so that the catch can restore the clip as well; otherwise a failed
    // drawing would leave the outline clipped to the tiles.
    clsClipControl areaClip;
    try {
        if (area) {
            gdi::RegionPtr tiles = area->getClipWin32RegionInPixels(canvas.get());
            areaClip.setClipRegion(canvas.get(), 0, tiles, 1);
        }
        // Symbols are shown as the document's printer prints them.
        const auto printer = document->getPrinterSettings();
        // Must outlive the drawing below, as the barcodes are laid out while it is in force. The
        // resolution is 0 when the document has no printer settings.
        const modBarcode::PrintedLayoutScope printed(canvas.get(),
                                                     printer ? printer->getPrintDPI() : 0);
        const auto context = initializeDrawContext(document, canvas);
        // A translucent document goes through translucentDraw even for a small area, as does any
        // document repainted whole, with a null area.
        if (area && !document->isTranslucent()) {
            // Only the objects whose drawing meets a tile can paint inside the clip: the others
            // are not drawn, which leaves the same pixels (as the layers draw: the last layer
            // and the last object first).
            drawObjectsInArea(*document, context.get(), *area);
            if (const auto modules = document->getIDModules()) modules->draw(context.get());
        } else {
            document->translucentDraw(context.get(), area);
        }
        areaClip.restoreClipRegion();
    } catch (...) {
        areaClip.restoreClipRegion();
        modMisc::reportError(QStringLiteral("refreshLabelDrawings"), 5);
    }
}

// Takes no area, so a partial repaint draws the full outline again; without page settings nothing
// is drawn.
void refreshDocumentOutline(const clsDocument &document, devices::Surface *canvas) {
    step([&] {
        if (const auto page = document.getPageSettings())
            page->drawDocumentOutline(canvas, 0, modColor::getDarkShadeColor());
    });
}

} // namespace modDocumentRefresh
