// The designer's main window: a QMainWindow whose QMdiArea holds the document windows, with the
// menu bar, the main toolbar, the arrange toolbar and the property band at the top, the toolbox
// strip at the left and the colour palette at the bottom (no status bar). Menus, toolbar and
// toolbox are built from modMenuTables; each entry calls its handler through modCommands and is
// disabled while no handler is installed.
#pragma once
#include "lwdesigner/shell/MainWindowServices.h"
#include "ui_frmMain.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class ucColorCells;
class QFrame;
class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolBar;
class clsClipboard;
class ControlStates;
class DocumentWindowBase;
class PropertyBand;

class frmMain : public QMainWindow, public MainWindowServices {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Looks up the theme icons of the toolbars and the toolbox ahead of the window: the one made
    // later then finds them in the icon cache. The icons are the same either way.
    static void preloadIcons();

    // The menu entry by control name (and index in its control array); null when none.
    QAction *menuEntry(const QString &name, int index = -1) const override;
    QMenu *menu(const QString &name) const override;
    QAction *toolbarButton(const QString &key) const;
    QAction *toolboxButton(const QString &key) const override;
    // The window's state follows a document window: its documentChanged, selectionChanged and
    // zoomChanged signals are connected once (typed connects), when the document window is
    // made, each to a request for the refresh of the menus and toolbars for that window (the
    // property band follows the active window's editor itself).
    void followDocumentWindow(DocumentWindowBase *documentWindow) override;
    // Asks for that refresh for a document window (its child window of the area). It runs once,
    // in the next turn of the event loop, however many requests arrive meanwhile; a request for
    // the window being refreshed (the zoom box applying its value redisplays the canvas) costs
    // nothing, since the refresh under way reads the state afresh; a window closed meanwhile is
    // skipped.
    void requestRefresh(QMdiSubWindow *window) override;
    // A refresh of the controls or a showing of the band is still to run.
    bool isRefreshPending() const;

    // Enables each entry, button and item whose handler is installed (and whose first state is
    // enabled); run again when handlers are installed after the window was made.
    void applyCommandAvailability() override;
    // The menu entries, buttons and controls named by the states' keys take the flags the
    // states give (ControlStates.h); a key the window does not hold is skipped, and an entry
    // or button whose handler is not installed stays disabled.
    void applyControlStates(const ControlStates &states) override;
    // The enabled and checked flags these keys' entries and buttons have now.
    ControlStates readControlStates(const QStringList &keys) const override;

    void createClipboard();

    void tlbMenuOptions_ButtonClick(const QString &key);
    void tlbToolBoxObjects_ButtonClick(const QString &key);
    void popupMenuItemClick(const QString &array, int index);

    void MDIForm_Activate(); // the first activation's steps; later calls do nothing

    // The property band: its value controls, position boxes and zoom box, showing the active
    // document window's editor.
    PropertyBand *propertyBand() const { return m_band; }

    // A new foreground (background) colour: swatch, preference, selected objects; nothing when
    // the swatch already shows it.
    void setFGColor(int32_t color);
    void setBGColor(int32_t color);
    int32_t foregroundColor() const;
    int32_t backgroundColor() const;

    // What the parts below the main window use of it (MainWindowServices).
    QMainWindow *mainWidget() override { return this; }
    QMdiArea *documentArea() const override { return mdiArea; }
    QMenu *popupMenu() const override { return popupMenus; }
    std::shared_ptr<clsClipboard> clipboard() const override { return clip_board; }
    QProgressBar *fileProgress() const override { return pbFile; }
    void setFileProgressVisible(bool visible) override;
    SaveDialogRequest &saveDialog() override { return OUCommonDialog; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Whether the key is the shortcut of an enabled menu command that is no editing of text.
    bool isCommandShortcut(const QKeyEvent &key) const;

private:
    // Runs the refreshes asked for now, for a caller that reads the controls before the next
    // turn: the end of a command run from the main window's controls, the popup menu.
    void flushRefresh();
    // The popup menu at a point of the screen in the variant for a selection of that many
    // objects, as a document window asks for it; its entries show the state after the refresh
    // asked for so far.
    void showPopupMenu(const QPoint &at, int selectedCount);
    void releaseClipboard();
    void arrangeWindows(int arrangement); // 0 cascade, 1 tile horizontally, 2 tile vertically
    void refreshViewButtons();
    void setMenuIcons();
    // The swatches show these colours; nothing is applied or stored.
    void showColorSwatches(int32_t foreground, int32_t background);
    // The toolbox shows the tool's button pressed (the colour picker has none) and no other.
    void showTool(int toolCode);
    void runPendingRefreshes();
    // Runs a command by its handler's name (and index; -1 for none) and then the refresh it
    // asked for.
    void runCommand(const QString &handler, int index);
    void buildMenus();
    void buildToolbars();
    void installOwnHandlers();
    void installPaneKeys();
    void placeFileProgress();
    void MDIForm_Load();
    void fillWindowList();

    void FileOpen_Click();
    void FileOpenSample_Click();
    void FileClose_Click();
    void FileSave_Click();
    void FileSaveAs_Click();
    void mnuFilesRecent_Click(int index);
    void mnuOptions_Click();
    // The area's active child changed: the document commands for a document window, the
    // no-document state once no document window is left.
    void followActiveDocumentWindow(QMdiSubWindow *child);
    void FileExit_Click();
    void ViewToolBars_Click();
    void HelpContactUs_Click();

    void indexControls();
    void imgSwap_Click();
    // The colour picker becomes the canvas tool (tool 7) of the active document window.
    void imgColorPicker_Click();
    void tlbProperties_ButtonClick(const QString &key);

    std::shared_ptr<clsClipboard> clip_board;
    // The window's frame: the document area and the five toolbars, empty until the window
    // fills them from its tables.
    Ui::frmMain ui;
    QMdiArea *mdiArea = nullptr;
    QToolBar *tlbMenuOptions = nullptr;
    QToolBar *tlbProperties = nullptr;
    PropertyBand *m_band = nullptr;
    QToolBar *picObjectAdd = nullptr;
    QFrame *fraToolBoxObjects = nullptr;
    QToolBar *tlbToolBoxObjects = nullptr;
    QToolBar *CoolBar1 = nullptr;
    QMenu *popupMenus = nullptr;
    // The file progress bar on the main toolbar (in its holder picBar, placed at the toolbar's
    // end), shown only while a document is written or read.
    QProgressBar *pbFile = nullptr;
    QWidget *picBar = nullptr;
    // The colour swatches, the colour picker and the swap image of the toolbox strip, and the
    // palette.
    QLabel *lblForegroundColor = nullptr;
    QLabel *lblBackgroundColor = nullptr;
    QLabel *imgColorPicker = nullptr;
    QLabel *imgSwap = nullptr;
    ucColorCells *ucColorCells1 = nullptr;
    // The save dialog of Save and Save As, as the save routine sets it up.
    SaveDialogRequest OUCommonDialog;

    // The entries, buttons and controls by their state keys, made once with the window.
    struct ControlTarget {
        QAction *action = nullptr;
        QWidget *widget = nullptr;
    };
    QHash<QString, ControlTarget> m_controls;
    QString m_argument;
    bool m_firstActivation = false;
    bool m_unloaded = false;
    // The document windows whose refresh was asked for, in the order asked; whether the turn
    // that runs them is posted; the window being refreshed.
    std::vector<QPointer<QMdiSubWindow>> m_pendingRefreshes;
    bool m_refreshPosted = false;
    QMdiSubWindow *m_refreshing = nullptr;
};
