/*
 * Looks up the toolbox's tools and puts the chosen one into effect on the open document windows. A
 * choice enters through selectTool, which stores the current tool and then calls showToolPointer;
 * that picks a cursor and hands it to applyToolPointer, which sets it and clears selections. The
 * current tool is shared state in modShellState and is read again at each stage, so it has to be
 * stored before the pointer is shown.
 */
#include "modDrawingTools.h"

#include "DocPicture.h"
#include "DocumentEditor.h"
#include "document/clsCollLayers.h"
#include "document/clsLayer.h"
#include "lwdesigner/common/modCursors.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/ToolCode.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "modObjectManagement.h"
#include "modSelection.h"

#include <array>

using modResumeNext::step;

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

// Answers a pointer into the constant table, which the caller must not free. Tools that draw
// nothing, such as the zoom and the colour picker, give null.
const DrawingTool *find(int tool) {
    for (const DrawingTool &entry : kTools)
        if (entry.tool == tool) return &entry;
    return nullptr;
}

// A visible current layer allows every tool. Without one, or when looking for it throws, only the
// zoom and the colour picker remain, so even the pointer tool is refused.
bool canUseTool(const DocumentEditor *editor, int tool) {
    if (!editor) return false;
    try {
        const auto layers = editor->getDocLayers();
        const auto layer = layers ? layers->getCurrentLayer() : nullptr;
        if (layer && layer->isVisible()) return true;
    } catch (...) {
    }
    return tool == ToolCode::Zoom || tool == ToolCode::ColourPicker;
}

// An empty name, as for the pointer tool, means the canvas gets no cursor of its own.
QString getToolCursorName(int tool) {
    switch (tool) {
    case ToolCode::Line:
        return QStringLiteral("LINE");
    case ToolCode::Rectangle:
        return QStringLiteral("RECTANGLE");
    case ToolCode::Ellipse:
        return QStringLiteral("ELLIPSE");
    case ToolCode::Zoom:
        return QStringLiteral("ZOOMP");
    case ToolCode::ColourPicker:
        return QStringLiteral("COLORPICKER");
    case ToolCode::Image:
        return QStringLiteral("IMAGE");
    case ToolCode::Text:
        return QStringLiteral("TEXT");
    case ToolCode::Barcode:
        return QStringLiteral("BARCODE");
    case ToolCode::Barcode2d:
        return QStringLiteral("BARCODE2D");
    default:
        return QString();
    }
}

void showToolPointer(DocumentEditor *editor, bool allWindows) {
    if (!editor) return;
    if (allWindows && DocumentEditor::openEditors().isEmpty()) return;
    std::optional<QCursor> cursor;
    const int tool = modShellState::currentTool();
    step([&] {
        const QString name = getToolCursorName(tool);
        if (!name.isEmpty()) cursor = modCursors::getCursor(name);
    });
    // Runs after the tool's own cursor was chosen, because it replaces it. With allWindows the
    // layer of this one editor decides the cursor for all the windows.
    step([&] {
        if (!canUseTool(editor, tool)) cursor = modCursors::getCursor(QStringLiteral("PROHIBIT"));
    });
    applyToolPointer(editor, allWindows, cursor);
}

// No cursor means the canvas goes back to the default one. Any tool but the pointer also drops the
// selection in the windows concerned.
void applyToolPointer(DocumentEditor *editor, bool allWindows,
                      const std::optional<QCursor> &cursor) {
    if (!editor) return;
    const int tool = modShellState::currentTool();
    auto put = [&](DocumentEditor *target) {
        step([&] {
            if (cursor)
                target->picDoc->setCursor(*cursor);
            else
                target->picDoc->unsetCursor();
        });
    };
    if (allWindows) {
        for (DocumentEditor *other : DocumentEditor::openEditors()) {
            put(other);
            if (tool != ToolCode::Pointer) step([&] { modSelection::unselectAllObjects(other); });
        }
    } else {
        if (tool != ToolCode::Pointer) step([&] { modSelection::unselectAllObjects(editor); });
        put(editor);
    }
}
} // namespace modDrawingTools

namespace modToolboxImageControl {
// Keys of the toolbox buttons, which are not the cursor names: the zoom is "ZOOM" here and "ZOOMP"
// there, and "BARCODE 2D" has a space. Numbers without a button key, such as 5, give an empty
// string.
QString getToolButtonKey(int tool) {
    switch (tool) {
    case 1:
        return QStringLiteral("POINTER");
    case 2:
        return QStringLiteral("LINE");
    case 3:
        return QStringLiteral("RECTANGLE");
    case 4:
        return QStringLiteral("ELLIPSE");
    case 6:
        return QStringLiteral("ZOOM");
    case 8:
        return QStringLiteral("IMAGE");
    case 9:
        return QStringLiteral("TEXT");
    case 11:
        return QStringLiteral("BARCODE");
    case 12:
        return QStringLiteral("BARCODE 2D");
    default:
        return QString();
    }
}

void selectTool(DocumentEditor *editor, int tool) {
    // The main window that follows the window shows the tool in its toolbox.
    if (editor) step([&] { editor->host().announceTool(tool); });
    // Comes before showToolPointer, which reads it; the other way round the windows would get the
    // previous tool's cursor. It is stored even without an editor, though no pointer changes then.
    modShellState::currentTool() = tool;
    if (editor) step([&] { editor->hideAreaSelectionCursor(); });
    step([&] { modDrawingTools::showToolPointer(editor, true); });
    if (editor) editor->host().announceDocumentChanged();
}
} // namespace modToolboxImageControl
