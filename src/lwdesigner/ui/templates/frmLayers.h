// The layers window: a window docked in the main window that lists the layers of the side being
// edited of the active document window (front layer in the top row) and, on its second tab, the
// objects of the current layer (front object in the top row). It keeps no data of its own: every
// refresh reads the document window again, and every command writes into the document or calls
// the layer and Edit commands, which refresh the window in turn. Grid row 0 is the header row,
// data row r shows position r.
#pragma once
#include "foundation/clsEventQueue.h"
#include "ui_frmLayers.h"

#include <QDockWidget>
#include <QPointer>
#include <QString>
#include <memory>

class QAction;
class QKeyEvent;
class clsLayer;
class frmOUDoc;

class frmLayers : public QDockWidget {
    Q_OBJECT
public:
    explicit frmLayers(QWidget *parent = nullptr);
    ~frmLayers() override;

    // The one instance; none while the window is not loaded.
    static frmLayers *instance();
    // Loads the window on first use (docked at the right of the main window) and shows it.
    static frmLayers *showWindow(const QString &caption);
    // Unloads the window (its unload steps run) and releases the instance. The window unloads
    // itself when the last document window of the main window closes.
    static void unloadWindow();
    // Shows the window for the document window (ShowLayers on) or unloads it.
    static void refreshLayersWindow(frmOUDoc *window);
    // The refresh after a document window opens or becomes active: also brings the window up
    // when the preference asks for it and it is not loaded yet.
    static void refreshLayersWindowControls(frmOUDoc *window);
    // The View menu's Layers command.
    static void install();
    static void uninstall();

    // Brings both lists, the toolbars and the opacity controls up to date with the window.
    void enableDisableControls(frmOUDoc *window);
    // The object list rebuilt with fresh thumbnails only (no selection marks).
    void refreshObjectsList(frmOUDoc *window);

    // ---- Event handlers (mouse buttons 1 left, 2 right; shift bits 1 Shift, 2 Ctrl, 4 Alt) ----
    void Form_KeyDown(int keyCode, int shift);
    void sstLayers_Click(int tab);
    void grdLayerList_MouseDown(int button, int shift, int row, int col);
    void grdLayerList_DblClick(int row, int col);
    void grdLayerList_KeyDown(int keyCode, int shift);
    void grdLayerList_Scroll();
    // Key characters by reference: set to 0 to discard the key.
    void txtEditLayer_KeyPress(int &keyAscii);
    void txtEditLayer_LostFocus();
    void sldOpacity_KeyDown(int &keyCode, int shift);
    void sldOpacity_KeyUp(int keyCode, int shift);
    void sldOpacity_MouseUp();
    void txtOpacityVal_KeyPress(int &keyAscii);
    void txtOpacityVal_KeyUp(int keyCode, int shift);
    void txtOpacityVal_LostFocus();
    void tlbLayersList_ButtonClick(const QString &key);
    void grdObjects_MouseDown(int button, int shift, int row);
    void grdObjects_DblClick();
    void grdObjects_KeyDown(int keyCode, int shift);
    void tlbObjects_ButtonClick(const QString &key);

    // Shows or hides the layer at the row, as a click on its "Show" cell does.
    void toggleLayerVisibility(int row);
    // Tells screen readers the "Show" state of the row's cell.
    void tellShowState(int row);

    bool isEditingLayerName() const;
    void beginLayerNameEdit();
    void endLayerNameEdit();

    // The buttons of the two toolbars by key ("BRING TO FRONT", "ADD LAYER" ...).
    QAction *layerButton(const QString &key) const;
    QAction *objectButton(const QString &key) const;
    // Whether a cell of the "Show" column holds the shown picture (else the hidden one).
    bool showsVisiblePicture(int row) const;
    // Whether a grid cell is painted in the selection colours.
    static bool isMarked(const QTableWidget *grid, int row, int col);

    Ui::frmLayers ui;
    // The controls, by their names.
    QTabWidget *sstLayers = nullptr;
    QWidget *fraLayers = nullptr;
    QWidget *fraObjects = nullptr;
    QLabel *lblOpacity = nullptr;
    QSlider *sldOpacity = nullptr;
    QLineEdit *txtOpacityVal = nullptr;
    QLabel *lblPer = nullptr;
    ucHyperlink *ucHyperlink1 = nullptr;
    QTableWidget *grdLayerList = nullptr;
    QLineEdit *txtEditLayer = nullptr;
    QToolBar *tlbLayersList = nullptr;
    QLabel *lblLayerNameTitle = nullptr;
    QLabel *lblLayerName = nullptr;
    QLabel *lblObjectMessage = nullptr;
    QTableWidget *grdObjects = nullptr;
    QToolBar *tlbObjects = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Unload();
    void layoutColumns();
    void initializeLayersGrid();
    void initializeObjectsGrid();
    void populateLayers(frmOUDoc *window);
    void selectLayerInList(frmOUDoc *window);
    void refreshLayerToolbar(frmOUDoc *window);
    void populateObjects(frmOUDoc *window);
    void selectObjectInList(frmOUDoc *window);
    void showObjectMessage(const QString &text);
    void refreshObjectToolbar(frmOUDoc *window);
    // The layer the in-place edit was started on, in its document window.
    void renameEditedLayer(const QString &name);
    bool doesLayerExist(frmOUDoc *window, const QString &name);
    void applyOpacity(frmOUDoc *window, int value);
    void forwardKeyToMainWindow(int keyCode, int shift);
    // The keys a focused grid uses itself: the arrows, Home, End, Page Up and Down, Space, F2.
    static bool isGridKey(const QKeyEvent *key);
    void gridKeyDown(QTableWidget *grid, QKeyEvent *key);
    void markCell(QTableWidget *grid, int row, int col, bool marked);
    static void ensureRowVisible(QTableWidget *grid, int row);
    // Whether the opacity box shows the slider's percentage.
    bool opacityBoxShowsSlider() const;

    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    bool m_unloaded = false;
    bool m_takingOpacity = false; // the opacity box's text is being taken
    // The column of the layer list the keyboard was last on: it stays as the list is rebuilt.
    int m_layerColumn = 1;
    // The window and layer of the name being edited in place: the edit may end after another
    // window became the active one (its own was closed by a shortcut).
    QPointer<frmOUDoc> m_editWindow;
    std::weak_ptr<clsLayer> m_editLayer;
};
