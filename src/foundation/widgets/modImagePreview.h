// The open dialog's preview panel: where its four controls go, how a picture sits in an area,
// and which picture previews a file.
#pragma once
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class ICommonDialogWindow;
class clsCommonDialog;

namespace modImagePreview {
// The places of the controls: the selected-file area (1901), the original-picture area (1902)
// with its frame (1904) and caption label (1903).
struct PreviewLayout {
    QRect selected;
    QRect original;
    QRect caption;
    QRect frame;
    bool originalShown = false;
};
// x, y: where the selected-file area starts; inner: the width it may use; captionSize: the
// label's own size. Without the original picture the area is inner - 2x wide; with it, x + 100
// narrower, and the 100 x 100 area sits x to its right.
PreviewLayout computePreviewLayout(int x, int y, int inner, int selectedHeight,
                                   const QSize &captionSize, bool showOriginal);
// Lays out the panel of the dialog window for the dialog object; false without the object or
// without a panel.
bool arrangePreviewControls(ICommonDialogWindow *window, const clsCommonDialog *dialog);

// Where a picture of pictureSize is drawn in an area: centred at its own size when it fits,
// otherwise shrunk to fit with its proportions kept. An empty rectangle when nothing is drawn.
QRect previewDestination(const QSize &area, const QSize &picture);

// The picture that previews a file: the page preview of a template ("lbt"), the snapshot
// stored in a document ("lbw"), the picture file itself otherwise; a null image when there is
// none.
QImage getPreviewPicture(const QString &path);
} // namespace modImagePreview
