#include "modDrawingTools.h"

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
} // namespace modDrawingTools
