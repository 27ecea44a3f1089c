// What a document window shows of its label, as plain arithmetic on sizes: the zoom limits and
// the zoom steps, the two fit zooms, the view area centred at a zoom and kept within 25,000 mils
// of the label's centre, and the scroll bars' values for it and back. The window gives it the
// label's size and its free client space (window units, mils of the screen) and asks it; the
// view and every other box are document mils. The rules themselves are modViewArea's.
#pragma once
#include "graphics/clsBoundingBox.h"
#include "modViewArea.h"

#include <cstdint>

class ViewArea {
public:
    // The label as the document's page gives it; none without a document.
    struct Label {
        bool present = false;
        clsBoundingBox bounds;
        int32_t width = 0;
        int32_t height = 0;
    };
    void setLabel(const Label &label) { m_label = label; }
    const Label &label() const { return m_label; }
    void setClientSpace(const modViewArea::ClientSpace &space) { m_space = space; }

    // ---- Zoom ----
    double minZoom() const;
    double maxZoom() const;
    double clipZoom(double zoom) const;
    // A document at (or past) a limit; never without a document.
    bool atMinimum(double zoom) const;
    bool atMaximum(double zoom) const;
    // One step of Zoom In (times 1.25) or Zoom Out (divided by 1.25), within the limits.
    double zoomIn(double zoom) const;
    double zoomOut(double zoom) const;
    // The whole zoom (1 to 100) at which the label fits 90 % of the design area; 0 for a label
    // without width or height.
    double fitToScreenZoom() const;
    // The zoom at which the area fits 90 % of the design area, within the limits; 0 for an empty
    // area.
    double fitToAreaZoom(const clsBoundingBox &area) const;

    // ---- The view ----
    // The square the view stays within: 25,000 mils from the label's centre each way.
    clsBoundingBox maxView() const;
    // The client space less the ruler band and the scroll bars' room, in window units.
    clsBoundingBox designArea() const;
    const clsBoundingBox &view() const { return m_view; }
    void setView(const clsBoundingBox &view) { m_view = view; }
    // The design area seen at the zoom, centred on the point as far as the maximum view allows;
    // false, the view unchanged, for a zoom not above 0.
    bool centreOn(double zoom, double cx, double cy);
    // Centred on the middle of the label (whole mils).
    bool centreOnLabel(double zoom);
    // The view at a new zoom about its own centre, or about the exact centre it was last
    // centred on by this call while it is still that view: a window resized and back shows the
    // same view again, where a centre in whole mils would move it a mil or two each time.
    bool recentre(double zoom);

    // ---- Scroll bars ----
    modViewArea::ScrollValues horizontalScroll() const;
    modViewArea::ScrollValues verticalScroll() const;
    // The view's left (top) edge moved to a scroll bar's value; false, nothing moved, when the
    // view is as long as the maximum view.
    bool scrollHorizontally(int32_t value);
    bool scrollVertically(int32_t value);

private:
    Label m_label;
    modViewArea::ClientSpace m_space;
    clsBoundingBox m_view;
    bool m_centred = false;
    clsBoundingBox m_centredView;
    double m_centreX = 0, m_centreY = 0;
};
