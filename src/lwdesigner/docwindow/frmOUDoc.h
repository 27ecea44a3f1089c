// The document window: one child window of the main window per open document. It shows what its
// editor (DocumentEditor.h, made with the window: the document, the place edited, the drag under
// way, the figures over the canvas, the view area) holds on the canvas picDoc with the rulers
// picRuler and picRulerV and the scroll bars hsbOUDoc and vsbOUDoc, and adds the layout, the zoom
// steps, the scroll bars and the events. Window units are mils of the screen (1000 a logical inch,
// 96 pixels); the canvas's scale is the view area in document mils. The canvas's mouse events go to
// the drag under way (CanvasDrag.h), whose ghosts the window paints over the canvas; its keys go
// to modProcessEvents.
#pragma once
#include "DocPicture.h"
#include "DocumentEditor.h"
#include "lwdesigner/shell/DocumentWindowBase.h"
#include "ui_frmOUDoc.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class QMdiSubWindow;
class clsBoundingBox;
class clsDocument;
class clsEventQueue;

class frmOUDoc : public DocumentWindowBase, public CanvasOwner, public EditorHost {
    Q_OBJECT
public:
    explicit frmOUDoc(QWidget *parent = nullptr);
    ~frmOUDoc() override;

    // What the window edits; the helpers below the window take it.
    DocumentEditor &editor() override { return m_editor; }
    const DocumentEditor &editor() const { return m_editor; }
    // The window's child window of the document area; none before it is put in one.
    QMdiSubWindow *subWindow() const { return m_editor.subWindow(); }
    // The editor of a window; none for none.
    static DocumentEditor *editorOf(frmOUDoc *window) {
        return window ? &window->m_editor : nullptr;
    }

    // The document window of a child window of the main window; none for another child.
    static frmOUDoc *fromSubWindow(QMdiSubWindow *window);

    // ---- View area, zoom and scrolling ----
    bool displayFitToScreen();
    bool displayFitToArea();
    void centerViewArea(double zoom);
    void setViewArea(double zoom, double cx, double cy);
    void forceRefresh();
    // The base's redraw: forceRefresh.
    void redraw() override { forceRefresh(); }
    void redisplayCanvas(double zoom, bool force);
    // One zoom step about a point (Zoom In, Zoom Out, the zoom keys, the zoom tool): the view
    // area's next zoom in or out from the document's, centred on the point; redisplayed also when
    // the zoom stays at a limit but the view moved. True when the step was applied; the canvas
    // takes the focus in any case.
    bool increaseZoomLevel(int32_t x, int32_t y);
    bool decreaseZoomLevel(int32_t x, int32_t y);
    // The zoom tool's click at (x, y) in mils: button 1 fits the dragged box or zooms in about
    // the point, button 2 zooms out about it.
    void applyZoomTool(int32_t x, int32_t y, int button) override;

    // ---- The document ----
    // A deep copy of the document; the caption given at creation is kept.
    void assignDocumentData(const std::shared_ptr<clsDocument> &document);
    // The editor's, for the shell; none once the window has closed.
    std::shared_ptr<clsDocument> document() const override { return m_editor.document(); }
    bool isNewDocument() const override { return m_newDocument; }
    void setNewDocument(bool isNew) override { m_newDocument = isNew; }

    // ---- Layout ----
    void arrangeUI();
    // The ruler marks at the pointer's document position (nothing while the rulers are hidden).
    void showCursorOnRulers(double x, double y);
    // The editor's, for the shell: its view area's zoom within limits.
    double clipZoomValue(double zoom) const { return m_editor.clipZoomValue(zoom); }
    devices::Surface *horizontalRulerSurface() const { return ui.picRuler->surface(); }
    devices::Surface *verticalRulerSurface() const { return ui.picRulerV->surface(); }
    // Both rulers drawn again for the view and the display unit, then the window rearranged.
    void drawRulers();
    void setRulersVisible(bool visible);

    // ---- Lifecycle ----
    void Form_Activate();
    void Form_Deactivate();
    // Cancel comes back 1 when the close stops.
    void unloadRoutine(int &cancel);

    // ---- Events of the canvas and the window ----
    // (CanvasOwner: what the canvas hands the window; the key codes are CanvasOwner::keyCode's.)
    bool isCanvas(const DocPicture *picture) const override { return picture == ui.picDoc; }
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

    // The controls, by their names (the canvas and the rulers are the editor's).
    QScrollBar *hsbOUDoc = nullptr;
    QScrollBar *vsbOUDoc = nullptr;
    QWidget *linHorizontal = nullptr;
    QWidget *linVertical = nullptr;

    // ---- What the editor tells the window (EditorHost) ----
    void announceDocumentChanged() override { emit documentChanged(); }
    void announceSelectionChanged() override { emit selectionChanged(); }
    void announceTool(int toolCode) override { emit toolShown(toolCode); }
    bool colourPickFollowed() const override { return colorPickFollowed(); }
    void announceColourPicked(int button, int32_t colour) override {
        emit colorPicked(button, colour);
    }
    void requestPopupMenu(const QPoint &at, int selectedCount) override {
        emit popupMenuRequested(at, selectedCount);
    }
    QWidget &hostWidget() override { return *this; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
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
    bool zoomStep(int32_t x, int32_t y, bool in, const char *name);
    void hsbOUDoc_Change(int value);
    void vsbOUDoc_Change(int value);
    // Window units of the screen from pixels, and back.
    static int32_t toWindowUnits(double pixels);
    static int toPixels(double windowUnits);

    Ui::frmOUDoc ui;
    // Made before the controls it is given and the document it holds; freed after them.
    DocumentEditor m_editor{*this};
    std::shared_ptr<clsEventQueue> m_eventQueue;
    bool m_newDocument = false;
    bool m_resizeGuard = false;
    // A resize while hidden (the sizes a window takes on its way to being shown) is drawn once it
    // shows, unless the canvas was drawn by then (an opening fits it as it shows).
    bool m_redrawWhenShown = false;
    bool m_designAreaGuard = false;
    bool m_ruleBandShown = false;
};
