// What the main window follows of a document window, and what the window asks of it. The
// document windows are made by a library above the shell: they derive from this widget and emit
// its signals (documentChanged by the undo record of the change, selectionChanged by the
// selection module); the main window (a library above them) connects them with typed connects
// when the window is made (MainWindowServices::followDocumentWindow).
#pragma once
#include <QMetaMethod>
#include <QPoint>
#include <QWidget>
#include <cstdint>

class DocumentWindowSignals : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Whether a main window takes the colours picked from the canvas.
    bool colorPickFollowed() const {
        return isSignalConnected(QMetaMethod::fromSignal(&DocumentWindowSignals::colorPicked));
    }

signals:
    // The document (its objects, layers, settings or data), the selection, the zoom.
    void documentChanged();
    void selectionChanged();
    void zoomChanged();
    // What the window asks of the main window: its popup menu at a point of the screen, in the
    // variant for a selection of that many objects.
    void popupMenuRequested(const QPoint &at, int selectedCount);
    // A colour picked from the canvas: the new foreground (button 1) or background (button 2)
    // colour, as RGB with red in the low byte. A window no main window follows gives it to the
    // preferences itself.
    void colorPicked(int button, int32_t colour);
    // The tool now in use (its code): the toolbox shows its button pressed, and no other.
    void toolShown(int toolCode);
    // The zoom box shows the zoom (the box's own handlers do not run), or takes it as though it
    // had been entered there: written when it differs and applied to the active window.
    void zoomShown(double zoom);
    void zoomEntered(double zoom);
};
