// The toolbox's tool codes: the one process-wide current tool (modShellState::currentTool), the
// document windows' getToolSelected and modToolboxImageControl::selectTool. 0 is no tool yet.
#pragma once

namespace ToolCode {
enum : int {
    None = 0,
    Pointer = 1,
    Line = 2,
    Rectangle = 3,
    Ellipse = 4,
    Zoom = 6,
    ColourPicker = 7,
    Image = 8,
    Text = 9,
    Barcode = 11,
    Barcode2d = 12,
};
} // namespace ToolCode
