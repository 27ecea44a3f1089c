// The document window: one child window of the main window per open document. It owns the
// document from its creation until it closes and shows it on the canvas picDoc with the rulers
// picRuler and picRulerV and the scroll bars hsbOUDoc and vsbOUDoc. Window units are mils of the
// screen (1000 a logical inch, 96 pixels); the canvas's scale is the view area in document mils.
// The canvas's mouse events go to the drag under way, which the window owns (CanvasDrag.h) and
// whose ghosts it paints over the canvas (CanvasOverlay.h); its keys go to modProcessEvents. What
// it shows of the label, with the zoom's limits and the scroll bars, is its ViewArea.
#pragma once
#include "CanvasDrag.h"
#include "CanvasOverlay.h"
#include "DocPicture.h"
#include "ViewArea.h"
#include "graphics/PointerTarget.h"
#include "lwdesigner/shell/DocumentWindowBase.h"
#include "modDrawingTools.h"
#include "ui_frmOUDoc.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class QMdiSubWindow;
class clsBoundingBox;
class clsCollLayers;
class clsCollObj;
class clsCursorControl;
class clsDocument;
class clsEventQueue;
class clsLayer;
class clsObject;

class frmOUDoc : public DocumentWindowBase, public CanvasOwner {
    Q_OBJECT
public:
    explicit frmOUDoc(QWidget *parent = nullptr);
    ~frmOUDoc() override;

    // The document window of a child window of the main window; none for another child.
    static frmOUDoc *fromSubWindow(QMdiSubWindow *window);
    QMdiSubWindow *subWindow() const;

    // ---- View area, zoom and scrolling ----
    // The view, its limits and the zoom's, for the label as the document gives it now; the
    // client space as the window last measured it.
    const ViewArea &viewArea() const;
    bool displayFitToScreen();
    bool displayFitToArea();
    void centerViewArea(double zoom);
    std::shared_ptr<clsBoundingBox> getViewArea() const;
    void setViewArea(double zoom, double cx, double cy);
    std::shared_ptr<clsBoundingBox> getMaxViewArea() const;
    void forceRefresh();
    // The base's redraw: forceRefresh.
    void redraw() override { forceRefresh(); }
    void redisplayCanvas(double zoom, bool force);
    double clipZoomValue(double zoom) const;
    bool hasReachedToMinimumZoomValue() const;
    bool hasReachedToMaximumZoomValue() const;
    // One zoom step about a point (Zoom In, Zoom Out, the zoom keys, the zoom tool): the view
    // area's next zoom in or out from the document's, centred on the point; redisplayed also when
    // the zoom stays at a limit but the view moved. True when the step was applied; the canvas
    // takes the focus in any case.
    bool increaseZoomLevel(int32_t x, int32_t y);
    bool decreaseZoomLevel(int32_t x, int32_t y);

    // ---- Document access ----
    // A deep copy of the document; the caption given at creation is kept.
    void assignDocumentData(const std::shared_ptr<clsDocument> &document);
    // The document's settings, pages, designs and data are read through document(); the window
    // answers only for the place it edits: the layers of the side shown, the current layer, its
    // objects and selection, and the document's size in whole mils. Each is none (0) once the
    // window has given up its document.
    std::shared_ptr<clsDocument> document() const override { return m_document; }
    std::shared_ptr<clsCollLayers> getDocLayers() const;
    void reInitDocLayers(const clsCollLayers *layers);
    std::shared_ptr<clsCollObj> getSelectedObjects() const;
    // The current layer and its objects. The count of selected objects.
    std::shared_ptr<clsLayer> currentLayer() const;
    std::shared_ptr<clsCollObj> currentObjects() const;
    int32_t selectedCount() const;
    int32_t getDocWidth() const;
    int32_t getDocHeight() const;

    // ---- The drag under way and the tools' shared values ----
    // The drag under way on the canvas (CanvasDrag.h): made by a press or an arrow key, fed the
    // moves, ended by its release, Esc or a selection cleared; none between drags.
    CanvasInteraction *interaction() const { return m_interaction.get(); }
    // The drag a press made becomes the one under way; one before it is dropped, not applied.
    void beginInteraction(std::unique_ptr<CanvasInteraction> drag);
    // The drag under way, no longer the window's, for its release; none when none.
    std::unique_ptr<CanvasInteraction> takeInteraction();
    // The drag under way cancelled: its ghost goes, nothing is applied.
    void cancelInteraction();
    // The drag under way forgotten, its ghost left as it is (the selection it dragged is gone;
    // the selection's routines drop only a move or resize).
    void dropInteraction();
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
    bool isNewDocument() const override { return m_newDocument; }
    void setNewDocument(bool isNew) override { m_newDocument = isNew; }
    int getToolSelected() const;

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
    // The grip number (1 to 8, a line's 1 and 2) of the selection's grip under the point; 0 none.
    int getGripNumberAt(double x, double y) const;

    // ---- Layout ----
    void arrangeUI();
    // The ruler marks at the pointer's document position (nothing while the rulers are hidden).
    void showCursorOnRulers(double x, double y);
    devices::Surface *horizontalRulerSurface() const { return ui.picRuler->surface(); }
    devices::Surface *verticalRulerSurface() const { return ui.picRulerV->surface(); }
    // Both rulers drawn again for the view and the display unit, then the window rearranged.
    void drawRulers();
    void refreshRulerBoxes();
    void setRulersVisible(bool visible);

    // ---- Editing steps of the window itself ----
    void addObjectToDocument(std::shared_ptr<clsObject> object);
    void editObjectProperties();
    // At the mouse pointer; from the keyboard at the selection's top left corner (the canvas's
    // visible top left corner when nothing is selected).
    void showPopupMenu(bool atSelection = false);
    QPoint selectionCorner() const;

    // ---- Lifecycle ----
    void Form_Activate();
    void Form_Deactivate();
    // Cancel comes back 1 when the close stops.
    void unloadRoutine(int &cancel);

    // ---- Events of the canvas and the window ----
    // (CanvasOwner: what the canvas hands the window; the key codes are CanvasOwner::keyCode's.)
    bool isCanvas(const DocPicture *picture) const override { return picture == picDoc; }
    void picDoc_MouseDown(int button, int shift, double x, double y) override;
    void picDoc_MouseMove(int button, int shift, double x, double y) override;
    void picDoc_MouseUp(int button, int shift, double x, double y) override;
    void picDoc_DblClick() override;
    void picDoc_KeyDown(int keyCode, int shift) override;
    void picDoc_KeyUp(int keyCode, int shift) override;
    void Form_KeyDown(int keyCode, int shift) override;
    void paintOverlay(QPainter &painter) override;
    // The canvas took or lost the keyboard: the frame round it shows or goes.
    void canvasFocusChanged() override;

    // The controls, by their names.
    DocPicture *picDoc = nullptr;
    DocPicture *picRuler = nullptr;
    DocPicture *picRulerV = nullptr;
    QScrollBar *hsbOUDoc = nullptr;
    QScrollBar *vsbOUDoc = nullptr;
    QWidget *linHorizontal = nullptr;
    QWidget *linVertical = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createMembers();
    void releaseMembers();
    void Form_Resize();
    // The view area told the window's free client space; false while it is measured already.
    bool measureViewArea();
    void setScrollValuesAccordingToViewArea();
    void applyViewAreaToCanvas(const clsBoundingBox &view);
    void paintRulerArea();
    void paintRuleBand(QPainter &painter);
    // The frame round the canvas, in the window's pixels, and its painting while the canvas has
    // the keyboard.
    QRegion canvasFocusFrame() const;
    void paintCanvasFocusFrame(QPainter &painter);
    // The pointer tool's hover: the object under the point outlined, none over empty canvas.
    void highlightObject(int32_t x, int32_t y);
    bool zoomStep(int32_t x, int32_t y, bool in, const char *name);
    void hsbOUDoc_Change(int value);
    void vsbOUDoc_Change(int value);
    bool isActiveDocumentWindow() const;
    // Window units of the screen from pixels, and back.
    static int32_t toWindowUnits(double pixels);
    static int toPixels(double windowUnits);

    Ui::frmOUDoc ui;
    std::shared_ptr<clsDocument> m_document;
    // Kept told the label by viewArea(), which const callers ask too.
    mutable ViewArea m_view;
    std::shared_ptr<clsEventQueue> m_eventQueue;
    std::shared_ptr<clsCursorControl> m_cursorControl;
    std::unique_ptr<IPointerTarget> m_pointerTarget;
    bool m_newDocument = false;
    std::unique_ptr<CanvasOverlay> m_overlay;
    std::unique_ptr<CanvasInteraction> m_interaction;
    // Drags dropped while one of their own calls may still run; freed by the next canvas event.
    std::vector<std::unique_ptr<CanvasInteraction>> m_droppedInteractions;
    int m_keyboardDragShift = 0;
    bool m_resizeGuard = false;
    bool m_designAreaGuard = false;
    bool m_ruleBandShown = false;
};
