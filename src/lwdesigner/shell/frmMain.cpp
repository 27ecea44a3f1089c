/*
 * Builds the main window from the menu and toolbar tables and routes clicks by name to handlers
 * kept in modCommands. The constructor creates the actions, installs this window's own handlers,
 * then enables what has a handler, and only after that runs the load steps. Work that belongs to
 * other parts goes through the optional hooks of modShellRoutines, which are tested before use,
 * some with a simple fallback here. A first activation finishes the start, and closeEvent closes
 * the document windows before it releases anything.
 */
#include "frmMain.h"

#include "document/clsClipboard.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "frmAbout.h"
#include "frmTooltip.h"
#include "lwdesigner/common/modDesktop.h"
#include "lwdesigner/common/modIcons.h"
#include "modCommands.h"
#include "modDialogsOptions.h"
#include "modDocumentWindows.h"
#include "modFileSave.h"
#include "modHelp.h"
#include "modMain.h"
#include "modMenuTables.h"
#include "modSetMenuIcons.h"
#include "modShellRoutines.h"
#include "text/modL10.h"
#include "text/widgets/modL10Forms.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <vector>

namespace {
// Dynamic properties that the builders set on an action and later code reads back. The handler
// name and index choose what a menu click runs, and firstEnabled keeps the table's flag apart from
// the action's current state, so availability can be worked out again at any time.
const char *const kHandlerProperty = "handler";
const char *const kIndexProperty = "handlerIndex";
const char *const kFirstEnabledProperty = "firstEnabled";
const char *const kWindowListProperty = "windowList";
const QString kSupportAddress = QStringLiteral("support@labelwright.org");

// Gives a control array's element its own object name: ("mnuFilesRecent", 2) becomes
// "mnuFilesRecent(2)", while a negative index leaves the plain name. menuEntry builds its search
// name by the same rule, so the two must change together.
QString entryName(const char *name, int index) {
    const QString base = QString::fromLatin1(name);
    return index < 0 ? base : base + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The handler a context-menu item calls; "" for separators and sub-menu headers.
std::pair<QString, int> popupHandler(const char *array, int index) {
    // Both the array name and the index must match, since the same index can occur in several
    // arrays. With no match the empty name makes applyCommandAvailability disable the item and
    // popupMenuItemClick do nothing.
    for (const auto &route : modMenuTables::popupRoutes())
        if (qstrcmp(route.array, array) == 0 && route.index == index)
            return {QString::fromLatin1(route.handler), route.handlerIndex};
    return {QString(), -1};
}

// Tells the rows whose handler comes from the popup routes from those whose handler name is built
// from their own name. A new context sub-menu array has to be added here, or its items look for a
// handler named after the array.
bool isPopupArray(const char *name) {
    for (const char *array :
         {"popupMenuItem", "alignSubMenu", "stretchSubMenu", "symmetricSubMenu", "spacingSubMenu",
          "sameSizeSubMenu", "insertSubMenu", "textSubMenu", "imageSubMenu"})
        if (qstrcmp(array, name) == 0) return true;
    return false;
}
} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Labelwright"));
    // At 15 twips to a pixel, 3000 / 15 = 200 and 5000 / 15 = 333, with the fraction dropped.
    setMinimumSize(200, 333); // 3000 x 5000 twips
    resize(1024, 720);
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea);
    // The document commands follow each change of the active window. The slot looks up menu
    // entries and toolbar buttons, which is possible because no document window can be activated
    // before the builders below have run.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] { enableDocumentCommands(); });
    buildMenus();
    buildToolbars();
    // The handlers must be in place before applyCommandAvailability, which disables entries whose
    // name has none. That call also uses the toolbox toolbar, so both builders come first.
    installOwnHandlers();
    applyCommandAvailability();
    MDIForm_Load();
    // Runs last because applyCommandAvailability looks only at handlers and not at documents, and
    // because the load steps may have opened a file or installed state that changes the answer.
    enableDocumentCommands();
}

frmMain::~frmMain() {
    // The document area is a child and outlives this destructor's body. Without the disconnect,
    // windows closing during its destruction could signal an activation into a half-destroyed main
    // window.
    disconnect(mdiArea, nullptr, this, nullptr);
    // These are the names installOwnHandlers registers. Many of the handlers capture this window,
    // so a name left behind would call into a destroyed object; a handler added there needs its
    // name here too.
    for (const char *name :
         {"FileClose_Click", "FileSave_Click", "FileSaveAs_Click", "mnuFilesRecent_Click",
          "mnuOptions_Click", "FileExit_Click", "ViewToolBars_Click", "WindowCascade_Click",
          "WindowTHorizontal_Click", "WindowTVertical_Click", "HelpContents_Click",
          "HelpIndex_Click", "HelpSearch_Click", "HelpWhatsNew_Click", "HelpExamples_Click",
          "HelpShortcutKeys_Click", "HelpContactUs_Click", "HelpAbout_Click"})
        modCommands::removeHandler(QString::fromLatin1(name));
    // A second main window must not clear the reference to the first, so only the registered one
    // resets it.
    if (modMain::getMainWindow() == this) modMain::setMainWindow(nullptr);
}

void frmMain::buildMenus() {
    std::vector<QMenu *> parents; // parents[d] holds the menu that rows of depth d + 1 go into
    const auto rows = modMenuTables::menuRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto &row = rows[i];
        const QString name = entryName(row.name, row.index);
        // The table has no mark for a sub-menu: a row is a header when the next row is deeper.
        // With depths 0, 1, 2, 1 the second row becomes a sub-menu and the third its item; the
        // last row of the table can never be a header.
        const bool header = i + 1 < rows.size() && rows[i + 1].depth > row.depth;
        // Cuts off menus left from deeper rows. A row of depth 0 shrinks the list to one slot, so
        // a later row cannot land in a sub-menu of the previous top menu. A row of depth 2 finds
        // its parent in parents[1], so its header must have come before it.
        parents.resize(size_t(row.depth) + 1);
        QAction *action = nullptr;
        if (row.depth == 0) {
            QMenu *topMenu = menuBar()->addMenu(QString::fromUtf8(row.caption));
            topMenu->setObjectName(name);
            topMenu->menuAction()->setObjectName(name);
            // The filter sees key presses sent to the open menu, which is how F1 finds the
            // highlighted entry.
            topMenu->installEventFilter(this);
            parents[0] = topMenu;
            // The window list is rebuilt each time the menu opens, so titles and the check mark
            // are current without tracking changes to the windows.
            if (qstrcmp(row.name, "mnuWindow") == 0)
                connect(topMenu, &QMenu::aboutToShow, this, [this] { fillWindowList(); });
            action = topMenu->menuAction();
        } else if (header) {
            QMenu *subMenu =
                parents[size_t(row.depth) - 1]->addMenu(QString::fromUtf8(row.caption));
            subMenu->setObjectName(name);
            subMenu->installEventFilter(this);
            action = subMenu->menuAction();
            action->setObjectName(name);
            parents.resize(size_t(row.depth) + 1);
            parents[size_t(row.depth)] = subMenu;
            if (qstrcmp(row.name, "popupMenus") == 0) popupMenus = subMenu;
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
            // Context-menu items borrow the handler of another command, with an index of its own.
            // Other entries derive the name from the row, which must then equal a name given to
            // installHandler, and pass on their array index.
            if (isPopupArray(row.name)) {
                std::tie(handler, handlerIndex) = popupHandler(row.name, row.index);
            } else {
                handler =
                    QString::fromLatin1(row.name) + QLatin1String(modMenuTables::kClickSuffix);
            }
            action->setProperty(kHandlerProperty, handler);
            action->setProperty(kIndexProperty, handlerIndex);
            action->setProperty(kFirstEnabledProperty, row.enabled);
            // Qt has already flipped a checkable action when this runs, so the flip is undone
            // first: an entry that was checked arrives as false and is set back to true. The
            // handler name is read at click time, so a handler installed later is still reached.
            connect(action, &QAction::triggered, this, [action](bool checked) {
                // Handlers set their own check marks from the state before the click.
                if (action->isCheckable()) action->setChecked(!checked);
                modCommands::runHandler(action->property(kHandlerProperty).toString(),
                                        action->property(kIndexProperty).toInt());
            });
        }
        // For entries with a handler property this is only a first value that
        // applyCommandAvailability replaces; separators and menu headers have no such property and
        // keep the table's flag.
        action->setEnabled(row.enabled);
        action->setVisible(row.visible);
        action->setData(row.index);
        if (row.helpTopic) action->setProperty("helpTopic", row.helpTopic);
        if (*row.tag) action->setProperty("Tag", QString::fromLatin1(row.tag));
    }
}

void frmMain::buildToolbars() {
    tlbMenuOptions = addToolBar(QStringLiteral("Main"));
    tlbMenuOptions->setObjectName(QStringLiteral("tlbMenuOptions"));
    for (const auto &row : modMenuTables::mainToolbarRows()) {
        // A row without a key stands for a separator.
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
        // This property serves only to enable the button. A click looks the handler up in the
        // table again by the button's key.
        button->setProperty(kHandlerProperty, QString::fromLatin1(row.handler));
        button->setProperty(kFirstEnabledProperty, true);
        if (key == QLatin1String("FRONT SIDE") || key == QLatin1String("BACK SIDE") ||
            key == QLatin1String("LAYERS"))
            button->setCheckable(true);
        connect(button, &QAction::triggered, this, [this, button] {
            // Undoes Qt's own flip. The state shown afterwards comes from the refresh hooks called
            // at the end of tlbMenuOptions_ButtonClick, so a command that changes nothing leaves
            // the button as it was.
            if (button->isCheckable()) button->setChecked(!button->isChecked());
            tlbMenuOptions_ButtonClick(button->data().toString());
        });
    }
    // picBar: the holder of the file progress bar at the toolbar's end.
    pbFile = new QProgressBar(tlbMenuOptions);
    pbFile->setObjectName(QStringLiteral("pbFile"));
    pbFile->setRange(0, 100);
    pbFile->setTextVisible(false);
    pbFile->setFixedWidth(150); // 2250 twips
    pbFile->setAccessibleName(QStringLiteral("File progress"));
    // The toolbar takes over the progress bar and returns the action that controls its place.
    // setFileProgressVisible uses that action, so it may be called only from here on.
    picBar = tlbMenuOptions->addWidget(pbFile);
    picBar->setObjectName(QStringLiteral("picBar"));
    setFileProgressVisible(false);
    // Each break starts a new toolbar row, so the main, arrange and property bars lie below one
    // another in the order they are added.
    addToolBarBreak();
    // The arrange toolbar and the property band: their controls are placed by their own part.
    tlbProperties = addToolBar(QStringLiteral("Arrange"));
    tlbProperties->setObjectName(QStringLiteral("tlbProperties"));
    addToolBarBreak();
    fraBand = addToolBar(QStringLiteral("Properties"));
    fraBand->setObjectName(QStringLiteral("fraBand"));

    picObjectAdd = new QToolBar(QStringLiteral("Toolbox"), this);
    picObjectAdd->setObjectName(QStringLiteral("picObjectAdd"));
    picObjectAdd->setMovable(false);
    addToolBar(Qt::LeftToolBarArea, picObjectAdd);
    fraToolBoxObjects = new QFrame(picObjectAdd);
    fraToolBoxObjects->setObjectName(QStringLiteral("fraToolBoxObjects"));
    auto *toolboxLayout = new QVBoxLayout(fraToolBoxObjects);
    toolboxLayout->setContentsMargins(0, 0, 0, 0);
    // This toolbar sits inside a frame and is not added to the main window, so it cannot be docked
    // elsewhere; the stretch below it keeps the buttons at the top.
    tlbToolBoxObjects = new QToolBar(fraToolBoxObjects);
    tlbToolBoxObjects->setObjectName(QStringLiteral("tlbToolBoxObjects"));
    tlbToolBoxObjects->setOrientation(Qt::Vertical);
    for (const auto &row : modMenuTables::toolboxRows()) {
        const QString key = QString::fromLatin1(row.key);
        QAction *button =
            tlbToolBoxObjects->addAction(modIcons::getIcon(key), QString::fromLatin1(row.toolTip));
        button->setObjectName(key);
        button->setData(key);
        button->setCheckable(true);
        button->setProperty("toolCode", row.toolCode);
        connect(button, &QAction::triggered, this, [this, button] {
            button->setChecked(!button->isChecked()); // selectTool presses the tool's button
            tlbToolBoxObjects_ButtonClick(button->data().toString());
        });
    }
    toolboxLayout->addWidget(tlbToolBoxObjects);
    toolboxLayout->addStretch();
    picObjectAdd->addWidget(fraToolBoxObjects);

    CoolBar1 = new QToolBar(QStringLiteral("Palette"), this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setMovable(false);
    addToolBar(Qt::BottomToolBarArea, CoolBar1);
}

void frmMain::installOwnHandlers() {
    // Wraps a function without arguments for a registry that passes an index, and drops the index.
    // The recent files entry is registered directly because it needs the index to know which file
    // was picked.
    auto own = [](const char *name, std::function<void()> handler) {
        modCommands::installHandler(QString::fromLatin1(name),
                                    [handler = std::move(handler)](int) { handler(); });
    };
    own("FileClose_Click", [this] { FileClose_Click(); });
    own("FileSave_Click", [this] { FileSave_Click(); });
    own("FileSaveAs_Click", [this] { FileSaveAs_Click(); });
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

// Works from the stored table flag and not from the present state, so it can be repeated: an entry
// disabled for lack of a handler becomes enabled once the handler exists, while one the table
// disables stays disabled.
void frmMain::applyCommandAvailability() {
    for (QAction *action : findChildren<QAction *>()) {
        const QVariant handler = action->property(kHandlerProperty);
        // Menu headers, separators and toolbox buttons carry no handler property and are left
        // alone. An empty name is still a valid property, so unrouted context items go on and are
        // disabled.
        if (!handler.isValid()) continue;
        const QString name = handler.toString();
        const bool firstEnabled = action->property(kFirstEnabledProperty).toBool();
        if (action->parent() == tlbToolBoxObjects) continue;
        action->setEnabled(firstEnabled && !name.isEmpty() && modCommands::hasHandler(name));
    }
    // The toolbox buttons share one hook instead of named handlers, so they are enabled or
    // disabled together.
    const bool tools = bool(modShellRoutines::routines().selectTool);
    for (QAction *button : tlbToolBoxObjects->actions()) button->setEnabled(tools);
}

QAction *frmMain::menuEntry(const QString &name, int index) const {
    const QString objectName =
        index < 0 ? name : name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    // The loop serves to take the first match. The second search compares the names of the menus'
    // own actions, so headers are found as well as plain entries.
    for (QAction *action : menuBar()->findChildren<QAction *>(objectName)) return action;
    for (QMenu *m : findChildren<QMenu *>())
        if (m->menuAction()->objectName() == objectName) return m->menuAction();
    return nullptr;
}

QMenu *frmMain::menu(const QString &name) const {
    for (QMenu *m : findChildren<QMenu *>())
        if (m->objectName() == name) return m;
    return nullptr;
}

QAction *frmMain::toolbarButton(const QString &key) const {
    // Separators and the progress bar's action hold no key, so they match only an empty search
    // key.
    for (QAction *button : tlbMenuOptions->actions())
        if (button->data().toString() == key) return button;
    return nullptr;
}

QAction *frmMain::toolboxButton(const QString &key) const {
    for (QAction *button : tlbToolBoxObjects->actions())
        if (button->data().toString() == key) return button;
    return nullptr;
}

QMdiSubWindow *frmMain::activeDocumentWindow() const {
    return mdiArea->activeSubWindow();
}

void frmMain::MDIForm_Load() {
    // The process-wide reference names the main window before its load handler runs.
    if (!modMain::getMainWindow()) modMain::setMainWindow(this);
    auto &routines = modShellRoutines::routines();
    // Each load step is run on its own, and whatever it throws is dropped, so a failed step does
    // not keep the later ones from running or the window from being made. Such a failure leaves no
    // trace here.
    auto step = [](auto &&function) {
        try {
            function();
        } catch (...) {
        }
    };
    // The clipboard comes first so that it exists before the hooks and the file opening below,
    // which may ask for it.
    step([&] { createClipboard(); });
    step([&] {
        if (routines.fillDockedControls) routines.fillDockedControls();
    });
    step([&] { m_argument = modMisc::getArgument(); });
    step([] { modFileOperations::deleteTemporaryFiles(); });
    step([&] {
        if (routines.updateRecentFilesList)
            routines.updateRecentFilesList(QString());
        else
            modFileSave::updateRecentFilesList(QString());
    });
    // The count starts from zero before the step that may open a document from the command line.
    step([] { modShellState::openDocumentWindowCount() = 0; });
    step([&] {
        if (routines.selectFirstZoomPreset) routines.selectFirstZoomPreset();
    });
    step([&] { setMenuIcons(); });
    step([&] {
        if (routines.applyPreferencesToControls) routines.applyPreferencesToControls();
    });
    step([&] {
        if (routines.refreshUIForNoDocument) routines.refreshUIForNoDocument();
    });
    // Opening the file comes after the controls are filled, the preferences applied and the
    // no-document state set, so that state cannot overwrite the document's. Without the hook, a
    // file enters the recent list only when it really opened.
    step([&] {
        if (m_argument.isEmpty()) return;
        if (routines.openFile)
            routines.openFile(m_argument);
        else if (modDocumentWindows::openDocumentView(*mdiArea, m_argument))
            modFileSave::updateRecentFilesList(m_argument);
    });
    // Set once the load is done; the welcome and tips windows wait for the first activation, when
    // the main window is on screen.
    m_firstActivation = true;
    step([&] {
        modL10::localizeForm(this);
        if (!modL10::isL10Active()) return;
        // Actions are translated here one by one, after all menus and toolbars exist. The tag DNT
        // exempts an action, and empty texts are skipped.
        for (QAction *action : findChildren<QAction *>()) {
            if (action->property("Tag").toString() == QLatin1String("DNT")) continue;
            if (!action->text().isEmpty()) action->setText(modL10::localizeString(action->text()));
            if (!action->toolTip().isEmpty())
                action->setToolTip(modL10::localizeString(action->toolTip()));
        }
    });
}

void frmMain::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // Without a window manager nothing activates a new window: ask for it, so that the first
    // activation comes as it does on a desktop.
    if (m_firstActivation) activateWindow();
}

bool frmMain::event(QEvent *event) {
    // The work is queued because it can open modal dialogs, which should not run inside the
    // activation event. Several activations may queue several calls before the first one runs;
    // MDIForm_Activate lets only the first through.
    if (event->type() == QEvent::WindowActivate && m_firstActivation)
        QTimer::singleShot(0, this, [this] { MDIForm_Activate(); });
    return QMainWindow::event(event);
}

void frmMain::MDIForm_Activate() {
    if (!m_firstActivation) return;
    // Cleared before the dialogs below, since closing one of them activates the main window again
    // and would otherwise start this a second time.
    m_firstActivation = false;
    auto &routines = modShellRoutines::routines();
    const auto preferences = modMisc::getPreferences();
    try {
        // Tool 1 is the pointer. The window passed is null when no document was opened at start.
        if (routines.selectTool) routines.selectTool(activeDocumentWindow(), 1);
    } catch (...) {
    }
    try {
        // The welcome window is left out when a file was named on the command line. The tips
        // window below does not depend on that.
        if (modMisc::getArgument().isEmpty() && preferences &&
            preferences->isWelcomeWindowVisible() && routines.showWelcomeDialog)
            routines.showWelcomeDialog();
    } catch (...) {
    }
    try {
        if (preferences && preferences->isTipsWindowVisible()) frmTooltip::showTooltipDialog(this);
    } catch (...) {
    }
}

void frmMain::closeEvent(QCloseEvent *event) {
    // After one completed close, a further close event is accepted at once, so the clean-up below
    // runs a single time.
    if (m_unloaded) {
        event->accept();
        return;
    }
    // The document windows go first, each asking its own questions; one that stays open keeps
    // the program running.
    mdiArea->closeAllSubWindows();
    if (!mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    // Set only after all document windows have gone. A refused close returns above with the flag
    // still false, so the next attempt asks again.
    m_unloaded = true;
    try {
        releaseClipboard();
    } catch (...) {
    }
    modMain::closeApplication(objectName());
    event->accept();
    // The program's main window ends the program; any other (a test's) only closes.
    if (modMain::getMainWindow() == this) {
        // The reference is cleared first, so nothing finds this window as the main one while the
        // program ends. The quit is queued, so the close event finishes before the event loop
        // stops.
        modMain::setMainWindow(nullptr);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
}

bool frmMain::eventFilter(QObject *watched, QEvent *event) {
    // F1 on a highlighted menu entry opens the entry's help topic.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        if (auto *open = qobject_cast<QMenu *>(watched)) {
            const QAction *entry = open->activeAction();
            // An entry without a topic reads as 0, and F1 then takes its normal way through the
            // menu.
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
    // Gives up this window's share only; a caller still holding the shared pointer keeps the
    // object alive until it lets go.
    clip_board.reset();
}

void frmMain::arrangeWindows(int arrangement) {
    QMdiSubWindow *window = activeDocumentWindow();
    // Besides having nothing to arrange, this guards the divisions below: an active window means
    // the list holds at least one.
    if (!window) return;
    switch (arrangement) {
    case 0:
        mdiArea->cascadeSubWindows();
        break;
    case 1: {
        // Tiled horizontally: each window the whole width, stacked from the top.
        const auto windows = mdiArea->subWindowList();
        // Whole-number division can leave a few pixels free at the bottom: a height of 700 with 3
        // windows gives 233 each, at tops 0, 233 and 466, ending at 699.
        const int height = mdiArea->viewport()->height() / int(windows.size());
        int top = 0;
        for (QMdiSubWindow *child : windows) {
            // A maximized or minimized window has to return to its normal state first, or the
            // geometry set next would not show.
            child->showNormal();
            child->setGeometry(0, top, mdiArea->viewport()->width(), height);
            top += height;
        }
        break;
    }
    case 2: {
        const auto windows = mdiArea->subWindowList();
        // Same division across the width: 1000 with 3 windows gives 333 each, starting at 0, 333
        // and 666.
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
    // Refreshes for the window that was active on entry, since showing the others in turn may have
    // changed which one is active.
    if (const auto &refresh = modShellRoutines::routines().refreshAllControls) refresh(window);
}

void frmMain::refreshViewButtons() {
    auto &routines = modShellRoutines::routines();
    try {
        if (routines.refreshDesignSideButtons)
            routines.refreshDesignSideButtons(activeDocumentWindow());
    } catch (...) {
    }
    try {
        if (routines.refreshLayersButton) routines.refreshLayersButton();
    } catch (...) {
    }
}

void frmMain::setMenuIcons() {
    // File, Edit, Arrange and Insert: the menus at positions 0, 1, 2 and 4 of the menu bar.
    const auto menus = menuBar()->actions();
    // Position 4 is the highest one used, so at least five menus are needed. The menus are found
    // by place, so reordering the table's top rows would put icons into the wrong menus.
    if (menus.size() < 5) {
        modMisc::reportError(QStringLiteral("frmMain.setMenuIcons"), 9);
        return;
    }
    modSetMenuIcons::setFileMenuIcons(menus.at(0)->menu());
    modSetMenuIcons::setEditMenuIcons(menus.at(1)->menu());
    modSetMenuIcons::setArrangeMenuIcons(menus.at(2)->menu());
    modSetMenuIcons::setInsertMenuIcon(menus.at(4)->menu());
}

void frmMain::tlbMenuOptions_ButtonClick(const QString &key) {
    // A key runs only when the dispatch order lists it; one that appears just in the toolbar rows
    // does nothing but refresh the view buttons.
    for (const char *candidate : modMenuTables::mainToolbarDispatchOrder()) {
        if (key != QLatin1String(candidate)) continue;
        for (const auto &row : modMenuTables::mainToolbarRows())
            if (key == QLatin1String(row.key))
                modCommands::runHandler(QString::fromLatin1(row.handler), row.index);
        break;
    }
    refreshViewButtons();
}

void frmMain::tlbToolBoxObjects_ButtonClick(const QString &key) {
    QMdiSubWindow *window = activeDocumentWindow();
    // Without a document window no tool is chosen, and the button keeps the state it had before
    // the click because the click's flip was already undone.
    if (!window) return;
    for (const char *candidate : modMenuTables::toolboxDispatchOrder()) {
        if (key != QLatin1String(candidate)) continue;
        for (const auto &row : modMenuTables::toolboxRows())
            if (key == QLatin1String(row.key) && modShellRoutines::routines().selectTool)
                modShellRoutines::routines().selectTool(window, row.toolCode);
        return;
    }
}

void frmMain::popupMenuItemClick(const QString &array, int index) {
    const auto [handler, handlerIndex] = popupHandler(array.toLatin1().constData(), index);
    if (!handler.isEmpty()) modCommands::runHandler(handler, handlerIndex);
}

void frmMain::fillWindowList() {
    QMenu *windowMenu = menu(QStringLiteral("mnuWindow"));
    if (!windowMenu) return;
    // actions() returns a copy of the list, so entries can be removed while looping. The property
    // marks those added by an earlier opening, which leaves the fixed entries of the menu in
    // place.
    for (QAction *action : windowMenu->actions())
        if (action->property(kWindowListProperty).toBool()) {
            windowMenu->removeAction(action);
            action->deleteLater();
        }
    const auto windows = mdiArea->subWindowList();
    if (windows.isEmpty()) return;
    QAction *separator = windowMenu->addSeparator();
    separator->setProperty(kWindowListProperty, true);
    int number = 0;
    for (QMdiSubWindow *child : windows) {
        ++number;
        // The first nine windows get their digit as access key, for example "&1" before the first
        // title. Ampersands in the title are escaped so that they are not taken for another access
        // key.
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

void frmMain::FileClose_Click() {
    if (QMdiSubWindow *window = activeDocumentWindow()) window->close();
}

void frmMain::FileSave_Click() {
    const auto window = modFileSave::getDocumentWindow(activeDocumentWindow());
    modFileSave::fileSaveRoutine(window.get(), modFileSave::modeSave);
}

void frmMain::FileSaveAs_Click() {
    // Without a document window Save As does nothing.
    if (const auto window = modFileSave::getDocumentWindow(activeDocumentWindow()))
        modFileSave::fileSaveRoutine(window.get(), modFileSave::modeSaveAs);
}

void frmMain::mnuFilesRecent_Click(int index) {
    // The caption is the only store of the path.
    const QAction *entry = menuEntry(QStringLiteral("mnuFilesRecent"), index);
    if (!entry) return;
    // Reverses the escaping that a caption needs, so a path with an ampersand is opened under its
    // real name. Anything else written into the caption would become part of the path.
    const QString path = modFileOperations::unescapeAmpersands(entry->text());
    if (const auto &open = modShellRoutines::routines().openFile)
        open(path);
    else if (modDocumentWindows::openDocumentView(*mdiArea, path))
        modFileSave::updateRecentFilesList(path);
}

void frmMain::mnuOptions_Click() {
    // Also without a document window; then no window is redrawn.
    modDialogs::showOptionsDialog(activeDocumentWindow());
}

void frmMain::setFileProgressVisible(bool visible) {
    // A toolbar shows its widgets by their actions.
    picBar->setVisible(visible);
    pbFile->setVisible(visible);
}

void frmMain::enableDocumentCommands() {
    // Until the menu-state refresh is installed, the document commands follow whether a
    // document window is active.
    if (modShellRoutines::routines().refreshAllControls) return;
    const bool document = modFileSave::getDocumentWindow(activeDocumentWindow()) != nullptr;
    for (const char *name : {"FileClose", "FileSave", "FileSaveAs"})
        if (QAction *entry = menuEntry(QString::fromLatin1(name)))
            entry->setEnabled(
                document && modCommands::hasHandler(entry->property(kHandlerProperty).toString()));
    if (QAction *save = toolbarButton(QStringLiteral("SAVE")))
        save->setEnabled(document && modCommands::hasHandler(QStringLiteral("FileSave_Click")));
}

void frmMain::FileExit_Click() {
    // Goes through closeEvent, so leaving by the menu asks the same questions as closing the
    // window.
    close();
}

void frmMain::ViewToolBars_Click() {
    QAction *entry = menuEntry(QStringLiteral("ViewToolBars"));
    if (!entry) return;
    // The check mark still shows the state before the click. With the bars visible the entry reads
    // as checked, so visible becomes false, the bars are hidden and the mark is removed. The
    // bottom palette bar is not part of the switch.
    const bool visible = !entry->isChecked();
    picObjectAdd->setVisible(visible);
    for (QToolBar *band : {tlbMenuOptions, tlbProperties, fraBand}) band->setVisible(visible);
    entry->setChecked(visible);
}

void frmMain::HelpContactUs_Click() {
    modDesktop::openUrl(QUrl(QStringLiteral("mailto:") + kSupportAddress));
}
