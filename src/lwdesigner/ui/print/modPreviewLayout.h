// lwdesigner/ui/print/modPreviewLayout.h: the arithmetic of the print preview's picture: the
// rendered page's size, the zoom levels and the fit-to-screen level, and where the zoomed
// picture and its two scroll bars go in the area below the toolbar. No widget needed.
#pragma once
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <optional>

namespace modPreviewLayout {
// The zoom list's levels in percent, in the order the list shows them.
inline constexpr std::array<int, 7> kZoomLevels{5, 10, 25, 50, 75, 100, 200};
// The longer side of the rendered page is held to 12 inches (12000 mils, 17280 twips).
inline constexpr int32_t kLongestPageTwips = 17280;
inline constexpr int kTwipsPerPixel = 15; // the screen's 96 dots an inch

// The rendered page in twips for a page in mils: its real size, the longer side limited to
// 17280 twips and the other reduced in proportion; none when a side is 0.
std::optional<QSize> pageSizeInTwips(double widthMils, double heightMils);
// The largest level at which a page of that height (twips) fits the screen's height less the
// toolbar's (twips); 0 when none does; 100 for a page without height.
int getFitToScreenPercent(double screenHeightTwips, double toolbarHeightTwips,
                          double pageHeightTwips);
// The page picture at a zoom: each side times percent / 100, to the nearest whole number.
QSize zoomedSize(QSize page, int percent);
// The resolution the page picture is drawn at for a printer of that resolution: the printer's,
// between the screen's 96 and 300 dots an inch (a Letter page at 300 is 2550 x 3300 pixels).
int pictureResolution(int printerDpi);
// Whole pixels of a length in twips, to the nearest (halves to even).
int twipsToPixels(double twips);

// Where the zoomed picture and the bars go in the view area (any one unit for all lengths).
struct Placement {
    QPoint picture; // top-left corner of the picture
    bool horizontal = false;
    bool vertical = false; // which bars are shown
    QRect horizontalBar;   // the bars' rectangles (shown or not)
    QRect verticalBar;
    // Scroll ranges: the part of the picture outside the view (no 16-bit limit), and the steps.
    int horizontalMax = 0, verticalMax = 0;
    int horizontalSmall = 1, horizontalLarge = 1, verticalSmall = 1, verticalLarge = 1;
};
// A picture smaller than the view is centred with no bars; a wider (taller) one gets the bar
// along the bottom (right), the other bar joining it when the first bar's room makes the picture
// overflow the other way too. The bar values (clamped to the ranges) place the picture.
Placement placePicture(const QRect &view, QSize picture, int barHeight, int barWidth,
                       int horizontalValue, int verticalValue);
} // namespace modPreviewLayout
