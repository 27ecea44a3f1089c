/*
 * Connects clsCommonDialog with the file dialog service and offers choosers for images, templates
 * and documents. A chooser sets up a local dialog object and starts its purpose run, which calls
 * showCommonDialog; that builds the request and hands commonDialogHookProc to the service. The
 * hook is given no dialog object, so it finds one through current, which is set before the service
 * runs and cleared after it. An accepted choice makes its folder the working directory, and a
 * later chooser falls back to that when its own start folder is blank or does not exist.
 */
#include "modCommonDialog.h"

#include "clsCommonDialog.h"
#include "clsLibrary.h"
#include "modImagePreview.h"
#include "ucPreviewPanel.h"

#include "foundation/clsPreferences.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "graphics/modPictureBox.h"
#include "text/modL10.h"

namespace {
// The dialog that is running: the hook reaches its object only through this reference, so one
// open dialog runs at a time.
clsCommonDialog *current = nullptr;

QString workingFolder() {
    const auto preferences = modMisc::getPreferences();
    return preferences
               ? modFileOperations::removeTrailingBackslash(preferences->getWorkingDirectory())
               : QString();
}

// After a choice the next dialog starts in the folder of the first chosen file.
void rememberFolderOf(const QString &path) {
    if (path.isEmpty()) return;
    if (const auto preferences = modMisc::getPreferences())
        preferences->setWorkingDirectory(modFileOperations::getFolderPath(path));
}
} // namespace

namespace modCommonDialog {
bool showCommonDialog(clsCommonDialog *dialog) {
    if (!dialog) return false;
    // Must be set before runOpenDialog: while it is null the hook answers 0 to every event, so no
    // panel would be laid out and no selection tested.
    current = dialog;
    clsLibrary resources;
    resources.loadLib(QStringLiteral("lbwrc.dll"));
    OpenDialogRequest request;
    request.owner = dialog->getParentWindowHandle();
    request.title = modMisc::localize(dialog->getDialogTitle());
    // The stored filter has single NULs between its strings. The two added here close the list, as
    // Windows filter strings end with a double NUL.
    request.filters =
        localizedFilters(parseFilterString(dialog->getFileFilterString() + QChar(0) + QChar(0)));
    request.startFolder = dialog->getInitialFilePathDir();
    request.multiSelect = dialog->isMultipleSelectionON();
    // If the library did not load, the dialog still runs, only without the panel; paintPreviews
    // then returns early, and the selection tests work as before.
    request.withPreviewPanel = resources.isValidLib();
    fileDialogService().runOpenDialog(request, commonDialogHookProc);
    resources.freeLib();
    const bool done = dialog->isSelectionDone();
    current = nullptr;
    return done;
}

// InitDone answers 1 when the panel was laid out; FileOk answers 1 when OK was refused (the
// dialog stays open); everything else answers 0.
int commonDialogHookProc(ICommonDialogWindow *window, CommonDialogEvent event) {
    if (!current) return 0;
    switch (event) {
    case CommonDialogEvent::Destroy:
        current->destroyDialog(window);
        return 0;
    case CommonDialogEvent::Paint:
        paintPreviews(window);
        return 0;
    case CommonDialogEvent::InitDone:
        current->initializeDialog(window);
        return current->wasHookSuccessful() ? 1 : 0;
    case CommonDialogEvent::SelChange:
        // Runs before the painting, because it refreshes the chosen paths from which paintPreviews
        // takes its file.
        current->changeSelection();
        paintPreviews(window);
        return 0;
    case CommonDialogEvent::FileOk:
        // The sense is turned round: okClicked returns true to let the dialog close, which the
        // hook reports as 0.
        return current->okClicked() ? 0 : 1;
    }
    return 0;
}

void paintPreviews(ICommonDialogWindow *window) {
    if (!current || !window) return;
    ucPreviewPanel *panel = window->previewPanel();
    if (!panel) return;
    // Nothing chosen shows nothing; a chosen file that previews nothing says so.
    const QString chosen = current->getFileName();
    panel->picSelected->setPicture(
        modImagePreview::getPreviewPicture(chosen),
        chosen.trimmed().isEmpty() ? QString()
                                   : modL10::localizeString(current->getSelectedInvalidMessage()));
    // When no original is wanted, its picture box is not touched.
    if (current->showOriginalImage())
        panel->picOriginal->setPicture(
            current->getOriginalImage(),
            modL10::localizeString(current->getOriginalInvalidMessage()));
}

QString getDialogFolderPath(ICommonDialogWindow *window) {
    if (!window) return QString();
    const QString folder = window->folderPath().trimmed();
    return folder == QLatin1String("/") ? QString() // the root: names join as "/name"
                                        : modFileOperations::removeTrailingBackslash(folder);
}

// Turns the name box text into paths. Several names arrive quoted: "a.lbt" "b.lbt" is cut at each
// quote, blank, quote, and the quotes left at both ends are removed below. With the folder
// "/home/x" this gives "/home/x/a.lbt" and "/home/x/b.lbt". Pieces that are blank are dropped, so
// a box holding only blanks gives an empty list.
QStringList getDialogSelectedPaths(ICommonDialogWindow *window, bool withFolder) {
    QStringList paths;
    if (!window) return paths;
    const QString folder = withFolder ? getDialogFolderPath(window) : QString();
    const QString text = window->fileNameText();
    if (text.isEmpty()) return paths;
    for (QString piece :
         text.split(QStringLiteral("\" \""), Qt::KeepEmptyParts, Qt::CaseInsensitive)) {
        piece.remove(QLatin1Char('"'));
        piece = piece.trimmed();
        if (piece.isEmpty()) continue;
        // A name typed with its own folder is taken as it stands.
        if (withFolder && !piece.startsWith(QLatin1Char('/')))
            piece = folder + QLatin1Char('/') + piece;
        paths << piece;
    }
    return paths;
}

void setDialogControlText(ICommonDialogWindow *window, const QString &text) {
    // A blank caption leaves the window's own text on the button, the case in which
    // clsCommonDialog searches for Qt's "&Open".
    if (!window || text.trimmed().isEmpty()) return;
    window->setOkButtonText(text);
}

// Keeps an existing folder, without its trailing slash. A blank or missing one gives the working
// directory, or "" when there are no preferences.
QString resolveStartFolder(const QString &folder) {
    const QString t = modFileOperations::removeTrailingBackslash(folder.trimmed());
    if (t.isEmpty()) return workingFolder();
    if (modFileOperations::doesFolderExist(t)) return t;
    return workingFolder();
}

namespace {
// The steps every chooser shares before its purpose run.
void prepare(clsCommonDialog &dialog, const QString &title, const QString &startFolder,
             QWidget *owner) {
    dialog.setDialogTitle(title);
    dialog.setInitialFilePathDir(resolveStartFolder(startFolder));
    dialog.setParentWindowHandle(owner);
}
} // namespace

// Shows the current picture beside the new choice. A path that is not blank wins over
// originalPicture, which is then ignored; with neither, the original is not shown.
QString showSelectImageDialog(const QString &path, const QImage &originalPicture,
                              const QString &startFolder, QWidget *owner) {
    clsCommonDialog dialog;
    prepare(dialog, QStringLiteral("Select Image..."), startFolder, owner);
    if (!path.trimmed().isEmpty()) {
        dialog.setShowOriginalImage(true);
        // Set first for a path whose file does not exist. If the file exists but holds no valid
        // picture, the text is replaced below; the stored original stays empty in both cases, so
        // the panel gets the text along with an empty picture.
        dialog.setOriginalInvalidMessage(QStringLiteral("Invalid file path"));
        if (modFileOperations::doesFileExist(path)) {
            const QImage loaded = modPictureBox::loadPictureFromPath(path);
            if (modPictureBox::isValidPicture(loaded))
                dialog.setOriginalImage(loaded);
            else
                dialog.setOriginalInvalidMessage(QStringLiteral("Invalid or corrupt format"));
        }
    } else if (modPictureBox::isValidPicture(originalPicture)) {
        dialog.setShowOriginalImage(true);
        dialog.setOriginalInvalidMessage(QStringLiteral("Invalid file path"));
        dialog.setOriginalImage(originalPicture);
    } else {
        dialog.setShowOriginalImage(false);
    }
    dialog.OpenImage();
    const QString chosen = dialog.getFileName();
    // After Cancel the caller gets its own path back unchanged, and the working directory stays as
    // it was.
    if (chosen.isEmpty()) return path;
    rememberFolderOf(chosen);
    return chosen;
}

std::optional<QStringList> showImportTemplatesDialog(const QString &startFolder, QWidget *owner) {
    clsCommonDialog dialog;
    dialog.setDialogTitle(QStringLiteral("Import Template(s)"));
    // All settings have to be in place before openTemplate, as showCommonDialog reads them into
    // the request once, at the start of the run.
    dialog.setIsMultipleSelectionON(true);
    dialog.setInitialFilePathDir(resolveStartFolder(startFolder));
    dialog.setParentWindowHandle(owner);
    dialog.setShowOriginalImage(false);
    dialog.openTemplate();
    // A cancelled run has cleared the list, so an empty name here means that nothing was accepted.
    if (dialog.getFileName().isEmpty()) return std::nullopt;
    rememberFolderOf(dialog.getFileName());
    // Returned by value, so the caller's list outlives the local dialog object.
    return dialog.getFileCollection();
}

std::optional<QStringList> showOpenDocumentDialog(const QString &startFolder, const QString &title,
                                                  QWidget *owner, bool multiSelect) {
    clsCommonDialog dialog;
    dialog.setDialogTitle(title);
    dialog.setIsMultipleSelectionON(multiSelect);
    // OpenLBW sets no caption itself, so it is given here, before the run. A blank title from the
    // caller becomes the product name in setDialogTitle.
    dialog.setOpenSaveButtonCaption(QStringLiteral("&Open"));
    dialog.setInitialFilePathDir(resolveStartFolder(startFolder));
    dialog.setParentWindowHandle(owner);
    dialog.setShowOriginalImage(false);
    dialog.OpenLBW();
    if (dialog.getFileName().isEmpty()) return std::nullopt;
    rememberFolderOf(dialog.getFileName());
    return dialog.getFileCollection();
}
} // namespace modCommonDialog
