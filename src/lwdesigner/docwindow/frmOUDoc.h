// The document window: one child window of the main window per open document. It owns the
// document from its creation until it closes and shows it on the canvas picDoc with the rulers
// picRuler and picRulerV and the scroll bars hsbOUDoc and vsbOUDoc. Window units are mils of the
// screen (1000 a logical inch, 96 pixels); the canvas's scale is the view area in document mils.
// The canvas's mouse events make and feed the drag under way, which the window owns
// (CanvasDrag.h, whose CanvasDrag.cpp holds those handlers); its keys go to modProcessEvents.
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
#include <vector>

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
    void setViewArea(double zoom, double cx, double cy);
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
    std::shared_ptr<clsDocument> document() const { return m_document; }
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
    bool isNewDocument() const { return m_newDocument; }
    void setNewDocument(bool isNew) { m_newDocument = isNew; }
    // The zoom tool's box, whose normalised area the zoom fits.
    void setAreaStartPoint(int32_t x, int32_t y) { m_overlay.areaStart = {x, y}; }
    void setAreaEndPoint(int32_t x, int32_t y) { m_overlay.areaEnd = {x, y}; }
    int32_t getAreaStartX() const { return m_overlay.areaStart.x; }
    int32_t getAreaStartY() const { return m_overlay.areaStart.y; }
    int32_t getAreaEndX() const { return m_overlay.areaEnd.x; }
    int32_t getAreaEndY() const { return m_overlay.areaEnd.y; }
    std::shared_ptr<clsBoundingBox> getSelectionArea() const;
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
    // The ghost line (its two ends) or ghost box (shape 0 rectangle, 2 oval) of a drawing tool or
    // the zoom tool over the area in mils: the press shows it with the tool's width, a move puts
    // it over the area, the release hides it.
    void drawLine(const DraggedArea &area, DragPhase phase);
    void drawShape(const DraggedArea &area, DragPhase phase, int shape);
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
    // The highlight ended, shown or not: both outlines hidden and no object of the current layer
    // highlighted any more, so that the next N or P steps from the selection (Space and Enter).
    void removeHighlight();
    // The figures over the canvas, as they are painted: the ghost line and ghost box, the
    // highlight outlines, the outlines of a move or resize drag, and the grip controls.
    const OverlayLine &linDoc() const { return m_overlay.linDoc; }
    const OverlayShape &shpDoc() const { return m_overlay.shpDoc; }
    const OverlayShape &shpHighlight() const { return m_overlay.shpHighlight; }
    const OverlayLine &lineHighlight() const { return m_overlay.lineHighlight; }
    const OverlaySelectionGhost &selectionGhost() const { return m_overlay.selectionGhost; }
    const std::shared_ptr<CanvasImageControls> &imgSelector() const {
        return m_overlay.imgSelector;
    }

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
    // The canvas took or lost the keyboard: the frame round it shows or goes.
    void canvasFocusChanged();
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
    // The figures painted over the canvas picture and the zoom tool's box. Other modules reach
    // them only through the accessors above.
    struct Overlay {
        MilPoint areaStart, areaEnd;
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
    void paintRuleBand(QPainter &painter);
    // The frame round the canvas, in the window's pixels, and its painting while the canvas has
    // the keyboard.
    QRegion canvasFocusFrame() const;
    void paintCanvasFocusFrame(QPainter &painter);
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
    // The view as last centred by a redisplay and the exact centre it was centred on.
    std::shared_ptr<clsBoundingBox> m_centredView;
    double m_viewCentreX = 0, m_viewCentreY = 0;
    std::shared_ptr<clsEventQueue> m_eventQueue;
    std::shared_ptr<clsCursorControl> m_cursorControl;
    std::unique_ptr<IPointerTarget> m_pointerTarget;
    bool m_newDocument = false;
    Overlay m_overlay;
    std::unique_ptr<CanvasInteraction> m_interaction;
    // Drags dropped while one of their own calls may still run; freed by the next canvas event.
    std::vector<std::unique_ptr<CanvasInteraction>> m_droppedInteractions;
    int m_keyboardDragShift = 0;
    bool m_resizeGuard = false;
    bool m_designAreaGuard = false;
    bool m_counted = false;
    bool m_ruleBandShown = false;
};
