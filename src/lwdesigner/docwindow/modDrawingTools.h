// What each drawing tool of the toolbox does on the canvas, decided here once for the drawing
// drag (DrawInteraction, CanvasDrag.h) and the ghosts (CanvasOverlay::drawLine,
// CanvasOverlay::drawShape): the ghost that follows a drag (a line, or a box drawn as a rectangle
// or an oval), whether the ghost takes the preferred draw width, and the object the release makes
// from the area dragged (modObjectManagement). The pointer, the zoom and the colour picker draw
// nothing.
#pragma once
#include "CanvasOverlay.h"

class frmOUDoc;

namespace modDrawingTools {
enum class Ghost { Line, Box };

struct DrawingTool {
    int tool;       // ToolCode
    Ghost ghost;    // what follows the drag
    int shape;      // a ghost box's: 0 rectangle, 2 oval
    bool drawWidth; // the ghost drawn with the preferred draw width (else 1 pixel)
    bool needsSize; // a box with no width or no height makes nothing
    void (*create)(frmOUDoc *window, const DraggedArea &area);
};

// The tool's entry; none for a tool that draws nothing.
const DrawingTool *find(int tool);
} // namespace modDrawingTools
