// The document window: one child window of the main window per open document. It owns the
// document from its creation until it closes and shows it on the canvas picDoc with the rulers
// picRuler and picRulerV and the scroll bars hsbOUDoc and vsbOUDoc. Window units are mils of the
// screen (1000 a logical inch, 96 pixels); the canvas's scale is the view area in document mils.
// Canvas and grip events go straight to their handlers (modProcessEvents, modSelection); the
// window keeps the drag under way (CanvasDrag.h).
#pragma once
#include "CanvasDrag.h"
#include "DocPicture.h"
#include "DragFeedback.h"
#include "graphics/PointerTarget.h"
#include "lwdesigner/shell/DocumentWindowSignals.h"
#include "modDrawingTools.h"
#include "ui_frmOUDoc.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

class QKeyEvent;
class QMdiSubWindow;
class clsBoundingBox;
class clsCollDesigns;
class clsCollLayers;
class clsCollObj;
class clsCursorControl;
class clsDesign;
class clsDocument;
class clsDocumentSettings;
class clsEventQueue;
class clsGridSettings;
class clsLayer;
class clsObject;
class clsPageSettings;
class clsPrintOptions;
class clsPrinterSettings;
class clsRulerSettings;
class IDocumentDBSettings;

class frmOUDoc : public DocumentWindowSignals {
    Q_OBJECT
public:
    explicit frmOUDoc(QWidget *parent = nullptr);
    ~frmOUDoc() override;

    // The document window of a child window of the main window; none for another child.
    static frmOUDoc *fromSubWindow(QMdiSubWindow *window);
    QMdiSubWindow *subWindow() const;
    // The process-wide count of open document windows.
    static int &documentWindowCount();

    // ---- View area, zoom and scrolling ----
    bool displayFitToScreen();
    bool displayFitToArea();
    double getFitToScreenZoom();
    double getFitToAreaZoom();
    void centerViewArea(double zoom);
    std::shared_ptr<clsBoundingBox> getViewArea() const;
    void setViewArea(double zoom, int32_t cx, int32_t cy);
    std::shared_ptr<clsBoundingBox> getMaxViewArea() const;
    void forceRefresh();
    void redisplayCanvas(double zoom, bool force);
    double clipZoomValue(double zoom) const;
    double getMinZoomValue() const;
    double getMaxZoomValue() const;
    bool hasReachedToMinimumZoomValue() const;
    bool hasReachedToMaximumZoomValue() const;

    // ---- Document access ----
    // A deep copy of the document; the caption given at creation is kept.
    void assignDocumentData(const std::shared_ptr<clsDocument> &document);
    std::shared_ptr<clsDocument> getDocumentData() const { return m_document; }
    std::shared_ptr<clsDocumentSettings> getDocumentSettings() const;
    bool getDoubleSided() const;
    void setDoubleSided(bool doubleSided);
    int32_t getDisplayUnit() const;
    void setDisplayUnit(int32_t unit);
    std::shared_ptr<clsRulerSettings> getRulerSettings() const;
    std::shared_ptr<clsGridSettings> getGridSettings() const;
    std::shared_ptr<clsCollDesigns> getDesigns() const;
    std::shared_ptr<clsDesign> getCurrentDesign() const;
    std::shared_ptr<clsCollLayers> getDocLayers() const;
    void reInitDocLayers(const clsCollLayers *layers);
    std::shared_ptr<clsCollObj> getSelectedObjects() const;
    // The current layer and its objects; none without a document. The count of selected objects.
    std::shared_ptr<clsLayer> currentLayer() const;
    std::shared_ptr<clsCollObj> currentObjects() const;
    int32_t selectedCount() const;
    std::shared_ptr<IDocumentDBSettings> getDBSettings() const;
    void setDBSettings(const std::shared_ptr<IDocumentDBSettings> &settings);
    std::shared_ptr<clsPrintOptions> getPrintOptions() const;
    void assignPrintOptions(std::shared_ptr<clsPrintOptions> options);
    std::shared_ptr<clsPrinterSettings> getPrinterSettings() const;
    void assignPrinterSettings(std::shared_ptr<clsPrinterSettings> settings);
    std::shared_ptr<clsPageSettings> getPageSettings() const;
    void assignPageSettings(std::shared_ptr<clsPageSettings> settings);
    std::shared_ptr<clsBoundingBox> getDocBounds() const;
    int32_t getDocWidth() const;
    int32_t getDocHeight() const;

    // ---- Drag state and the tools' shared values ----
    DragState getDragState() const { return m_drag.dragState; }
    // No drag: its points go too.
    void setDragState(DragState state);
    // A move or resize drag under way.
    bool isDragging() const { return m_drag.dragState != DragState::None; }
    // The constraint mask (Shift 1, Ctrl 2, the object's locks added) the resize ghost was last
    // drawn with, and the shift mask of the last key press that changed a keyboard drag's course.
    int getGhostMask() const { return m_drag.ghostMask; }
    void setGhostMask(int mask) { m_drag.ghostMask = mask; }
    int getKeyboardDragShift() const { return m_drag.keyboardDragShift; }
    void setKeyboardDragShift(int shift) { m_drag.keyboardDragShift = shift; }
    int16_t getDragHandle() const { return m_drag.dragHandle; }
    void setDragHandle(int16_t handle) { m_drag.dragHandle = handle; }
    bool isKeyPressed() const { return m_drag.keyPressed; }
    void setKeyPressed(bool pressed);
    bool isNewDocument() const { return m_newDocument; }
    void setNewDocument(bool isNew) { m_newDocument = isNew; }
    void setAreaStartPoint(int32_t x, int32_t y) { m_drag.areaStart = {x, y}; }
    void setAreaEndPoint(int32_t x, int32_t y) { m_drag.areaEnd = {x, y}; }
    int32_t getAreaStartX() const { return m_drag.areaStart.x; }
    int32_t getAreaStartY() const { return m_drag.areaStart.y; }
    int32_t getAreaEndX() const { return m_drag.areaEnd.x; }
    int32_t getAreaEndY() const { return m_drag.areaEnd.y; }
    std::shared_ptr<clsBoundingBox> getSelectionArea() const;
    void setCursorStartPoint(int32_t x, int32_t y) { m_drag.cursorStart = {x, y}; }
    void setCursorEndPoint(int32_t x, int32_t y) { m_drag.cursorEnd = {x, y}; }
    int32_t getCursorStartX() const { return m_drag.cursorStart.x; }
    int32_t getCursorStartY() const { return m_drag.cursorStart.y; }
    int32_t getCursorEndX() const { return m_drag.cursorEnd.x; }
    int32_t getCursorEndY() const { return m_drag.cursorEnd.y; }
    DragBounds &dragBounds() { return m_drag.dragBounds; }
    KeyboardCursor &keyboardCursor() { return m_drag.keyboardCursor; }
    // The area the drawing tool in use was dragged over, as its last move left it.
    const DraggedArea &getDraggedArea() const { return m_drag.draggedArea; }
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

    // ---- Drag feedback: ghosts, highlight and grips over the canvas ----
    // x and y in mils.
    void drawLine(int32_t x, int32_t y, DragPhase phase, int shift);
    // Shape 0 rectangle, 2 oval.
    void drawShape(int32_t x, int32_t y, DragPhase phase, int shape, int shift);
    void highlightObject(int32_t x, int32_t y);
    void highlightActiveObject(const std::shared_ptr<clsObject> &object);
    void unHighlightObject();
    // In the visible canvas and over no grip.
    bool isCursorInsideVisiblePicDoc(double x, double y) const;
    // The loaded grip (index of imgSelector) under the point; 0 when none.
    int getSelectorAt(double x, double y) const;
    // The grip number (1 to 8, a line's 1 and 2) of the selection's grip under the point; 0 none.
    int getGripNumberAt(double x, double y) const;
    void unloadAllSelectors();
    void setGhostLineWidth();
    void resetGhostLineProperties();
    void setGhostShapeWidth();
    void resetGhostShapeProperties();
    // The outlines of a move or resize drag: the press draws the new ones, a move replaces the
    // previous ones by the new ones, the release takes them away.
    void moveGhostImage(int32_t xMinOffset, int32_t yMinOffset, int32_t xMaxOffset,
                        int32_t yMaxOffset, DragPhase phase);
    // The ghost box as the marquee: shown from the point with no size, drawn 1 pixel wide;
    // then stretched to a box; hidden.
    void startMarquee(int32_t x, int32_t y);
    void setGhostBox(const clsBoundingBox &box);
    void hideGhostBox();
    // Both highlight outlines hidden, the objects' highlight flags left as they are.
    void hideHighlightOutlines();
    // The figures over the canvas, as they are painted: the ghost line and ghost box, the
    // highlight outlines, the outlines of a move or resize drag, and the grip controls.
    const OverlayLine &linDoc() const { return m_drag.linDoc; }
    const OverlayShape &shpDoc() const { return m_drag.shpDoc; }
    const OverlayShape &shpHighlight() const { return m_drag.shpHighlight; }
    const OverlayLine &lineHighlight() const { return m_drag.lineHighlight; }
    const OverlaySelectionGhost &selectionGhost() const { return m_drag.selectionGhost; }
    const std::shared_ptr<CanvasImageControls> &imgSelector() const { return m_drag.imgSelector; }

    // ---- Layout ----
    void arrangeUI();
    // The ruler marks at the pointer's document position (nothing while the rulers are hidden).
    void showCursorOnRulers(double x, double y);
    devices::Surface *horizontalRulerSurface() const { return ui.picRuler->surface(); }
    devices::Surface *verticalRulerSurface() const { return ui.picRulerV->surface(); }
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
    void picDoc_MouseDown(int button, int shift, double x, double y);
    void picDoc_MouseMove(int button, int shift, double x, double y);
    void picDoc_MouseUp(int button, int shift, double x, double y);
    void picDoc_DblClick();
    void picDoc_KeyDown(int keyCode, int shift);
    void picDoc_KeyUp(int keyCode, int shift);
    void Form_KeyDown(int keyCode, int shift);
    void paintOverlay(QPainter &painter);
    // The platform's key code of a key event (65 "A", 107 numeric-pad plus, 187 "=" ...).
    static int keyCode(const QKeyEvent *event);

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
    struct MilPoint {
        int32_t x = 0;
        int32_t y = 0;
    };
    // What the canvas holds while the user works on it: the drag under way (its kind, grip,
    // masks, keyboard flag, bounds, points and the area a drawing tool covered) and the figures
    // painted over the picture. Other modules reach it only through the accessors above.
    struct DragAndOverlay {
        DragState dragState = DragState::None;
        int16_t dragHandle = 0;
        int ghostMask = 0;
        int keyboardDragShift = 0;
        bool keyPressed = false;
        DragBounds dragBounds;
        KeyboardCursor keyboardCursor;
        MilPoint areaStart, areaEnd, cursorStart, cursorEnd;
        DraggedArea draggedArea;
        OverlayLine linDoc;
        OverlayShape shpDoc;
        OverlayShape shpHighlight;
        OverlayLine lineHighlight;
        OverlaySelectionGhost selectionGhost;
        std::shared_ptr<CanvasImageControls> imgSelector;
    };
    void createMembers();
    void releaseMembers();
    void Form_Resize();
    std::shared_ptr<clsBoundingBox> getMaxDesignArea();
    void setScrollValuesAccordingToViewArea();
    void applyViewAreaToCanvas(const clsBoundingBox &view);
    void assignViewArea(const clsBoundingBox *view);
    void paintRulerArea();
    void paintFigures(QPainter &painter);
    void hsbOUDoc_Change(int value);
    void vsbOUDoc_Change(int value);
    bool isActiveDocumentWindow() const;
    // Window units of the screen from pixels, and back.
    static int32_t toWindowUnits(double pixels);
    static int toPixels(double windowUnits);

    Ui::frmOUDoc ui;
    std::shared_ptr<clsDocument> m_document;
    std::shared_ptr<clsBoundingBox> m_viewArea;
    std::shared_ptr<clsEventQueue> m_eventQueue;
    std::shared_ptr<clsCursorControl> m_cursorControl;
    std::unique_ptr<IPointerTarget> m_pointerTarget;
    bool m_newDocument = false;
    DragAndOverlay m_drag;
    bool m_resizeGuard = false;
    bool m_designAreaGuard = false;
    bool m_counted = false;
    bool m_ruleBandShown = false;
};
