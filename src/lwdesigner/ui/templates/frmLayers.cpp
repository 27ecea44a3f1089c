/*
 * Drives a dock window listing the active document's layers and the current layer's objects, with
 * buttons, an opacity slider and in-place renaming. Mouse and key events enter through
 * eventFilter, are turned into button, shift and key numbers and go to the handlers, which change
 * the document and mostly announce it with documentChanged. A refresh comes in through the static
 * refresh methods and rebuilds both lists in enableDisableControls. In both grids row 0 holds the
 * captions and row n stands for layer or object n. One window at a time is held in g_instance.
 */
#include "frmLayers.h"
#include "lwdesigner/common/modResumeNext.h"
#include "text/modL10.h"

#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsMousePointer.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modNumericHandler.h"
#include "graphics/ScratchPictureBox.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsDrawDeviceInfo.h"
#include "graphics/clsPictureBox.h"
#include "lwdesigner/controls/modLengthText.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "lwdesigner/docwindow/modDrawingTools.h"
#include "lwdesigner/docwindow/modObjectManagement.h"
#include "lwdesigner/docwindow/modSelection.h"
#include "lwdesigner/editing/modDocumentState.h"
#include "lwdesigner/editing/modEditOperations.h"
#include "lwdesigner/editing/modLayerArrangement.h"
#include "lwdesigner/editing/modLayerManagement.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMain.h"
#include "platform/uiwidgets/modAccessibility.h"
#include "platform/uiwidgets/modIcons.h"
#include "text/modCaptions.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

using modDocumentManagement::activeDocumentWindow;
using modResumeNext::step;

namespace {
// A QPointer, so it turns null by itself if the main window destroys the dock as its child.
QPointer<frmLayers> g_instance;

// These are compared with what keyCodeOf returns and not with Qt::Key values, which are different
// numbers for keys such as Delete or the arrows.
constexpr int kLeft = 37, kRight = 39, kEnter = 13, kEscape = 27, kDelete = 46, kF1 = 112,
              kBackspace = 8, kShiftKey = 16, kControlKey = 17, kAltKey = 18;
// Holds the shown state in the "Show" cells. The next role, Qt::UserRole + 2, is taken by
// markCell, so a new role needs a higher number.
constexpr int kVisibleRole = Qt::UserRole + 1;

// Shift, Ctrl, Alt, AltGr or the system key let go: the half of a key that is yet to come (Ctrl+A,
// AltGr+5), no key of its own.
bool isModifierKey(const QKeyEvent *key) {
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

// The keys the opacity box uses itself: a character, the caret's and the editing keys, and the
// box's own shortcuts (Ctrl+A selects its text); the main window's menu shortcuts reach it
// without being passed on. What is left (a function key, Page Up) is passed on to the canvas.
bool isOpacityBoxKey(const QKeyEvent *key) {
    if (isModifierKey(key) || !key->text().isEmpty()) return true;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Insert:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}
constexpr int kHeaderHeight = 20; // pixels of the header row

// A failing procedure reports under its own name and stops.
template <typename Action> bool trapped(const char *procedure, Action &&action) {
    // Everything thrown is caught, so code after the call still runs. Callers with something to
    // skip after a failure look at the result, as sldOpacity_KeyUp does.
    try {
        action();
        return true;
    } catch (...) {
        modMisc::reportError(QString::fromLatin1(procedure), 5);
        return false;
    }
}

// An empty owner with a plain pointer: the result never deletes the surface. The picture box it
// points to must therefore stay alive as long as a draw context may use it.
std::shared_ptr<devices::Surface> borrowed(devices::Surface *surface) {
    return std::shared_ptr<devices::Surface>(std::shared_ptr<void>(), surface);
}

// The two state pictures of the "Show" column.
QPixmap statePicture(bool visible) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(visible ? QBrush(Qt::white) : Qt::NoBrush);
    // The outline and the filled dot share the centre of the 16 by 16 picture: 1.5 + 13 / 2 = 8
    // and 5.5 + 5 / 2 = 8 across, 4.5 + 7 / 2 = 8 and 5.5 + 5 / 2 = 8 down.
    painter.drawEllipse(QRectF(1.5, 4.5, 13, 7));
    if (visible) {
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(5.5, 5.5, 5, 5));
    } else {
        painter.drawLine(QPointF(2, 14), QPointF(14, 2));
    }
    return picture;
}

// A "Show" cell: the state picture, and for screen readers the name "Show" with the state as
// checked or not.
void setShowCell(QTableWidgetItem *item, bool visible) {
    // The picture, the flag and the check state describe one fact, so they are set together here.
    // The window reads back kVisibleRole, through showsVisiblePicture.
    item->setData(Qt::DecorationRole, statePicture(visible));
    item->setData(kVisibleRole, visible);
    item->setData(Qt::CheckStateRole, visible ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::AccessibleTextRole, modL10::localizeString(QStringLiteral("Show")));
}

// The caption of a grid's column in its header.
void setColumnCaption(QTableWidget *grid, int column, const QString &caption) {
    // The lists are refilled often, so the header item is replaced only when its text differs. It
    // is missing at first and after a clear() of the grid.
    const QTableWidgetItem *header = grid->horizontalHeaderItem(column);
    if (!header || header->text() != caption)
        grid->setHorizontalHeaderItem(column, new QTableWidgetItem(caption));
}

// The "Show" column draws the state picture alone: its check state is told to screen readers,
// not drawn, and its clicks and keys are the window's own.
class ShowCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The base class sets this feature because the cell carries a check state, so it has to be
        // removed after the base call.
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    }
    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &,
                     const QModelIndex &) override {
        // The default would toggle the check state by itself on a click or Space. The layer's
        // visibility would then not follow, as it changes in toggleLayerVisibility.
        return false;
    }
};

QIcon buttonIcon(const char *key) {
    static const struct {
        const char *key;
        const char *name;
    } kOwn[] = {{"RAISE POSITION", "object-order-raise"},
                {"LOWER POSITION", "object-order-lower"},
                {"ADD LAYER", "list-add"},
                {"EDIT", "document-edit"}};
    // The program's own icon comes first. The theme name is a fallback for the four keys in the
    // table; any other key without an icon gets an empty one.
    QIcon icon = modIcons::getIcon(QString::fromLatin1(key));
    for (const auto &own : kOwn)
        if (icon.isNull() && qstrcmp(own.key, key) == 0)
            icon = QIcon::fromTheme(QString::fromLatin1(own.name));
    return icon;
}

// The window's own names for keys typed in it (the platform's key codes).
int keyCodeOf(const QKeyEvent *event) {
    return frmOUDoc::keyCode(event);
}
// Packs the modifiers into one number: Shift 1, Ctrl 2, Alt 4, so Ctrl+Shift gives 3.
// forwardKeyToMainWindow tests these three bits.
int shiftOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}
// Left is 1 and right is 2; every other button counts as 4, for which the handlers have no action
// of their own.
int buttonOf(Qt::MouseButton button) {
    return button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
}
} // namespace

frmLayers::frmLayers(QWidget *parent) : QDockWidget(parent) {
    buildControls();
    Form_Load();
}

// Covers a window destroyed without unloadWindow, for instance together with its parent. After a
// normal unload the flag skips it.
frmLayers::~frmLayers() {
    if (!m_unloaded) Form_Unload();
}

void frmLayers::buildControls() {
    ui.setupUi(this);
    sstLayers = ui.sstLayers;
    fraLayers = ui.fraLayers;
    fraObjects = ui.fraObjects;
    lblOpacity = ui.lblOpacity;
    sldOpacity = ui.sldOpacity;
    txtOpacityVal = ui.txtOpacityVal;
    lblPer = ui.lblPer;
    ucHyperlink1 = ui.ucHyperlink1;
    grdLayerList = ui.grdLayerList;
    tlbLayersList = ui.tlbLayersList;
    lblLayerNameTitle = ui.lblLayerNameTitle;
    lblLayerName = ui.lblLayerName;
    lblObjectMessage = ui.lblObjectMessage;
    grdObjects = ui.grdObjects;
    // Tab and Shift+Tab go to the window's next and previous controls, not the next cell.
    for (QTableWidget *grid : {grdLayerList, grdObjects}) grid->setTabKeyNavigation(false);
    grdLayerList->setItemDelegateForColumn(0, new ShowCellDelegate(grdLayerList));
    tlbObjects = ui.tlbObjects;
    // The editor of a layer's name, laid over the name's cell while the user types (outside the
    // tab's layout).
    txtEditLayer = new QLineEdit(fraLayers);
    // The box is a child of fraLayers, so beginLayerNameEdit has to give its position in the
    // coordinates of that frame.
    txtEditLayer->setObjectName(QStringLiteral("txtEditLayer"));
    txtEditLayer->hide();
    lblObjectMessage->hide();

    // The buttons of the two toolbars, by key and tool tip.
    static const struct {
        const char *key, *tip;
    } kLayerButtons[] = {{"BRING TO FRONT", "Bring To Front"}, {"SEND TO BACK", "Send To Back"},
                         {"RAISE POSITION", "Raise Layer"},    {"LOWER POSITION", "Lower Layer"},
                         {"ADD LAYER", "Add Layer"},           {"DELETE", "Delete Layer"}};
    for (const auto &b : kLayerButtons) {
        // A separator goes before each button but the first.
        if (!tlbLayersList->actions().isEmpty()) tlbLayersList->addSeparator();
        QAction *action = tlbLayersList->addAction(buttonIcon(b.key), QString::fromLatin1(b.tip));
        // The key serves as object name because layerButton and objectButton find the action by
        // it.
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tip));
        const QString key = QString::fromLatin1(b.key);
        connect(action, &QAction::triggered, this, [this, key] { tlbLayersList_ButtonClick(key); });
    }
    static const struct {
        const char *key, *tip;
    } kObjectButtons[] = {{"BRING TO FRONT", "Bring To Front"},
                          {"SEND TO BACK", "Send To Back"},
                          {"EDIT", "Edit"},
                          {"RAISE POSITION", "Raise Object"},
                          {"LOWER POSITION", "Lower Object"},
                          {"DELETE", "Delete"}};
    for (const auto &b : kObjectButtons) {
        if (!tlbObjects->actions().isEmpty()) tlbObjects->addSeparator();
        QAction *action = tlbObjects->addAction(buttonIcon(b.key), QString::fromLatin1(b.tip));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tip));
        const QString key = QString::fromLatin1(b.key);
        connect(action, &QAction::triggered, this, [this, key] { tlbObjects_ButtonClick(key); });
    }

    // The opacity's slider and box are named by its caption.
    lblOpacity->setBuddy(sldOpacity);
    modAccessibility::nameAfter(txtOpacityVal, lblOpacity);
    // The buttons are reached with Tab, like any other control of the window.
    for (QToolBar *bar : {tlbLayersList, tlbObjects})
        for (QAction *action : bar->actions())
            if (QWidget *button = bar->widgetForAction(action); button && !action->isSeparator())
                button->setFocusPolicy(Qt::TabFocus);

    for (QTableWidget *grid : {grdLayerList, grdObjects}) {
        grid->viewport()->setCursor(Qt::PointingHandCursor); // the "HAND" pointer
        // Mouse and resize events arrive at the viewport and key and focus events at the grid
        // itself, so both need the filter.
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
    }
    // The name editor lies at a fixed place over its cell and would hang over another row once the
    // list scrolls, so scrolling ends the edit.
    connect(grdLayerList->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { grdLayerList_Scroll(); });
    connect(sstLayers, &QTabWidget::currentChanged, this,
            [this](int tab) { sstLayers_Click(tab); });
    for (QWidget *w : {static_cast<QWidget *>(txtEditLayer), static_cast<QWidget *>(sldOpacity),
                       static_cast<QWidget *>(txtOpacityVal)})
        w->installEventFilter(this);
}

frmLayers *frmLayers::instance() {
    return g_instance.data();
}

// Creates the window on the first call and afterwards only renames and shows it. The constructor
// already runs Form_Load, at a time when g_instance is not yet set, so code called from there must
// not rely on it.
frmLayers *frmLayers::showWindow(const QString &caption) {
    if (!g_instance) {
        MainWindowServices *form = modMain::getMainForm();
        QMainWindow *main = form ? form->mainWidget() : nullptr;
        g_instance = new frmLayers(main);
        if (main) main->addDockWidget(Qt::RightDockWidgetArea, g_instance);
        // It follows the main window's document windows: the last one closing closes it. None
        // is active also while the main window itself is inactive; the windows left keep it.
        MainWindowServices *services = modMain::getMainForm();
        if (QMdiArea *documents = services ? services->documentArea() : nullptr)
            connect(documents, &QMdiArea::subWindowActivated, g_instance, [documents] {
                // One sub-window that still has a document is enough to keep the list open. Only
                // when the loop finds none is the window unloaded.
                for (QMdiSubWindow *child : documents->subWindowList())
                    if (const frmOUDoc *window = frmOUDoc::fromSubWindow(child);
                        window && window->document())
                        return;
                unloadWindow();
            });
    }
    g_instance->setWindowTitle(caption);
    g_instance->show();
    return g_instance;
}

// g_instance is cleared before anything else, so whatever Form_Unload sets off already finds no
// current window and a second call returns at once.
void frmLayers::unloadWindow() {
    if (!g_instance) return;
    frmLayers *window = g_instance;
    g_instance = nullptr;
    window->Form_Unload();
    window->hide();
    // Deletion is deferred because the call may come from one of the window's own event handlers,
    // such as closeEvent or Escape in Form_KeyDown.
    window->deleteLater();
}

// The preference decides between showing and unloading. This sets only the caption of an existing
// window; its lists are filled by refreshLayersWindowControls.
void frmLayers::refreshLayersWindow(frmOUDoc *window) {
    if (!window) return;
    try {
        const auto preferences = modMisc::getPreferences();
        if (preferences && preferences->getShowLayers()) {
            const auto document = window->document();
            showWindow(
                modCaptions::getLayersOfCaption(document ? document->getCaption() : QString()));
        } else {
            step([] { unloadWindow(); });
        }
    } catch (...) {
        step([] { unloadWindow(); });
    }
}

void frmLayers::refreshLayersWindowControls(frmOUDoc *window) {
    // Without a window the preference is consulted first and may create one. If it is off,
    // g_instance stays null and the next line does nothing.
    if (!g_instance) refreshLayersWindow(window);
    if (g_instance) g_instance->enableDisableControls(window);
}

void frmLayers::install() {
    // The command toggles the preference and lets refreshLayersWindow act on it, so the menu and
    // the window follow the same setting.
    modCommands::installHandler(QStringLiteral("ViewLayers_Click"), [](int) {
        MainWindowServices *main = modMain::getMainForm();
        frmOUDoc *window = modDocumentManagement::activeDocumentWindow();
        const QAction *entry = main ? main->menuEntry(QStringLiteral("ViewLayers")) : nullptr;
        if (const auto preferences = modMisc::getPreferences()) {
            // The entry's mark is the state before the click: the preference takes its opposite.
            const bool shown = entry ? entry->isChecked() : preferences->getShowLayers();
            preferences->setShowLayers(!shown);
        }
        refreshLayersWindow(window);
        // Announced after the window has been opened or closed, so that listeners see the new
        // state.
        if (window) emit window->documentChanged();
    });
    // Comes after the handler is installed, so that the availability is worked out with it in
    // place.
    if (MainWindowServices *main = modMain::getMainForm()) main->applyCommandAvailability();
}

void frmLayers::uninstall() {
    unloadWindow();
    modCommands::removeHandler(QStringLiteral("ViewLayers_Click"));
}

// Without an active document the window stays unfilled and the preference is not touched.
// Otherwise the grids get their columns before the lists are filled.
void frmLayers::Form_Load() {
    frmOUDoc *window = activeDocumentWindow();
    if (!window) return;
    step([] {
        if (const auto preferences = modMisc::getPreferences()) preferences->setShowLayers(true);
    });
    step([&] {
        const clsEventLock lock(m_events);
        sldOpacity->setValue(100);
        txtOpacityVal->setText(QStringLiteral("100"));
    });
    step([&] { initializeObjectsGrid(); });
    step([&] { initializeLayersGrid(); });
    step([&] { enableDisableControls(window); });
    step([&] {
        const auto layer = window->editor().getDocLayers()->getCurrentLayer();
        // The object's index is also its row, so it can be passed on directly. This needs the rows
        // that enableDisableControls has just made.
        if (layer) ensureRowVisible(grdObjects, layer->getObjects()->getActiveObjectIndex());
    });
    step([&] { modL10::localizeForm(this); });
    // Each list is named after its tab, in the language the tabs show.
    grdLayerList->setAccessibleName(modAccessibility::captionAsName(sstLayers->tabText(0)));
    grdObjects->setAccessibleName(modAccessibility::captionAsName(sstLayers->tabText(1)));
}

void frmLayers::Form_Unload() {
    // unloadWindow, closeEvent and the destructor can each lead here for the same window; the flag
    // lets the work run once.
    if (m_unloaded) return;
    m_unloaded = true;
    // The preference goes off before documentChanged is emitted. A listener calling
    // refreshLayersWindowControls finds no instance after unloadWindow, and with the preference
    // still on it would open a new window.
    step([] {
        if (const auto preferences = modMisc::getPreferences()) preferences->setShowLayers(false);
    });
    if (frmOUDoc *window = activeDocumentWindow()) emit window->documentChanged();
    if (g_instance == this) g_instance = nullptr;
    step([] {
        if (MainWindowServices *main = modMain::getMainForm()) main->mainWidget()->activateWindow();
    });
}

void frmLayers::closeEvent(QCloseEvent *event) {
    // The close box unloads the window.
    event->accept();
    // The registered window goes through unloadWindow, which also deletes it. Any other instance
    // is only unloaded.
    if (g_instance == this)
        unloadWindow();
    else
        Form_Unload();
}

void frmLayers::layoutColumns() {
    // Layers: "Show" 500 twips, "Preview" 1400, "Layer" the rest; objects: "Preview" 1400,
    // "Object" the rest.
    const int preview = 1400 / 15;
    // The "Show" column is at least as wide as its bold header in the user's language.
    QFont bold = grdLayerList->font();
    bold.setBold(true);
    // 500 / 15 is 33 pixels in whole numbers. A header text 40 pixels wide asks for 40 + 12 = 52,
    // and the larger value wins.
    const int show = std::max(
        500 / 15,
        QFontMetrics(bold).horizontalAdvance(modL10::localizeString(QStringLiteral("Show"))) + 12);
    const int layersWidth = grdLayerList->viewport()->width();
    grdLayerList->setColumnWidth(0, show);
    grdLayerList->setColumnWidth(2, preview);
    // The name column takes what is left but at least 40 pixels. With a list 300 wide, 33 for
    // "Show" and 93 for the preview, it gets 174; with a list 150 wide, 24 would be left and it
    // gets 40.
    grdLayerList->setColumnWidth(1, std::max(40, layersWidth - show - preview));
    grdObjects->setColumnWidth(0, preview);
    grdObjects->setColumnWidth(1, std::max(40, grdObjects->viewport()->width() - preview));
}

void frmLayers::resizeEvent(QResizeEvent *event) {
    QDockWidget::resizeEvent(event);
    step([&] { layoutColumns(); });
}

// An empty list still has one row, because row 0 is the caption row. clear() removes the header
// items too, and populateLayers puts them back.
void frmLayers::initializeLayersGrid() {
    grdLayerList->clear();
    grdLayerList->setColumnCount(3);
    grdLayerList->setRowCount(1);
    layoutColumns();
    grdLayerList->setRowHeight(0, kHeaderHeight);
}

void frmLayers::initializeObjectsGrid() {
    grdObjects->clear();
    // The columns shown alone: a hidden one is still a column to a screen reader.
    grdObjects->setColumnCount(2);
    grdObjects->setRowCount(1);
    // The widths come from layoutColumns, and a stretched last section would override its value
    // for column 1.
    grdObjects->horizontalHeader()->setStretchLastSection(false);
    layoutColumns();
    grdObjects->setRowHeight(0, kHeaderHeight);
}

// Rebuilds the whole window from the document. Each list is filled before its selection is marked,
// because filling makes new cells without marks. The caller needs no particular state; a null
// window changes nothing.
void frmLayers::enableDisableControls(frmOUDoc *window) {
    if (!window) return;
    setUpdatesEnabled(false);
    trapped("enableDisableControls", [&] {
        layoutColumns();
        const auto document = window->document();
        setWindowTitle(modCaptions::getLayersOfCaption(document ? document->getCaption() : ""));
        refreshLayerToolbar(window);
        populateLayers(window);
        // Trapped on its own, so that a failure to mark the layer does not keep the objects tab
        // from being refreshed.
        trapped("selectRow", [&] { selectLayerInList(window); });
        refreshObjectToolbar(window);
        populateObjects(window);
        trapped("selectRow", [&] {
            const auto layer = window->editor().getDocLayers()->getCurrentLayer();
            if (!layer) return;
            // A layer without objects shows a sentence in place of the grid. The layer name label
            // is hidden with it, so its text is set only on the other path.
            if (layer->getObjects()->getNumberOfObjects() == 0) {
                showObjectMessage(modCaptions::getNoObjectsInLayerCaption(layer->getLayerName()));
                return;
            }
            selectObjectInList(window);
            lblLayerName->setText(' ' + layer->getLayerName() + ' ');
        });
    });
    // Reached after a failure too, since trapped lets nothing through; otherwise the window would
    // stay frozen.
    setUpdatesEnabled(true);
}

void frmLayers::refreshObjectsList(frmOUDoc *window) {
    populateObjects(window);
}

// Marks a cell by its colours and records the mark in a data role, from which isMarked reads it. A
// missing cell is passed over.
void frmLayers::markCell(QTableWidget *grid, int row, int col, bool marked) {
    QTableWidgetItem *item = grid->item(row, col);
    if (!item) return;
    const QPalette palette = grid->palette();
    item->setBackground(marked ? palette.color(QPalette::Highlight)
                               : palette.color(QPalette::Base));
    item->setForeground(marked ? palette.color(QPalette::HighlightedText)
                               : palette.color(QPalette::Text));
    item->setData(Qt::UserRole + 2, marked);
}

bool frmLayers::isMarked(const QTableWidget *grid, int row, int col) {
    const QTableWidgetItem *item = grid ? grid->item(row, col) : nullptr;
    // A missing grid or cell counts as unmarked.
    return item && item->data(Qt::UserRole + 2).toBool();
}

bool frmLayers::showsVisiblePicture(int row) const {
    const QTableWidgetItem *item = grdLayerList->item(row, 0);
    return item && item->data(kVisibleRole).toBool();
}

// Refills the layers list with a small drawing of each layer. Without a window just the caption
// row stays. The marks and the opacity are not set here but in selectLayerInList.
void frmLayers::populateLayers(frmOUDoc *window) {
    if (!window) {
        grdLayerList->setRowCount(1);
        return;
    }
    clsMousePointer pointer;
    clsPictureBox scratch;
    try {
        pointer.showWaitingState();
        // Cutting the list to one row loses the scroll position, so it is read here and restored
        // after the refill.
        const int top = grdLayerList->verticalScrollBar()->value();
        grdLayerList->setUpdatesEnabled(false);
        // clearContents leaves the header items alone, which lets setColumnCaption keep those that
        // are still right.
        grdLayerList->clearContents();
        grdLayerList->setRowCount(1);
        const char *headers[] = {"Show", "Layer", "Preview"};
        for (int c = 0; c < 3; ++c) {
            const QString caption = modL10::localizeString(QString::fromLatin1(headers[c]));
            // The grid's own header (hidden: row 0 shows the captions) names the columns to
            // screen readers.
            setColumnCaption(grdLayerList, c, caption);
            auto *item = new QTableWidgetItem(caption);
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setBackground(grdLayerList->palette().color(QPalette::Button));
            grdLayerList->setItem(0, c, item);
        }
        const auto layers = window->editor().getDocLayers();
        const int32_t width = window->editor().getDocWidth(),
                      height = window->editor().getDocHeight();
        const int32_t side = int32_t(std::nearbyint(modMeasurements::convertPixelsToMils(50)));
        int32_t x = 0, y = 0;
        // The offsets are taken off the square at both sides, so the picture gets the remaining
        // size: with side 500, x 0 and y 125 it would be 500 by 250.
        modNumericHandler::getCenteringOffsets(side, side, width, height, x, y, false);
        ScratchPictureBox *box = scratch.getPicBox();
        const int32_t backColor = 0xFFFFFF;
        // The scale maps the document's full width and height onto the small picture, so a layer
        // draws itself in document units. If the picture cannot be made, box becomes null and the
        // layers are listed without previews.
        if (box && scratch.reallocatePicBox(side - 2 * x, side - 2 * y, backColor))
            box->setUserScale(0, 0, width, height);
        else
            box = nullptr;
        clsDrawContext context;
        context.setDrawMode(0);
        context.setDocument(window->document());
        // The context only borrows the box. The scratch object is declared outside the try block
        // and so outlives the context.
        if (box) context.getDeviceInfo()->setDrawDevice(0, borrowed(box));
        const int32_t count = layers ? layers->getNumberOfLayers() : 0;
        // Layers are numbered from 1 and row 0 is taken by the captions, so layer i lands in row
        // i. The mouse and key handlers pass rows on as layer numbers and depend on this.
        for (int32_t i = 1; i <= count; ++i) {
            const auto layer = layers->getLayerItem(i);
            if (!layer) continue;
            const int row = grdLayerList->rowCount();
            grdLayerList->setRowCount(row + 1);
            // 20 * 3.5 gives rows 70 pixels high, which leaves room around a picture of up to 50
            // pixels.
            grdLayerList->setRowHeight(row, int(std::nearbyint(kHeaderHeight * 3.5)));
            auto *show = new QTableWidgetItem;
            // Checkable so that the state is offered to screen readers, but not editable, so that
            // no text editor opens on the picture.
            show->setFlags((show->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            setShowCell(show, layer->isVisible());
            show->setTextAlignment(Qt::AlignCenter);
            grdLayerList->setItem(row, 0, show);
            auto *name = new QTableWidgetItem(layer->getLayerName());
            name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grdLayerList->setItem(row, 1, name);
            auto *preview = new QTableWidgetItem;
            // A picture alone: named after its column, as the "Show" cell is.
            preview->setData(Qt::AccessibleTextRole,
                             modL10::localizeString(QStringLiteral("Preview")));
            if (box) {
                layer->draw(&context); // hidden layers too
                preview->setData(Qt::DecorationRole, QPixmap::fromImage(box->Image()));
                // One box serves every layer; without clearing it, each preview would also show
                // the layers drawn before it.
                box->cls();
            }
            grdLayerList->setItem(row, 2, preview);
        }
        grdLayerList->verticalScrollBar()->setValue(top);
        // Readers ask again for every cell: the toolkit keeps those of the rows taken away.
        if (QAccessible::isActive()) {
            QAccessibleTableModelChangeEvent rebuilt(grdLayerList,
                                                     QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&rebuilt);
        }
        // Runs after the old scroll position is back, so the list moves only if the current layer
        // would be out of sight.
        if (layers) ensureRowVisible(grdLayerList, layers->getCurrentLayerIndex());
        scratch.freePicBox();
        grdLayerList->setUpdatesEnabled(true);
        pointer.restorePreviousState();
    } catch (...) {
        // The failure path has to free the box and turn drawing on again as well, or the list
        // would stay blank.
        scratch.freePicBox();
        grdLayerList->setUpdatesEnabled(true);
        modMisc::reportError(QStringLiteral("populateLayers"), 5);
    }
}

// Marks the name of the current layer, puts the keyboard's cell on it and shows its opacity. It
// expects the rows populateLayers has made.
void frmLayers::selectLayerInList(frmOUDoc *window) {
    const auto layers = window->editor().getDocLayers();
    if (!layers) return;
    const int32_t current = layers->getCurrentLayerIndex();
    // Starts at 1, as the caption row is never marked. Every other row is written too, which
    // removes an old mark.
    for (int32_t i = 1; i < grdLayerList->rowCount(); ++i)
        markCell(grdLayerList, i, 1, i == current);
    // The column the keyboard was on stays (the "Show" cell, for Space).
    grdLayerList->setCurrentCell(current, m_layerColumn);
    const auto layer = layers->getCurrentLayer();
    if (!layer) return;
    // The box and the slider are set from the layer here, so the lock is held to keep this from
    // counting as input by the user.
    const clsEventLock lock(m_events);
    txtOpacityVal->setText(QString::number(layer->getOpacity()));
    sldOpacity->setValue(layer->getOpacity());
}

void frmLayers::ensureRowVisible(QTableWidget *grid, int row) {
    // Rows outside the grid are ignored, so an index of a layer or object that has no row does no
    // harm.
    if (!grid || row < 0 || row >= grid->rowCount()) return;
    const int h0 = grid->rowHeight(0);
    const int h1 = grid->rowCount() > 1 ? grid->rowHeight(1) : 0;
    // rowAt gives -1 where there is no row, which is taken as row 0.
    const int first = grid->rowAt(0) < 0 ? 0 : grid->rowAt(0);
    // Estimates the height needed to show the row, with one row to spare. With heights 20 and 70,
    // first 0 and row 3 the need is 20 + 70 * 4 = 300, so a view 250 high scrolls and one 350 high
    // stays put. A row at or above the first visible one scrolls in any case.
    if (row <= first || grid->viewport()->height() < h0 + h1 * (row - first + 1))
        grid->scrollToItem(grid->item(row, 0) ? grid->item(row, 0) : nullptr,
                           QAbstractItemView::PositionAtTop);
}

// Layer 1 is the front one, so raising needs a current number above 1 and lowering one below the
// count. With three layers and the second current, all four moves are on. The last remaining layer
// cannot be deleted.
void frmLayers::refreshLayerToolbar(frmOUDoc *window) {
    if (!window) return;
    const auto layers = window->editor().getDocLayers();
    if (!layers) return;
    const int32_t current = layers->getCurrentLayerIndex();
    const int32_t count = layers->getNumberOfLayers();
    layerButton(QStringLiteral("BRING TO FRONT"))->setEnabled(current > 1);
    layerButton(QStringLiteral("RAISE POSITION"))->setEnabled(current > 1);
    layerButton(QStringLiteral("SEND TO BACK"))->setEnabled(current < count);
    layerButton(QStringLiteral("LOWER POSITION"))->setEnabled(current < count);
    layerButton(QStringLiteral("DELETE"))->setEnabled(count > 1);
}

QAction *frmLayers::layerButton(const QString &key) const {
    // Searches by the object name given in buildControls. The refresh methods use the result
    // without a test, so a key has to match one of the table there exactly.
    return tlbLayersList->findChild<QAction *>(key, Qt::FindDirectChildrenOnly);
}

QAction *frmLayers::objectButton(const QString &key) const {
    return tlbObjects->findChild<QAction *>(key, Qt::FindDirectChildrenOnly);
}

void frmLayers::sstLayers_Click(int tab) {
    // When called by the tab's own signal the index already matches and nothing happens. A direct
    // call switches the tab, and the signal that follows stops here.
    if (sstLayers->currentIndex() != tab) sstLayers->setCurrentIndex(tab);
}

void frmLayers::grdLayerList_MouseDown(int button, int /*shift*/, int row, int col) {
    // An open name edit is finished first, while the layer it belongs to is still the current one.
    endLayerNameEdit();
    frmOUDoc *window = activeDocumentWindow();
    if (!window) return;
    trapped("grdLayerList_MouseDown", [&] {
        // Only the left button on a layer's row acts; the caption row is no layer.
        if (button != 1 || row < 1) return;
        const auto layers = window->editor().getDocLayers();
        const auto layer = layers ? layers->getLayerItem(row) : nullptr;
        if (!layer) return;
        const bool isCurrent = row == layers->getCurrentLayerIndex();
        if (col == 0) {
            // A click on the picture shows or hides that layer and does not make it the current
            // one.
            toggleLayerVisibility(row);
            return;
        }
        if (isCurrent) return;
        // The selection belongs to the layer being left, so it is dropped before the current index
        // changes.
        modSelection::unselectAllObjects(frmOUDoc::editorOf(window));
        grdLayerList->setCurrentCell(row, col);
        layers->setCurrentLayerIndex(row);
        emit window->documentChanged();
    });
}

// Flips the state the list shows for the row and sets the layer to match. The row is passed on as
// the layer's number, and a row without a layer changes nothing.
void frmLayers::toggleLayerVisibility(int row) {
    frmOUDoc *window = activeDocumentWindow();
    const auto layers = window ? window->editor().getDocLayers() : nullptr;
    const auto layer = layers ? layers->getLayerItem(row) : nullptr;
    if (!layer) return;
    const bool isCurrent = row == layers->getCurrentLayerIndex();
    grdLayerList->setCurrentCell(row, 0);
    const bool hide = showsVisiblePicture(row);
    // The cell is updated directly, since for a layer that is not the current one no
    // documentChanged follows from here.
    if (QTableWidgetItem *item = grdLayerList->item(row, 0)) setShowCell(item, !hide);
    layer->setVisible(!hide);
    // Objects of a layer that is now hidden must not stay selected. Only the current layer can be
    // concerned.
    if (hide && isCurrent) modSelection::unselectAllObjects(frmOUDoc::editorOf(window));
    modDocumentRefresh::refreshWholeDocument(window->editor().picDoc, frmOUDoc::editorOf(window));
    // No record holds a layer shown or hidden: the tools follow whether the current one shows.
    if (isCurrent) emit window->documentChanged();
    // The toolkit tells readers of no change of a cell's state: it is told from the cell the
    // list shows once the refresh the change asked for has rebuilt it, which a reader can ask.
    QMetaObject::invokeMethod(
        this, [this, row] { tellShowState(row); }, Qt::QueuedConnection);
}

void frmLayers::tellShowState(int row) {
    if (!QAccessible::isActive()) return;
    if (QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grdLayerList))
        if (QAccessibleTableInterface *table = list->tableInterface())
            if (QAccessibleInterface *cell = table->cellAt(row, 0)) {
                QAccessible::State changed;
                // In a state change event this names the flag that changed, not its new value; a
                // reader asks the cell for that.
                changed.checked = true;
                QAccessibleStateChangeEvent event(cell, changed);
                QAccessible::updateAccessibility(&event);
            }
}

void frmLayers::grdLayerList_DblClick(int row, int col) {
    // Only the name column is editable. beginLayerNameEdit takes the current layer and not this
    // row, which fits because the first press of the double click has already made the row's layer
    // current.
    if (row >= 1 && col == 1) beginLayerNameEdit();
}

void frmLayers::grdLayerList_KeyDown(int keyCode, int /*shift*/) {
    if (keyCode != kDelete) return;
    frmOUDoc *window = activeDocumentWindow();
    if (!window) return;
    const auto layers = window->editor().getDocLayers();
    // Delete acts on the current layer and is ignored when just one is left, as a document keeps
    // at least one.
    if (layers && layers->getNumberOfLayers() >= 2)
        modLayerManagement::deleteLayer(frmOUDoc::editorOf(window), layers->getCurrentLayerIndex());
}

void frmLayers::grdLayerList_Scroll() {
    endLayerNameEdit();
}

bool frmLayers::isEditingLayerName() const {
    // Asks isHidden and not isVisible: an editor that is out of sight because its tab or window is
    // hidden still counts as being in use.
    return !txtEditLayer->isHidden();
}

// Opens the editor over the current layer's name. The window and the layer are remembered, because
// the current ones may be others by the time the edit ends.
void frmLayers::beginLayerNameEdit() {
    frmOUDoc *window = activeDocumentWindow();
    if (!window) return;
    const int row = window->editor().getDocLayers()->getCurrentLayerIndex();
    QTableWidgetItem *item = grdLayerList->item(row, 1);
    if (!item) return;
    m_editWindow = window;
    m_editLayer = window->editor().getDocLayers()->getCurrentLayer();
    txtEditLayer->setReadOnly(false);
    // Named for the column it edits, as the reader heard the cell's column.
    if (const QTableWidgetItem *header = grdLayerList->horizontalHeaderItem(1))
        txtEditLayer->setAccessibleName(modAccessibility::captionAsName(header->text()));
    // The tag keeps the name as it was, for the comparison in endLayerNameEdit and for Escape.
    txtEditLayer->setProperty("tag", item->text());
    txtEditLayer->setText(item->text());
    const QRect cell = grdLayerList->visualItemRect(item);
    const QPoint at = grdLayerList->viewport()->mapTo(fraLayers, cell.topLeft());
    // The box is 22 pixels high and centred in the row: in a row of 70 it starts (70 - 22) / 2 =
    // 24 pixels below the top.
    txtEditLayer->setGeometry(at.x(), at.y() + (cell.height() - 22) / 2, cell.width(), 22);
    txtEditLayer->show();
    txtEditLayer->raise();
    txtEditLayer->setFocus();
    txtEditLayer->selectAll();
}

void frmLayers::endLayerNameEdit() {
    if (!isEditingLayerName()) return;
    // Hiding the box makes it lose the focus, which calls this method again through
    // txtEditLayer_LostFocus. That second call finds the box hidden and returns, so the name is
    // taken once.
    txtEditLayer->hide();
    const QString text = txtEditLayer->text();
    const QString tag = txtEditLayer->property("tag").toString();
    // A change in case or in outer blanks alone is no renaming: "Logo" retyped as " logo " is
    // dropped, and the list keeps the old name.
    if (text.trimmed().compare(tag.trimmed(), Qt::CaseInsensitive) != 0) renameEditedLayer(text);
    m_editWindow = nullptr;
    m_editLayer.reset();
    tlbLayersList->update();
}

// Setting keyAscii to 0 tells eventFilter that the key is used up. Any other key keeps its value
// and goes to the box.
void frmLayers::txtEditLayer_KeyPress(int &keyAscii) {
    if (keyAscii == kEnter) {
        keyAscii = 0;
        endLayerNameEdit();
        grdLayerList->setFocus();
    } else if (keyAscii == kEscape) {
        keyAscii = 0;
        // The old text returns before the box is hidden, so no typed name is left that could be
        // stored when the focus goes.
        txtEditLayer->setText(txtEditLayer->property("tag").toString());
        txtEditLayer->hide();
        grdLayerList->setFocus();
    }
}

void frmLayers::txtEditLayer_LostFocus() {
    endLayerNameEdit();
}

void frmLayers::renameEditedLayer(const QString &name) {
    // An empty name is silently ignored and the layer keeps the one it has.
    if (name.isEmpty()) return;
    // The layer the edit was started on, while its window is still the active one: a window
    // closed meanwhile (Ctrl+W) takes the typed name with it, and the document shown next keeps
    // the names of its layers.
    frmOUDoc *window = m_editWindow;
    const auto layer = m_editLayer.lock();
    if (!window || !layer || window != activeDocumentWindow()) return;
    trapped("frmLayers.renameCurrentLayer", [&] {
        // The names in a document stay distinct regardless of case. A refused name is not stored,
        // and the list still shows the old one because the editor never wrote into the cell.
        if (doesLayerExist(window, name)) {
            modMessages::showLayerNameExistsMsg(name);
            return;
        }
        layer->setLayerName(name);
        emit window->documentChanged();
    });
}

// Compares without regard to case against every layer, the edited one included. That one does not
// get in the way, since endLayerNameEdit has already filtered out a name differing only in case.
// An error counts as not found.
bool frmLayers::doesLayerExist(frmOUDoc *window, const QString &name) {
    if (!window) return false;
    try {
        const auto layers = window->editor().getDocLayers();
        for (int32_t i = 1; layers && i <= layers->getNumberOfLayers(); ++i)
            if (const auto layer = layers->getLayerItem(i))
                if (layer->getLayerName().compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    } catch (...) {
        modMisc::reportError(QStringLiteral("frmLayers.doesLayerExist"), 5);
        return false;
    }
}

bool frmLayers::opacityBoxShowsSlider() const {
    const modLengthText::NumberReading reading = modLengthText::readNumber(txtOpacityVal->text());
    // Empty text or text that is no number counts as different, which makes the callers take the
    // box's content anew.
    return reading.isNumber() && reading.value == sldOpacity->value();
}

// Writes the opacity into the current layer and redraws. The box and the slider are not touched,
// so the caller brings them in line.
void frmLayers::applyOpacity(frmOUDoc *window, int value) {
    const auto layer = window->editor().getDocLayers()->getCurrentLayer();
    if (!layer) return;
    // The clamp comes before the narrowing to eight bits, where a value such as 300 would
    // otherwise wrap round to 44.
    layer->setOpacity(uint8_t(std::clamp(value, 0, 100)));
    modDocumentRefresh::refreshWholeDocument(window->editor().picDoc, frmOUDoc::editorOf(window));
}

// Moves the slider one step per key press and shows the number, but leaves the layer alone.
// sldOpacity_KeyUp applies the value, so holding an arrow down redraws the document once, on
// release.
void frmLayers::sldOpacity_KeyDown(int &keyCode, int /*shift*/) {
    const clsEventLock lock(m_events);
    if (keyCode == kLeft)
        sldOpacity->setValue(sldOpacity->value() - 1);
    else if (keyCode == kRight)
        sldOpacity->setValue(sldOpacity->value() + 1);
    keyCode = 0; // the slider itself sees no key
    txtOpacityVal->setText(QString::number(sldOpacity->value()));
}

void frmLayers::sldOpacity_KeyUp(int keyCode, int shift) {
    if (isEditingLayerName()) return;
    frmOUDoc *window = activeDocumentWindow();
    if (!window) return;
    // If applying fails, the error has been reported and the key is not passed on either.
    if (!trapped("sldOpacity_KeyUp", [&] {
            if (keyCode == kLeft || keyCode == kRight) {
                applyOpacity(window, sldOpacity->value());
                return;
            }
            // Another key may come while the box holds a number not yet taken; it is taken before
            // the keyboard goes to the canvas.
            if (!opacityBoxShowsSlider()) txtOpacityVal_LostFocus();
        }))
        return;
    if (keyCode != kLeft && keyCode != kRight) forwardKeyToMainWindow(keyCode, shift);
}

void frmLayers::sldOpacity_MouseUp() {
    frmOUDoc *window = activeDocumentWindow();
    // The box still shows the value from before the drag. If it equals the slider, the mouse has
    // not moved it and there is nothing to apply.
    if (!window || opacityBoxShowsSlider()) return;
    trapped("sldOpacity_MouseUp", [&] {
        {
            const clsEventLock lock(m_events);
            txtOpacityVal->setText(QString::number(sldOpacity->value()));
        }
        applyOpacity(window, sldOpacity->value());
    });
}

void frmLayers::txtOpacityVal_KeyPress(int &keyAscii) {
    if (keyAscii == kEnter) {
        keyAscii = 0;
        // Enter takes the typed number in the same way as leaving the box, but the focus stays
        // where it is.
        txtOpacityVal_LostFocus();
        return;
    }
}

void frmLayers::txtOpacityVal_KeyUp(int keyCode, int shift) {
    if (isEditingLayerName()) return;
    // Digits (48 to 57) and the editing keys mean the user is still typing, so the number is not
    // read yet and the key is not forwarded.
    if ((keyCode >= 48 && keyCode <= 57) || keyCode == kEnter || keyCode == kDelete ||
        keyCode == kBackspace)
        return;
    if (!opacityBoxShowsSlider()) txtOpacityVal_LostFocus();
    forwardKeyToMainWindow(keyCode, shift);
}

void frmLayers::txtOpacityVal_LostFocus() {
    frmOUDoc *window = activeDocumentWindow();
    if (!window) return;
    // The refusal's message takes the keyboard from the box: that is no second leaving of it.
    if (m_takingOpacity) return;
    // The guard restores the flag on every way out, including an exception, so a later leaving of
    // the box is not ignored.
    const QScopedValueRollback taking(m_takingOpacity, true);
    trapped("txtOpacityVal_LostFocus", [&] {
        // A whole percentage from 0 to 100, or the layer's comes back (the user told why, but
        // for an emptied box) before the message, so that the box never holds the refused text
        // again.
        const std::optional<double> typed = modLengthText::takeNumber(
            txtOpacityVal->text(), 0, 100, true, QStringLiteral("0"), QStringLiteral("100"), [&] {
                const clsEventLock lock(m_events);
                txtOpacityVal->setText(QString::number(sldOpacity->value()));
            });
        // A refused entry falls back to the slider's value. With the slider at 100 and nothing
        // accepted, value is 100, the box shows 100 and the comparison below ends the method. An
        // accepted 45 moves the slider to 45 and is applied to the layer.
        const int value = typed ? int(*typed) : sldOpacity->value();
        {
            const clsEventLock lock(m_events);
            txtOpacityVal->setText(QString::number(value));
        }
        if (value == sldOpacity->value()) return;
        {
            const clsEventLock lock(m_events);
            sldOpacity->setValue(value);
        }
        applyOpacity(window, sldOpacity->value());
    });
}

void frmLayers::tlbLayersList_ButtonClick(const QString &key) {
    // A name being typed is stored before the buttons move or delete layers, while its layer is
    // still there.
    endLayerNameEdit();
    frmOUDoc *window = activeDocumentWindow();
    if (!window) return;
    trapped("tlbLayersList_ButtonClick", [&] {
        if (key == QLatin1String("BRING TO FRONT"))
            modLayerArrangement::bringLayerToTop(frmOUDoc::editorOf(window));
        else if (key == QLatin1String("SEND TO BACK"))
            modLayerArrangement::sendLayerToBottom(frmOUDoc::editorOf(window));
        else if (key == QLatin1String("RAISE POSITION"))
            modLayerArrangement::raiseLayer(frmOUDoc::editorOf(window));
        else if (key == QLatin1String("LOWER POSITION"))
            modLayerArrangement::lowerLayer(frmOUDoc::editorOf(window));
        else if (key == QLatin1String("ADD LAYER"))
            modLayerManagement::addLayer(frmOUDoc::editorOf(window));
        else if (key == QLatin1String("DELETE")) {
            const auto layers = window->editor().getDocLayers();
            // Repeats the rule of the disabled button, as this method can be called with the key
            // directly.
            if (layers && layers->getNumberOfLayers() > 1)
                modLayerManagement::deleteLayer(frmOUDoc::editorOf(window),
                                                layers->getCurrentLayerIndex());
        }
    });
}

// Handles the keys that belong to the window as a whole. Escape closes it; what neither the name
// editor nor the opacity controls need is passed to the canvas.
void frmLayers::Form_KeyDown(int keyCode, int shift) {
    if (isEditingLayerName() || keyCode == kF1) return;
    if (keyCode == kEscape) {
        // After this the window is on its way out, so eventFilter checks g_instance before it goes
        // on with the same key.
        if (g_instance == this)
            unloadWindow();
        else
            Form_Unload();
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    // The opacity controls pass on their unused keys when the key is released, so forwarding here
    // would send them twice.
    if (focus == txtOpacityVal || focus == sldOpacity) return;
    // Shift, Ctrl or Alt held down alone is no key yet: the keyboard stays here, so the key it
    // goes with (Shift+F12, Ctrl+Z) is taken where it was typed and a reader hears no canvas.
    if (keyCode == kShiftKey || keyCode == kControlKey || keyCode == kAltKey) return;
    forwardKeyToMainWindow(keyCode, shift);
}

void frmLayers::forwardKeyToMainWindow(int keyCode, int shift) {
    step([&] {
        if (MainWindowServices *main = modMain::getMainForm()) main->mainWidget()->activateWindow();
    });
    // A key with Shift, Ctrl or Alt only brings the main window to the front. Ctrl+Z arrives with
    // shift 2 and sends nothing to the canvas.
    if ((shift & 7) != 0) return;
    // The main window's active control is the document's canvas: the keystroke goes there and
    // is processed before this returns.
    if (frmOUDoc *window = activeDocumentWindow()) {
        // The canvas gets a press and a release in a row, because the real release may still go to
        // this window.
        step([&] { window->picDoc_KeyDown(keyCode, 0); });
        step([&] { window->picDoc_KeyUp(keyCode, 0); });
    }
}

bool frmLayers::isGridKey(const QKeyEvent *key) {
    // Combinations with Ctrl, Alt or the system key are not the grid's. Shift is allowed with the
    // arrows and paging keys, but not with Space and F2.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Space:
    case Qt::Key_F2:
        return !(key->modifiers() & Qt::ShiftModifier);
    default:
        return false;
    }
}

// Carries out a key that isGridKey has accepted. For the moving keys it calls the grid's own event
// method directly, because a posted or sent event would come back through eventFilter to this
// place. Afterwards it compares the rows to see whether the move picked another layer or object.
void frmLayers::gridKeyDown(QTableWidget *grid, QKeyEvent *key) {
    const int row = grid->currentRow();
    if (key->key() == Qt::Key_Space) {
        // Space shows or hides the layer the list is on, as a click on its "Show" cell does; in
        // the objects' list it selects the object, as a click does.
        if (row < 1) return;
        if (grid == grdLayerList)
            toggleLayerVisibility(row);
        else
            grdObjects_MouseDown(1, 0, row);
        return;
    }
    if (key->key() == Qt::Key_F2) {
        // F2 renames the layer the list is on, as a double click on its name does.
        if (grid == grdLayerList && row >= 1) beginLayerNameEdit();
        return;
    }
    // The grid moves its current cell; row 0 holds the captions of the columns, no layer or
    // object.
    static_cast<QObject *>(grid)->event(key);
    const int column = std::max(0, grid->currentColumn());
    int moved = grid->currentRow();
    // A move onto the caption row is turned back to row 1. Up from row 1 thus ends on row 1 again,
    // which equals the old row and changes nothing.
    if (moved < 1 && grid->rowCount() > 1) {
        moved = 1;
        grid->setCurrentCell(moved, column);
    }
    // A move within the row, as with Left and Right, selects nothing new.
    if (moved < 1 || moved == row) return;
    // Another row is another layer made the current one, or another object selected, as a
    // click on it does.
    if (grid == grdObjects) {
        grdObjects_MouseDown(1, 0, moved);
        return;
    }
    frmOUDoc *window = activeDocumentWindow();
    const auto layers = window ? window->editor().getDocLayers() : nullptr;
    if (!layers || !layers->getLayerItem(moved)) return;
    // Stored before documentChanged is emitted, because the refresh rebuilds the list and
    // selectLayerInList then returns to this column.
    m_layerColumn = column;
    modSelection::unselectAllObjects(frmOUDoc::editorOf(window));
    layers->setCurrentLayerIndex(moved);
    emit window->documentChanged();
}

// ---- The objects tab ----

void frmLayers::populateObjects(frmOUDoc *window) {
    // Without a window only the caption row is left.
    if (!window) {
        grdObjects->setRowCount(1);
        return;
    }
    clsMousePointer pointer;
    clsPictureBox scratch;
    try {
        pointer.showWaitingState();
        // As in the layers list, the scroll position is saved because the rows are removed and
        // made again.
        const int top = grdObjects->verticalScrollBar()->value();
        grdObjects->setUpdatesEnabled(false);
        grdObjects->clearContents();
        grdObjects->setRowCount(1);
        const char *headers[] = {"Preview", "Object"};
        for (int c = 0; c < 2; ++c) {
            const QString caption = modL10::localizeString(QString::fromLatin1(headers[c]));
            setColumnCaption(grdObjects, c, caption);
            auto *item = new QTableWidgetItem(caption);
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setBackground(grdObjects->palette().color(QPalette::Button));
            grdObjects->setItem(0, c, item);
        }
        const auto layer = window->editor().getDocLayers()->getCurrentLayer();
        const auto objects = layer ? layer->getObjects() : nullptr;
        // An empty or missing layer leaves the list with its captions alone; the message shown
        // instead is set by enableDisableControls.
        if (objects && objects->getNumberOfObjects() > 0) {
            ScratchPictureBox *box = scratch.getPicBox();
            const int32_t backColor = 0xFFFFFF;
            const int32_t w = int32_t(std::nearbyint(modMeasurements::convertPixelsToMils(50)));
            const int32_t h = int32_t(std::nearbyint(modMeasurements::convertPixelsToMils(20)));
            // Without a picture to draw on, the objects are still listed, just without previews.
            if (box && !scratch.reallocatePicBox(w, h, backColor)) box = nullptr;
            std::unique_ptr<clsDrawContext> context;
            // A picture alone: named after its column, as the "Show" cell is.
            const QString previewName = modL10::localizeString(QStringLiteral("Preview"));
            // Object i goes into row i, which grdObjects_MouseDown and selectObjectInList rely on
            // when they use a row as an object number.
            for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
                const auto object = objects->getObjectItem(i);
                if (!object) continue;
                const int row = grdObjects->rowCount();
                grdObjects->setRowCount(row + 1);
                // 20 * 1.5 gives 30 pixels, enough for a preview 20 pixels high.
                grdObjects->setRowHeight(row, int(std::nearbyint(kHeaderHeight * 1.5)));
                auto *preview = new QTableWidgetItem;
                preview->setTextAlignment(Qt::AlignCenter);
                if (box) {
                    // The box prepared for each object: cleared, on the grid's back colour, the
                    // small font in black at the top left.
                    box->setPicture(QImage());
                    box->setBackColor(backColor);
                    box->setFontName(QStringLiteral("Sans Serif"));
                    box->setFontSize(7);
                    box->setFontBold(false);
                    box->setFontItalic(false);
                    box->setForeColor(0);
                    // One context is made for the first object and reused for the rest, as the box
                    // it draws on stays the same.
                    if (!context) {
                        context = std::make_unique<clsDrawContext>();
                        context->setDrawMode(0);
                        context->getDeviceInfo()->setDrawDevice(0, borrowed(box));
                    }
                    step([&] { object->drawThumbnailPicture(context.get()); });
                    const QImage image = box->Image();
                    if (!image.isNull())
                        preview->setData(Qt::DecorationRole, QPixmap::fromImage(image));
                }
                preview->setForeground(Qt::black);
                preview->setData(Qt::AccessibleTextRole, previewName);
                grdObjects->setItem(row, 0, preview);
                auto *kind = new QTableWidgetItem(
                    modL10::localizeSense(object->getObjectIdentifier(), QStringLiteral("kind")));
                kind->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                grdObjects->setItem(row, 1, kind);
            }
            grdObjects->verticalScrollBar()->setValue(top);
        }
        scratch.freePicBox();
        grdObjects->setUpdatesEnabled(true);
        pointer.restorePreviousState();
    } catch (...) {
        scratch.freePicBox();
        grdObjects->setUpdatesEnabled(true);
        modMisc::reportError(QStringLiteral("populateObjects"), 5);
    }
}

// The counterpart of the opening lines of selectObjectInList, which show these controls again and
// hide the message. A control added to one list of calls belongs in the other too.
void frmLayers::showObjectMessage(const QString &text) {
    grdObjects->hide();
    tlbObjects->hide();
    lblLayerName->hide();
    lblLayerNameTitle->hide();
    lblObjectMessage->setText(text);
    lblObjectMessage->show();
}

void frmLayers::selectObjectInList(frmOUDoc *window) {
    trapped("selectObjectInList", [&] {
        const auto layer = window->editor().getDocLayers()->getCurrentLayer();
        if (!layer) return;
        grdObjects->show();
        tlbObjects->show();
        lblLayerName->show();
        lblLayerNameTitle->show();
        lblObjectMessage->hide();
        const auto objects = layer->getObjects();
        // The second limit guards against a list with fewer rows than the layer has objects, as
        // when it has not been refilled since.
        for (int32_t i = 1; i <= objects->getNumberOfObjects() && i < grdObjects->rowCount(); ++i) {
            const auto object = objects->getObjectItem(i);
            if (!object) continue;
            markCell(grdObjects, i, 1, object->isSelected());
            if (QTableWidgetItem *item = grdObjects->item(i, 1)) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
        }
        const int active = objects->getActiveObjectIndex();
        // With no active object the index is not above 0, and the current cell rests on the
        // caption row.
        grdObjects->setCurrentCell(std::max(0, active), 1);
    });
}

// The two ways up share one condition and the two ways down another. Editing needs exactly one
// selected object, deleting at least one.
void frmLayers::refreshObjectToolbar(frmOUDoc *window) {
    if (!window) return;
    const auto selection = window->editor().getSelectedObjects();
    if (!selection) return;
    const int32_t n = selection->getNumberOfObjects();
    const bool raise = modDocumentState::canRaiseActiveObject(frmOUDoc::editorOf(window));
    const bool lower = modDocumentState::canLowerActiveObject(frmOUDoc::editorOf(window));
    objectButton(QStringLiteral("BRING TO FRONT"))->setEnabled(raise);
    objectButton(QStringLiteral("RAISE POSITION"))->setEnabled(raise);
    objectButton(QStringLiteral("SEND TO BACK"))->setEnabled(lower);
    objectButton(QStringLiteral("LOWER POSITION"))->setEnabled(lower);
    objectButton(QStringLiteral("EDIT"))->setEnabled(n == 1);
    objectButton(QStringLiteral("DELETE"))->setEnabled(n >= 1);
}

// Selects the object of a clicked row. It also serves the keyboard, where gridKeyDown calls it
// with button 1 and no shift. Nothing in a hidden layer can be picked.
void frmLayers::grdObjects_MouseDown(int button, int shift, int row) {
    frmOUDoc *window = activeDocumentWindow();
    if (!window) return;
    trapped("grdObjects_MouseDown", [&] {
        auto layer = window->editor().getDocLayers()->getCurrentLayer();
        if (!layer || !layer->isVisible() || layer->getObjects()->getNumberOfObjects() < 1) return;
        if (!layer->getObjects()->getSelection()) return;
        // A press on the caption row clears the selection.
        if (row < 1) {
            modSelection::unselectAllObjects(frmOUDoc::editorOf(window));
            return;
        }
        modToolboxImageControl::selectTool(frmOUDoc::editorOf(window), 1);
        // The tool change rebuilt the lists: the object is taken again by its position.
        layer = window->editor().getDocLayers()->getCurrentLayer();
        if (!layer) return;
        const auto objects = layer->getObjects();
        const auto object = objects->getObjectItem(row);
        if (!object) return;
        if (row < grdObjects->rowCount()) grdObjects->setCurrentCell(row, 1);
        // The same pick as a click on the canvas; the tool change above announced a click of the
        // other button.
        if (button == 1) {
            if (!modSelection::showSelectorsForObject(frmOUDoc::editorOf(window), shift, row))
                return;
            if (!modSelection::loadSelectorsOnForm(frmOUDoc::editorOf(window))) return;
            modSelection::refreshSelectors(frmOUDoc::editorOf(window), true);
        }
        // The right button opens the main window's Edit menu at the pointer, so the commands there
        // are the same as in the menu bar.
        if (button == 2 && objects->getNumberOfObjects() >= 1) {
            if (MainWindowServices *main = modMain::getMainForm())
                if (QMenu *edit = main->menu(QStringLiteral("mnuEdit")))
                    edit->popup(QCursor::pos());
        }
    });
}

void frmLayers::grdObjects_DblClick() {
    modObjectManagement::editObjectProperties(modDocumentManagement::activeEditor());
}

void frmLayers::grdObjects_KeyDown(int keyCode, int /*shift*/) {
    if (keyCode != kDelete) return;
    if (frmOUDoc *window = activeDocumentWindow())
        modEditOperations::deleteSelection(frmOUDoc::editorOf(window));
}

// The buttons run the same handlers as the Edit menu commands, so both ways behave alike. If no
// handler ran for "EDIT", the properties are opened directly.
void frmLayers::tlbObjects_ButtonClick(const QString &key) {
    if (!activeDocumentWindow()) return;
    trapped("tlbObjects_ButtonClick", [&] {
        static const struct {
            const char *key, *handler;
        } kRuns[] = {{"BRING TO FRONT", "EditBF_Click"},
                     {"SEND TO BACK", "EditSB_Click"},
                     {"EDIT", "EditProperties_Click"},
                     {"RAISE POSITION", "EditMoveOneUp_Click"},
                     {"LOWER POSITION", "EditMoveOneDown_Click"},
                     {"DELETE", "EditDelete_Click"}};
        for (const auto &run : kRuns)
            if (key == QLatin1String(run.key)) {
                if (!modCommands::runHandler(QString::fromLatin1(run.handler)) &&
                    key == QLatin1String("EDIT"))
                    modObjectManagement::editObjectProperties(
                        modDocumentManagement::activeEditor());
                return;
            }
    });
}

// ---- Qt events into the handlers ----

void frmLayers::keyPressEvent(QKeyEvent *event) {
    // Catches keys that controls without the event filter leave unused, such as the toolbar
    // buttons. Accepting the event keeps it from travelling on to the parent window.
    Form_KeyDown(keyCodeOf(event), shiftOf(event->modifiers()));
    event->accept();
}

// The entry point for mouse, key and focus events of the watched controls. Returning true means
// the control itself never sees the event, so the order of the branches decides who gets a key
// first.
bool frmLayers::eventFilter(QObject *watched, QEvent *event) {
    const auto type = event->type();
    auto gridOf = [&](QObject *o) -> QTableWidget * {
        if (o == grdLayerList->viewport()) return grdLayerList;
        if (o == grdObjects->viewport()) return grdObjects;
        return nullptr;
    };
    if (QTableWidget *grid = gridOf(watched)) {
        if (type == QEvent::Resize) step([&] { layoutColumns(); }); // a tab shown the first time
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const int row = grid->rowAt(mouse->position().toPoint().y());
            const int col = grid->columnAt(mouse->position().toPoint().x());
            // A press below the last row belongs to no layer or object and is swallowed.
            if (row < 0) return true;
            if (type == QEvent::MouseButtonDblClick) {
                if (grid == grdLayerList)
                    grdLayerList_DblClick(row, col);
                else
                    grdObjects_DblClick();
            } else if (grid == grdLayerList) {
                grdLayerList_MouseDown(buttonOf(mouse->button()), shiftOf(mouse->modifiers()), row,
                                       col);
            } else {
                grdObjects_MouseDown(buttonOf(mouse->button()), shiftOf(mouse->modifiers()), row);
            }
            // The grid does not see the press, so its own selection and check box handling stay
            // out of the way and the current cell moves only where the handlers set it.
            return true;
        }
        return false;
    }
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = keyCodeOf(key);
        const int shift = shiftOf(key->modifiers());
        if (watched == txtEditLayer) {
            // Any key but Enter and Escape is passed as 1, a value the handler leaves alone, so
            // the result is not 0 and the editor gets the key.
            int ascii = code == kEnter || code == kEscape ? code : 1;
            txtEditLayer_KeyPress(ascii);
            return ascii == 0;
        }
        // Tab and Shift+Tab move the focus between the controls: they are no keys of the window
        // or the canvas.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // The keys a grid uses are its own, not forwarded to the canvas.
        if ((watched == grdLayerList || watched == grdObjects) && !isEditingLayerName() &&
            isGridKey(key)) {
            auto *grid = static_cast<QTableWidget *>(watched);
            trapped(grid == grdLayerList ? "grdLayerList_KeyDown" : "grdObjects_KeyDown",
                    [&] { gridKeyDown(grid, key); });
            // A key the grid ignored (an arrow at its edge) would go on to this window, which
            // forwards keys to the canvas.
            key->accept();
            return true;
        }
        // The window sees every key first.
        Form_KeyDown(code, shift);
        // Escape may just have unloaded the window, and then none of its controls should handle
        // the key any more.
        if (!g_instance || g_instance != this) return true;
        if (watched == grdLayerList) {
            grdLayerList_KeyDown(code, shift);
            return true;
        }
        if (watched == grdObjects) {
            grdObjects_KeyDown(code, shift);
            return true;
        }
        if (watched == sldOpacity) {
            // A copy, because the handler sets its argument to 0.
            int c = code;
            sldOpacity_KeyDown(c, shift);
            return true;
        }
        if (watched == txtOpacityVal) {
            // The character is taken from the text of the event, and keys without text give 0.
            int ascii = key->text().isEmpty() ? 0 : key->text().at(0).unicode();
            if (code == kEnter) ascii = kEnter;
            if (ascii == 0) return false; // arrows and the like move the caret
            txtOpacityVal_KeyPress(ascii);
            return ascii == 0;
        }
        return false;
    }
    // Releases made by a key held down are skipped, so an arrow held on the slider is applied
    // once, when it is really let go.
    if (type == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The Tab that brought the focus here is no key of the box or the slider.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
        // Nor is the release of a grid's own key one of the main window's, which would take the
        // keyboard to the canvas.
        if ((watched == grdLayerList || watched == grdObjects) && isGridKey(key)) {
            key->accept();
            return true;
        }
        if (watched == sldOpacity && !isModifierKey(key))
            sldOpacity_KeyUp(keyCodeOf(key), shiftOf(key->modifiers()));
        // What is typed is read when the box is left or on Enter; the keys the box has no use
        // for go on to the window.
        if (watched == txtOpacityVal && !isOpacityBoxKey(key))
            txtOpacityVal_KeyUp(keyCodeOf(key), shiftOf(key->modifiers()));
        return false;
    }
    if (type == QEvent::MouseButtonRelease && watched == sldOpacity) {
        // The filter runs before the slider has handled the release itself. The call is queued so
        // that the slider's final value is read.
        QMetaObject::invokeMethod(
            this, [this] { sldOpacity_MouseUp(); }, Qt::QueuedConnection);
        return false;
    }
    if (type == QEvent::FocusOut) {
        if (watched == txtEditLayer) txtEditLayer_LostFocus();
        if (watched == txtOpacityVal) txtOpacityVal_LostFocus();
    }
    // Queued because the box has yet to handle the focus event, and the mouse press that gave it
    // the focus would place the caret and undo a selection made now.
    if (type == QEvent::FocusIn && (watched == txtEditLayer || watched == txtOpacityVal))
        QMetaObject::invokeMethod(
            static_cast<QLineEdit *>(watched),
            [w = static_cast<QLineEdit *>(watched)] { w->selectAll(); }, Qt::QueuedConnection);
    return false;
}
