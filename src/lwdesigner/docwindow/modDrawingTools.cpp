#include "modDrawingTools.h"

#include "frmOUDoc.h"
#include "lwdesigner/shell/ToolCode.h"
#include "modObjectManagement.h"

#include <array>

namespace modDrawingTools {
namespace {
using namespace modObjectManagement;
constexpr int kRectangleShape = 0, kOvalShape = 2;

// The toolbox's drawing tools.
constexpr std::array<DrawingTool, 7> kTools = {{
    {ToolCode::Line, Ghost::Line, kRectangleShape, true, false, &createLineObject},
    {ToolCode::Rectangle, Ghost::Box, kRectangleShape, true, true, &createRectangleObject},
    {ToolCode::Ellipse, Ghost::Box, kOvalShape, true, true, &createEllipseObject},
    {ToolCode::Image, Ghost::Box, kRectangleShape, false, false, &createImageObject},
    {ToolCode::Text, Ghost::Box, kRectangleShape, false, false, &createTextObject},
    {ToolCode::Barcode, Ghost::Box, kRectangleShape, false, false, &createBarcodeObject},
    {ToolCode::Barcode2d, Ghost::Box, kRectangleShape, false, false, &createBarcode2dObject},
}};
} // namespace

const DrawingTool *find(int tool) {
    for (const DrawingTool &entry : kTools)
        if (entry.tool == tool) return &entry;
    return nullptr;
}

void finishDrawing(frmOUDoc *window, const DrawingTool &tool, int32_t x, int32_t y, int shift) {
    if (!window) return;
    const DraggedArea area = window->getDraggedArea();
    const bool sized =
        tool.ghost == Ghost::Line || !tool.needsSize || (area.width > 0 && area.height > 0);
    // A creator reports its own failures; the ghost goes whatever it did.
    try {
        if (sized) tool.create(window, area);
    } catch (...) {
    }
    if (tool.ghost == Ghost::Line)
        window->drawLine(x, y, DragPhase::Release, 0);
    else
        window->drawShape(x, y, DragPhase::Release, tool.shape, shift);
}
} // namespace modDrawingTools
