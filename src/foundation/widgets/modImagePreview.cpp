/*
 * Places the open dialog's preview controls, and finds and positions the picture that previews a
 * file. The layout and the destination rectangle are plain arithmetic on sizes, which
 * ucPreviewPanel and its areas use when they arrange and paint. arrangePreviewControls passes the
 * dialog's setting to the panel, which then lays itself out.
 */
#include "modImagePreview.h"

#include "FileDialogService.h"
#include "clsCommonDialog.h"
#include "ucPreviewPanel.h"

#include "document/modSnapshot.h"
#include "foundation/modFileOperations.h"
#include "foundation/modNumericHandler.h"
#include "graphics/modPictureBox.h"

namespace modImagePreview {
PreviewLayout computePreviewLayout(int x, int y, int inner, int selectedHeight,
                                   const QSize &captionSize, bool showOriginal) {
    PreviewLayout layout;
    layout.originalShown = showOriginal;
    int w = inner - 2 * x;
    // Gives up 100 for the original area and x for the gap before it: x 4 and inner 480 give w
    // 368, the original area from 376 to 475, and 4 left at the right edge.
    if (showOriginal) w = w - x - 100;
    layout.selected = QRect(x, y, w, selectedHeight);
    if (showOriginal) {
        const int ox = w + 2 * x;
        layout.original = QRect(ox, y, 100, 100);
        layout.frame = QRect(ox - 2, y - 2, 104, 104);
        // Integer division drops the fraction (towards 0) for a label wider than the area too.
        layout.caption = QRect(ox + (100 - captionSize.width()) / 2, y + 102, captionSize.width(),
                               captionSize.height());
    }
    return layout;
}

bool arrangePreviewControls(ICommonDialogWindow *window, const clsCommonDialog *dialog) {
    if (!dialog || !window) return false;
    ucPreviewPanel *panel = window->previewPanel();
    if (!panel) return false;
    panel->setShowOriginal(dialog->showOriginalImage());
    return true;
}

QRect previewDestination(const QSize &area, const QSize &picture) {
    if (area.isEmpty() || picture.isEmpty()) return QRect();
    int32_t x = 0, y = 0;
    if (!modNumericHandler::getCenteringOffsets(area.width(), area.height(), picture.width(),
                                                picture.height(), x, y, true))
        x = y = 0;
    // The corner points are inclusive, hence the -1: an area 200 wide with offset 50 gives columns
    // 50 to 149. With offsets of 0 the picture fills the whole area.
    return QRect(QPoint(x, y), QPoint(area.width() - x - 1, area.height() - y - 1));
}

QImage getPreviewPicture(const QString &path) {
    const QString extension = modFileOperations::getFileExtension(path);
    QImage picture;
    if (path.trimmed().isEmpty()) return picture;
    if (extension == QLatin1String("lbt"))
        picture = modSnapshot::getTemplateSnapshot(path);
    else if (extension == QLatin1String("lbw"))
        picture = modSnapshot::getDocumentSnapshot(path);
    else
        picture = modPictureBox::loadPictureFromPath(path);
    return modPictureBox::isValidPicture(picture) ? picture : QImage();
}
} // namespace modImagePreview
