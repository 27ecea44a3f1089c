/*
 * Builds the program's main window from the tables in modMenuTables: menu bar, context menu,
 * toolbars, toolbox and colour swatches around an area of document windows. Menu entries and main
 * toolbar buttons lead to a handler name, which runCommand hands to modCommands before it brings
 * the controls up to date. Document windows report changes by signals; requestRefresh gathers
 * these in a queue of windows that one zero timer, or an earlier flushRefresh, works off. State
 * that arrives by name is applied through m_controls, an index filled once after the controls are
 * built. Construction therefore has a fixed order: build, register handlers, index, work out
 * availability, load. Closing asks the document windows first and then ends the program.
 */
#include "frmMain.h"

#include "PropertyBand.h"
#include "document/clsClipboard.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFileOperations.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modNumericHandler.h"
#include "lwdesigner/common/modDesktop.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/controls/modLengthText.h"
#include "lwdesigner/controls/ucColorCells.h"
#include "lwdesigner/controls/ucSwatch.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDocumentOpener.h"
#include "lwdesigner/docwindow/modDrawingTools.h"
#include "lwdesigner/shell/ControlStates.h"
#include "lwdesigner/shell/DocumentWindowBase.h"
#include "lwdesigner/shell/ToolCode.h"
#include "lwdesigner/shell/frmAbout.h"
#include "lwdesigner/shell/frmTooltip.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modDialogsOptions.h"
#include "lwdesigner/shell/modFileSave.h"
#include "lwdesigner/shell/modHelp.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modMenuTables.h"
#include "lwdesigner/shell/modRefreshMenuBars.h"
#include "lwdesigner/shell/modSetMenuIcons.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "modRefreshUIControls.h"
#include "platform/uiwidgets/modAccessibility.h"
#include "platform/uiwidgets/modIcons.h"
#include "text/modL10.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>
#include <vector>

using modDocumentManagement::activeDocumentWindow;
using modResumeNext::step;

namespace {
// The name ties two places together: buildToolbars gives it to the toolbox's toolbar, and
// toolboxFactory knows the toolbox's buttons by their parent having it.
constexpr const char *kToolboxName = "tlbToolBoxObjects";

// A toolbox button as screen readers reach it: a check box named by its tool, checked while the
// tool is in use. Its actions (a reader's "activate") click it, so that the tool is chosen as a
// click chooses it; the toolkit's own toggle action checked the button past its action, leaving
// the tool unchosen and two buttons checked.
class AccessibleToolboxButton : public QAccessibleWidget {
public:
    explicit AccessibleToolboxButton(QToolButton *button)
        : QAccessibleWidget(button, QAccessible::CheckBox) {}
    // The cast holds because toolboxFactory makes this interface just for objects reported to it
    // as QToolButton.
    QToolButton *button() const { return static_cast<QToolButton *>(object()); }

    // A name set on the button itself wins; the caption stands in for it while that name is empty.
    // Other kinds of text, such as the description, come from the base class.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return modAccessibility::captionAsName(button()->text());
        return QAccessibleWidget::text(t);
    }
    // Checked and pressed are read from the button at the time of the call, so there is no second
    // copy of the state to keep in step with showTool.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }
    // A disabled button offers neither toggle nor press, while the base class's own actions stay
    // in the list.
    QStringList actionNames() const override {
        QStringList names;
        if (button()->isEnabled()) names << toggleAction() << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override {
        if (action == toggleAction() || action == pressAction()) {
            // Enabled is tested again here, since the button can have been disabled after the
            // reader fetched the action names. click() goes through the button's action and so
            // ends in tlbToolBoxObjects_ButtonClick.
            if (button()->isEnabled()) button()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

// Returning null leaves the object to the toolkit's other factories, so tool buttons outside the
// toolbox keep their usual interface. The parent's object name decides, which means the toolbar
// has to be named before a reader asks for its buttons.
QAccessibleInterface *toolboxFactory(const QString &className, QObject *object) {
    if (className != QLatin1String("QToolButton") || !object || !object->parent() ||
        object->parent()->objectName() != QLatin1String(kToolboxName))
        return nullptr;
    return new AccessibleToolboxButton(static_cast<QToolButton *>(object));
}

// The arrange toolbar's buttons: key (also the picture's key) and tooltip.
const std::pair<const char *, const char *> kArrangeButtons[] = {
    {"BRING TO FRONT", "Bring To Front"},
    {"SEND TO BACK", "Send To Back"},
    {"RAISE OBJECT", "Raise"},
    {"LOWER OBJECT", "Lower"},
    {"ALIGN OBJECT LEFT", "Align Lefts"},
    {"ALIGN OBJECT CENTER", "Align Centers"},
    {"ALIGN OBJECT RIGHT", "Align Rights"},
    {"ALIGN OBJECT TOP", "Align Tops"},
    {"ALIGN OBJECT MIDDLE", "Align Middles"},
    {"ALIGN OBJECT BOTTOM", "Align Bottoms"},
    {"ALIGN DOC LEFT", "Align Left"},
    {"ALIGN DOC CENTER", "Align Center"},
    {"ALIGN DOC RIGHT", "Align Right"},
    {"ALIGN DOC TOP", "Align Top"},
    {"ALIGN DOC MIDDLE", "Align Middle"},
    {"ALIGN DOC BOTTOM", "Align Bottom"},
    {"STRETCH TO WIDTH", "Stretch To Width"},
    {"STRETCH TO HEIGHT", "Stretch To Height"},
    {"STRETCH TO BOTH", "Stretch To Both"},
    {"GROUP", "Group Objects"},
    {"UNGROUP", "Ungroup Objects"},
    {"LOCK OBJECTS", "Lock Objects"}};
// The menu handler each arrange button runs.
const std::pair<const char *, const char *> kArrangeHandlers[] = {
    {"BRING TO FRONT", "EditBF_Click"},
    {"SEND TO BACK", "EditSB_Click"},
    {"RAISE OBJECT", "EditMoveOneUp_Click"},
    {"LOWER OBJECT", "EditMoveOneDown_Click"},
    {"ALIGN OBJECT LEFT", "ObjectsAlignObjLeft_Click"},
    {"ALIGN OBJECT CENTER", "ObjectsAlignObjCentre_Click"},
    {"ALIGN OBJECT RIGHT", "ObjectsAlignObjRight_Click"},
    {"ALIGN OBJECT TOP", "ObjectsAlignObjTop_Click"},
    {"ALIGN OBJECT MIDDLE", "ObjectsAlignObjMiddle_Click"},
    {"ALIGN OBJECT BOTTOM", "ObjectsAlignObjBottom_Click"},
    {"ALIGN DOC LEFT", "ObjectsAlignDocLeft_Click"},
    {"ALIGN DOC CENTER", "ObjectsAlignDocCentre_Click"},
    {"ALIGN DOC RIGHT", "ObjectsAlignDocRight_Click"},
    {"ALIGN DOC TOP", "ObjectsAlignDocTop_Click"},
    {"ALIGN DOC MIDDLE", "ObjectsAlignDocMiddle_Click"},
    {"ALIGN DOC BOTTOM", "ObjectsAlignDocBottom_Click"},
    {"STRETCH TO WIDTH", "EditStretchWidth_Click"},
    {"STRETCH TO HEIGHT", "EditStretchHeight_Click"},
    {"STRETCH TO BOTH", "EditStretchBoth_Click"},
    {"GROUP", "mnuGroup_Click"},
    {"UNGROUP", "mnuUngroup_Click"},
    {"LOCK OBJECTS", "EditLockObjects_Click"}};

// Paints the label and stores the colour on it. The lowest byte is red: 0x0000FF gives red 255,
// green 0, blue 0, and 0xFF0000 gives pure blue.
void showSwatchColor(QLabel *label, int32_t color) {
    QPalette palette = label->palette();
    // Colours are held as 0x00BBGGRR.
    palette.setColor(QPalette::Window,
                     QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    label->setPalette(palette);
    // This property is where the current colour lives: foregroundColor() and backgroundColor()
    // read it back, so painting a swatch without setting it would leave the two apart.
    label->setProperty("color", color);
}
// These names are the properties by which an action carries its own command. The generic code (the
// triggered slots, applyCommandAvailability, applyControlStates) reads them and needs no knowledge
// of the single command.
const char *const kHandlerProperty = "handler";
const char *const kIndexProperty = "handlerIndex";
// The enabled flag as the table gave it. It is kept apart from the action's own state so that
// applyCommandAvailability can combine it with whether a handler is registered.
const char *const kFirstEnabledProperty = "firstEnabled";
// Marks the entries that fillWindowList added, so that its next run removes those and leaves the
// Window menu's fixed entries alone.
const char *const kWindowListProperty = "windowList";
const QString kSupportAddress = QStringLiteral("support@labelwright.org");

// A negative index means the entry belongs to no array: ("FileOpen", -1) gives "FileOpen",
// ("mnuFilesRecent", 2) gives "mnuFilesRecent(2)". menuEntry builds the same form to find an entry
// again, so both must change together.
QString entryName(const char *name, int index) {
    const QString base = QString::fromLatin1(name);
    return index < 0 ? base : base + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The handler a context-menu item calls; "" for separators and sub-menu headers.
std::pair<QString, int> popupHandler(const char *array, int index) {
    for (const auto &route : modMenuTables::popupRoutes())
        if (qstrcmp(route.array, array) == 0 && route.index == index)
            return {QString::fromLatin1(route.handler), route.handlerIndex};
    // Callers tell an item without a route by the empty name: applyCommandAvailability then keeps
    // it disabled, and popupMenuItemClick does nothing for it.
    return {QString(), -1};
}

// Items of these arrays take their handler from the popup routes instead of from their own name.
// An array of the context menu that is not listed here would get its own name plus the click
// suffix as its handler.
bool isPopupArray(const char *name) {
    for (const char *array :
         {"popupMenuItem", "alignSubMenu", "stretchSubMenu", "symmetricSubMenu", "spacingSubMenu",
          "sameSizeSubMenu", "insertSubMenu", "textSubMenu", "imageSubMenu"})
        if (qstrcmp(array, name) == 0) return true;
    return false;
}
} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent) {
    ui.setupUi(this);
    mdiArea = ui.mdiArea;
    tlbMenuOptions = ui.tlbMenuOptions;
    tlbProperties = ui.tlbProperties;
    m_band = ui.fraBand;
    picObjectAdd = ui.picObjectAdd;
    CoolBar1 = ui.CoolBar1;
    mdiArea->setBackground(palette().brush(QPalette::Dark));
    connect(m_band, &PropertyBand::colorsShown, this, &frmMain::showColorSwatches);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &frmMain::followActiveDocumentWindow);
    // New document windows go into this area.
    modDocWindowSetup::setDocumentArea(mdiArea);
    buildMenus();
    buildToolbars();
    // Must come before applyCommandAvailability, which disables the entries whose handler is not
    // registered yet.
    installOwnHandlers();
    installPaneKeys();
    // Takes pointers to the actions and swatches, so both builders have to be finished. The index
    // is not updated later; entries added afterwards, such as the window list, are not in it.
    indexControls();
    applyCommandAvailability();
    // Comes last because it refreshes, localizes and possibly opens a document, which needs the
    // complete set of controls.
    MDIForm_Load();
}

frmMain::~frmMain() {
    // The document area is destroyed after this body has run and can report a change of the active
    // window while it goes. followActiveDocumentWindow would then work on a main window that is
    // partly gone.
    disconnect(mdiArea, nullptr, this, nullptr);
    // Its controls go after it: none may call on it while they are destroyed (a focused box
    // loses its focus then).
    for (QObject *child : findChildren<QObject *>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
    }
    // The registered handlers captured this window, so a call after its end would reach a
    // destroyed object. The names are the ones installOwnHandlers registers; a handler added there
    // needs its name here as well.
    for (const char *name :
         {"FileOpen_Click",      "FileOpenSample_Click",    "FileClose_Click",
          "FileSave_Click",      "FileSaveAs_Click",        "mnuFilesRecent_Click",
          "mnuOptions_Click",    "FileExit_Click",          "ViewToolBars_Click",
          "WindowCascade_Click", "WindowTHorizontal_Click", "WindowTVertical_Click",
          "HelpContents_Click",  "HelpIndex_Click",         "HelpSearch_Click",
          "HelpWhatsNew_Click",  "HelpExamples_Click",      "HelpShortcutKeys_Click",
          "HelpContactUs_Click", "HelpAbout_Click"})
        modCommands::removeHandler(QString::fromLatin1(name));
    // Another window may be the registered main window, and its registration has to survive the
    // end of this one.
    if (modMain::getMainForm() == this) modMain::setMainForm(nullptr);
}

void frmMain::preloadIcons() {
    // Rows with an empty key are separators and have no picture to fetch.
    for (const auto &row : modMenuTables::mainToolbarRows())
        if (*row.key) modIcons::getIcon(QString::fromLatin1(row.key));
    for (const auto &[key, tip] : kArrangeButtons) modIcons::getIcon(QString::fromLatin1(key));
    for (const auto &row : modMenuTables::toolboxRows())
        modIcons::getIcon(QString::fromLatin1(row.key));
}

// Turns the flat table into nested menus. Rows stand in reading order, and a row is a header when
// the one after it is deeper. With depths 0, 1, 1, 2, 1 the third row becomes a sub-menu stored in
// parents[1], the fourth goes into it, and the fifth goes back into parents[0].
void frmMain::buildMenus() {
    std::vector<QMenu *> parents; // parents[d] holds the menu that rows of depth d + 1 go into
    const auto rows = modMenuTables::menuRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto &row = rows[i];
        const QString name = entryName(row.name, row.index);
        const bool header = i + 1 < rows.size() && rows[i + 1].depth > row.depth;
        // Cuts off the deeper menus of the branch before, so that a later row cannot land in them.
        // The table has to go down one level at a time: a jump from depth 0 to 2 would find no
        // menu in parents[1].
        parents.resize(size_t(row.depth) + 1);
        QAction *action = nullptr;
        if (row.depth == 0) {
            QMenu *topMenu = menuBar()->addMenu(QString::fromUtf8(row.caption));
            topMenu->setObjectName(name);
            // The menu and its action share one name because they are looked up separately: menu()
            // compares the menus' names, menuEntry() the actions'.
            topMenu->menuAction()->setObjectName(name);
            // The filter sees the keys pressed in the open menu, which is how F1 reaches the help
            // topic of the highlighted entry.
            topMenu->installEventFilter(this);
            parents[0] = topMenu;
            // The list is made anew at each opening, so windows opened, closed or renamed in
            // between need no bookkeeping.
            if (qstrcmp(row.name, "mnuWindow") == 0)
                connect(topMenu, &QMenu::aboutToShow, this, [this] { fillWindowList(); });
            action = topMenu->menuAction();
        } else if (header) {
            // The context menu is a menu of its own, no entry of Help that a reader would meet.
            const bool context = qstrcmp(row.name, "popupMenus") == 0;
            // The context menu hangs on the main window and not on the menu bar. A search of the
            // menu bar's children therefore misses its entries, and menuEntry searches popupMenus
            // as a second step.
            QMenu *subMenu =
                context ? new QMenu(QString::fromUtf8(row.caption), this)
                        : parents[size_t(row.depth) - 1]->addMenu(QString::fromUtf8(row.caption));
            subMenu->setObjectName(name);
            subMenu->installEventFilter(this);
            action = subMenu->menuAction();
            action->setObjectName(name);
            parents.resize(size_t(row.depth) + 1);
            parents[size_t(row.depth)] = subMenu;
            if (context) popupMenus = subMenu;
        } else if (qstrcmp(row.caption, "-") == 0) {
            action = parents[size_t(row.depth) - 1]->addSeparator();
            action->setObjectName(name);
        } else {
            action = parents[size_t(row.depth) - 1]->addAction(QString::fromUtf8(row.caption));
            action->setObjectName(name);
            if (*row.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            action->setCheckable(row.checkable);
            action->setChecked(row.checked);
            QString handler;
            int handlerIndex = row.index;
            // The popup routes can name a handler that other entries use too, with an index of its
            // own; both replace what the item's own name and index would give.
            if (isPopupArray(row.name)) {
                std::tie(handler, handlerIndex) = popupHandler(row.name, row.index);
            } else {
                handler =
                    QString::fromLatin1(row.name) + QLatin1String(modMenuTables::kClickSuffix);
            }
            action->setProperty(kHandlerProperty, handler);
            action->setProperty(kIndexProperty, handlerIndex);
            action->setProperty(kFirstEnabledProperty, row.enabled);
            // Qt toggles a checkable action before it emits this signal: an unchecked entry
            // arrives with checked true and is set back to false before its handler runs.
            // setChecked does not emit triggered, so this does not run the command twice.
            connect(action, &QAction::triggered, this, [this, action](bool checked) {
                // Handlers set their own check marks from the state before the click.
                if (action->isCheckable()) action->setChecked(!checked);
                runCommand(action->property(kHandlerProperty).toString(),
                           action->property(kIndexProperty).toInt());
            });
        }
        // The table's flag is a first value. applyCommandAvailability later also disables the
        // entries that have no registered handler.
        action->setEnabled(row.enabled);
        action->setVisible(row.visible);
        action->setData(row.index);
        // Zero stands for no topic and is not stored; the F1 handling reads a missing property as
        // 0 too and then passes the key on.
        if (row.helpTopic) action->setProperty("helpTopic", row.helpTopic);
        if (*row.tag) action->setProperty("Tag", QString::fromLatin1(row.tag));
    }
}

void frmMain::buildToolbars() {
    for (const auto &row : modMenuTables::mainToolbarRows()) {
        if (!*row.key) {
            tlbMenuOptions->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(row.key);
        QAction *button =
            tlbMenuOptions->addAction(modIcons::getIcon(key), QString::fromLatin1(row.toolTip));
        button->setObjectName(key);
        button->setData(key);
        button->setToolTip(QString::fromLatin1(row.toolTip));
        button->setProperty(kHandlerProperty, QString::fromLatin1(row.handler));
        // The toolbar's table has no enabled column in use here, so at the start a button's state
        // depends on its handler alone.
        button->setProperty(kFirstEnabledProperty, true);
        if (key == QLatin1String("FRONT SIDE") || key == QLatin1String("BACK SIDE") ||
            key == QLatin1String("LAYERS"))
            button->setCheckable(true);
        connect(button, &QAction::triggered, this, [this, button] {
            // Undoes Qt's own toggle. What these buttons show is the state of the view, which
            // refreshViewButtons sets after the command has run.
            if (button->isCheckable()) button->setChecked(!button->isChecked());
            tlbMenuOptions_ButtonClick(button->data().toString());
        });
    }
    // picBar: the holder of the file progress bar, placed on the toolbar at its end, over the
    // buttons there while it shows. As one of the toolbar's own items it would go to the
    // toolbar's overflow on a window narrower than all its buttons, and show nowhere.
    picBar = new QWidget(tlbMenuOptions);
    picBar->setObjectName(QStringLiteral("picBar"));
    auto *holder = new QVBoxLayout(picBar);
    holder->setContentsMargins(0, 0, 0, 0);
    pbFile = new QProgressBar(picBar);
    pbFile->setObjectName(QStringLiteral("pbFile"));
    pbFile->setRange(0, 100);
    pbFile->setTextVisible(false);
    pbFile->setFixedWidth(150); // 2250 twips
    pbFile->setAccessibleName(QStringLiteral("File progress"));
    holder->addWidget(pbFile);
    // The toolbar's resize events reach eventFilter, which moves the holder along while it is
    // shown.
    tlbMenuOptions->installEventFilter(this); // the holder keeps to the toolbar's end
    setFileProgressVisible(false);
    // The arrange toolbar and the property band: their controls are placed by their own part.
    for (const auto &[key, tip] : kArrangeButtons) {
        // These actions get no handler property, so applyCommandAvailability passes them over and
        // the handler test in applyControlStates does not apply to them. A click finds its handler
        // by the key in kArrangeHandlers.
        QAction *button = tlbProperties->addAction(modIcons::getIcon(QString::fromLatin1(key)),
                                                   QString::fromLatin1(tip));
        button->setObjectName(QString::fromLatin1(key));
        button->setData(QString::fromLatin1(key));
        if (QString::fromLatin1(key) == QLatin1String("LOCK OBJECTS")) button->setCheckable(true);
        connect(button, &QAction::triggered, this,
                [this, button] { tlbProperties_ButtonClick(button->data().toString()); });
    }
    // The band's boxes would take some of the menus' shortcuts as keys of their own (Ctrl+E, the
    // end of the line; Ctrl+Ins, copy): they reach the menus' commands, as from the canvas.
    for (QWidget *control : m_band->findChildren<QWidget *>())
        if (control->focusPolicy() != Qt::NoFocus) control->installEventFilter(this);

    fraToolBoxObjects = new QFrame(picObjectAdd);
    fraToolBoxObjects->setObjectName(QStringLiteral("fraToolBoxObjects"));
    auto *toolboxLayout = new QVBoxLayout(fraToolBoxObjects);
    toolboxLayout->setContentsMargins(0, 0, 0, 0);
    tlbToolBoxObjects = new QToolBar(fraToolBoxObjects);
    tlbToolBoxObjects->setObjectName(QLatin1String(kToolboxName));
    // A static initialised once per process: a second main window must not install the factory
    // again. The comma expression runs the installation and yields the true that is stored.
    static const bool readable = (QAccessible::installFactory(toolboxFactory), true);
    (void)readable;
    tlbToolBoxObjects->setOrientation(Qt::Vertical);
    for (const auto &row : modMenuTables::toolboxRows()) {
        const QString key = QString::fromLatin1(row.key);
        QAction *button =
            tlbToolBoxObjects->addAction(modIcons::getIcon(key), QString::fromLatin1(row.toolTip));
        button->setObjectName(key);
        button->setData(key);
        button->setCheckable(true);
        // Kept on the action for whoever needs the tool of a button. The click itself goes by the
        // key and takes the code from the table.
        button->setProperty("toolCode", row.toolCode);
        connect(button, &QAction::triggered, this, [this, button] {
            button->setChecked(!button->isChecked()); // selectTool presses the tool's button
            tlbToolBoxObjects_ButtonClick(button->data().toString());
        });
    }
    toolboxLayout->addWidget(tlbToolBoxObjects);
    toolboxLayout->addStretch();
    picObjectAdd->addWidget(fraToolBoxObjects);

    ucColorCells1 = new ucColorCells(CoolBar1);
    ucColorCells1->setObjectName(QStringLiteral("ucColorCells1"));
    CoolBar1->addWidget(ucColorCells1);
    connect(ucColorCells1, &ucColorCells::colorPicked, this,
            [this](int32_t color, bool foreground) {
                // A picked cell takes the same way as a choice in the colour dialog, so swatch,
                // preferences and document all follow.
                if (foreground)
                    setFGColor(color);
                else
                    setBGColor(color);
            });
    // The swatches and the swap image below the toolbox.
    auto *swatches = new QWidget(fraToolBoxObjects);
    auto *swatchLayout = new QGridLayout(swatches);
    swatchLayout->setContentsMargins(2, 2, 2, 2);
    auto swatch = [&](const char *name, const char *tip, int32_t color) {
        // A button: Space or Enter opens the colour dialog as a click does.
        auto *label = new ucSwatch(swatches);
        label->setObjectName(QString::fromLatin1(name));
        label->setToolTip(QString::fromLatin1(tip));
        label->setAccessibleName(QString::fromLatin1(tip));
        label->setFixedSize(18, 18);
        // Not the Button role the toolbox strip's toolbar gives its children.
        label->setBackgroundRole(QPalette::Window);
        // The mouse release on a swatch is handled in eventFilter, which tells the two swatches
        // apart by their pointers.
        label->installEventFilter(this);
        // Painted directly and not through setFGColor or setBGColor: those also store the colour
        // in the preferences, and setting up the window must not overwrite what is stored there.
        showSwatchColor(label, color);
        return label;
    };
    // Start colours are black and white. In the byte order used here both read the same either way
    // round.
    lblForegroundColor = swatch("lblForegroundColor", "Foreground Color", 0x000000);
    lblBackgroundColor = swatch("lblBackgroundColor", "Background Color", 0xFFFFFF);
    imgColorPicker = new QLabel(swatches);
    imgColorPicker->setObjectName(QStringLiteral("imgColorPicker"));
    imgColorPicker->setToolTip(QStringLiteral("Color Chooser"));
    imgColorPicker->setAccessibleName(QStringLiteral("Color Chooser"));
    imgColorPicker->setPixmap(modIcons::getIcon(QStringLiteral("COLOR PICKER")).pixmap(16, 16));
    imgColorPicker->installEventFilter(this);
    imgSwap = new QLabel(QStringLiteral("\u21C4"), swatches);
    imgSwap->setObjectName(QStringLiteral("imgSwap"));
    imgSwap->setToolTip(QStringLiteral("Swap Colors"));
    imgSwap->installEventFilter(this);
    swatchLayout->addWidget(lblForegroundColor, 0, 0);
    swatchLayout->addWidget(imgSwap, 0, 1);
    swatchLayout->addWidget(imgColorPicker, 1, 0);
    swatchLayout->addWidget(lblBackgroundColor, 1, 1);
    // The cast holds because the frame's layout was created above as a QVBoxLayout. The swatches
    // are added after the stretch and so keep to the bottom of the strip.
    static_cast<QVBoxLayout *>(fraToolBoxObjects->layout())->addWidget(swatches);
}

// Registers the commands this window carries out itself. The names have to match those the menu
// rows yield (row name plus click suffix), or the entries stay disabled. The handlers capture this
// window, and the destructor takes them back.
void frmMain::installOwnHandlers() {
    // Most commands here have no use for the array index that modCommands passes, so this wrapper
    // drops it.
    auto own = [](const char *name, std::function<void()> handler) {
        modCommands::installHandler(QString::fromLatin1(name),
                                    [handler = std::move(handler)](int) { handler(); });
    };
    own("FileOpen_Click", [this] { FileOpen_Click(); });
    own("FileOpenSample_Click", [this] { FileOpenSample_Click(); });
    own("FileClose_Click", [this] { FileClose_Click(); });
    own("FileSave_Click", [this] { FileSave_Click(); });
    own("FileSaveAs_Click", [this] { FileSaveAs_Click(); });
    // Registered without the wrapper because the index says which recent file was chosen.
    modCommands::installHandler(QStringLiteral("mnuFilesRecent_Click"),
                                [this](int index) { mnuFilesRecent_Click(index); });
    own("FileExit_Click", [this] { FileExit_Click(); });
    own("mnuOptions_Click", [this] { mnuOptions_Click(); });
    own("ViewToolBars_Click", [this] { ViewToolBars_Click(); });
    own("WindowCascade_Click", [this] { arrangeWindows(0); });
    own("WindowTHorizontal_Click", [this] { arrangeWindows(1); });
    own("WindowTVertical_Click", [this] { arrangeWindows(2); });
    own("HelpContents_Click", [] { modHelp::showHelpContents(); });
    own("HelpIndex_Click", [] { modHelp::showHelpIndex(); });
    own("HelpSearch_Click", [] { modHelp::F1Search(); });
    own("HelpWhatsNew_Click", [] { modHelp::showContextHelp(100); });
    own("HelpExamples_Click", [] { modHelp::showContextHelp(101); });
    own("HelpShortcutKeys_Click", [] { modHelp::showContextHelp(102); });
    own("HelpContactUs_Click", [this] { HelpContactUs_Click(); });
    own("HelpAbout_Click", [this] { frmAbout::showAbout(this); });
}

// An action takes part if it has the handler property. The arrange and toolbox buttons have none
// and keep their state until a refresh sets it.
void frmMain::applyCommandAvailability() {
    for (QAction *action : findChildren<QAction *>()) {
        const QVariant handler = action->property(kHandlerProperty);
        if (!handler.isValid()) continue;
        const QString name = handler.toString();
        const bool firstEnabled = action->property(kFirstEnabledProperty).toBool();
        // The toolbox follows the active document window (the refresh).
        if (action->parent() == tlbToolBoxObjects) continue;
        // Three conditions together: an entry the table disables stays disabled even with a
        // handler, and an enabled one is switched off when its handler name is empty or unknown.
        action->setEnabled(firstEnabled && !name.isEmpty() && modCommands::hasHandler(name));
    }
}

// Fills the index by which states reach their controls. Menu entries go by object name, toolbar
// buttons by their key, swatches by object name. An index entry has either an action or a widget,
// not both, and applyControlStates relies on that. A name met twice keeps the later control.
void frmMain::indexControls() {
    for (QMenu *m : findChildren<QMenu *>())
        for (QAction *action : m->actions())
            if (!action->objectName().isEmpty()) m_controls.insert(action->objectName(), {action});
    for (QToolBar *bar : {tlbMenuOptions, tlbProperties, tlbToolBoxObjects})
        for (QAction *button : bar->actions())
            if (!button->data().toString().isEmpty())
                m_controls.insert(button->data().toString(), {button});
    for (QWidget *control : std::initializer_list<QWidget *>{lblForegroundColor, lblBackgroundColor,
                                                             imgColorPicker, imgSwap})
        m_controls.insert(control->objectName(), {nullptr, control});
}

// A state's fields are optional: one that is not set leaves that side of the control as it is.
// Keys without a control in the index are skipped, so a refresh may name more controls than this
// window has.
void frmMain::applyControlStates(const ControlStates &states) {
    const auto &all = states.states();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const auto found = m_controls.constFind(it.key());
        if (found == m_controls.cend()) continue;
        QAction *action = found->action;
        QWidget *control = found->widget;
        const ControlState &state = it.value();
        if (state.enabled) {
            bool enabled = *state.enabled;
            // A request to enable does not reach an action whose handler is not registered;
            // otherwise a refresh would bring back entries that applyCommandAvailability switched
            // off. A request to disable passes unchanged.
            if (enabled && action && !control) {
                const QVariant handler = action->property(kHandlerProperty);
                if (handler.isValid() && !modCommands::hasHandler(handler.toString()))
                    enabled = false;
            }
            if (control)
                control->setEnabled(enabled);
            else
                action->setEnabled(enabled);
        }
        if (state.checked && action && !control) {
            // Qt ignores setChecked on an action that is not checkable, so the first state with a
            // check mark makes it checkable.
            if (!action->isCheckable()) action->setCheckable(true);
            action->setChecked(*state.checked);
        }
        if (state.visible) {
            if (action)
                action->setVisible(*state.visible);
            else
                control->setVisible(*state.visible);
        }
    }
}

// The counterpart of applyControlStates for the given keys. Widgets report enabled alone, actions
// also their check mark; visibility is not read. Unknown keys are missing from the result and not
// an error.
ControlStates frmMain::readControlStates(const QStringList &keys) const {
    ControlStates states;
    for (const QString &key : keys) {
        const auto found = m_controls.constFind(key);
        if (found == m_controls.cend()) continue;
        if (found->widget) {
            states.setEnabled(key, found->widget->isEnabled());
        } else if (found->action) {
            states.setEnabled(key, found->action->isEnabled());
            states.setChecked(key, found->action->isChecked());
        }
    }
    return states;
}

// menuEntry("mnuFilesRecent", 2) looks for "mnuFilesRecent(2)", and a negative index looks for the
// plain name. The menu bar is searched first, then the context menu, then the menus' own actions.
// The first match wins; without one the result is null.
QAction *frmMain::menuEntry(const QString &name, int index) const {
    const QString objectName =
        index < 0 ? name : name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    for (QAction *action : menuBar()->findChildren<QAction *>(objectName)) return action;
    if (popupMenus)
        for (QAction *action : popupMenus->findChildren<QAction *>(objectName)) return action;
    for (QMenu *m : findChildren<QMenu *>())
        if (m->menuAction()->objectName() == objectName) return m->menuAction();
    return nullptr;
}

QMenu *frmMain::menu(const QString &name) const {
    for (QMenu *m : findChildren<QMenu *>())
        if (m->objectName() == name) return m;
    return nullptr;
}

// Goes by the button's key in its data and not by its tooltip, which may be translated. Null when
// no button has the key.
QAction *frmMain::toolbarButton(const QString &key) const {
    for (QAction *button : tlbMenuOptions->actions())
        if (button->data().toString() == key) return button;
    return nullptr;
}

QAction *frmMain::toolboxButton(const QString &key) const {
    for (QAction *button : tlbToolBoxObjects->actions())
        if (button->data().toString() == key) return button;
    return nullptr;
}

void frmMain::followDocumentWindow(DocumentWindowBase *documentWindow) {
    // Once for each window, however often it is handed over.
    if (!documentWindow || documentWindow->property("lwFollowed").toBool()) return;
    documentWindow->setProperty("lwFollowed", true);
    // The sub-window is looked up when the signal arrives and not when it is connected. A document
    // window that sits in no sub-window gives null, which requestRefresh drops.
    const auto changed = [this, documentWindow] {
        requestRefresh(qobject_cast<QMdiSubWindow *>(documentWindow->parentWidget()));
    };
    connect(documentWindow, &DocumentWindowBase::documentChanged, this, changed);
    connect(documentWindow, &DocumentWindowBase::selectionChanged, this, changed);
    connect(documentWindow, &DocumentWindowBase::zoomChanged, this, changed);
    connect(documentWindow, &DocumentWindowBase::popupMenuRequested, this, &frmMain::showPopupMenu);
    connect(documentWindow, &DocumentWindowBase::colorPicked, this,
            [this](int button, int32_t colour) {
                // Button 1 sets the foreground and 2 the background; other numbers are ignored.
                if (button == 1)
                    setFGColor(colour);
                else if (button == 2)
                    setBGColor(colour);
            });
    connect(documentWindow, &DocumentWindowBase::toolShown, this, &frmMain::showTool);
}

// Shows the tool in use and does not choose it: setChecked does not emit triggered, so no new tool
// selection starts from here. The pressed button is released first, and a tool whose key is empty
// leaves the toolbox with none pressed.
void frmMain::showTool(int toolCode) {
    // The toolbox may not be built yet when a tool is reported.
    if (!tlbToolBoxObjects) return;
    for (QAction *button : tlbToolBoxObjects->actions())
        if (button->isChecked()) button->setChecked(false);
    const QString key = modToolboxImageControl::getToolButtonKey(toolCode);
    if (QAction *button = key.isEmpty() ? nullptr : toolboxButton(key)) button->setChecked(true);
    tlbToolBoxObjects->update();
}

// Order matters: bring the state up to date, show the entries, fit them to the number of selected
// objects, open the menu, and hide the entries again once it has closed.
void frmMain::showPopupMenu(const QPoint &at, int selectedCount) {
    if (!popupMenus) return;
    // The entries show the state of the click that opened the menu, which asked for a refresh.
    flushRefresh();
    step([&] { modRefreshMenuBars::setPopupMenuVisible(*this, true); });
    step([&] {
        modRefreshMenuBars::preparePopupMenu(*this,
                                             modRefreshMenuBars::popupVariantFor(selectedCount));
    });
    // The menu takes the keyboard on its first entry as it opens, so that a reader says a menu
    // opened and where the keyboard is in it.
    QTimer::singleShot(0, popupMenus, [menu = popupMenus] {
        // Queued before exec and run by the event loop inside it, when the menu is on the screen.
        // If the menu has closed already, or the user has moved to an entry, there is nothing left
        // to do.
        if (!menu->isVisible() || menu->activeAction()) return;
        for (QAction *entry : menu->actions())
            if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator()) {
                menu->setActiveAction(entry);
                break;
            }
    });
    // exec comes back when the menu has closed, so the step after it cannot hide entries that are
    // still on the screen.
    step([&] { popupMenus->exec(at); });
    step([&] { modRefreshMenuBars::setPopupMenuVisible(*this, false); });
}

// Queues a window for one later refresh, so a burst of change signals costs one pass. Requests for
// A, B and A again leave B, A in the queue: B is refreshed first, and A, asked for last, sets what
// the controls finally show.
void frmMain::requestRefresh(QMdiSubWindow *window) {
    // A refresh can make its own window report changes. Those requests are dropped, or the window
    // would ask for a new refresh each time it is refreshed.
    if (!window || window == m_refreshing) return;
    // The window asked for last is refreshed last, as its state is the one the controls keep.
    std::erase_if(m_pendingRefreshes,
                  [window](const QPointer<QMdiSubWindow> &w) { return !w || w == window; });
    m_pendingRefreshes.emplace_back(window);
    // One timer serves the whole batch; later requests just join the queue.
    if (m_refreshPosted) return;
    m_refreshPosted = true;
    // flushRefresh can empty the queue before the timer fires. The flag is then false and the
    // timer does nothing.
    QTimer::singleShot(0, this, [this] {
        if (m_refreshPosted) runPendingRefreshes();
    });
}

void frmMain::flushRefresh() {
    // Inside a refresh, the refresh under way is the one that reads the state.
    if (m_refreshPosted && !m_refreshing) runPendingRefreshes();
    // The property band delays its own display separately, so it is flushed as well, after the
    // refresh that may have changed what it has to show.
    m_band->flushShow();
}

// Both delays count: the queue of windows and the band's own. After a flushRefresh outside a
// refresh, neither should be left from before the call.
bool frmMain::isRefreshPending() const {
    return m_refreshPosted || m_band->isShowPending();
}

void frmMain::runCommand(const QString &handler, int index) {
    modCommands::runHandler(handler, index);
    // The command's refresh has run when it returns: the entries and buttons the next command
    // is chosen by (a key already waiting, a script) show the state after this one.
    flushRefresh();
}

void frmMain::runPendingRefreshes() {
    // Cleared before the work starts, so that a request made during the loop posts a new timer
    // instead of counting on this pass.
    m_refreshPosted = false;
    // The queue is taken out as a whole. Requests raised by a refresh go into the now empty member
    // and do not change the list being walked.
    const auto windows = std::exchange(m_pendingRefreshes, {});
    const auto open = mdiArea->subWindowList();
    for (const QPointer<QMdiSubWindow> &window : windows) {
        // A window closed meanwhile has nothing to show.
        if (!window || !open.contains(window.data())) continue;
        // Marks the window for the length of its refresh: requestRefresh ignores it, and
        // flushRefresh does not start a second pass inside this one.
        m_refreshing = window.data();
        step([&] {
            frmOUDoc *documentWindow = frmOUDoc::fromSubWindow(window.data());
            // A sub-window that has given up its document is skipped, as the refresh reads its
            // state from the document.
            if (documentWindow && documentWindow->document())
                modRefreshUIControls::refreshAllControls(this, documentWindow);
        });
        m_refreshing = nullptr;
    }
}

void frmMain::MDIForm_Load() {
    // The process-wide reference names the main window before its load handler runs.
    if (!modMain::getMainForm()) modMain::setMainForm(this);
    step([&] { createClipboard(); });
    m_argument = modMisc::getArgument();
    step([] { modFileOperations::deleteTemporaryFiles(); });
    step([] { modFileSave::updateRecentFilesList(QString()); });
    step([&] { setMenuIcons(); });
    // The no-document state shows the zoom box's first preset.
    step([&] { modRefreshUIControls::refreshUIForNoDocument(this); });
    step([&] {
        // After the no-document refresh, which would otherwise overwrite the state of the document
        // just opened.
        if (!m_argument.isEmpty()) modDocumentOpener::openFile(m_argument);
    });
    // Arms the work of the first activation. showEvent and event test this flag, and
    // MDIForm_Activate clears it.
    m_firstActivation = true;
    step([&] {
        modL10::localizeForm(this);
        // The actions the form's controls do not hold (the toolbox's, the band's, the
        // toolbars' own switches).
        for (QAction *action : findChildren<QAction *>()) modL10::localizeAction(action);
    });
}

void frmMain::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // Without a window manager nothing activates a new window: ask for it, so that the first
    // activation comes as it does on a desktop.
    if (m_firstActivation) activateWindow();
}

bool frmMain::event(QEvent *event) {
    // The work waits for the event loop, so that the activation is complete before dialogs open.
    // Several activations may come before the timer fires; MDIForm_Activate lets the first through
    // and returns for the rest.
    if (event->type() == QEvent::WindowActivate && m_firstActivation)
        QTimer::singleShot(0, this, [this] { MDIForm_Activate(); });
    return QMainWindow::event(event);
}

// Runs once. The three parts stand in blocks of their own, so that an exception while choosing the
// tool does not keep the welcome window or the tips from showing.
void frmMain::MDIForm_Activate() {
    if (!m_firstActivation) return;
    // Cleared before the dialogs, because closing one activates the main window again and would
    // otherwise start this a second time.
    m_firstActivation = false;
    const auto preferences = modMisc::getPreferences();
    try {
        frmOUDoc *window = activeDocumentWindow();
        modDocWindowSetup::selectTool(window ? window->subWindow() : nullptr, ToolCode::Pointer);
        // Without a document window the toolbox still starts at the pointer.
        if (!window) showTool(ToolCode::Pointer);
    } catch (...) {
    }
    try {
        // A program started with a file to open skips the welcome window. Without preferences
        // neither this window nor the tips appear.
        if (modMisc::getArgument().isEmpty() && preferences &&
            preferences->isWelcomeWindowVisible())
            modTemplateDialogs::showWelcomeDialog(QApplication::activeWindow());
    } catch (...) {
    }
    try {
        if (preferences && preferences->isTipsWindowVisible()) frmTooltip::showTooltipDialog(this);
    } catch (...) {
    }
}

void frmMain::closeEvent(QCloseEvent *event) {
    // The clean-up has been done by then, so a further close is accepted without asking again or
    // releasing things twice.
    if (m_unloaded) {
        event->accept();
        return;
    }
    // The document windows go first, each asking its own questions; one that stays open (its
    // question cancelled) keeps the program running and the windows after it are not asked.
    for (QMdiSubWindow *window : mdiArea->subWindowList()) {
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    // Closing a window runs its own code and questions, and a window may have been opened or kept
    // meanwhile. The program goes down once the area is really empty.
    if (!mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    // Set before the clean-up, so that a close arriving from within it returns at the top.
    m_unloaded = true;
    try {
        releaseClipboard();
    } catch (...) {
    }
    modMain::closeApplication(objectName());
    event->accept();
    // The program's main window ends the program; any other (a test's) only closes.
    if (modMain::getMainForm() == this) {
        modMain::setMainForm(nullptr);
        // Posted instead of called, so that this event is finished before the application ends.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
}

// Decides whether a key pressed in one of the band's boxes belongs to a menu command. A disabled
// entry makes no claim, so the box gets the key while the command is not available. The context
// menu is not searched, as it is no child of the menu bar.
bool frmMain::isCommandShortcut(const QKeyEvent &key) const {
    // The menus' Edit commands on text do in a box what the box's own keys do: the box keeps them.
    static const QStringList textEditing = {"EditUndo", "EditRedo",  "EditCut",
                                            "EditCopy", "EditPaste", "EditSelectAll"};
    const QKeySequence pressed(key.keyCombination());
    for (QAction *entry : menuBar()->findChildren<QAction *>())
        if (entry->shortcut() == pressed && entry->isEnabled() &&
            !textEditing.contains(entry->objectName()))
            return true;
    return false;
}

bool frmMain::eventFilter(QObject *watched, QEvent *event) {
    // The resize is not swallowed: the event goes on to the toolbar below. While hidden the holder
    // may lie anywhere, since setFileProgressVisible places it before showing it.
    if (watched == tlbMenuOptions && event->type() == QEvent::Resize && !picBar->isHidden())
        placeFileProgress();
    // Left unaccepted, the shortcut goes on to the command.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        m_band->isAncestorOf(static_cast<QWidget *>(watched)) &&
        isCommandShortcut(*static_cast<QKeyEvent *>(event)))
        return true;
    // Clicks on the swatches and the two images are handled here and end here; releases on other
    // watched objects pass on.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == imgSwap) {
            imgSwap_Click();
            return true;
        }
        if (watched == imgColorPicker) {
            imgColorPicker_Click();
            return true;
        }
        if (watched == lblForegroundColor || watched == lblBackgroundColor) {
            const bool foreground = watched == lblForegroundColor;
            const int32_t shown = foreground ? foregroundColor() : backgroundColor();
            // The colour shown is the dialog's starting point. A result equal to it changes
            // nothing, because the setters return early on the same colour.
            const int32_t chosen = modDialogs::showColorsDialog(shown);
            if (foreground)
                setFGColor(chosen);
            else
                setBGColor(chosen);
            return true;
        }
    }
    // F1 on a highlighted menu entry opens the entry's help topic.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        if (auto *open = qobject_cast<QMenu *>(watched)) {
            const QAction *entry = open->activeAction();
            // An entry without a topic reads as 0, and F1 then goes on to the menu like another
            // key.
            const int topic = entry ? entry->property("helpTopic").toInt() : 0;
            if (topic) {
                modHelp::showContextHelp(topic);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::createClipboard() {
    clip_board = std::make_shared<clsClipboard>();
}

void frmMain::releaseClipboard() {
    clip_board.reset();
}

// 0 cascades, 1 stacks the windows from top to bottom, 2 sets them side by side; other values
// change nothing. showNormal comes before setGeometry because a maximized or minimized window has
// to return to normal size before it can take its place.
void frmMain::arrangeWindows(int arrangement) {
    frmOUDoc *active = activeDocumentWindow();
    QMdiSubWindow *window = active ? active->subWindow() : nullptr;
    // Beyond here at least one window is open, which windows.first() and the divisions by the
    // number of windows need.
    if (!window) return;
    switch (arrangement) {
    case 0: {
        // Cascaded from the top left, each a title bar's height further, each as large as the
        // last one's place leaves it (half the area at least, starting again from the corner).
        const auto windows = mdiArea->subWindowList();
        const QSize area = mdiArea->viewport()->size();
        const int step = std::max(
            16, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()) + 4);
        // How many windows fit before the cascade starts again. In an area of 1000 by 600 with a
        // step of 30 this is 300 / 30 + 1 = 11. Five windows then get 880 by 480 at offsets 0 to
        // 120, and the fifth ends at the area's corner. A twelfth would start at offset 0 again.
        const int perRound = std::max(1, std::min(area.width(), area.height()) / 2 / step + 1);
        const int shown = std::min(int(windows.size()), perRound);
        const QSize size(std::max(area.width() / 2, area.width() - (shown - 1) * step),
                         std::max(area.height() / 2, area.height() - (shown - 1) * step));
        int n = 0;
        for (QMdiSubWindow *child : windows) {
            child->showNormal();
            const int offset = (n++ % perRound) * step;
            child->setGeometry(QRect(QPoint(offset, offset), size));
        }
        // Showing the windows one by one can move the activation, so the window that was active
        // gets it back.
        mdiArea->setActiveSubWindow(window);
        break;
    }
    case 1: {
        // Tiled horizontally: each window the whole width, stacked from the top.
        const auto windows = mdiArea->subWindowList();
        // Whole pixels: three windows in a height of 500 get 166 each, and the last 2 pixels stay
        // free.
        const int height = mdiArea->viewport()->height() / int(windows.size());
        int top = 0;
        for (QMdiSubWindow *child : windows) {
            child->showNormal();
            child->setGeometry(0, top, mdiArea->viewport()->width(), height);
            top += height;
        }
        break;
    }
    // Tiled vertically: columns of the full height from the left. As with the rows, the division's
    // remainder stays free, here at the right edge.
    case 2: {
        const auto windows = mdiArea->subWindowList();
        const int width = mdiArea->viewport()->width() / int(windows.size());
        int left = 0;
        for (QMdiSubWindow *child : windows) {
            child->showNormal();
            child->setGeometry(left, 0, width, mdiArea->viewport()->height());
            left += width;
        }
        break;
    }
    default:
        return;
    }
    requestRefresh(window);
}

// Two separate blocks, so that an exception over the side buttons does not keep the layers button
// from being refreshed.
void frmMain::refreshViewButtons() {
    try {
        modRefreshUIControls::refreshDesignSideButtons(*this, activeDocumentWindow());
    } catch (...) {
    }
    try {
        modRefreshUIControls::refreshLayersButton(*this);
    } catch (...) {
    }
}

void frmMain::setMenuIcons() {
    // File, Edit, Arrange and Insert: the menus at positions 0, 1, 2 and 4 of the menu bar.
    const auto menus = menuBar()->actions();
    // The positions below reach up to 4, so the menu bar needs five entries. With fewer, the error
    // is reported and no menu gets icons.
    if (menus.size() < 5) {
        modMisc::reportError(QStringLiteral("frmMain.setMenuIcons"), 9);
        return;
    }
    modSetMenuIcons::setFileMenuIcons(menus.at(0)->menu());
    modSetMenuIcons::setEditMenuIcons(menus.at(1)->menu());
    modSetMenuIcons::setArrangeMenuIcons(menus.at(2)->menu());
    modSetMenuIcons::setInsertMenuIcon(menus.at(4)->menu());
}

// The key is first looked up in the dispatch order; one that is missing there runs nothing, even
// if the table has a row for it.
void frmMain::tlbMenuOptions_ButtonClick(const QString &key) {
    for (const char *candidate : modMenuTables::mainToolbarDispatchOrder()) {
        if (key != QLatin1String(candidate)) continue;
        for (const auto &row : modMenuTables::mainToolbarRows())
            if (key == QLatin1String(row.key))
                runCommand(QString::fromLatin1(row.handler), row.index);
        break;
    }
    // Runs after an unknown key as well. The click's slot has put the check marks back to their
    // state before the click, and here they take the state after the command.
    refreshViewButtons();
}

void frmMain::tlbToolBoxObjects_ButtonClick(const QString &key) {
    frmOUDoc *active = activeDocumentWindow();
    QMdiSubWindow *window = active ? active->subWindow() : nullptr;
    // Without a document there is no window to choose a tool for, and the toolbox keeps the button
    // it showed.
    if (!window) return;
    for (const char *candidate : modMenuTables::toolboxDispatchOrder()) {
        if (key != QLatin1String(candidate)) continue;
        for (const auto &row : modMenuTables::toolboxRows())
            if (key == QLatin1String(row.key)) modDocWindowSetup::selectTool(window, row.toolCode);
        // selectTool does not pass through runCommand, so the flush that a command gets at its end
        // is made here.
        flushRefresh();
        return;
    }
}

// Runs a context-menu item by array and index, by the same route that buildMenus gave the item's
// action. Separators and headers have no route and do nothing.
void frmMain::popupMenuItemClick(const QString &array, int index) {
    const auto [handler, handlerIndex] = popupHandler(array.toLatin1().constData(), index);
    if (!handler.isEmpty()) runCommand(handler, handlerIndex);
}

void frmMain::fillWindowList() {
    QMenu *windowMenu = menu(QStringLiteral("mnuWindow"));
    if (!windowMenu) return;
    // actions() returns a copy of the list, so entries can be removed while it is walked.
    for (QAction *action : windowMenu->actions())
        if (action->property(kWindowListProperty).toBool()) {
            windowMenu->removeAction(action);
            // Deleted from the event loop, as the entry may still be at work if its own click led
            // here.
            action->deleteLater();
        }
    const auto windows = mdiArea->subWindowList();
    if (windows.isEmpty()) return;
    QAction *separator = windowMenu->addSeparator();
    separator->setProperty(kWindowListProperty, true);
    int number = 0;
    for (QMdiSubWindow *child : windows) {
        ++number;
        // The number is the entry's access key: the second window starts with "&2". The title is
        // filled in last, so a "%1" inside it is not taken for a place holder, and its ampersands
        // are escaped so as not to mark a key.
        QAction *entry = windowMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(
            modFileOperations::escapeAmpersands(child->windowTitle())));
        entry->setProperty(kWindowListProperty, true);
        entry->setProperty("Tag", QStringLiteral("DNT"));
        entry->setCheckable(true);
        entry->setChecked(child == mdiArea->activeSubWindow());
        connect(entry, &QAction::triggered, this,
                [this, child] { mdiArea->setActiveSubWindow(child); });
    }
}

// File > Open starts in the working folder (an empty start folder), Open Sample in the samples
// folder.
void frmMain::FileOpen_Click() {
    modDocumentOpener::openExistingDocument(QString(), QStringLiteral("Open Document..."), this);
}

void frmMain::FileOpenSample_Click() {
    modDocumentOpener::openExistingDocument(modFilePaths::getSamplesFolder(),
                                            QStringLiteral("Open Sample Document..."), this);
}

// Closes the sub-window, the same call closeEvent uses, so the document window asks its own
// questions here too.
void frmMain::FileClose_Click() {
    if (frmOUDoc *window = activeDocumentWindow(); window && window->subWindow())
        window->subWindow()->close();
}

void frmMain::FileSave_Click() {
    modFileSave::fileSaveRoutine(activeDocumentWindow(), modFileSave::modeSave);
}

void frmMain::FileSaveAs_Click() {
    modFileSave::fileSaveRoutine(activeDocumentWindow(), modFileSave::modeSaveAs);
}

void frmMain::mnuFilesRecent_Click(int index) {
    // The caption is the only store of the path.
    const QAction *entry = menuEntry(QStringLiteral("mnuFilesRecent"), index);
    if (!entry) return;
    // Undoes the escaping that the caption needs for display. The path would not be found with its
    // ampersands still doubled or marked.
    const QString path = modFileOperations::unescapeAmpersands(entry->text());
    modDocumentOpener::openFile(path);
}

void frmMain::mnuOptions_Click() {
    // Also without a document window; then no window is redrawn.
    frmOUDoc *window = activeDocumentWindow();
    modDialogs::showOptionsDialog(window ? window->subWindow() : nullptr);
}

// Placed before it is shown, because eventFilter does not follow the toolbar's size while the
// holder is hidden. raise() puts it above the buttons it covers.
void frmMain::setFileProgressVisible(bool visible) {
    if (visible) {
        placeFileProgress();
        picBar->raise();
    }
    picBar->setVisible(visible);
}

void frmMain::placeFileProgress() {
    // At the toolbar's end, across its middle, as far as the toolbar has room.
    const QRect inside = tlbMenuOptions->contentsRect();
    const bool across = tlbMenuOptions->orientation() == Qt::Horizontal;
    // The size hint is cut down to the toolbar's inside, so on a very narrow toolbar the holder
    // shrinks instead of reaching out of it. alignedRect mirrors the right edge to the left in a
    // right-to-left layout.
    picBar->setGeometry(QStyle::alignedRect(layoutDirection(),
                                            across ? Qt::AlignRight | Qt::AlignVCenter
                                                   : Qt::AlignBottom | Qt::AlignHCenter,
                                            picBar->sizeHint().boundedTo(inside.size()), inside));
}

// Switches the controls between the states with and without a document. With an active document
// the band is also tied to that window's editor, so later edits in the band go to the right
// document.
void frmMain::followActiveDocumentWindow(QMdiSubWindow *child) {
    const DocumentWindowBase *active = DocumentWindowBase::fromSubWindow(child);
    if (active && active->document()) {
        step([this] { modRefreshUIControls::enableDocumentControls(this); });
        // The band shows the active window's editor and writes into it.
        step([this, child] {
            m_band->setEditor(frmOUDoc::editorOf(frmOUDoc::fromSubWindow(child)));
        });
        return;
    }
    // None is active when the last document window has closed (it has given up its document by
    // then), and also while the main window itself is inactive: the windows left keep their
    // state.
    for (QMdiSubWindow *other : mdiArea->subWindowList())
        if (const DocumentWindowBase *window = DocumentWindowBase::fromSubWindow(other);
            window && window->document())
            return;
    step([this] { modRefreshUIControls::refreshUIForNoDocument(this); });
    // Unties the band from the closed window's editor, which it must not write into any more.
    step([this] { m_band->setEditor(nullptr); });
}

void frmMain::FileExit_Click() {
    close();
}

void frmMain::ViewToolBars_Click() {
    QAction *entry = menuEntry(QStringLiteral("ViewToolBars"));
    if (!entry) return;
    // The entry's check mark is the state: the opposite of it becomes the new one for the toolbox
    // strip, both toolbars and the band together, even if one of them had been hidden alone.
    const bool visible = !entry->isChecked();
    picObjectAdd->setVisible(visible);
    for (QToolBar *band : {tlbMenuOptions, tlbProperties, static_cast<QToolBar *>(m_band)})
        band->setVisible(visible);
    entry->setChecked(visible);
}

void frmMain::HelpContactUs_Click() {
    modDesktop::openUrl(QUrl(QStringLiteral("mailto:") + kSupportAddress));
}

namespace {
// The first control of the pane that Tab reaches, shown and enabled; none when it has none.
QWidget *firstControlOf(QWidget *pane) {
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the pane. A control with a focus proxy is passed over, as it would hand the focus on to
    // another.
    for (QWidget *w = pane->nextInFocusChain(); w && w != pane; w = w->nextInFocusChain())
        if (pane->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled() && !w->focusProxy())
            return w;
    return nullptr;
}
} // namespace

// F12 and Shift+F12 take the focus to the next and the previous pane: the active document's
// canvas, the property band, each shown docked window (Layers). Tab stays inside a pane.
void frmMain::installPaneKeys() {
    // The list of panes is made at each key press, since documents and docked windows come and go.
    // The pane with the focus is the one that holds the focus widget or is it.
    const auto move = [this](int direction) {
        QList<QWidget *> panes;
        QWidget *document =
            mdiArea->activeSubWindow() ? mdiArea->activeSubWindow()->widget() : nullptr;
        if (document) panes << document;
        if (m_band->isVisible()) panes << m_band;
        for (QDockWidget *dock : findChildren<QDockWidget *>())
            if (dock->isVisible()) panes << dock;
        QWidget *focus = QApplication::focusWidget();
        qsizetype at = -1;
        for (qsizetype i = 0; i < panes.size() && at < 0; ++i)
            if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus))) at = i;
        const qsizetype count = panes.size();
        for (qsizetype step = 1; step <= count; ++step) {
            // With three panes and the focus in the first, Shift+F12 gives ((0 - 1) % 3 + 3) % 3 =
            // 2, the last; adding the count makes up for the negative remainder of C++. With the
            // focus in no pane, F12 starts at the first and Shift+F12 at the last.
            const qsizetype next = at < 0 ? (direction > 0 ? step - 1 : count - step)
                                          : ((at + direction * step) % count + count) % count;
            // The document window hands its focus to its canvas.
            QWidget *target = panes[next] == document ? document : firstControlOf(panes[next]);
            // A pane without a reachable control is passed over for the next one. The loop's last
            // step is the starting pane itself, so the search ends after one round.
            if (!target) continue;
            // A floating pane is a window of its own, made the active one.
            if (!target->isActiveWindow()) target->activateWindow();
            target->setFocus(Qt::OtherFocusReason);
            return;
        }
    };
    auto *next = new QAction(this);
    next->setObjectName(QStringLiteral("NextPane"));
    next->setShortcut(QKeySequence(Qt::Key_F12));
    connect(next, &QAction::triggered, this, [move] { move(1); });
    auto *previous = new QAction(this);
    previous->setObjectName(QStringLiteral("PreviousPane"));
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));
    connect(previous, &QAction::triggered, this, [move] { move(-1); });
    // A shortcut takes effect once its action belongs to a widget. These two stand in no menu, so
    // they are added to the window itself.
    addActions({next, previous});
}

// Shows the colours the band reports for the document's objects. It paints without going through
// setFGColor or setBGColor, so selecting an object neither changes the stored preferences nor
// writes the colour back into the object.
void frmMain::showColorSwatches(int32_t foreground, int32_t background) {
    if (lblForegroundColor && foregroundColor() != foreground)
        showSwatchColor(lblForegroundColor, foreground);
    if (lblBackgroundColor && backgroundColor() != background)
        showSwatchColor(lblBackgroundColor, background);
}

int32_t frmMain::foregroundColor() const {
    return lblForegroundColor ? lblForegroundColor->property("color").toInt() : 0;
}

int32_t frmMain::backgroundColor() const {
    return lblBackgroundColor ? lblBackgroundColor->property("color").toInt() : 0;
}

// A new foreground colour goes to the swatch, the preferences and the band's objects, in this
// order. With the swatch painted first, a colour the band reports back is already equal to the one
// shown and showColorSwatches leaves it alone.
void frmMain::setFGColor(int32_t color) {
    if (!lblForegroundColor || foregroundColor() == color) return;
    showSwatchColor(lblForegroundColor, color);
    if (const auto stored = modMisc::getPreferences()) stored->setForegroundColor(color);
    m_band->setObjectProperty(0, color);
}

void frmMain::setBGColor(int32_t color) {
    // The same colour again stops here, so neither the preferences nor the document are written
    // without a change.
    if (!lblBackgroundColor || backgroundColor() == color) return;
    showSwatchColor(lblBackgroundColor, color);
    if (const auto stored = modMisc::getPreferences()) stored->setBackgroundColor(color);
    m_band->setObjectProperty(1, color);
}

void frmMain::imgSwap_Click() {
    // Both are read before the first is set, because setFGColor overwrites the swatch the second
    // value would otherwise come from. Black on white becomes white on black; two equal colours
    // change nothing.
    const int32_t foreground = foregroundColor(), background = backgroundColor();
    setFGColor(background);
    setBGColor(foreground);
}

void frmMain::imgColorPicker_Click() {
    // Through the toolbox's tool selection: no toolbox button stays pressed (the picker has
    // none) and the canvases show the picker's cursor.
    frmOUDoc *window = activeDocumentWindow();
    if (!window) return;
    try {
        modDocWindowSetup::selectTool(window->subWindow(), ToolCode::ColourPicker);
    } catch (...) {
    }
}

void frmMain::tlbProperties_ButtonClick(const QString &key) {
    // The arrange commands work on the active document, so a click without one is dropped before
    // the handler is looked up.
    if (!activeDocumentWindow()) return;
    for (const auto &[button, handler] : kArrangeHandlers)
        if (key == QLatin1String(button)) {
            // The index is -1 because these handlers stand for single entries and not for members
            // of an array.
            runCommand(QString::fromLatin1(handler), -1);
            return;
        }
}
