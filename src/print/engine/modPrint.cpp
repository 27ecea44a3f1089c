/*
 * Computes page placement across the paper and tests for picture printing, from the arguments
 * alone and with no state kept.
 */
#include "print/engine/modPrint.h"

#include "document/clsDocument.h"

namespace modPrint {

namespace {
constexpr int32_t kGradientFill = 12;  // a rectangle or ellipse filled with a gradient
constexpr int32_t kMaskColorUsed = 13; // an image whose mask colour is applied
} // namespace

void getAlignmentOffset(int32_t pageOrientation, int32_t pageAlignment, double pageWidth,
                        double pageHeight, double paperWidth, double &xOffset, double &yOffset) {
    xOffset = 0;
    yOffset = 0;
    if (pageOrientation == 1) {
        if (pageAlignment == 0) return;
        // Paper 4000 wide and page 3000 give 500 for the middle and 1000 for the right.
        xOffset = pageAlignment == 1 ? (paperWidth - pageWidth) / 2 : paperWidth - pageWidth;
        return;
    }
    // Left takes the full gap here: paper 4000 and page height 3000 give 1000, middle 500, right
    // 0.
    if (pageAlignment == 0)
        yOffset = paperWidth - pageHeight;
    else if (pageAlignment == 1)
        yOffset = (paperWidth - pageHeight) / 2;
}

bool isBitmapPrintingRequired(const clsDocument *document) {
    if (!document) return false;
    return document->isTranslucent() || document->isPropertyTrue(kGradientFill) ||
           document->isPropertyTrue(kMaskColorUsed);
}

} // namespace modPrint
