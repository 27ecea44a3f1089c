/*
 * Holds the settings of an open dialog and judges what the user picks in it. A purpose run stores
 * the filter and file kind and calls showCommonDialog, whose hook comes back here through
 * initializeDialog, changeSelection, okClicked and destroyDialog. changeSelection reads the window
 * into m_chosen and leaves its verdict in m_checkState; okClicked turns that verdict into
 * acceptance or a message. m_window points to a window owned by the service and may be used only
 * between initializeDialog and destroyDialog. m_selectionDone returns to false only in
 * initializeDefaults, so a run needs a fresh object.
 */
#include "clsCommonDialog.h"

#include "FileDialogService.h"
#include "modCommonDialog.h"
#include "modImagePreview.h"

#include "foundation/clsPreferences.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "graphics/modPictureBox.h"
#include "text/modL10.h"
#include "text/modMSGFile.h"

#include <QCoreApplication>

#include <array>

namespace {
// Joined in as a character of its own, because a QLatin1String made from a plain C string ends at
// the first NUL.
const QChar kNul(0);

QString workingDirectory() {
    const auto preferences = modMisc::getPreferences();
    return preferences ? preferences->getWorkingDirectory() : QString();
}

// One trailing "/" removed, except from the root folder itself.
QString withoutTrailingSlash(const QString &folder) {
    return folder == QLatin1String("/") ? folder
                                        : modFileOperations::removeTrailingBackslash(folder);
}

// Every extension the picture dialog accepts ("jpeg" is not among them, although both picture
// filters list "*.jpeg").
constexpr std::array<const char *, 27> kPictureExtensions = {
    "bmp", "jpg", "gif", "ico", "cur",  "wmf", "cut",  "dds", "iff",
    "lbm", "jng", "koa", "mng", "pbm",  "pcd", "pcx",  "pgm", "png",
    "ppm", "psd", "ras", "tga", "tiff", "tif", "wbmp", "xbm", "xpm"};

struct FilterPair {
    const char *caption;
    const char *pattern;
};
// The picture filter's pairs, in order (patterns with their leading blanks as they stand).
constexpr FilterPair kPictureFilter[] = {
    {"All Image Files", " *.bmp;*.gif;*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.wmf;*.ico;*.cur;"
                        "*.dds;*.iff;*.lbm;*.pbm;*.pcx;*.pgm;*.ppm;*.psd;*.ras;*.tga;*.xbm"},
    {"Bitmap (*.bmp)", " *.bmp"},
    {"GIF (*.gif)", "*.gif"},
    {"JPG/JPEG (*.jpg,*.jpeg)", "*.jpg;*.jpeg"},
    {"Portable Network Graphics (*.png)", " *.png"},
    {"Tagged Image File (*.tif,*.tiff)", " *.tiff;*.tif"},
    {"Metafile (*.wmf)", " *.wmf"},
    {"Icon (*.ico)", " *.ico"},
    {"Cursor (*.cur)", " *.cur"},
    {"DirectDraw Surface (*.dds)", " *.dds"},
    {"Amiga IFF (*.iff)", " *.iff"},
    {"Amiga IFF (*.lbm)", " *.lbm"},
    {"Portable Bitmap (*.pbm)", " *.pbm"},
    {"PCX Bitmap (*.pcx)", " *.pcx"},
    {"Portable Graymap (*.pgm)", " *.pgm"},
    {"Portable Pixelmap (*.ppm)", " *.ppm"},
    {"Photoshop (*.psd)", " *.psd"},
    {"Sun Rasterfile (*.ras)", " *.ras"},
    {"Targa (*.tga)", " *.tga"},
    {"X11 Bitmap (*.xbm)", " *.xbm"},
};

QString allFilesFilter() {
    return QStringLiteral("All Files (*.*)") + kNul + QStringLiteral("*.*") + kNul;
}
} // namespace

QString clsCommonDialog::pictureFilter() {
    QString filter;
    const int n = int(std::size(kPictureFilter));
    for (int i = 0; i < n; ++i) {
        filter += QLatin1String(kPictureFilter[i].caption) + kNul +
                  QLatin1String(kPictureFilter[i].pattern);
        // NULs stand between strings but not after the last one: 20 pairs give 40 strings and 39
        // NULs. showCommonDialog appends the NULs that close the list.
        if (i + 1 < n) filter += kNul;
    }
    return filter;
}

void clsCommonDialog::initializeDefaults() {
    m_filter = allFilesFilter();
    m_flags = 0;
    m_startFolder = withoutTrailingSlash(workingDirectory());
    m_title = modMisc::kProductName;
    m_showOriginal = false;
    m_originalPicture = QImage();
    m_originalInvalidText = QStringLiteral("Invalid or corrupt format");
    m_originalCaption = QStringLiteral("Original");
    m_selectedInvalidText = QStringLiteral("Invalid or corrupt format");
    m_selectedCaption.clear();
    m_owner = nullptr;
    setAllowFileType(kindPictures);
    m_okCaption.clear();
    m_previewLayoutSucceeded = false;
    m_checkState = checkPassed;
    // A marker that no chosen path equals. With "" here, an OK on an empty name box would look
    // unchanged in changeSelection and leave m_checkState at checkPassed.
    m_lastTested = QStringLiteral("Nothing");
    m_chosen = QStringList();
    m_multiSelect = false;
    m_selectionDone = false;
    m_window = nullptr;
}

void clsCommonDialog::releaseObjects() {
    m_originalPicture = QImage();
    m_chosen.reset();
}

// Copies settings and the chosen files, not the state of a run: the window, the check state, the
// last tested path and m_selectionDone stay as they are. The values pass through the setters, so
// the start folder is tested against the disk again. A missing file list in the other object
// arrives here as an empty one.
void clsCommonDialog::assignObject(const clsCommonDialog *other) {
    if (!other) return;
    setDialogFlags(other->getDialogFlags());
    setDialogTitle(other->getDialogTitle());
    setFileFilterString(other->getFileFilterString());
    setInitialFilePathDir(other->getInitialFilePathDir());
    setOriginalCaption(other->getOriginalCaption());
    setOriginalImage(other->getOriginalImage());
    setOriginalInvalidMessage(other->getOriginalInvalidMessage());
    setSelectedCaption(other->getSelectedCaption());
    setSelectedInvalidMessage(other->getSelectedInvalidMessage());
    setShowOriginalImage(other->showOriginalImage());
    setParentWindowHandle(other->getParentWindowHandle());
    setOpenSaveButtonCaption(other->getOpenSaveButtonCaption());
    setAllowFileType(other->getAllowFileType());
    setIsMultipleSelectionON(other->isMultipleSelectionON());
    copyFileCollection(other->getFileCollection());
}

void clsCommonDialog::copyFileCollection(const std::optional<QStringList> &list) {
    m_chosen = list ? *list : QStringList();
}

void clsCommonDialog::setDialogTitle(const QString &title) {
    const QString t = title.trimmed();
    m_title = t.isEmpty() ? modMisc::kProductName : t;
}

void clsCommonDialog::setFileFilterString(const QString &filter) {
    const QString f = filter.trimmed();
    // trimmed() takes off white space only, and NUL does not count as such, so the separators in
    // the filter survive.
    m_filter = f.isEmpty() ? allFilesFilter() : f;
}

void clsCommonDialog::setInitialFilePathDir(const QString &folder) {
    QString t = folder.trimmed();
    // Three tries: the path itself, then the folder that holds it, then the working directory. The
    // path of a file therefore starts the dialog beside that file. The working directory is taken
    // without a test that it exists.
    if (!modFileOperations::doesFolderExist(t)) {
        t = modFileOperations::getFolderPath(t);
        if (!modFileOperations::doesFolderExist(t)) t = workingDirectory();
    }
    if (t.isEmpty()) t = workingDirectory();
    m_startFolder = withoutTrailingSlash(t);
}

void clsCommonDialog::setOriginalImage(const QImage &picture) {
    m_originalPicture = modPictureBox::isValidPicture(picture) ? picture : QImage();
}

QString clsCommonDialog::getFileName() const {
    return m_chosen && !m_chosen->isEmpty() ? m_chosen->first() : QString();
}

// The file kind picks the list: documents also take templates ("lbt"), templates take nothing
// else. A path without an extension is refused for every kind, and a kind outside the three
// accepts no file.
bool clsCommonDialog::isExtensionAllowed(const QString &path) const {
    const QString extension = modFileOperations::getFileExtension(path);
    if (extension.isEmpty()) return false;
    switch (m_fileKind) {
    case kindDocuments:
        return extension == QLatin1String("lbw") || extension == QLatin1String("lbt");
    case kindTemplates:
        return extension == QLatin1String("lbt");
    case kindPictures:
        for (const char *e : kPictureExtensions)
            if (extension == QLatin1String(e)) return true;
        return false;
    default:
        return false;
    }
}

void clsCommonDialog::initializeDialog(ICommonDialogWindow *window) {
    m_window = window;
    m_destroyed = false;
    if (!window) {
        m_previewLayoutSucceeded = false;
        return;
    }
    // This has to be the same localized text that findOpenSaveButton searches for later; otherwise
    // the button is not found and cannot be enabled or disabled.
    modCommonDialog::setDialogControlText(window, modL10::localizeString(m_okCaption));
    // 563 pixels wide, centred on the screen; each division drops its fraction.
    const QRect r = window->windowRect();
    const QSize screen = window->screenSize();
    window->moveWindow(
        QRect((screen.width() - 563) / 2, (screen.height() - r.height()) / 2, 563, r.height()));
    // Comes after the move, so the layout meets the window at its final size. The result becomes
    // the hook's answer to InitDone.
    m_previewLayoutSucceeded = modImagePreview::arrangePreviewControls(window, this);
}

void clsCommonDialog::destroyDialog(ICommonDialogWindow *window) {
    m_destroyed = true;
    // From here on changeSelection does nothing and okClicked lets the dialog close, as both test
    // m_window first.
    if (window == m_window) m_window = nullptr;
}

// Stops at the first missing file and puts its path in m_lastTested, which okClicked shows in its
// message. The test for an empty name also guards the dereference below, since m_chosen may hold
// no list at all.
bool clsCommonDialog::doSelectedFilesExist() {
    if (getFileName().isEmpty()) return false;
    for (const QString &path : *m_chosen) {
        if (!modFileOperations::doesFileExist(path)) {
            m_lastTested = path;
            return false;
        }
    }
    return true;
}

// Works like doSelectedFilesExist: the first refused path goes into m_lastTested for the message.
bool clsCommonDialog::areSelectedExtensionsAllowed() {
    if (getFileName().isEmpty()) return false;
    for (const QString &path : *m_chosen) {
        if (!isExtensionAllowed(path)) {
            m_lastTested = path;
            return false;
        }
    }
    return true;
}

// Reading a preview means opening the file, so a path that passed once is remembered and skipped
// at later changes. A failure is not remembered, and m_lastTested stays as it is because the
// messages for this case name no file.
bool clsCommonDialog::areSelectedPreviewsValid() {
    if (!m_chosen) return false;
    for (const QString &path : *m_chosen) {
        // Paths are told apart by letter case, as the file system does.
        if (m_validPreviews.contains(path, Qt::CaseSensitive)) continue;
        if (!modPictureBox::isValidPicture(modImagePreview::getPreviewPicture(path))) return false;
        m_validPreviews << path;
    }
    return true;
}

// The caption the Open button shows: the purpose's own in the user's language, or the file
// dialog's, which Qt words.
QString clsCommonDialog::openSaveButtonText() const {
    // With no caption set, the button keeps the dialog's own text, so the search has to use Qt's
    // wording for it.
    return m_okCaption.isEmpty() ? QCoreApplication::translate("QFileDialog", "&Open")
                                 : modL10::localizeString(m_okCaption);
}

int clsCommonDialog::findOpenSaveButton() const {
    if (!m_window) return 0;
    return m_window->findButton(openSaveButtonText());
}

// Tests run from cheap to costly: the file exists, its extension suits, a preview can be read. The
// first failure sets m_checkState and disables the button. A return of false can also mean that
// nothing changed, so okClicked goes by m_checkState and not by this result.
bool clsCommonDialog::changeSelection() {
    if (!m_window) return false;
    // Read again before the comparison below, because a refused OK has emptied m_chosen. A second
    // OK on the same name thus gets its paths back even though no test is repeated.
    m_chosen = modCommonDialog::getDialogSelectedPaths(m_window, true);
    const QString path = getFileName();
    // An unchanged first path keeps the earlier verdict and button state. If a later file of a
    // selection failed, m_lastTested holds that file's path instead, so the first path differs and
    // the tests run again.
    if (path == m_lastTested) return false;
    if (path.isEmpty()) {
        m_lastTested.clear();
        m_checkState = checkNoFileName;
        return false;
    }
    m_lastTested = path;
    const int button = findOpenSaveButton();
    auto enable = [&](bool on) {
        // Button id 0 means the window has no button with the expected caption; the verdict is
        // still recorded.
        if (button) m_window->enableButton(button, on);
    };
    if (!doSelectedFilesExist()) {
        m_checkState = checkFileMissing;
        enable(false);
        return false;
    }
    if (!areSelectedExtensionsAllowed()) {
        m_checkState = checkExtensionRefused;
        enable(false);
        return false;
    }
    if (!areSelectedPreviewsValid()) {
        // Only documents may be opened without a readable preview. The button stays enabled for
        // them, and okClicked asks the user whether to go on.
        if (m_fileKind != kindDocuments) {
            m_checkState = checkWithoutPreview;
            enable(false);
            return false;
        }
        m_checkState = checkDocumentWithoutPreview;
        enable(true);
        return true;
    }
    m_checkState = checkPassed;
    enable(true);
    return true;
}

bool clsCommonDialog::okClicked() {
    // With no window there is nothing to test, and true lets the dialog close.
    if (!m_window) return true;
    // A name may be typed and confirmed without a selection change before it, so the tests run
    // here too.
    changeSelection();
    bool accepted = false;
    switch (m_checkState) {
    case checkPassed:
        accepted = true;
        break;
    case checkFileMissing:
        modMSGFile::showFileNamesNotFoundMsg(m_lastTested, m_title);
        break;
    case checkExtensionRefused:
        modMSGFile::showInvalidFileExtensionMsg(m_lastTested, m_title);
        break;
    case checkNoFileName:
        modMSGFile::showNoFileSpecifiedMsg(m_title);
        break;
    case checkDocumentWithoutPreview:
        // The one message that is a question: its answer decides whether the document is opened.
        accepted = modMSGFile::showInvalidFileFormatContinueMsg(m_title);
        break;
    case checkWithoutPreview:
        modMSGFile::showInvalidFileFormatMsg(m_title);
        break;
    default:
        break;
    }
    if (accepted) {
        m_window->hideWindow();
        m_selectionDone = true;
        return true;
    }
    // Makes getFileName return "" while the dialog stays open. The next selection or OK fills the
    // list again from the window.
    m_chosen.reset();
    return false;
}

void clsCommonDialog::runForPurpose(const QString &filter, int32_t kind) {
    m_filter = filter; // as it stands, not trimmed
    setAllowFileType(kind);
    modCommonDialog::showCommonDialog(this);
    // The last selection is still in m_chosen after Cancel. Clearing it lets the choosers tell a
    // cancelled run by an empty getFileName.
    if (!m_selectionDone) m_chosen.reset();
}

void clsCommonDialog::OpenLBW() {
    runForPurpose(QStringLiteral("Fennick Labelwright (*.lbw, *.lbt)") + kNul +
                      QStringLiteral("*.lbw;*.lbt"),
                  kindDocuments);
}

void clsCommonDialog::openTemplate() {
    // Has to be set before the run, since initializeDialog puts the caption on the button while
    // the run is starting. OpenLBW sets none and uses the caption its caller chose.
    setOpenSaveButtonCaption(QStringLiteral("I&mport"));
    runForPurpose(QStringLiteral("Labelwright Template files (*.lbt)") + kNul +
                      QStringLiteral(" *.lbt"),
                  kindTemplates);
}

void clsCommonDialog::OpenImage() {
    setOpenSaveButtonCaption(QStringLiteral("&Select"));
    runForPurpose(pictureFilter(), kindPictures);
}
