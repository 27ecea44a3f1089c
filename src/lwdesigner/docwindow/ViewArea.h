// What a document window shows of its label, as plain arithmetic on sizes: the zoom limits and
// the zoom steps, the two fit zooms, the view area centred at a zoom and kept within 25,000 mils
// of the label's centre, and the scroll bars' values for it and back. The window gives it the
// label's size and its free client space (window units, mils of the screen) and asks it; the
// view and every other box are document mils. Its rules are also given as static functions on
// plain sizes. Whole numbers round half to even.
#pragma once
#include "graphics/clsBoundingBox.h"

#include <cstdint>

class ViewArea {
public:
    // ---- The rules, on plain sizes ----
    // The window's free client space and what the layout takes from it, in window units.
    struct ClientSpace {
        int32_t width = 0;
        int32_t height = 0;
        bool rulersVisible = true;
        int32_t rulerBand = 0;     // ruler height + 2 x three screen pixels
        int32_t hScrollHeight = 0; // the horizontal bar's height
        int32_t vScrollWidth = 0;  // the vertical bar's width
    };

    // Shorter side 10 window units at the minimum, longer side 64000 at the maximum (3 decimals);
    // 10 and 64000 without a document.
    static double getMinZoomValue(bool hasDocument, int32_t labelWidth, int32_t labelHeight);
    static double getMaxZoomValue(bool hasDocument, int32_t labelWidth, int32_t labelHeight);
    static double clipZoomValue(double zoom, double minimum, double maximum);

    // The square reaching 25000 mils from the centre of the label's box in each direction.
    static clsBoundingBox getMaxViewArea(const clsBoundingBox &labelBounds);
    // The client area less the ruler band and the room of the scroll bars.
    static clsBoundingBox getDesignArea(const ClientSpace &space, const clsBoundingBox &maxView);
    // The design area seen at the zoom, centred on (cx, cy) and kept inside the maximum view area.
    // False (view untouched) for a zoom not above 0.
    static bool computeViewArea(double zoom, double cx, double cy, const clsBoundingBox &design,
                                const clsBoundingBox &maxView, clsBoundingBox &view);
    // The whole zoom (1 to 100) at which the label fits 90 % of the design area; 0 for a label
    // without width or height.
    static double getFitToScreenZoom(const clsBoundingBox &design, int32_t labelWidth,
                                     int32_t labelHeight);
    // The zoom at which the area fits 90 % of the design area, within the limits; 0 for an empty
    // area.
    static double getFitToAreaZoom(const clsBoundingBox &design, const clsBoundingBox &area,
                                   double minimum, double maximum);

    // One scroll bar: hidden when the view is as long as the maximum view area; otherwise the range
    // 0 to 10000 and the view's place in it, with a quarter and a half of the visible fraction as
    // small and large change.
    struct ScrollValues {
        bool visible = false;
        int32_t value = 0;
        int32_t smallChange = 1;
        int32_t largeChange = 1;
    };
    static ScrollValues horizontalScroll(const clsBoundingBox &view, const clsBoundingBox &maxView);
    static ScrollValues verticalScroll(const clsBoundingBox &view, const clsBoundingBox &maxView);
    // The view's left (top) edge for a scroll value.
    static int32_t viewXFromScroll(int32_t value, const clsBoundingBox &view,
                                   const clsBoundingBox &maxView);
    static int32_t viewYFromScroll(int32_t value, const clsBoundingBox &view,
                                   const clsBoundingBox &maxView);

    // ---- One window's view ----
    // The label as the document's page gives it; none without a document.
    struct Label {
        bool present = false;
        clsBoundingBox bounds;
        int32_t width = 0;
        int32_t height = 0;
    };
    void setLabel(const Label &label) { m_label = label; }
    const Label &label() const { return m_label; }
    void setClientSpace(const ClientSpace &space) { m_space = space; }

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
    ScrollValues horizontalScroll() const;
    ScrollValues verticalScroll() const;
    // The view's left (top) edge moved to a scroll bar's value; false, nothing moved, when the
    // view is as long as the maximum view.
    bool scrollHorizontally(int32_t value);
    bool scrollVertically(int32_t value);

private:
    Label m_label;
    ClientSpace m_space;
    clsBoundingBox m_view;
    bool m_centred = false;
    clsBoundingBox m_centredView;
    double m_centreX = 0, m_centreY = 0;
};
