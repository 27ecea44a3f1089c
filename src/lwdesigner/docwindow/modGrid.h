// The grid of a document window: dots or lines every grid step from the document origin, drawn
// onto the canvas during the label background of a repaint, only where the caller's clip lets
// it; and the style list of the Grid Properties dialog (item 1 "Use Dots", item 2 "Use Lines").
#pragma once
#include <cstdint>
#include <memory>

namespace devices {
class Surface;
}
class QComboBox;
class clsBoundingBox;
class clsDocumentSettings;

namespace modGrid {
// Nothing for a step of 0, a step under 5 canvas pixels, a step above 32767 mils or a style
// other than 1 and 2.
void drawGrid(devices::Surface *canvas, const clsDocumentSettings *settings,
              const clsBoundingBox *visibleBox);
void fillGridStyleList(QComboBox *list);
void selectGridStyleItem(QComboBox *list, int32_t style);
// The style of the selected item; 0 when none is selected.
int32_t getSelectedGridStyle(const QComboBox *list);
} // namespace modGrid
