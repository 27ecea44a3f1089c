// What a document window edits, apart from the window: its document, the place it edits (the
// layers of the side shown, the current layer, its objects and selection), the drag under way,
// the figures over the canvas, the view area, the cursor control, and the canvas and rulers it is
// drawn on. The window (frmOUDoc) has one, made with it (frmOUDoc::editor()), and adds the
// layout, scroll bars, rulers' drawing, zoom steps and events; the canvas's helpers below the
// window (the drags, the selection, the records, the repaint, the keys) take an editor, never the
// window, so none of them reaches back up to it. The editor announces what changed through its
// EditorHost, which the window implements.
#pragma once
#include "CanvasInteraction.h"
#include "CanvasOverlay.h"
#include "ViewArea.h"

#include <QList>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <vector>

class DocPicture;
class IPointerTarget;
class QMdiArea;
class QMdiSubWindow;
class QWidget;
class clsBoundingBox;
class clsCollLayers;
class clsCollObj;
class clsCursorControl;
class clsDocument;
class clsLayer;
class clsObject;

// What an editor tells the window that shows it, and the little it asks of it.
class EditorHost {
public:
    // The document (its objects, layers, settings or data) or the selection changed.
    virtual void announceDocumentChanged() = 0;
    virtual void announceSelectionChanged() = 0;
    // The tool now in use (a ToolCode).
    virtual void announceTool(int toolCode) = 0;
    // Whether a main window takes the colours picked from the canvas, and a colour picked: the
    // foreground (button 1) or background (button 2), as RGB with red in the low byte.
    virtual bool colourPickFollowed() const = 0;
    virtual void announceColourPicked(int button, int32_t colour) = 0;
    // The popup menu asked for at a point of the screen, for a selection of that many objects.
    virtual void requestPopupMenu(const QPoint &at, int selectedCount) = 0;
    // The zoom tool's release at (x, y) in mils: button 1 fits the box dragged (the overlay's
    // selection area) or zooms in about the point, button 2 zooms out about it.
    virtual void applyZoomTool(int32_t x, int32_t y, int button) = 0;
    // The widget that shows the editor: dialogs stand over it; it is repainted and frozen whole.
    virtual QWidget &hostWidget() = 0;

protected:
    ~EditorHost() = default;
};

class DocumentEditor {
public:
    explicit DocumentEditor(EditorHost &host);
    virtual ~DocumentEditor();
    DocumentEditor(const DocumentEditor &) = delete;
    DocumentEditor &operator=(const DocumentEditor &) = delete;

    // ---- The document windows ----
    // The area new document windows go into (the main window's); none: they have no area.
    static void setDocumentArea(QMdiArea *area);
    static QMdiArea *documentArea();
    // The editors of the area's document windows that hold a document, in its creation order
    // (every editor alive is known to the class; none is found by casting its window).
    static QList<DocumentEditor *> openEditors();
    // The window that shows this editor, told what the editor changed.
    EditorHost &host() const { return m_host; }
    // The window's child window of the document area; none before it is put in one.
    QMdiSubWindow *subWindow() const;
    // The active child window of its area.
    bool isActive() const;

    // ---- The document and the place edited ----
    // None (0) once the window has given up its document.
    std::shared_ptr<clsDocument> document() const { return m_document; }
    std::shared_ptr<clsCollLayers> getDocLayers() const;
    void reInitDocLayers(const clsCollLayers *layers);
    std::shared_ptr<clsCollObj> getSelectedObjects() const;
    // The current layer and its objects. The count of selected objects.
    std::shared_ptr<clsLayer> currentLayer() const;
    std::shared_ptr<clsCollObj> currentObjects() const;
    int32_t selectedCount() const;
    // The document's size in whole mils.
    int32_t getDocWidth() const;
    int32_t getDocHeight() const;
    int getToolSelected() const;

    // ---- The view area ----
    // The view, its limits and the zoom's, for the label as the document gives it now; the
    // client space as the window last measured it.
    const ViewArea &viewArea() const;
    std::shared_ptr<clsBoundingBox> getViewArea() const;
    std::shared_ptr<clsBoundingBox> getMaxViewArea() const;
    // The zoom within the view area's limits; whether the document's zoom is at one of them.
    double clipZoomValue(double zoom) const;
    bool hasReachedToMinimumZoomValue() const;
    bool hasReachedToMaximumZoomValue() const;

    // ---- The drag under way ----
    // The drag under way on the canvas (CanvasDrag.h): made by a press or an arrow key, fed the
    // moves, ended by its release, Esc or a selection cleared; none between drags.
    CanvasInteraction *interaction() const { return m_interaction.get(); }
    // The drag a press made becomes the one under way; one before it is dropped, not applied.
    void beginInteraction(std::unique_ptr<CanvasInteraction> drag);
    // The drag under way, no longer the editor's, for its release; none when none.
    std::unique_ptr<CanvasInteraction> takeInteraction();
    // The drag under way cancelled: its ghost goes, nothing is applied.
    void cancelInteraction();
    // The drag under way forgotten, its ghost left as it is (the selection it dragged is gone;
    // the selection's routines drop only a move or resize).
    void dropInteraction();
    // The drags dropped freed: called by each canvas event, when none of their calls runs.
    void freeDroppedInteractions() { m_droppedInteractions.clear(); }
    // The kind of the drag under way: Move or Resize for a drag of the selection, else None.
    DragState getDragState() const;
    // A move or resize drag under way.
    bool isDragging() const { return getDragState() != DragState::None; }
    // A drag under way that an arrow key started.
    bool isKeyPressed() const;
    // The shift mask of the last key press that changed a keyboard drag's course; kept from one
    // keyboard drag to the next.
    int getKeyboardDragShift() const { return m_keyboardDragShift; }
    void setKeyboardDragShift(int shift) { m_keyboardDragShift = shift; }

    // ---- Cursor control ----
    // A new cursor control bound to the canvas that captures the mouse at once.
    void captureCursorControl();
    void releaseCursorControl();
    std::shared_ptr<clsCursorControl> getCursorControl() const { return m_cursorControl; }
    void hideAreaSelectionCursor();
    void showAreaSelectionCursor();
    // Each does nothing without a cursor control. Screen pixels, right and bottom exclusive.
    void restrictCursorMovement(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void restrictCursorToPicBox();
    void showNewPointer(int32_t pointer);

    // ---- The figures over the canvas ----
    // The ghosts, highlight, grips and zoom area painted over the canvas; the drags and tools
    // draw through it.
    CanvasOverlay &overlay() { return *m_overlay; }
    const CanvasOverlay &overlay() const { return *m_overlay; }
    // The highlight ended, shown or not: both outlines hidden, the cursor control released and
    // no object of the current layer highlighted any more, so that the next N or P steps from
    // the selection (Space and Enter). Un-highlighting does it only while an outline shows.
    void removeHighlight();
    void unHighlightObject();
    // The pointer tool's hover: the object under the point outlined, none over empty canvas.
    void highlightObject(int32_t x, int32_t y);
    // The grip number (1 to 8, a line's 1 and 2) of the selection's grip under the point; 0 none.
    int getGripNumberAt(double x, double y) const;
    // The rulers' boxes show the selection's place again.
    void refreshRulerBoxes();

    // ---- The context menu ----
    // Asked of the main window at the mouse pointer; from the keyboard at the selection's top
    // left corner (the canvas's visible top left corner when nothing is selected).
    void showPopupMenu(bool atSelection = false);
    QPoint selectionCorner() const;

    // The canvas and the rulers, by their names.
    DocPicture *picDoc = nullptr;
    DocPicture *picRuler = nullptr;
    DocPicture *picRulerV = nullptr;

    // ---- Made and given up by the window ----
    // The canvas and rulers the editor draws on, once the window has made them.
    void setCanvas(DocPicture *canvas, DocPicture *ruler, DocPicture *rulerV);
    // A new empty document and cursor control; both given up when the window closes.
    void createDocument();
    void releaseDocument();
    // The view area the window measures and moves.
    ViewArea &view() const { return m_view; }

private:
    std::shared_ptr<clsDocument> m_document;
    std::shared_ptr<clsCursorControl> m_cursorControl;
    EditorHost &m_host;
    // Kept told the label by viewArea(), which const callers ask too.
    mutable ViewArea m_view;
    std::unique_ptr<IPointerTarget> m_pointerTarget;
    std::unique_ptr<CanvasOverlay> m_overlay;
    std::unique_ptr<CanvasInteraction> m_interaction;
    // Drags dropped while one of their own calls may still run; freed by the next canvas event.
    std::vector<std::unique_ptr<CanvasInteraction>> m_droppedInteractions;
    int m_keyboardDragShift = 0;
};
