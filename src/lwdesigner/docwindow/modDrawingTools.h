// The toolbox's tools on a document window's canvas: whether and with which cursor the tool in
// use acts on it, the tool chosen, and what each drawing tool does on the canvas, decided here
// once for the drawing drag (DrawInteraction, CanvasDrag.h) and the ghosts
// (CanvasOverlay::drawLine, CanvasOverlay::drawShape): the ghost that follows a drag (a line, or a
// box drawn as a rectangle or an oval), whether the ghost takes the preferred draw width, and the
// object the release makes from the area dragged (modObjectManagement). The pointer, the zoom and
// the colour picker draw nothing.
#pragma once
#include "CanvasOverlay.h"

#include <QCursor>
#include <QString>
#include <optional>

class DocumentEditor;

namespace modDrawingTools {
enum class Ghost { Line, Box };

struct DrawingTool {
    int tool;       // ToolCode
    Ghost ghost;    // what follows the drag
    int shape;      // a ghost box's: 0 rectangle, 2 oval
    bool drawWidth; // the ghost drawn with the preferred draw width (else 1 pixel)
    bool needsSize; // a box with no width or no height makes nothing
    void (*create)(DocumentEditor *editor, const DraggedArea &area);
};

// The tool's entry; none for a tool that draws nothing.
const DrawingTool *find(int tool);

// Whether the tool acts on the window: any tool on a visible current layer, the zoom and the
// colour picker on any.
bool canUseTool(const DocumentEditor *editor, int tool);
// The tool in use's cursor on the window's canvas (every window's), "PROHIBIT" where it cannot act;
// a tool other than the pointer clears the selection.
void showToolPointer(DocumentEditor *editor, bool allWindows);
void applyToolPointer(DocumentEditor *editor, bool allWindows,
                      const std::optional<QCursor> &cursor);
// The cursor resource of a tool; none for the pointer and codes outside the tool table.
QString getToolCursorName(int tool);
} // namespace modDrawingTools

namespace modToolboxImageControl {
// The tool in use from now on: the toolbox shows it, the area selection's cursor goes, every
// window shows its cursor, and the window announces the change.
void selectTool(DocumentEditor *editor, int tool);
QString getToolButtonKey(int tool);
} // namespace modToolboxImageControl
