// The selection of the current layer of a document window: Select All, Unselect All (the one
// place where grips, highlight, drag state and active object are reset together) and the
// marquee the pointer tool spans over empty canvas. An object is taken by the marquee when the
// two touch anywhere; Shift or Ctrl alone toggles what the marquee touches.
#pragma once
#include <cstdint>

class frmOUDoc;

namespace modSelection {
void selectAllObjects(frmOUDoc *window);
void unselectAllObjects(frmOUDoc *window, bool refreshUI);
void initializeMarqueeTool(frmOUDoc *window, int shift, int32_t x, int32_t y);
void extendMarquee(frmOUDoc *window, int shift, int32_t x, int32_t y);
void selectObjectsWithinMarquee(frmOUDoc *window, int shift);
} // namespace modSelection
