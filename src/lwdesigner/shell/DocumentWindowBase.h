// A document window as the shell and the main window see it: what the main window follows of it,
// what the window asks of it, and what saving and Options reach of it. The document windows are
// made by a library above the shell: they derive from this widget, answer its questions and emit
// its signals (documentChanged by the undo record of the change, selectionChanged by the
// selection module); the main window (a library above them) connects them with typed connects
// when the window is made (MainWindowServices::followDocumentWindow).
#pragma once
#include <QMetaMethod>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <memory>

class QMdiSubWindow;
class clsDocument;

class DocumentWindowBase : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The document window shown in an MDI child; none for another child or none.
    static DocumentWindowBase *fromSubWindow(QMdiSubWindow *window);

    // The window's document; none once the window has closed.
    virtual std::shared_ptr<clsDocument> document() const = 0;
    // True for a document never written as a document file; saving it as one ends that.
    virtual bool isNewDocument() const = 0;
    virtual void setNewDocument(bool isNew) = 0;
    // The whole canvas drawn again from the document (after a preference that changes how
    // objects are drawn: the canvas keeps its picture between changes of the document).
    virtual void redraw() = 0;

    // Whether a main window takes the colours picked from the canvas.
    bool colorPickFollowed() const {
        return isSignalConnected(QMetaMethod::fromSignal(&DocumentWindowBase::colorPicked));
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
