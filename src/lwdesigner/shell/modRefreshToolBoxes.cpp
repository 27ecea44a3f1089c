#include "modRefreshToolBoxes.h"

#include "foundation/modDefaults.h"
#include "modMenuTables.h"

#include <cmath>

namespace {
QString key(const char *name) {
    return QString::fromLatin1(name);
}

// The controls each tool kind shows, in the order of kBandControls:
// fill pattern, draw pattern, font size, font name, angle box, angle frame, draw width.
struct KindControls {
    const char *kind;
    bool shown[7];
};
constexpr KindControls kKindControls[] = {
    {"Line", {false, true, false, false, false, false, true}},
    {"Shape", {true, true, false, false, false, false, true}},
    {"Text", {false, false, true, true, false, true, false}},
    {"Image", {false, false, false, false, true, false, false}},
    {"Barcode", {false, false, true, true, true, false, false}},
    {"Barcode 2D", {false, false, false, false, true, false, false}},
};

int32_t toInt32(const QVariant &value) {
    // Whole numbers from floating-point values round half to even.
    return int32_t(std::nearbyint(value.toDouble()));
}
} // namespace

namespace modRefreshToolBoxes {
ControlStates toolBoxState(bool enabled) {
    ControlStates s;
    for (const auto &row : modMenuTables::toolboxRows()) s.setEnabled(key(row.key), enabled);
    for (const char *control : kBandControls) s.setEnabled(key(control), enabled);
    return s;
}

QString selectedToolKind(const std::function<bool(const QString &key)> &pressed) {
    const std::pair<const char *, const char *> order[] = {{"ELLIPSE", "Shape"},
                                                           {"RECTANGLE", "Shape"},
                                                           {"LINE", "Line"},
                                                           {"TEXT", "Text"},
                                                           {"IMAGE", "Image"},
                                                           {"BARCODE", "Barcode"},
                                                           {"BARCODE 2D", "Barcode 2D"}};
    for (const auto &[button, kind] : order)
        if (pressed(key(button))) return key(kind);
    return key("None");
}

ControlStates bandControlsForTool(const QString &kind) {
    ControlStates s;
    const KindControls *found = nullptr;
    for (const auto &row : kKindControls)
        if (kind == QLatin1String(row.kind)) found = &row;
    for (size_t i = 0; i < std::size(kBandControls); ++i)
        s.setVisible(key(kBandControls[i]), found && found->shown[i]);
    return s;
}

BandState bandState(const BandInput &in) {
    BandState b;
    if (in.selected <= 0) {
        const QString &k = in.toolKind;
        b.controls = bandControlsForTool(k);
        if (k == QLatin1String("Shape") || k == QLatin1String("Line")) {
            b.drawPattern = modDefaults::getDefaultDrawPattern();
            if (k == QLatin1String("Shape")) b.fillPattern = modDefaults::getDefaultFillPattern();
            b.drawWidth = double(modDefaults::getDefaultDrawWidth());
        } else if (k == QLatin1String("Text")) {
            b.fontSize = modDefaults::getDefaultFontSize();
            b.fontName = modDefaults::getDefaultFontName();
            b.angle = modDefaults::getDefaultAngle();
        } else if (k == QLatin1String("Image") || k == QLatin1String("Barcode 2D")) {
            b.angle = modDefaults::getDefaultAngle();
        } else if (k == QLatin1String("Barcode")) {
            b.angle = modDefaults::getDefaultAngle();
            b.fontName = modDefaults::getDefaultBarcodeFontName();
            b.fontSize = modDefaults::getDefaultBarcodeFontSize();
        }
        b.foreground = modDefaults::getDefaultForegroundColor();
        b.background = modDefaults::getDefaultBackgroundColor();
        return b;
    }
    // Angle: a right-angle picker for objects that turn by right angles (kind 0), the free
    // angle otherwise.
    if (!in.editable[5]) {
        b.controls.setVisible(key("ucAngleBox1"), false);
        b.controls.setVisible(key("fraAngle"), false);
    } else if (toInt32(in.value[8]) == 0) {
        b.controls.setVisible(key("ucAngleBox1"), true);
        b.controls.setVisible(key("fraAngle"), false);
        b.angle = in.value[5].toDouble();
    } else {
        b.controls.setVisible(key("ucAngleBox1"), false);
        b.controls.setVisible(key("fraAngle"), true);
        b.spinAngle = toInt32(in.value[5]);
    }
    // Font.
    b.controls.setVisible(key("ucFontName1"), in.editable[7]);
    b.controls.setVisible(key("ucFontSize1"), in.editable[6]);
    if (in.editable[7]) b.fontName = in.value[7].toString();
    if (in.editable[6]) b.fontSize = toInt32(in.value[6]);
    // Drawing.
    b.controls.setVisible(key("ucDrawPattern1"), in.editable[2]);
    b.controls.setVisible(key("ucFillPattern1"), in.editable[3]);
    b.controls.setVisible(key("ucDrawWidth1"), in.editable[9]);
    if (in.editable[2]) b.drawPattern = toInt32(in.value[2]);
    if (in.editable[3]) b.fillPattern = toInt32(in.value[3]);
    if (in.editable[9]) b.drawWidth = in.value[9].toDouble();
    // Colours, whether or not the objects edit them: an object without the property gives 0.
    b.foreground = toInt32(in.value[0]);
    b.background = toInt32(in.value[1]);
    return b;
}

ControlStates insertDatabaseItems(bool sourceHasTables) {
    ControlStates s;
    s.setEnabled(arrayKey("ObjectsText", 6), sourceHasTables);
    s.setEnabled(arrayKey("ObjectsImage", 5), sourceHasTables);
    return s;
}
} // namespace modRefreshToolBoxes
