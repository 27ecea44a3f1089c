#include "modFileOpen.h"

#include "modPasswordDialogs.h"

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsLBWFile.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "document/modUnicodeFile.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "foundation/widgets/modCommonDialog.h"
#include "platform/vb/VbNumber.h"
#include "text/modMSGFile.h"
#include "text/modMessages.h"

#include <QRegularExpression>
#include <exception>

namespace {
std::shared_ptr<IDocumentWindows> &installedWindows() {
    static std::shared_ptr<IDocumentWindows> windows;
    return windows;
}

QString askWithDialog(const QString &path, const QString &password) {
    return modPasswordDialogs::showVerifyPasswordDialog(path, password);
}
modFileOpen::PasswordQuestion passwordQuestion = askWithDialog;

// The file progress bar and the wait cursor of one opening, put away on every way out.
class OpeningProgress {
public:
    OpeningProgress(IDocumentWindows &windows, int stages) : m_windows(windows) {
        m_windows.showFileProgress();
        m_step = m_windows.fileProgressMaximum() / stages;
        m_pointer.showWaitingState();
    }
    ~OpeningProgress() {
        m_windows.hideFileProgress();
        m_pointer.restorePreviousState();
    }
    OpeningProgress(const OpeningProgress &) = delete;
    OpeningProgress &operator=(const OpeningProgress &) = delete;
    void advance() { m_windows.incrementFileProgress(m_step); }

private:
    IDocumentWindows &m_windows;
    clsMousePointer m_pointer;
    int m_step = 0;
};
} // namespace

namespace modFileOpen {
void setDocumentWindows(std::shared_ptr<IDocumentWindows> windows) {
    installedWindows() = std::move(windows);
}

std::shared_ptr<IDocumentWindows> getDocumentWindows() {
    return installedWindows();
}

void setPasswordQuestion(PasswordQuestion question) {
    passwordQuestion = question ? question : askWithDialog;
}

double versionNumber(const QString &version) {
    static const QRegularExpression leading(QStringLiteral("^\\s*[0-9]*\\.?[0-9]*"));
    const QString number = leading.match(version).captured(0).trimmed();
    return number.isEmpty() || number == QLatin1String(".") ? 0 : vb::val(number);
}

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

std::shared_ptr<IDocumentWindow> openFile(const QString &path) {
    if (path.isEmpty()) return nullptr;
    const QString extension = modFileOperations::getFileExtension(path);
    if (extension == QLatin1String("lbt")) return openTemplateFile(path);
    if (extension == QLatin1String("lbw")) return openDocumentFile(path);
    modMSGFile::showUnknownFileFormatMsg(path);
    return nullptr;
}

std::shared_ptr<IDocumentWindow> openDocumentFile(const QString &givenPath) {
    const QString path = givenPath.trimmed();
    if (path.isEmpty()) return nullptr;
    if (!modFileOperations::doesFileExist(path)) {
        modMSGFile::showFileNotFoundMsg(path);
        return nullptr;
    }
    const auto windows = installedWindows();
    if (!windows) return nullptr;
    try {
        if (auto open = windows->getDocumentWindowByPath(path)) {
            open->bringToFront();
            return open;
        }
        OpeningProgress progress(*windows, 9);
        progress.advance();
        clsLBWFile file;
        const int16_t read = file.readObject(modFileOperations::readTextFile(path));
        progress.advance();
        if (read != 0) {
            reportDocumentOpenFailure(path);
            return nullptr;
        }
        bool openAsNew = false;
        if (!acceptReadDocument(file, path, openAsNew)) return nullptr;
        const std::shared_ptr<clsDocument> document = file.getDocumentData();
        progress.advance();
        const auto pageSettings = document->getPageSettings();
        auto window = windows->createDocumentWindow(pageSettings ? pageSettings->getDocumentGroup()
                                                                 : QString());
        if (!window) {
            reportDocumentOpenFailure(path);
            return nullptr;
        }
        progress.advance();
        document->setFilePath(path);
        window->assignDocumentData(document);
        progress.advance();
        if (const auto db = document->getDBSettings()) db->synchronizeForEditing();
        progress.advance();
        window->setNewDocument(openAsNew);
        window->displayFitToScreen();
        progress.advance();
        window->showWindow();
        progress.advance();
        windows->updateRecentFilesList(path);
        progress.advance();
        windows->enableDocumentControls();
        windows->refreshAllControls(*window);
        return window;
    } catch (const std::exception &) {
        return nullptr; // the progress bar and the cursor are put away all the same
    }
}

std::shared_ptr<IDocumentWindow> openTemplateFile(const QString &givenPath) {
    const QString path = givenPath.trimmed();
    if (path.isEmpty()) return nullptr;
    if (!modFileOperations::doesFileExist(path)) {
        modMSGFile::showFileNotFoundMsg(path);
        return nullptr;
    }
    const auto windows = installedWindows();
    if (!windows) return nullptr;
    try {
        OpeningProgress progress(*windows, 5);
        progress.advance();
        clsTemplateInfo stock;
        if (!stock.readFromFile(path)) {
            modMSGFile::showCouldNotOpenFileMsg(path);
            return nullptr;
        }
        progress.advance();
        auto window = windows->createDocumentWindow(stock.getProductName());
        if (!window) return nullptr;
        progress.advance();
        if (const auto pageSettings = window->getPageSettings())
            pageSettings->setTemplateInfo(&stock);
        progress.advance();
        windows->setEnvironmentForNewDocument(*window);
        progress.advance();
        return window;
    } catch (const std::exception &) {
        return nullptr;
    }
}

bool isPasswordAccepted(const std::shared_ptr<clsDocument> &document, const QString &path) {
    if (!document || !document->getDocumentSettings()) return true;
    const QString password = document->getDocumentSettings()->getPassword();
    if (password.isEmpty()) return true;
    return passwordQuestion(path, password).compare(QLatin1String("True"), Qt::CaseInsensitive) ==
           0;
}

bool acceptReadDocument(clsLBWFile &file, const QString &path, bool &olderVersion) {
    olderVersion = false;
    if (versionNumber(file.getFileHeader()->getVersion()) < 2.0) {
        if (!modMessages::showOpenVersion1DocumentMsg()) return false;
        olderVersion = true;
    }
    return isPasswordAccepted(file.getDocumentData(), path);
}

void reportDocumentOpenFailure(const QString &path) {
    modMSGFile::showErrorOpeningDocumentMsg(path);
    if (const auto windows = installedWindows()) windows->hideFileProgress();
}
} // namespace modFileOpen
