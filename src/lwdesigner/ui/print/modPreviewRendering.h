// lwdesigner/ui/print/modPreviewRendering.h: how the print preview has its pages drawn. The
// preview takes a renderer per control; the Print Preview window gives its control the print
// progress window's preview task, and a control given none draws with the print engine itself.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class clsDBRecordset;
class clsDocument;
namespace devices {
class Surface;
}

namespace modPreviewRendering {
// Renders pages first to last (0-based) of the side on the picture, its scale in mils: true
// unless the user cancelled the run or it could not be started. A run the user stopped answers
// true, keeping what was drawn.
using PageRenderer = std::function<bool(
    const std::shared_ptr<clsDocument> &document, const std::shared_ptr<devices::Surface> &picture,
    const std::shared_ptr<clsDBRecordset> &records, int32_t firstPage, int32_t lastPage,
    int32_t side, bool showPrompts)>;

// The page drawn by the print engine's preview of one page, the document's print-as-graphics
// setting applied, while the stop test installed now is asked per label: true unless that test
// discarded the run.
bool renderWithEngine(const std::shared_ptr<clsDocument> &document,
                      const std::shared_ptr<devices::Surface> &picture,
                      const std::shared_ptr<clsDBRecordset> &records, int32_t firstPage,
                      int32_t lastPage, int32_t side, bool showPrompts);
} // namespace modPreviewRendering
