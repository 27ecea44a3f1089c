#include "modDocWindowSetup.h"

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsGridSettings.h"
#include "document/clsRulerSettings.h"
#include "document/widgets/modFileOpen.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "frmGridProperties.h"
#include "frmOUDoc.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsPoint.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modFileSave.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "modChangeRecords.h"
#include "modDocumentManagement.h"
#include "modDocumentRefresh.h"
#include "modProcessEvents.h"
#include "modSelection.h"
#include "modZoomSteps.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

using modDocumentManagement::activeDocumentWindow;

namespace {
const char *const kHandlers[] = {
    "FileOpen_Click",      "FileOpenSample_Click",    "mnuZoomIn_Click",
    "mnuZoomOut_Click",    "mnuFitToScreen_Click",    "mnuGrid_Click",
    "mnuRuler_Click",      "mnuGridProperties_Click", "mnuRefreshDocument_Click",
    "EditSelectAll_Click", "EditUnSelectAll_Click"};

QMdiArea *area() {
    if (QMdiArea *installed = modDocumentManagement::documentArea()) return installed;
    if (MainWindowServices *main = modMain::getMainForm()) {
        modDocumentManagement::setDocumentArea(main->documentArea());
        modDocWindowSetup::followActivation(main->documentArea());
        return main->documentArea();
    }
    return nullptr;
}

void setMenuCheck(const char *name, bool checked) {
    if (MainWindowServices *main = modMain::getMainForm())
        if (QAction *entry = main->menuEntry(QString::fromLatin1(name))) entry->setChecked(checked);
}

// The zoom box shows the zoom the window's document now holds.
void showZoomInBox(frmOUDoc *window) {
    if (window && window->document()) emit window->zoomEntered(window->document()->getZoomValue());
}

// One document window as opening documents sees it.
class DocumentWindowRef : public IDocumentWindow {
public:
    explicit DocumentWindowRef(frmOUDoc *window) : m_window(window) {}
    frmOUDoc *window() const { return m_window; }
    std::shared_ptr<clsDocument> getDocument() const override {
        return m_window ? m_window->document() : nullptr;
    }
    void assignDocumentData(const std::shared_ptr<clsDocument> &document) override {
        if (m_window) m_window->assignDocumentData(document);
    }
    std::shared_ptr<clsPageSettings> getPageSettings() const override {
        return m_window ? m_window->getPageSettings() : nullptr;
    }
    void setNewDocument(bool isNew) override {
        if (m_window) m_window->setNewDocument(isNew);
    }
    void displayFitToScreen() override {
        if (m_window) m_window->displayFitToScreen();
    }
    void showWindow() override {
        if (!m_window || !m_window->subWindow()) return;
        QMdiSubWindow *child = m_window->subWindow();
        // The caption the document has now: an opened file's name.
        if (m_window->document()) m_caption = m_window->document()->getCaption();
        child->setWindowTitle(m_caption);
        // The first window is maximised, and so is every later one while the active one is: the
        // window shown is the active one, in front.
        QMdiArea *documents = child->mdiArea();
        const QMdiSubWindow *current = documents ? documents->activeSubWindow() : nullptr;
        const bool first = documents && documents->subWindowList().size() == 1;
        if (first || (current && current != child && current->isMaximized()))
            child->showMaximized();
        else
            child->show();
        if (documents) documents->setActiveSubWindow(child);
        m_window->displayFitToScreen(); // for the size it is shown at
    }
    void bringToFront() override {
        if (!m_window || !m_window->subWindow()) return;
        if (QMdiArea *documents = m_window->subWindow()->mdiArea())
            documents->setActiveSubWindow(m_window->subWindow());
        m_window->setFocus();
    }
    void rememberCaption() {
        if (m_window && m_window->document()) m_caption = m_window->document()->getCaption();
    }

private:
    QPointer<frmOUDoc> m_window;
    QString m_caption;
};

class DocumentWindows : public IDocumentWindows {
public:
    std::shared_ptr<IDocumentWindow> getDocumentWindowByPath(const QString &path) override {
        area();
        frmOUDoc *window = modDocumentManagement::getDocumentWindowByPath(path);
        return window ? wrap(window) : nullptr;
    }
    std::shared_ptr<IDocumentWindow> createDocumentWindow(const QString &title) override {
        area();
        frmOUDoc *window = modDocumentManagement::createDocumentWindow(title);
        return window ? wrap(window) : nullptr;
    }
    void setEnvironmentForNewDocument(IDocumentWindow &window) override {
        if (auto *ref = dynamic_cast<DocumentWindowRef *>(&window)) {
            modDocumentManagement::setEnviornmentForNewDocument(ref->window());
            ref->showWindow();
        }
    }
    // The main window's file progress bar, as Save drives it.
    void showFileProgress() override { modFileSave::showFileProgress(); }
    int fileProgressMaximum() const override { return modFileSave::fileProgressMaximum(); }
    void incrementFileProgress(int step) override { modFileSave::incrementFileProgress(step); }
    void hideFileProgress() override { modFileSave::hideFileProgress(); }
    // Every document opened (File > Open, Open Sample, the command line, a recent document)
    // goes to the top of the recent list.
    void updateRecentFilesList(const QString &path) override {
        modFileSave::updateRecentFilesList(path);
    }
    void enableDocumentControls() override {
        if (const auto &enable = modShellRoutines::routines().enableDocumentControls) enable();
    }
    void refreshAllControls(IDocumentWindow &window) override {
        auto *ref = dynamic_cast<DocumentWindowRef *>(&window);
        if (ref && ref->window()) emit ref->window()->documentChanged();
    }

private:
    static std::shared_ptr<IDocumentWindow> wrap(frmOUDoc *window) {
        auto ref = std::make_shared<DocumentWindowRef>(window);
        ref->rememberCaption();
        return ref;
    }
};

void handler(const char *name, std::function<void()> action) {
    modCommands::installHandler(QString::fromLatin1(name),
                                [action = std::move(action)](int) { action(); });
}
// The saving view of a document window, as the shell's Save and Save As take it.
class SavingWindow : public IFileSaveWindow {
public:
    explicit SavingWindow(frmOUDoc *window) : m_window(window) {}
    std::shared_ptr<clsDocument> getDocumentData() const override {
        return m_window ? m_window->document() : nullptr;
    }
    bool isNewDocument() const override { return m_window && m_window->isNewDocument(); }
    void setNewDocument(bool isNew) override {
        if (m_window) m_window->setNewDocument(isNew);
    }
    QMdiSubWindow *getSubWindow() const override {
        return m_window ? m_window->subWindow() : nullptr;
    }

private:
    QPointer<frmOUDoc> m_window;
};
} // namespace

namespace modDocWindowSetup {
void followActivation(QMdiArea *documents) {
    if (!documents || documents->property("followsDocumentWindows").toBool()) return;
    documents->setProperty("followsDocumentWindows", true);
    auto previous = std::make_shared<QPointer<frmOUDoc>>();
    QObject::connect(documents, &QMdiArea::subWindowActivated, documents,
                     [previous](QMdiSubWindow *child) {
                         frmOUDoc *next = frmOUDoc::fromSubWindow(child);
                         if (*previous == next) return;
                         if (*previous && (*previous)->document()) (*previous)->Form_Deactivate();
                         *previous = next;
                         if (next && next->document()) {
                             next->Form_Activate();
                             emit next->zoomShown(next->document()->getZoomValue());
                         }
                     });
}

QMdiSubWindow *openFile(const QString &path) {
    if (!area()) {
        // The main window opens the file of its command line while it is being made, before
        // it is known as the main window: the file opens as soon as it is.
        QTimer::singleShot(0, [path] {
            if (area()) modFileOpen::openFile(path);
        });
        return nullptr;
    }
    const auto opened = modFileOpen::openFile(path);
    const auto *ref = dynamic_cast<const DocumentWindowRef *>(opened.get());
    return ref && ref->window() ? ref->window()->subWindow() : nullptr;
}

void selectTool(QMdiSubWindow *window, int toolCode) {
    area();
    modToolboxImageControl::selectTool(frmOUDoc::fromSubWindow(window), toolCode);
}

double applyZoom(QMdiSubWindow *child, double zoom) {
    frmOUDoc *window = frmOUDoc::fromSubWindow(child);
    if (!window || !window->document()) return -1;
    zoom = window->clipZoomValue(zoom);
    window->redisplayCanvas(zoom, false);
    return zoom;
}

double documentZoom(QMdiSubWindow *child) {
    frmOUDoc *window = frmOUDoc::fromSubWindow(child);
    return window && window->document() ? window->document()->getZoomValue() : -1;
}

void install() {
    modFileOpen::setDocumentWindows(std::make_shared<DocumentWindows>());
    modChangeRecords::install();
    auto &routines = modShellRoutines::routines();
    routines.documentWindow = [](QMdiSubWindow *child) -> std::shared_ptr<IFileSaveWindow> {
        frmOUDoc *window = frmOUDoc::fromSubWindow(child);
        if (!window || !window->document()) return nullptr;
        return std::make_shared<SavingWindow>(window);
    };
    // OK in Options draws the window's canvas again with the new preferences.
    routines.redrawCanvas = [](QMdiSubWindow *child) {
        if (frmOUDoc *window = frmOUDoc::fromSubWindow(child)) window->forceRefresh();
    };
    // The save question of a closing window saves through the main window's Save.
    modDocumentManagement::setFileSaveRoutine([](frmOUDoc &window, int mode) {
        SavingWindow saving(&window);
        return modFileSave::fileSaveRoutine(&saving, mode);
    });
    // File > Open starts in the working folder (an empty start folder), Open Sample in the
    // samples folder.
    handler("FileOpen_Click", [] {
        area();
        MainWindowServices *main = modMain::getMainForm();
        modFileOpen::openExistingDocument(QString(), QStringLiteral("Open Document..."),
                                          main ? main->mainWidget() : nullptr);
    });
    handler("FileOpenSample_Click", [] {
        area();
        MainWindowServices *main = modMain::getMainForm();
        modFileOpen::openExistingDocument(modFilePaths::getSamplesFolder(),
                                          QStringLiteral("Open Sample Document..."),
                                          main ? main->mainWidget() : nullptr);
    });
    handler("mnuZoomIn_Click", [] {
        if (frmOUDoc *window = activeDocumentWindow()) {
            const auto centre = window->getViewArea()->getCenterPoint();
            modZoomSteps::increaseZoomLevel(window, centre->getX(), centre->getY());
            showZoomInBox(window);
        }
    });
    handler("mnuZoomOut_Click", [] {
        if (frmOUDoc *window = activeDocumentWindow()) {
            const auto centre = window->getViewArea()->getCenterPoint();
            modZoomSteps::decreaseZoomLevel(window, centre->getX(), centre->getY());
            showZoomInBox(window);
        }
    });
    handler("mnuFitToScreen_Click", [] {
        if (frmOUDoc *window = activeDocumentWindow()) {
            window->displayFitToScreen();
            showZoomInBox(window);
        }
    });
    handler("mnuGrid_Click", [] {
        frmOUDoc *window = activeDocumentWindow();
        if (!window || !window->getGridSettings()) return;
        const bool visible = !window->getGridSettings()->getGridVisibility();
        window->getGridSettings()->setGridVisibility(visible);
        if (const auto preferences = modMisc::getPreferences())
            preferences->setGridVisibility(visible);
        modDocumentRefresh::refreshDocumentWindow(window);
        setMenuCheck("mnuGrid", visible);
    });
    handler("mnuRuler_Click", [] {
        frmOUDoc *window = activeDocumentWindow();
        if (!window || !window->getRulerSettings()) return;
        const bool visible = !window->getRulerSettings()->getVisibility();
        window->setRulersVisible(visible);
        setMenuCheck("mnuRuler", visible);
    });
    handler("mnuGridProperties_Click",
            [] { modDialogs::showGridPropertiesDialog(activeDocumentWindow()); });
    handler("mnuRefreshDocument_Click",
            [] { modDocumentRefresh::refreshDocumentWindow(activeDocumentWindow()); });
    handler("EditSelectAll_Click", [] { modSelection::selectAllObjects(activeDocumentWindow()); });
    handler("EditUnSelectAll_Click",
            [] { modSelection::unselectAllObjects(activeDocumentWindow(), true); });
}

void uninstall() {
    for (const char *name : kHandlers) modCommands::removeHandler(QString::fromLatin1(name));
    modFileOpen::setDocumentWindows(nullptr);
    modDocumentManagement::setDocumentArea(nullptr);
    modChangeRecords::uninstall();
    modShellRoutines::routines().redrawCanvas = nullptr;
}
} // namespace modDocWindowSetup
