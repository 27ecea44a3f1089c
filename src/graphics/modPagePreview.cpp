#include "LabelShapes.h"
#include "clsPictureBox.h"
#include "foundation/modMisc.h"
#include "modColor.h"
#include "modGraphics.h"
#include "modPictureBox.h"
#include "platform/vb/VbNumber.h"

namespace modPictureBox {
QImage drawPagePreview(const ILabelShapes *clipObjects, double pageWidth, double pageHeight,
                       double labelWidth, double labelHeight, double rowSeparation,
                       double columnSeparation, double topMargin, double leftMargin, int32_t rows,
                       int32_t columns, bool showNumbers, int32_t firstHighlighted,
                       int32_t lastHighlighted, bool downFirst, bool backSide) {
    if (pageWidth < 1 || pageHeight < 1 || labelWidth < 1 || labelHeight < 1) {
        clsPictureBox empty;
        return empty.getPicBox() ? empty.getPicBox()->Image() : QImage();
    }
    const auto background = static_cast<gdi::ColorRef>(modColor::getTranslatedButtonFaceColor());
    const auto outline = static_cast<gdi::ColorRef>(modColor::getDarkerShadeColor());
    const auto shadow = static_cast<gdi::ColorRef>(modColor::getDarkestShadeColor());
    const gdi::ColorRef highlight = 0x80FFFF; // red 255, green 255, blue 128
    const gdi::ColorRef white = 0xFFFFFF;

    clsPictureBox holder;
    if (!holder.reallocatePicBox(vb::cLng(pageWidth / 8), vb::cLng(pageHeight / 8),
                                 static_cast<int32_t>(background))) {
        modMisc::reportError(QStringLiteral("drawPagePreview"), 91);
        return {};
    }
    ScratchPictureBox *box = holder.getPicBox();
    // The box shows the page in page mils, with room for the shadow on the right and below.
    box->setUserScale(0, 0, pageWidth + 200, pageHeight + 200);
    box->setAutoRedraw(true);
    box->setDrawWidth(1);
    box->setFontName(QStringLiteral("Arial"));
    box->setFontSize(6);

    modGraphics::lbwRectangle(box, 200, 200, vb::cLng(pageWidth + 200), vb::cLng(pageHeight + 200),
                              0, 1, shadow, 0, shadow);
    modGraphics::lbwRectangle(box, 0, 0, vb::cLng(pageWidth), vb::cLng(pageHeight), 0, 1, outline,
                              0, white);
    if (backSide)
        leftMargin =
            pageWidth - labelWidth * columns - columnSeparation * (columns - 1) - leftMargin;

    // A label outside the picture is not drawn: a grid far larger than its sheet (999 labels down
    // and across, typed while a stock is edited) would otherwise take seconds for every change.
    // What a label may touch is its rectangle and its shape's region, which cutouts may take
    // beyond the rectangle; its number may be wider still, so numbered grids are drawn whole.
    const QRect picture(QPoint(0, 0), box->Image().size());
    const int x0 = box->pixelX(0), y0 = box->pixelY(0);
    QRect reach(QPoint(x0, y0), QPoint(box->pixelX(labelWidth), box->pixelY(labelHeight)));
    if (const gdi::RegionPtr shapes =
            clipObjects ? clipObjects->getWin32RegionInPixels(box, 0, 0) : nullptr)
        reach |= shapes->boundingRect();
    reach.adjust(-2, -2, 2, 2); // pixels rounded apart
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            int32_t n = 0;
            if (downFirst)
                n = r + rows * (backSide ? columns - 1 - c : c);
            else
                n = (backSide ? columns - 1 - c : c) + columns * r;
            ++n;
            const int32_t x = vb::cLng((labelWidth + columnSeparation) * c + leftMargin);
            const int32_t y = vb::cLng((labelHeight + rowSeparation) * r + topMargin);
            const int32_t right = vb::cLng(x + labelWidth - 1);
            const int32_t bottom = vb::cLng(y + labelHeight - 1);
            if (!showNumbers &&
                !reach.translated(box->pixelX(x) - x0, box->pixelY(y) - y0).intersects(picture))
                continue;
            const gdi::RegionPtr shapes =
                clipObjects ? clipObjects->getWin32RegionInPixels(box, x, y) : nullptr;
            if (showNumbers && firstHighlighted <= n && n <= lastHighlighted) {
                if (!shapes || !modGraphics::lbwFillRegion(box, shapes.get(), 0, highlight))
                    modGraphics::lbwRectangle(box, x, y, right, bottom, 0, 1, highlight, 0,
                                              highlight);
            }
            if (!shapes || !modGraphics::lbwFrameRegion(box, shapes.get(), 0, outline, 1, 1))
                modGraphics::lbwRectangle(box, x, y, right, bottom, 0, 1, outline, 1, white);
            if (showNumbers) {
                const QString text = QString::number(n);
                box->setForeColor(outline);
                box->print(x + (labelWidth - box->textWidth(text)) / 2,
                           y + (labelHeight - box->textHeight(text)) / 2, text);
            }
        }
    }
    return box->Image();
}
} // namespace modPictureBox
