// The selection of the current layer of a document window: Select All and Unselect All (the one
// place where grips, highlight, the drag under way and active object are reset together). The
// pointer tool's marquee is a drag of its own (MarqueeInteraction, CanvasDrag.h).
#pragma once

class frmOUDoc;

namespace modSelection {
void selectAllObjects(frmOUDoc *window);
void unselectAllObjects(frmOUDoc *window, bool refreshUI);
} // namespace modSelection
