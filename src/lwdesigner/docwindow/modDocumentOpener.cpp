#include "modDocumentOpener.h"

#include "document/clsDocument.h"
#include "document/clsLBWFile.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "document/widgets/modFileOpen.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "foundation/widgets/modCommonDialog.h"
#include "frmOUDoc.h"
#include "lwdesigner/shell/modFileSave.h"
#include "modDocWindowSetup.h"
#include "modDocumentManagement.h"
#include "text/modMSGFile.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <exception>

namespace {
// The main window's file progress bar and the wait cursor of one opening, put away on every
// way out.
class OpeningProgress {
public:
    explicit OpeningProgress(int stages) {
        modFileSave::showFileProgress();
        m_step = modFileSave::fileProgressMaximum() / stages;
        m_pointer.showWaitingState();
    }
    ~OpeningProgress() {
        modFileSave::hideFileProgress();
        m_pointer.restorePreviousState();
    }
    OpeningProgress(const OpeningProgress &) = delete;
    OpeningProgress &operator=(const OpeningProgress &) = delete;
    void advance() { modFileSave::incrementFileProgress(m_step); }

private:
    clsMousePointer m_pointer;
    int m_step = 0;
};

// Shown modeless with its canvas visible, captioned by its document (an opened file's name),
// and made the active window.
void showWindow(frmOUDoc *window) {
    QMdiSubWindow *child = window ? window->subWindow() : nullptr;
    if (!child) return;
    if (const auto document = window->document()) child->setWindowTitle(document->getCaption());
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
    // Fitted once, to the size it is shown at: the one drawing of the canvas an opening makes.
    window->displayFitToScreen();
}

// Given the focus, in front of the other document windows.
void bringToFront(frmOUDoc *window) {
    if (QMdiSubWindow *child = window->subWindow())
        if (QMdiArea *documents = child->mdiArea()) documents->setActiveSubWindow(child);
    window->setFocus();
}

// The path given, trimmed, when it names a file and there is an area to show it in; empty
// otherwise, a missing file said so.
QString openablePath(const QString &givenPath) {
    const QString path = givenPath.trimmed();
    if (path.isEmpty()) return QString();
    if (!modFileOperations::doesFileExist(path)) {
        modMSGFile::showFileNotFoundMsg(path);
        return QString();
    }
    return modDocWindowSetup::documentArea() ? path : QString();
}
} // namespace

namespace modDocumentOpener {
bool openExistingDocument(const QString &startFolder, const QString &title, QWidget *owner) {
    bool opened = false;
    try {
        const auto chosen =
            modCommonDialog::showOpenDocumentDialog(startFolder, title, owner, true);
        QString failures;
        if (chosen) {
            for (const QString &path : *chosen) {
                if (openFile(path))
                    opened = true;
                else
                    failures += QStringLiteral("\r\n") + path;
            }
        }
        modMSGFile::showUnableToOpenDocumentsMsg(failures);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("openExistingDocument"), 5);
    }
    return opened;
}

frmOUDoc *openFile(const QString &path) {
    if (path.isEmpty()) return nullptr;
    if (!modDocWindowSetup::documentArea()) {
        // The main window opens the file of its command line while it is being made, before
        // it is known as the main window: the file opens as soon as it is.
        QTimer::singleShot(0, [path] {
            if (modDocWindowSetup::documentArea()) openFile(path);
        });
        return nullptr;
    }
    const QString extension = modFileOperations::getFileExtension(path);
    if (extension == QLatin1String("lbt")) return openTemplateFile(path);
    if (extension == QLatin1String("lbw")) return openDocumentFile(path);
    modMSGFile::showUnknownFileFormatMsg(path);
    return nullptr;
}

frmOUDoc *openDocumentFile(const QString &givenPath) {
    const QString path = openablePath(givenPath);
    if (path.isEmpty()) return nullptr;
    try {
        if (frmOUDoc *open = modDocumentManagement::getDocumentWindowByPath(path)) {
            bringToFront(open);
            return open;
        }
        OpeningProgress progress(9);
        progress.advance();
        clsLBWFile file;
        if (!modFileOpen::readDocumentFile(path, file)) return nullptr;
        progress.advance();
        bool openAsNew = false;
        if (!modFileOpen::acceptReadDocument(file, path, openAsNew)) return nullptr;
        const std::shared_ptr<clsDocument> document = file.getDocumentData();
        progress.advance();
        const auto pageSettings = document->getPageSettings();
        frmOUDoc *window = modDocumentManagement::createDocumentWindow(
            pageSettings ? pageSettings->getDocumentGroup() : QString());
        if (!window) {
            modFileOpen::reportDocumentOpenFailure(path);
            return nullptr;
        }
        progress.advance();
        document->setFilePath(path);
        window->assignDocumentData(document);
        progress.advance();
        if (const auto db = document->getDBSettings()) db->synchronizeForEditing();
        progress.advance();
        window->setNewDocument(openAsNew);
        progress.advance();
        showWindow(window);
        progress.advance();
        // Every document opened (File > Open, Open Sample, the command line, a recent document)
        // goes to the top of the recent list.
        modFileSave::updateRecentFilesList(path);
        progress.advance();
        emit window->documentChanged();
        return window;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("openDocumentFile"), 5);
        return nullptr; // the progress bar and the cursor are put away all the same
    }
}

frmOUDoc *openTemplateFile(const QString &givenPath) {
    const QString path = openablePath(givenPath);
    if (path.isEmpty()) return nullptr;
    try {
        OpeningProgress progress(5);
        progress.advance();
        clsTemplateInfo stock;
        if (!modFileOpen::readTemplateFile(path, stock)) return nullptr;
        progress.advance();
        frmOUDoc *window = modDocumentManagement::createDocumentWindow(stock.getProductName());
        if (!window) return nullptr;
        progress.advance();
        if (const auto pageSettings = window->document()->getPageSettings())
            pageSettings->setTemplateInfo(&stock);
        progress.advance();
        showNewDocument(window);
        progress.advance();
        return window;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("openTemplateFile"), 5);
        return nullptr;
    }
}

frmOUDoc *createDocumentWindow(const QString &title) {
    if (!modDocWindowSetup::documentArea()) return nullptr;
    return modDocumentManagement::createDocumentWindow(title);
}

void showNewDocument(frmOUDoc *window) {
    if (!window) return;
    modDocumentManagement::setEnviornmentForNewDocument(window);
    showWindow(window);
}
} // namespace modDocumentOpener
