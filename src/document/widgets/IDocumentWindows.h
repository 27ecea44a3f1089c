// What opening documents needs of the designer's document windows and main window: finding the
// window that shows a path, creating one, the file progress bar, the recent-files list and the
// refresh of the main window's commands. The main window installs its implementation
// (modFileOpen::setDocumentWindows); until then nothing can be opened.
#pragma once
#include <QString>
#include <memory>

class clsDocument;
class clsPageSettings;

// One document window as opening sees it.
class IDocumentWindow {
public:
    virtual ~IDocumentWindow() = default;
    virtual std::shared_ptr<clsDocument> getDocument() const = 0;
    virtual void assignDocumentData(const std::shared_ptr<clsDocument> &document) = 0;
    virtual std::shared_ptr<clsPageSettings> getPageSettings() const = 0;
    virtual void setNewDocument(bool isNew) = 0;
    virtual void displayFitToScreen() = 0;
    // Shown modeless with its canvas visible.
    virtual void showWindow() = 0;
    // Given the focus, in front of the other document windows.
    virtual void bringToFront() = 0;
};

class IDocumentWindows {
public:
    virtual ~IDocumentWindows() = default;
    // The open window whose document has this file path (identity by canonical path, letter
    // case significant); none when no window shows it.
    virtual std::shared_ptr<IDocumentWindow> getDocumentWindowByPath(const QString &path) = 0;
    // A new loaded window with a new document captioned after the title; none on failure, which
    // the implementation has reported.
    virtual std::shared_ptr<IDocumentWindow> createDocumentWindow(const QString &title) = 0;
    // Prepares a new window's document as a new document.
    virtual void setEnvironmentForNewDocument(IDocumentWindow &window) = 0;

    // The main window's file progress bar: shown at 0, advanced, hidden.
    virtual void showFileProgress() = 0;
    virtual int fileProgressMaximum() const = 0;
    virtual void incrementFileProgress(int step) = 0; // never beyond the maximum
    virtual void hideFileProgress() = 0;

    virtual void updateRecentFilesList(const QString &path) = 0;
    virtual void enableDocumentControls() = 0;
    virtual void refreshAllControls(IDocumentWindow &window) = 0;
};
