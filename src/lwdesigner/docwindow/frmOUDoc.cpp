/*
 * Runs one document window: its canvas, two rulers, two scroll bars and the mouse and keys that
 * reach them. Zooming, scrolling and resizing first settle the view in the editor's ViewArea;
 * redisplayCanvas then sizes the pictures, draws the document and lays the window out. The event
 * queue's lock keeps the signals raised by that work from starting it again. A press on the canvas
 * begins an interaction, moves are passed to it and the release ends it. After releaseMembers the
 * window has neither queue nor document, which is why the handlers test for them.
 */
#include "frmOUDoc.h"

#include "CanvasDrag.h"
#include "document/clsCollLayers.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsEditHistory.h"
#include "document/clsGridSettings.h"
#include "document/clsLayer.h"
#include "document/clsPageSettings.h"
#include "document/clsRulerSettings.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsEventQueue.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "graphics/clsCursorControl.h"
#include "graphics/clsPoint.h"
#include "graphics/modColor.h"
#include "lwdesigner/common/modCursors.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/ToolCode.h"
#include "lwdesigner/shell/modFileSave.h"
#include "lwdesigner/shell/modMain.h"
#include "modDocumentRefresh.h"
#include "modDrawingTools.h"
#include "modObjectManagement.h"
#include "modProcessEvents.h"
#include "modRulers.h"
#include "modSelection.h"
#include "platform/uiwidgets/ScopedUpdateFreeze.h"
#include "platform/vb/VbNumber.h"
#include "text/modMSGFile.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <cmath>

using modResumeNext::step;

namespace {
// The rulers' settings of a window's document; none once the window has given up its document
// (a close under way still sends it focus, resize and paint events).
std::shared_ptr<clsRulerSettings> rulersOf(const std::shared_ptr<clsDocument> &document) {
    const auto settings = document ? document->getDocumentSettings() : nullptr;
    return settings ? settings->getRulerSettings() : nullptr;
}

// Red is taken from the low byte: 0xFF8040 becomes red 0x40, green 0x80 and blue 0xFF.
QColor colourOf(int32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

constexpr int kRulerPixels = 25;                // 375 twips
constexpr gdi::ColorRef kCanvasBack = 0xC8C8C8; // under the canvas's hatching
constexpr gdi::ColorRef kRulerBack = 0xFFFFFF;
// The frame that shows while the canvas has the keyboard: painted by the window in its own
// pixels, in room laid out round the canvas on every side, so that the canvas's picture stays
// the document's.
constexpr int kFocusFramePixels = 2;

} // namespace

// Rounds to a whole unit. On a screen of 96 pixels an inch, 3 pixels are 31.25 mils and become 31.
int32_t frmOUDoc::toWindowUnits(double pixels) {
    return vb::cLng(modMeasurements::convertPixelsToMils(pixels));
}

int frmOUDoc::toPixels(double windowUnits) {
    return vb::cLng(modMeasurements::convertMilsToPixels(windowUnits));
}

frmOUDoc::frmOUDoc(QWidget *parent) : DocumentWindowBase(parent) {
    ui.setupUi(this);
    m_editor.setCanvas(ui.picDoc, ui.picRuler, ui.picRulerV);
    hsbOUDoc = ui.hsbOUDoc;
    vsbOUDoc = ui.vsbOUDoc;
    linHorizontal = ui.linHorizontal;
    linVertical = ui.linVertical;
    // Its rulers, scroll bars and canvas are named for screen readers in the user's language.
    modL10::localizeControls(modL10::getControls(this));
    // Undone in the destructor, so that the canvas does not keep a pointer to a window that is
    // going away.
    ui.picDoc->setOwner(this);
    // Screen readers hear what a command or another window changed on the canvas.
    for (auto change : {&frmOUDoc::documentChanged, &frmOUDoc::selectionChanged})
        connect(
            this, change, ui.picDoc, [this] { announceCanvasChanges(ui.picDoc); },
            Qt::QueuedConnection);
    setFocusPolicy(Qt::StrongFocus);
    // The window hands the keyboard straight to its canvas: screen readers hear one move of the
    // focus, to the canvas, not the window's and then the canvas's.
    setFocusProxy(ui.picDoc);
    // The bars are connected before createMembers has made the event queue; a change signalled
    // until then is dropped by the handlers' first test.
    connect(hsbOUDoc, &QScrollBar::valueChanged, this, [this](int v) { hsbOUDoc_Change(v); });
    connect(vsbOUDoc, &QScrollBar::valueChanged, this, [this](int v) { vsbOUDoc_Change(v); });
    // Form_Load, each step on its own.
    step([&] { createMembers(); });
    step([&] {
        // Window units: the pictures measure 1000 units an inch of the screen.
        ui.picDoc->surface()->setBackColor(kCanvasBack);
        for (DocPicture *ruler : {ui.picRuler, ui.picRulerV}) {
            ruler->surface()->setBackColor(kRulerBack);
            ruler->surface()->setForeColor(0);
        }
        // Only the thickness is final here. The length follows the canvas in
        // applyViewAreaToCanvas.
        ui.picRuler->resizePicture(ui.picRuler->width(), kRulerPixels);
        ui.picRulerV->resizePicture(kRulerPixels, ui.picRulerV->height());
    });
    step([&] { document()->setZoomValue(100); });
    // Sets the view only. The canvas gets its size and its picture from redisplayCanvas, for
    // instance through Form_Resize.
    step([&] { centerViewArea(100); });
    step([&] {
        if (MainWindowServices *main = modMain::getMainForm())
            if (QAction *refresh = main->menuEntry(QStringLiteral("mnuRefreshDocument")))
                refresh->setEnabled(true);
    });
}

frmOUDoc::~frmOUDoc() {
    // The child widgets are deleted by the base class after this class's members are gone, so the
    // canvas would otherwise still name an owner that is half destroyed.
    ui.picDoc->setOwner(nullptr);
}

void frmOUDoc::createMembers() {
    m_eventQueue = std::make_shared<clsEventQueue>();
    m_editor.createDocument();
}

void frmOUDoc::releaseMembers() {
    // The queue goes before the document: from then on the resize and scroll handlers and
    // redisplayCanvas return at once, whatever events the release of the document brings.
    m_editor.releaseCursorControl();
    m_eventQueue.reset();
    m_editor.releaseDocument();
}

frmOUDoc *frmOUDoc::fromSubWindow(QMdiSubWindow *window) {
    // Gives null for a subwindow that holds another kind of widget, as well as for no subwindow.
    return window ? qobject_cast<frmOUDoc *>(window->widget()) : nullptr;
}

// ---- Document access ----

void frmOUDoc::assignDocumentData(const std::shared_ptr<clsDocument> &document) {
    // The data is assigned to the document object the window already has; the window does not take
    // over the object passed in.
    const auto own = this->document();
    if (!document || !own) return;
    // A document read from a file is captioned by the file's name (as its print is named); one
    // without a file keeps the caption given when the window was made.
    const QString caption = own->getCaption();
    own->assignObject(*document);
    if (!caption.isEmpty() && document->getFilePath().isEmpty()) own->setCaption(caption);
}

// ---- Cursor control ----

// ---- View area, zoom and scrolling ----

bool frmOUDoc::measureViewArea() {
    m_editor.viewArea();
    // A call made while a measurement is under way fails instead of nesting. The guard is cleared
    // below after an exception too, since the catch lies before that line.
    if (m_designAreaGuard) return false;
    m_designAreaGuard = true;
    bool measured = false;
    try {
        ViewArea::ClientSpace space;
        // Takes off the room of the focus frame on both sides, 4 pixels in all, before the view is
        // worked out.
        space.width = toWindowUnits(width() - 2 * kFocusFramePixels);
        space.height = toWindowUnits(height() - 2 * kFocusFramePixels);
        const auto rulers = rulersOf(document());
        // Without ruler settings, as after the document was given up, the rulers count as hidden
        // and their band takes no room.
        space.rulersVisible = rulers && rulers->getVisibility();
        const int32_t p3 = toWindowUnits(3);
        // At 96 pixels an inch: 260.4 for the ruler and twice 31 for the gaps, rounded to 322.
        // arrangeUI works out the same band, and the two must agree, or the canvas would not sit
        // in the space reserved for it.
        space.rulerBand = vb::cLng(modMeasurements::convertPixelsToMils(kRulerPixels) + 2.0 * p3);
        // The size hint serves here because a bar that is hidden or not yet laid out has no useful
        // size of its own.
        space.hScrollHeight = toWindowUnits(hsbOUDoc->sizeHint().height());
        space.vScrollWidth = toWindowUnits(vsbOUDoc->sizeHint().width());
        m_editor.view().setClientSpace(space);
        measured = true;
    } catch (...) {
        modMisc::reportError(QStringLiteral("frmOUDoc.getMaxDesignArea"), 5);
    }
    m_designAreaGuard = false;
    return measured;
}

// Moves the view without drawing anything; callers follow with redisplayCanvas. The report carries
// 91 when the space could not be measured and 11 when the zoom was not above 0, and in both cases
// the old view stays.
void frmOUDoc::setViewArea(double zoom, double cx, double cy) {
    const bool measured = measureViewArea();
    if (!measured || !m_editor.view().centreOn(zoom, cx, cy))
        modMisc::reportError(QStringLiteral("frmOUDoc.setViewArea"), measured ? 11 : 91);
}

void frmOUDoc::centerViewArea(double zoom) {
    setViewArea(zoom, m_editor.getDocWidth() / 2, m_editor.getDocHeight() / 2);
}

bool frmOUDoc::zoomStep(int32_t x, int32_t y, bool in, const char *name) {
    if (!document()) return false;
    bool done = false;
    try {
        // Kept for the comparison below, which tells whether the step moved the view.
        const auto shown = m_editor.getViewArea();
        const double from = document()->getZoomValue();
        const double zoom =
            in ? m_editor.viewArea().zoomIn(from) : m_editor.viewArea().zoomOut(from);
        // Centred on the given point before the redraw: redisplayCanvas takes its centre from the
        // view, so the point ends up in the middle as far as the maximum view allows.
        setViewArea(zoom, x, y);
        // At a limit the clipped zoom equals the present one and redisplayCanvas without force
        // would do nothing. The canvas is then redrawn only if the centring moved the view. The
        // step counts as done in either case.
        if (zoom != document()->getZoomValue())
            redisplayCanvas(zoom, false);
        else if (!(*m_editor.getViewArea() == *shown))
            forceRefresh(); // re-centred at a limit: show the moved view
        done = true;
    } catch (...) {
        modMisc::reportError(QString::fromLatin1(name), 5);
        done = false;
    }
    // Runs after a failure as well, so the keyboard is back on the canvas whatever happened.
    step([&] { ui.picDoc->setFocus(); });
    return done;
}

void frmOUDoc::applyZoomTool(int32_t x, int32_t y, int button) {
    // Each zoom ends with a pointer that tells its outcome; the plain ZOOM one stands for a step
    // that failed.
    auto icon = [&](const char *name) {
        step([&] { ui.picDoc->setCursor(modCursors::getCursor(QString::fromLatin1(name))); });
    };
    switch (button) {
    case 1: {
        double selection = 0, view = 0;
        step([&] { selection = m_editor.overlay().getSelectionArea()->getArea(); });
        step([&] { view = m_editor.getViewArea()->getArea(); });
        // A box of at most a thousandth of the view counts as a click. In a view of 10000 by 8000
        // the threshold is 80000 square mils: a box of 200 by 300 (60000) zooms in one step at the
        // point, one of 400 by 300 (120000) is fitted to the window. An area that could not be
        // read stays 0 and leads to the single step.
        if (selection > 0 && view > 0 && selection / view > 0.001)
            icon(displayFitToArea() ? "ZOOMP" : "ZOOM");
        else
            icon(increaseZoomLevel(x, y) ? "ZOOMP" : "ZOOM");
        break;
    }
    case 2:
        icon(decreaseZoomLevel(x, y) ? "ZOOMM" : "ZOOM");
        break;
    default:
        break;
    }
}

bool frmOUDoc::increaseZoomLevel(int32_t x, int32_t y) {
    return zoomStep(x, y, true, "frmMain.increaseZoomLevel");
}

bool frmOUDoc::decreaseZoomLevel(int32_t x, int32_t y) {
    return zoomStep(x, y, false, "frmMain.decreaseZoomLevel");
}

void frmOUDoc::applyViewAreaToCanvas(const clsBoundingBox &view) {
    // 100 stands in when there is no document, so the divisions by the zoom below have a value to
    // work with.
    const double zoom = document() ? document()->getZoomValue() : 100;
    // Mils of the document become window units by the zoom and then pixels: at 96 pixels an inch a
    // view 4000 wide at zoom 200 is 8000 units, or 768 pixels.
    const int widthPx = toPixels(vb::cLng(view.getWidth() * zoom / 100));
    const int heightPx = toPixels(vb::cLng(view.getHeight() * zoom / 100));
    step([&] { ui.picDoc->resizePicture(widthPx, heightPx); });
    step([&] {
        ui.picRuler->resizePicture(widthPx, kRulerPixels);
        ui.picRulerV->resizePicture(kRulerPixels, heightPx);
        // The marks that follow the pointer on the rulers: one pixel along the ruler and as long
        // as the ruler is thick.
        linHorizontal->resize(1, kRulerPixels);
        linVertical->resize(kRulerPixels, 1);
    });
    // The scale is the view area with its origin and extent taken to whole pixels of the zoomed
    // document (less than a pixel apart), so that the document's origin falls on a pixel edge and
    // every mil lands on the pixel the print path puts it on.
    const double pixel = modMeasurements::convertPixelsToMils(1) * 100 / zoom;
    // floor, unlike cutting off decimals, goes the same way on both sides of the origin. At 96
    // pixels an inch and zoom 200 a pixel is 5.208 mils; a view starting at -503 lies at -96.6
    // pixels and is taken to -97, which is -505.2.
    const double left = std::floor(view.getX() / pixel) * pixel;
    const double top = std::floor(view.getY() / pixel) * pixel;
    step([&] { ui.picDoc->surface()->setUserScale(left, top, widthPx * pixel, heightPx * pixel); });
    step([&] {
        // Along its length a ruler shares the canvas's origin and extent, so its marks line up
        // with the picture. Across, its scale leaves the zoom out, because its thickness stays the
        // same number of pixels.
        const double depth = modMeasurements::convertPixelsToMils(kRulerPixels);
        ui.picRuler->surface()->setUserScale(left, 0, widthPx * pixel, depth);
        ui.picRulerV->surface()->setUserScale(0, top, depth, heightPx * pixel);
    });
}

void frmOUDoc::setScrollValuesAccordingToViewArea() {
    if (!m_eventQueue || !document()) return;
    // setValue signals a change, and the handler would move the view to the rounded value and
    // redraw. With the queue locked it returns at once.
    clsEventLock lock(m_eventQueue);
    try {
        const auto h = m_editor.viewArea().horizontalScroll();
        const auto v = m_editor.viewArea().verticalScroll();
        const int barHeight = hsbOUDoc->sizeHint().height();
        const int barWidth = vsbOUDoc->sizeHint().width();
        if (h.visible) {
            // The range comes before the value, since Qt cuts a value to the range in force: with
            // the default range up to 99, a value of 5750 would become 99.
            hsbOUDoc->setRange(0, 10000);
            hsbOUDoc->setValue(h.value);
            hsbOUDoc->setSingleStep(h.smallChange);
            hsbOUDoc->setPageStep(h.largeChange);
            hsbOUDoc->setGeometry(0, height() - barHeight,
                                  width() - (vsbOUDoc->isVisible() ? barWidth : 0), barHeight);
            hsbOUDoc->show();
            hsbOUDoc->raise();
        } else {
            hsbOUDoc->hide();
        }
        if (v.visible) {
            vsbOUDoc->setRange(0, 10000);
            vsbOUDoc->setValue(v.value);
            vsbOUDoc->setSingleStep(v.smallChange);
            vsbOUDoc->setPageStep(v.largeChange);
            vsbOUDoc->setGeometry(width() - barWidth, 0, barWidth, height());
            vsbOUDoc->show();
            vsbOUDoc->raise();
        } else {
            vsbOUDoc->hide();
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("frmOUDoc.setScrollValuesAccordingToViewArea"), 5);
    }
}

void frmOUDoc::hsbOUDoc_Change(int value) {
    // Gets past this test when the user moves the bar; values set by
    // setScrollValuesAccordingToViewArea arrive under the lock.
    if (!m_eventQueue || m_eventQueue->areEventsLocked() || !document()) return;
    m_editor.viewArea();
    if (!m_editor.view().scrollHorizontally(value)) return;
    // The zoom is unchanged, so the redraw has to be forced. It centres again on the moved view's
    // own middle and then sets both bars from the result.
    step([&] { forceRefresh(); });
    step([&] { paintRulerArea(); });
}

void frmOUDoc::vsbOUDoc_Change(int value) {
    if (!m_eventQueue || m_eventQueue->areEventsLocked() || !document()) return;
    m_editor.viewArea();
    if (!m_editor.view().scrollVertically(value)) return;
    step([&] { forceRefresh(); });
    step([&] { paintRulerArea(); });
}

void frmOUDoc::redisplayCanvas(double zoom, bool force) {
    if (!document() || !m_eventQueue) return;
    // An equal zoom is no work unless force is given; callers that moved the view or changed the
    // layout at the same zoom have to force it.
    if (!force && zoom == document()->getZoomValue()) return;
    m_redrawWhenShown = false;
    // A call made while a redraw is running, say from a resize event it caused, ends here.
    if (m_eventQueue->areEventsLocked()) return;
    // The lock and the update freeze are given back by their destructors, after an exception too.
    // setScrollValuesAccordingToViewArea takes a second lock on the same queue while this one is
    // held.
    clsEventLock lock(m_eventQueue);
    common::ScopedUpdateFreeze freeze(this);
    try {
        document()->setZoomValue(zoom);
        // Centred again on the view's exact centre, or on the one it was last centred on while
        // it is still that view (the window resized and back shows the same view again).
        const bool measured = measureViewArea();
        // After a failure the report is made and drawing goes on with the view as it was.
        if (!measured || !m_editor.view().recentre(zoom))
            modMisc::reportError(QStringLiteral("frmOUDoc.setViewArea"), measured ? 11 : 91);
        // The order matters: the pictures get their size and scale first, because the document is
        // drawn in that scale and arrangeUI places the canvas by its size. zoomChanged is sent
        // last, so an exception on the way leaves it unsent.
        applyViewAreaToCanvas(m_editor.view().view());
        modDocumentRefresh::refreshWholeDocument(ui.picDoc, &m_editor);
        arrangeUI();
        drawRulers();
        ui.picDoc->update();
        modSelection::refreshSelectors(&m_editor, true);
        emit zoomChanged();
    } catch (...) {
    }
}

void frmOUDoc::forceRefresh() {
    try {
        if (document()) redisplayCanvas(document()->getZoomValue(), true);
    } catch (...) {
    }
}

bool frmOUDoc::displayFitToScreen() {
    try {
        const double zoom = measureViewArea() ? m_editor.view().fitToScreenZoom() : 0;
        // Zoom 0 means that the measurement failed or the label has no width or height; view and
        // picture are then left alone.
        if (!(zoom > 0)) return false;
        centerViewArea(zoom);
        // Forced, because the fitting zoom may be the present one while the view has moved to the
        // label's middle.
        redisplayCanvas(zoom, true);
        return true;
    } catch (...) {
        return false;
    }
}

bool frmOUDoc::displayFitToArea() {
    try {
        const double zoom =
            measureViewArea()
                ? m_editor.view().fitToAreaZoom(*m_editor.overlay().getSelectionArea())
                : 0;
        if (!(zoom > 0)) return false;
        // The zoom only makes the area fit; centring on its middle is what brings it into the
        // window.
        const auto centre = m_editor.overlay().getSelectionArea()->getCenterPoint();
        setViewArea(zoom, centre->getX(), centre->getY());
        redisplayCanvas(zoom, true);
        return true;
    } catch (...) {
        return false;
    }
}

// ---- Layout ----

void frmOUDoc::arrangeUI() {
    common::ScopedUpdateFreeze freeze(this);
    try {
        // Leaves by way of the catch, so the failure is reported and the repaint at the end still
        // happens.
        if (!measureViewArea()) throw std::runtime_error("design area");
        const clsBoundingBox designArea = m_editor.view().designArea();
        const clsBoundingBox *design = &designArea;
        const int32_t p3 = toWindowUnits(3);
        const int32_t band =
            vb::cLng(modMeasurements::convertPixelsToMils(kRulerPixels) + 2.0 * p3);
        const auto rulers = rulersOf(document());
        const bool visible = rulers && rulers->getVisibility();
        const int32_t r = visible ? band : 0;
        const int32_t canvasWidth = toWindowUnits(ui.picDoc->width());
        const int32_t canvasHeight = toWindowUnits(ui.picDoc->height());
        // A canvas narrower than the design area gets half of the spare room on each side. With a
        // band of 322, a design area of 9000 and a canvas of 5000 it starts at 322 + 2000 = 2322;
        // one that fills the area starts right after the band.
        const double left =
            canvasWidth >= design->getWidth() ? r : r + (design->getWidth() - canvasWidth) / 2.0;
        const double top = canvasHeight >= design->getHeight()
                               ? r
                               : r + (design->getHeight() - canvasHeight) / 2.0;
        // The frame's pixels were taken off the client size in measureViewArea and come back here
        // as an offset, leaving room for it on the left and top.
        ui.picDoc->move(toPixels(left) + kFocusFramePixels, toPixels(top) + kFocusFramePixels);
        if (visible) {
            // Each ruler starts level with the canvas, so its marks stand over the picture, and
            // lies 3 pixels in from the window's edge, the first of the two gaps in the band.
            ui.picRuler->move(ui.picDoc->x(), 3);
            ui.picRulerV->move(3, ui.picDoc->y());
            ui.picRuler->show();
            ui.picRulerV->show();
        } else {
            ui.picRuler->hide();
            ui.picRulerV->hide();
        }
        // Remembered for paintEvent, which paints the band by this flag and not by the document's
        // settings.
        m_ruleBandShown = visible;
        paintRulerArea();
        setScrollValuesAccordingToViewArea();
    } catch (...) {
        modMisc::reportError(QStringLiteral("arrangeUI"), 5);
    }
    update();
}

void frmOUDoc::paintRulerArea() {
    update(); // the strips are painted by paintEvent
}

void frmOUDoc::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The whole surface is filled first; band and focus frame are painted over it.
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (m_ruleBandShown) paintRuleBand(painter);
    // In the room round the canvas.
    paintCanvasFocusFrame(painter);
}

void frmOUDoc::paintRuleBand(QPainter &painter) {
    try {
        // The ruler band in pixels: one pixel of edge, the strip, and its darker edge.
        const int e = kRulerPixels + 2 * 3 - 1;
        const int w = width(), h = height();
        const QColor lighter = colourOf(modColor::getLighterShadeColor());
        const QColor base = colourOf(modColor::getBaseShadeColor());
        const QColor darker = colourOf(modColor::getDarkerShadeColor());
        painter.fillRect(QRect(0, 0, w, 1), lighter);
        painter.fillRect(QRect(1, 1, w - 1, e - 1), base);
        // The dark edges start at (e, e) and run right and down from there, so no line crosses the
        // corner where the two strips meet.
        painter.fillRect(QRect(e, e, w - e, 1), darker);
        painter.fillRect(QRect(0, 0, 1, h), lighter);
        painter.fillRect(QRect(1, 1, e - 1, h - 1), base);
        painter.fillRect(QRect(e, e, 1, h - e), darker);
    } catch (...) {
        modMisc::reportError(QStringLiteral("frmOUDoc.paintRulerArea"), 5);
    }
}

QRegion frmOUDoc::canvasFocusFrame() const {
    const QRect canvas = ui.picDoc->geometry();
    const int m = kFocusFramePixels;
    // Only the ring is left, so repainting it does not ask for the canvas's area.
    return QRegion(canvas.adjusted(-m, -m, m, m)).subtracted(QRegion(canvas));
}

void frmOUDoc::paintCanvasFocusFrame(QPainter &painter) {
    // Painting nothing without the focus is what removes the frame: the background was filled
    // again just before.
    if (!ui.picDoc->hasFocus() || !ui.picDoc->isVisible()) return;
    for (const QRect &part : canvasFocusFrame())
        painter.fillRect(part, ui.picDoc->palette().color(QPalette::Highlight));
}

void frmOUDoc::canvasFocusChanged() {
    // Serves gaining and losing the focus alike, since the decision falls during painting.
    update(canvasFocusFrame());
}

void frmOUDoc::drawRulers() {
    step([&] {
        if (document())
            modRulers::drawRulers(ui.picRuler->surface(), ui.picRulerV->surface(),
                                  document()->getDocumentSettings()->getDisplayUnit());
    });
    step([&] { m_editor.refreshRulerBoxes(); });
    // Runs without a document too. Within redisplayCanvas it is the second layout of the same
    // pass, after the one made before the rulers were drawn.
    step([&] { arrangeUI(); });
}

void frmOUDoc::setRulersVisible(bool visible) {
    if (const auto rulers = rulersOf(document())) rulers->setVisibility(visible);
    // The zoom stays the same, but the band's room changes the design area and with it the view,
    // so everything is measured and drawn again.
    forceRefresh();
}

void frmOUDoc::showCursorOnRulers(double x, double y) {
    const auto rulers = rulersOf(document());
    if (!rulers || !rulers->getVisibility()) return;
    const devices::Surface *h = ui.picRuler->surface();
    const devices::Surface *v = ui.picRulerV->surface();
    // The position is turned into pixels by each ruler's own scale, which has the same origin as
    // the canvas's, so the marks stand level with the pointer.
    linHorizontal->move(h->pixelX(x), 0);
    linVertical->move(0, v->pixelY(y));
}

void frmOUDoc::paintOverlay(QPainter &painter) {
    // Called while painting; an exception must not escape into Qt's event handling, so a figure
    // that fails is just not shown.
    try {
        m_editor.overlay().paint(painter, m_editor.currentObjects().get());
    } catch (...) {
    }
}

// ---- Lifecycle ----

void frmOUDoc::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmOUDoc::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!m_redrawWhenShown) return;
    // Put off until control is back in the event loop, when the showing is finished. The flag is
    // tested again because a redraw may have come in between, and the window may be hidden once
    // more.
    QTimer::singleShot(0, this, [this] {
        if (m_redrawWhenShown && isVisible()) Form_Resize();
    });
}

void frmOUDoc::Form_Resize() {
    // The guard stops a resize event raised by the refresh itself from starting another one.
    if (!m_eventQueue || m_eventQueue->areEventsLocked() || m_resizeGuard) return;
    if (!isVisible()) {
        // A hidden window only notes that it is out of date; showEvent makes up for it, and
        // redisplayCanvas clears the note.
        m_redrawWhenShown = true;
        return;
    }
    m_resizeGuard = true;
    step([&] { forceRefresh(); });
    m_resizeGuard = false;
}

// Also called by closeEvent when the user decides to keep the window open.
void frmOUDoc::Form_Activate() {
    step([&] {
        if (const auto db = document() ? document()->getDBSettings() : nullptr)
            db->synchronizeForEditing();
    });
    step([&] { modDrawingTools::showToolPointer(&m_editor, false); });
    // The grips have to be loaded before they can be refreshed. Form_Deactivate unloads them
    // again.
    step([&] { modSelection::loadSelectorsOnForm(&m_editor); });
    step([&] { modSelection::refreshSelectors(&m_editor, true); });
    emit documentChanged();
}

void frmOUDoc::Form_Deactivate() {
    step([&] { m_editor.hideAreaSelectionCursor(); });
    step([&] { m_editor.releaseCursorControl(); });
    step([&] { modSelection::unloadSelectorsFromForm(&m_editor); });
}

void frmOUDoc::mousePressEvent(QMouseEvent *event) {
    // A click on the window's own surface, outside canvas, rulers and scroll bars.
    QWidget::mousePressEvent(event);
    // The focus proxy set in the constructor passes the keyboard on to the canvas.
    setFocus();
    step([&] { modSelection::unselectAllObjects(&m_editor); });
}

void frmOUDoc::closeEvent(QCloseEvent *event) {
    // releaseMembers has run by then, so a second close must not ask about saving again.
    if (!document()) { // already closed
        event->accept();
        return;
    }
    // Brings this window to the front before any question about saving it is asked. Nothing is
    // done when the area has no active window.
    step([&] {
        QMdiSubWindow *own = m_editor.subWindow();
        if (own && own->mdiArea() && own->mdiArea()->activeSubWindow())
            own->mdiArea()->setActiveSubWindow(own);
    });
    int cancel = 0;
    unloadRoutine(cancel);
    // The window stays as it is, members included, and is set up again as after an activation.
    if (cancel == 1) {
        event->ignore();
        step([&] { Form_Activate(); });
        setFocus();
        return;
    }
    releaseMembers();
    event->accept();
}

// Sets cancel to 1 to stop the close and otherwise leaves it alone, so the caller has to start it
// at 0.
void frmOUDoc::unloadRoutine(int &cancel) {
    try {
        const auto history = document() ? document()->getDocumentHistory() : nullptr;
        if (history && history->needToSave()) {
            switch (modMSGFile::showSaveChangesMsg(document()->getCaption())) {
            case 6: // Yes
                // A save that was not carried out stops the close, so the changes are not lost.
                if (!modFileSave::fileSaveRoutine(this, modFileSave::modeSave)) cancel = 1;
                break;
            case 7: // No
                break;
            default: // Cancel
                cancel = 1;
                break;
            }
        }
        // Returns before the selection and the canvas are cleared, because the window goes on
        // being used.
        if (cancel == 1) return;
        step([&] { modSelection::unselectAllObjects(&m_editor); });
        step([&] { ui.picDoc->surface()->cls(); });
        m_editor.releaseCursorControl();
    } catch (...) {
        modMisc::reportError(QStringLiteral("unloadRoutine"), 5);
    }
}

// ---- The drag under way and the canvas's mouse ----

void frmOUDoc::picDoc_MouseDown(int button, int shift, double x, double y) {
    m_editor.freeDroppedInteractions();
    ui.picDoc->setFocus();
    try {
        const int tool = m_editor.getToolSelected();
        const bool zoomOrPicker = tool == ToolCode::Zoom || tool == ToolCode::ColourPicker;
        // The right button starts something only with the zoom tool and the colour picker; with
        // the others its release opens the context menu.
        if (!(button == 1 || (button == 2 && zoomOrPicker))) return;
        if (!modDrawingTools::canUseTool(&m_editor, tool)) return;
        // Only the pointer works on what is already selected, so another tool starts with nothing
        // selected.
        if (tool != ToolCode::Pointer) modSelection::unselectAllObjects(&m_editor);
        m_editor.captureCursorControl();
        // Every tool hands the press to the interaction it starts (CanvasDrag.h).
        m_editor.beginInteraction(pressOnCanvas(m_editor, tool, button, shift, x, y));
    } catch (...) {
        // The pointer is put back while the cursor control is still at hand; the next line gives
        // it up.
        if (m_editor.getCursorControl()) m_editor.getCursorControl()->restoreToNormal();
        m_editor.releaseCursorControl();
    }
}

void frmOUDoc::picDoc_MouseMove(int button, int shift, double x, double y) {
    m_editor.freeDroppedInteractions();
    if (!m_editor.isActive()) return;
    step([&] { showCursorOnRulers(x, y); });
    step([&] {
        // Highlighting belongs to the idle pointer: a pressed button, another tool or a drag under
        // way leaves the highlight as it is.
        if (button != 0 || m_editor.getToolSelected() != ToolCode::Pointer || m_editor.isDragging())
            return;
        if (m_editor.overlay().isInsideVisibleCanvas(x, y))
            m_editor.highlightObject(vb::cLng(x), vb::cLng(y));
        else
            m_editor.unHighlightObject();
    });
    step([&] {
        // From here on only a pressed button counts, and the interaction hears of a move only
        // while the current layer is visible.
        if (button == 0) return;
        const auto layers = m_editor.getDocLayers();
        const auto layer = layers ? layers->getCurrentLayer() : nullptr;
        if (!layer || !layer->isVisible()) return;
        if (!m_editor.interaction()) return;
        // Locked objects stay where they are: the pointer says so.
        const auto settings = document() ? document()->getDocumentSettings() : nullptr;
        if (m_editor.isDragging() && settings && settings->getLockObjects()) {
            if (m_editor.getCursorControl()) {
                step([&] { m_editor.getCursorControl()->restorePreviousPointer(); });
                step([&] {
                    m_editor.getCursorControl()->showNewCustomPointer(QStringLiteral("LOCK"));
                });
            }
            // The move is not passed on, so the drag makes no progress while the objects are
            // locked.
            return;
        }
        m_editor.interaction()->move(shift, vb::cLng(x), vb::cLng(y));
    });
}

void frmOUDoc::picDoc_MouseUp(int button, int shift, double x, double y) {
    m_editor.freeDroppedInteractions();
    // Given up before anything else, so no captured pointer is left while a message or the context
    // menu is open.
    m_editor.releaseCursorControl();
    try {
        const int tool = m_editor.getToolSelected();
        if (!modDrawingTools::canUseTool(&m_editor, tool)) {
            // The interaction is dropped before the message appears, so no drag is under way while
            // the user reads it.
            m_editor.cancelInteraction();
            modMessages::showActiveLayerHiddenMsg(tool);
            modDrawingTools::showToolPointer(&m_editor, true);
            return;
        }
        // The right button opens the menu except with the two tools that use it themselves. A
        // release without an interaction, as after a refused press, does nothing.
        if (button == 2 && tool != ToolCode::Zoom && tool != ToolCode::ColourPicker)
            m_editor.showPopupMenu();
        else if (m_editor.interaction() &&
                 (button == 1 || tool == ToolCode::Zoom || tool == ToolCode::ColourPicker))
            m_editor.takeInteraction()->release(shift, vb::cLng(x), vb::cLng(y));
    } catch (...) {
    }
}

// ---- Canvas events ----

void frmOUDoc::picDoc_DblClick() {
    if (m_editor.getToolSelected() == ToolCode::Pointer)
        modObjectManagement::editObjectProperties(&m_editor);
}

void frmOUDoc::picDoc_KeyDown(int keyCode, int shift) {
    m_editor.freeDroppedInteractions();
    // Key codes 16 and 17 leave a captured pointer in place; another key gives it up before it is
    // processed.
    if (keyCode != 16 && keyCode != 17) m_editor.releaseCursorControl();
    step([&] { modProcessEvents::processKeyDown(&m_editor, keyCode, shift); });
}

void frmOUDoc::picDoc_KeyUp(int keyCode, int shift) {
    // Shift+F10 is the Menu key.
    if (keyCode == 121 && shift == 1) keyCode = 93;
    m_editor.freeDroppedInteractions();
    step([&] { modProcessEvents::processKeyUp(&m_editor, keyCode); });
}

void frmOUDoc::Form_KeyDown(int keyCode, int shift) {
    // The shift state must be exactly 2; a combination with a further key is ignored.
    if (shift != 2 || !document()) return;
    // Keyboard zooming keeps the middle of the present view in place, where the zoom tool centres
    // on the point clicked.
    const auto centre = m_editor.view().view().getCenterPoint();
    if (keyCode == 107 || keyCode == 34 || keyCode == 187)
        increaseZoomLevel(centre->getX(), centre->getY());
    else if (keyCode == 109 || keyCode == 33 || keyCode == 189)
        decreaseZoomLevel(centre->getX(), centre->getY());
}

// ---- Editing steps of the window ----

// Where the keyboard's context menu opens, on the screen: the top left corner of the selected
// objects' boxes as far as it shows, else the canvas's visible top left corner.
