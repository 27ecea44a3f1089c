// The designer's main window: a QMainWindow whose QMdiArea holds the document windows, with the
// menu bar, the main toolbar, the arrange toolbar and the property band at the top, the toolbox
// strip at the left and the colour palette at the bottom (no status bar). Menus, toolbar and
// toolbox are built from modMenuTables; each entry calls its handler through modCommands and is
// disabled while no handler is installed.
#pragma once
#include "foundation/widgets/FileDialogService.h"

#include <QMainWindow>
#include <QString>
#include <memory>

class QAction;
class QFrame;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolBar;
class clsClipboard;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The menu entry by control name (and index in its control array); null when none.
    QAction *menuEntry(const QString &name, int index = -1) const;
    QMenu *menu(const QString &name) const;
    QAction *toolbarButton(const QString &key) const;
    QAction *toolboxButton(const QString &key) const;
    QMdiSubWindow *activeDocumentWindow() const;

    // Enables each entry, button and item whose handler is installed (and whose first state is
    // enabled); run again when handlers are installed after the window was made.
    void applyCommandAvailability();

    void createClipboard();
    void releaseClipboard();
    void arrangeWindows(int arrangement); // 0 cascade, 1 tile horizontally, 2 tile vertically
    void refreshViewButtons();
    void setMenuIcons();

    void tlbMenuOptions_ButtonClick(const QString &key);
    void tlbToolBoxObjects_ButtonClick(const QString &key);
    void popupMenuItemClick(const QString &array, int index);

    void MDIForm_Activate(); // the first activation's steps; later calls do nothing
    bool isFirstActivationPending() const { return m_firstActivation; }
    QString commandLineArgument() const { return m_argument; }

    std::shared_ptr<clsClipboard> clip_board;
    QMdiArea *mdiArea = nullptr;
    QToolBar *tlbMenuOptions = nullptr;
    QToolBar *tlbProperties = nullptr;
    QToolBar *fraBand = nullptr;
    QToolBar *picObjectAdd = nullptr;
    QFrame *fraToolBoxObjects = nullptr;
    QToolBar *tlbToolBoxObjects = nullptr;
    QToolBar *CoolBar1 = nullptr;
    QMenu *popupMenus = nullptr;
    // The file progress bar on the main toolbar (in its holder picBar), shown only while a
    // document is written or read.
    QProgressBar *pbFile = nullptr;
    QAction *picBar = nullptr;
    void setFileProgressVisible(bool visible);
    // The save dialog of Save and Save As, as the save routine sets it up.
    SaveDialogRequest OUCommonDialog;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbars();
    void installOwnHandlers();
    void MDIForm_Load();
    void fillWindowList();

    void FileClose_Click();
    void FileSave_Click();
    void FileSaveAs_Click();
    void mnuFilesRecent_Click(int index);
    void mnuOptions_Click();
    void enableDocumentCommands();
    void FileExit_Click();
    void ViewToolBars_Click();
    void HelpContactUs_Click();

    QString m_argument;
    bool m_firstActivation = false;
    bool m_unloaded = false;
};
