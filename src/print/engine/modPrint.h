// print/engine/modPrint.h: where a label stock narrower than the paper lies on it, and whether a
// document prints as it looks only through a picture of each label.
#pragma once
#include <cstdint>

class clsDocument;

namespace modPrint {
// The offset (mils) of a stock of the page width and height on paper of that width, for the
// page orientation (1 portrait, any other landscape) and alignment (0 left, 1 middle, any other
// right). In landscape the paper's width runs along the page's height with its left edge at
// the bottom of the page.
void getAlignmentOffset(int32_t pageOrientation, int32_t pageAlignment, double pageWidth,
                        double pageHeight, double paperWidth, double &xOffset, double &yOffset);
// True when something of the document is translucent, filled with a gradient or masked by a
// colour; false without a document.
bool isBitmapPrintingRequired(const clsDocument *document);
} // namespace modPrint
