// The toolbox and the property band as data: which tool buttons and band controls can be used,
// which band controls show, and the values they show: with objects selected the properties every
// selected object can edit, at the active object's values; with none the controls of the pressed
// tool's kind at the defaults a new object of that kind gets.
#pragma once
#include "ControlStates.h"

#include <QVariant>
#include <array>
#include <functional>
#include <optional>

namespace modRefreshToolBoxes {
// The seven band controls in the order they are enabled.
inline constexpr const char *kBandControls[] = {"ucFillPattern1", "ucDrawPattern1", "ucFontSize1",
                                                "ucFontName1",    "ucAngleBox1",    "fraAngle",
                                                "ucDrawWidth1"};

// Every toolbox button, then (enable) or first (disable) the band controls.
ControlStates toolBoxState(bool enabled);

// The kind of the pressed toolbox button: "Shape", "Line", "Text", "Image", "Barcode",
// "Barcode 2D", or "None" for the pointer and zoom tools. `pressed` answers for a button's key.
QString selectedToolKind(const std::function<bool(const QString &key)> &pressed);

// What the band reads: the number of selected objects and, when there are some, for each
// property id whether every selected object can edit it and the active object's value.
struct BandInput {
    int32_t selected = 0;
    QString toolKind = QStringLiteral("None");
    std::array<bool, 10> editable{};
    std::array<QVariant, 10> value{};
};
// The property ids the band reads.
inline constexpr int kBandProperties[] = {0, 1, 2, 3, 5, 6, 7, 8, 9};

struct BandState {
    ControlStates controls; // the visible flags of the seven controls
    std::optional<int32_t> fillPattern, drawPattern, fontSize, spinAngle;
    std::optional<QString> fontName;
    std::optional<double> angle, drawWidth;
    std::optional<int32_t> foreground, background;
};
BandState bandState(const BandInput &input);
// The controls a tool kind shows (the others hidden).
ControlStates bandControlsForTool(const QString &kind);

// The Insert menu's two "From Database" entries.
ControlStates insertDatabaseItems(bool sourceHasTables);
} // namespace modRefreshToolBoxes
