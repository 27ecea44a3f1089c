// Repainting the canvas of a document window, whole or by update areas, in a fixed order: the
// hatched canvas, the label's shadow and white face with the grid, the objects drawn through the
// same draw context and label-object code that prints (design view), and the page outline.
#pragma once
#include <cstdint>
#include <memory>

namespace devices {
class Surface;
}
class DocPicture;
class clsBoundingBox;
class clsDocument;
class clsDrawContext;
class clsUpdateArea;
class DocumentEditor;

namespace modDocumentRefresh {
// A repaint announces nothing: the record of the change does (modChangeRecords), or the caller
// of a change no record holds.
// The whole canvas.
void refreshDocumentWindow(DocumentEditor *editor);
void refreshWholeDocument(DocPicture *canvas, DocumentEditor *editor);
// The pipeline: the area (none: the whole canvas) is grown by 50 mils and clamped to the view
// area in place, painted, and shown.
void updateDocumentAreas(DocumentEditor *editor, DocPicture *canvas,
                         std::shared_ptr<clsUpdateArea> area);
// Steps 4 to 8 of the pipeline on any picture whose scale is the view area: what the window's
// canvas shows, for a document.
void paintDocumentAreas(const std::shared_ptr<clsDocument> &document,
                        const std::shared_ptr<devices::Surface> &canvas,
                        const std::shared_ptr<clsUpdateArea> &area);

void refreshCanvass(devices::Surface *canvas, const clsUpdateArea *area);
void fillCanvasArea(devices::Surface *canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void refreshLabelBackground(const clsDocument &document, devices::Surface *canvas,
                            const clsUpdateArea *area);
void refreshLabelDrawings(const std::shared_ptr<clsDocument> &document,
                          const std::shared_ptr<devices::Surface> &canvas,
                          std::shared_ptr<clsUpdateArea> area);
std::unique_ptr<clsDrawContext>
initializeDrawContext(const std::shared_ptr<clsDocument> &document,
                      const std::shared_ptr<devices::Surface> &canvas);
void refreshDocumentOutline(const clsDocument &document, devices::Surface *canvas);
} // namespace modDocumentRefresh
