/*
 * Saves a document as a label file or as a picture, and keeps the recent files list and the
 * progress bar in step. fileSaveRoutine decides whether to ask for a name, checks the answer, and
 * passes the path to saveLBWFile or saveDocumentAsImage according to its extension. A successful
 * label save also updates the recent files, whose menu entries and list file are kept alike. The
 * main window supplies the menu, the save dialog and the bar; without it those parts are skipped
 * or replaced by defaults.
 */
#include "modFileSave.h"

#include "DocumentWindowBase.h"
#include "MainWindowServices.h"
#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "document/clsLBWFile.h"
#include "document/modUnicodeFile.h"
#include "foundation/clsMousePointer.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFileOperations.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "graphics/ScratchPictureBox.h"
#include "graphics/clsClipControl.h"
#include "graphics/clsDIBSection.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsPictureBox.h"
#include "graphics/clsUpdateArea.h"
#include "images/Helpers.h"
#include "modMain.h"
#include "modShellRoutines.h"
#include "platform/files/CheckedWrite.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"
#include "text/modMSGFile.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <sys/stat.h>

namespace {
// Null without a main window; the progress functions then do nothing or use a default.
QProgressBar *progressBar() {
    MainWindowServices *window = modMain::getMainForm();
    return window ? window->fileProgress() : nullptr;
}

// The part of the bar's advance below one whole step (setFileProgress).
double carriedProgress = 0;

// A document window counts as a child only while its direct parent is a QMdiSubWindow; otherwise
// the result is null.
QMdiSubWindow *subWindowOf(const DocumentWindowBase *window) {
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

// The main window refreshes its controls for the window.
void refreshAllControls(DocumentWindowBase *window) {
    if (QMdiSubWindow *child = subWindowOf(window)) {
        if (MainWindowServices *main = modMain::getMainForm()) main->requestRefresh(child);
    }
}

// The kinds' filters, titles, first filter index and default extension; fixed texts.
struct SaveDialogKind {
    const char *filter;
    const char *title;
    int filterIndex;
    const char *extension;
};
// Rows are picked by the kind number 0 to 2, in step with kCompletions below. A filter string
// alternates description and pattern, and the filter index counts these pairs from 1, so the 2 in
// the last row selects BMP.
constexpr SaveDialogKind kKinds[] = {
    {"Fennick Labelwright (*.lbw)|*.lbw", "Save file as...", 1, ".lbw"},
    {"Fennick Labelwright (*.lbw)|*.lbw|JPEG File (*.jpg)|*.jpg|BMP File (*.bmp)|*.bmp",
     "Save file as...", 1, ".lbw"},
    {"JPEG File (*.jpg)|*.jpg|BMP File (*.bmp)|*.bmp", "Save Image as...", 2, ".bmp"},
};

// The extension each kind asks for by filter index 1 to 3 ("" appends nothing).
constexpr const char *kCompletions[3][3] = {
    {".lbw", ".lbw", ".lbw"},
    {".lbw", ".jpg", ".bmp"},
    {".jpg", ".bmp", ""},
};

// Throws instead of returning an empty list, so that updateRecentFilesList stops before it
// replaces a list it could not read.
QStringList readRecentFile() {
    QFile file(modFilePaths::getResolutionFilePath());
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("res.lbi");
    QStringList lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        QString text = QString::fromUtf8(line);
        if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
        lines << text;
    }
    // The line end after the last entry leaves one empty piece behind the split, which is no
    // entry.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
} // namespace

namespace modFileSave {
// Gives one spelling per file, so that paths can be compared as strings. An existing file yields
// its canonical path. For a file not written yet, the folder is resolved and the name added: with
// "/a/link" pointing to "/b", "/a/link/new.lbw" becomes "/b/new.lbw". If the folder is missing
// too, the path is made absolute and cleaned without resolving links.
QString documentIdentity(const QString &path) {
    if (path.trimmed().isEmpty()) return QString();
    const QFileInfo info(path.trimmed());
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty()) return folder + QLatin1Char('/') + info.fileName();
    return QDir::cleanPath(info.absoluteFilePath());
}

// Finds the child window that holds the file, leaving out the skip window. A document without a
// path has an empty identity and matches nothing, because an empty wanted identity has already
// returned.
QMdiSubWindow *documentFileWindow(const QString &path, const DocumentWindowBase *skip) {
    MainWindowServices *main = modMain::getMainForm();
    const QString wanted = documentIdentity(path);
    if (!main || wanted.isEmpty()) return nullptr;
    for (QMdiSubWindow *child : main->documentArea()->subWindowList()) {
        if (skip && child == subWindowOf(skip)) continue;
        const DocumentWindowBase *window = DocumentWindowBase::fromSubWindow(child);
        const auto document = window ? window->document() : nullptr;
        if (document && documentIdentity(document->getFilePath()) == wanted) return child;
    }
    return nullptr;
}

bool isDocumentFileOpen(const QString &path, const DocumentWindowBase *skip) {
    return documentFileWindow(path, skip) != nullptr;
}

void setSaveDialogFilter(SaveDialogRequest &dialog, int kind) {
    if (kind < 0 || kind > 2) return;
    dialog.filters =
        localizedFilters(parseBarFilterString(QString::fromLatin1(kKinds[kind].filter)));
}

// Sets these fields anew at each call, because the request object may be the main window's shared
// one and still hold the settings of another kind. A kind outside 0 to 2 leaves it untouched.
void initializeSaveDialog(SaveDialogRequest &dialog, int kind) {
    if (kind < 0 || kind > 2) return;
    setSaveDialogFilter(dialog, kind);
    dialog.title = modL10::localizeString(QString::fromLatin1(kKinds[kind].title));
    dialog.filterIndex = kKinds[kind].filterIndex;
    const auto preferences = modMisc::getPreferences();
    dialog.startFolder = preferences ? preferences->getWorkingDirectory() : QString();
    dialog.overwritePrompt = true;
    dialog.fileName = kind >= kindImage ? QStringLiteral("new") : QString();
}

// Adds the extension that belongs to the chosen filter unless the path already has it. For kind 1
// and filter 2, "card" becomes "card.jpg", "card.jpg" stays, and "card.png" becomes
// "card.png.jpg", as a different extension is kept as part of the name.
QString appendFileExtension(int kind, int filterIndex, const QString &path) {
    if (kind < 0 || kind > 2 || filterIndex < 1 || filterIndex > 3) return path;
    const QString wanted = QString::fromLatin1(kCompletions[kind][filterIndex - 1]);
    if (wanted.isEmpty()) return path;
    if (QLatin1Char('.') + modFileOperations::getFileExtension(path) == wanted) return path;
    return path + wanted;
}

// The mode also serves as the dialog kind. Returns false for a cancelled question as well as for a
// failed save, so a caller cannot tell the two apart by the result.
bool fileSaveRoutine(DocumentWindowBase *window, int mode) {
    if (!window) return false;
    MainWindowServices *main = modMain::getMainForm();
    try {
        const auto document = window->document();
        if (!document) return false;
        QString path = document->getFilePath();
        QString startFolder =
            modFileOperations::removeTrailingBackslash(modFileOperations::getFolderPath(path));
        // A read-only file turns a plain Save into the name question below, which then starts in
        // that file's folder.
        const bool readOnly = modFileOperations::isExistingFileReadOnly(path);
        if (readOnly) modMSGFile::showReadOnlyFileMsg(path);

        // Only a document saved before, with a writable file and plain Save, goes straight to its
        // own path. If that write fails the routine ends without asking for another name.
        if (!window->isNewDocument() && mode == modeSave && !readOnly) {
            if (!saveLBWFile(window, path)) {
                modMSGFile::showAccessDeniedOnSaveMsg(path);
                return false;
            }
            refreshAllControls(window);
            return true;
        }

        // The name question, again and again until a usable name is chosen.
        SaveDialogRequest fallback;
        // A reference, so the main window's own request keeps the settings; the local one stands
        // in when there is no main window.
        SaveDialogRequest &dialog = main ? main->saveDialog() : fallback;
        bool startInFileFolder = readOnly;
        for (;;) {
            // Each round starts from the defaults again, so the folder must be put back afterwards
            // when the last file's folder is wanted.
            initializeSaveDialog(dialog, mode);
            if (main) dialog.owner = main->mainWidget();
            if (startInFileFolder) dialog.startFolder = startFolder;
            const SaveDialogAnswer answer = fileDialogService().runSaveDialog(dialog);
            if (!answer.accepted) return false; // cancel is silent
            path = appendFileExtension(mode, answer.filterIndex, answer.fileName);
            startFolder =
                modFileOperations::removeTrailingBackslash(modFileOperations::getFolderPath(path));
            // The checks run from the file to its folder to the open windows, and the first that
            // fails reports and asks again. The document's own window is left out of the last
            // check, so saving over its own file is allowed.
            if (modFileOperations::isExistingFileReadOnly(path)) {
                modMSGFile::showReadOnlyFileMsg(path);
                startInFileFolder = true;
            } else if (!modFileOperations::doesFolderExist(startFolder)) {
                modMSGFile::showSaveDestinationErrorMsg(path);
                // The folder does not exist, so the next question starts in the working directory
                // instead.
                startInFileFolder = false;
            } else if (const QMdiSubWindow *open = documentFileWindow(path, window)) {
                // The window the file is open in is named: it is this program, not another.
                modMSGFile::showFileInUseMsg(
                    path, QString(open->windowTitle()).remove(QStringLiteral("[*]")));
                startInFileFolder = true;
            } else {
                break;
            }
        }

        // From here the extension of the final path, not the filter, decides the format. Any other
        // extension leaves written false.
        const QString extension = modFileOperations::getFileExtension(path);
        bool written = false;
        if (extension == QLatin1String("lbw")) {
            written = saveLBWFile(window, path);
            // Only a label save gives the document a new path; after an image export it still
            // belongs to its earlier file.
            if (written) document->setFilePath(path);
        } else if (extension == QLatin1String("jpg") || extension == QLatin1String("bmp")) {
            written = saveDocumentAsImage(
                window, path, extension == QLatin1String("jpg") ? formatJpeg : formatBmp);
        }
        if (!written) {
            modMSGFile::showAccessDeniedOnSaveMsg(path);
            return false;
        }
        // Reached only after success, so a failed save does not change where the next dialog
        // starts.
        moveWorkingDirectory(path);
        refreshAllControls(window);
        return true;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("fileSaveRoutine"), 5);
        return false;
    }
}

// Writes the document and then updates what depends on it: the history's saved mark, the
// new-document flag and the recent files. A failed write returns before these, so the document
// does not pass for saved. Telling the user about a failed write is left to the caller.
bool saveLBWFile(DocumentWindowBase *window, const QString &path) {
    if (!window) return false;
    try {
        auto document = window->document();
        if (!document) return false;
        clsLBWFile file;
        file.setDocumentData(document);
        showFileProgress();
        // Five increments follow, two around the write and three after it; a maximum of 100 gives
        // steps of 20.
        const int step = fileProgressMaximum() / 5;
        clsMousePointer pointer;
        pointer.showWaitingState();
        incrementFileProgress(step);

        // The new file is made in the target's folder and takes the target's place in one
        // rename once every byte is on the disk: the old file is whole until then, and gone
        // only after (files::CheckedWrite).
        const bool writtenWhole = modFileOperations::writeUnicodeFile(path, file.writeObject());
        incrementFileProgress(step);
        if (!writtenWhole) {
            hideFileProgress();
            return false;
        }
        incrementFileProgress(step);
        incrementFileProgress(step);

        if (const auto history = document->getDocumentHistory()) history->markSaved();
        window->setNewDocument(false);
        updateRecentFilesList(path);
        incrementFileProgress(step);
        hideFileProgress();
        return true;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("saveLBWFile: ") + path, 5);
        hideFileProgress();
        return false;
    }
}

// Draws a copy of the document into an off-screen box at the chosen resolution and writes the
// result as BMP or JPEG. Failures return false without a message; fileSaveRoutine shows one.
bool saveDocumentAsImage(DocumentWindowBase *window, const QString &path, int format) {
    if (!window || (format != formatJpeg && format != formatBmp)) return false;
    try {
        const auto document = window->document();
        if (!document) return false;
        clsPictureBox holder; // the box goes back to the pool on every path
        // A trial with one pixel: if no box can be had, the call ends before the user is asked for
        // a resolution.
        if (!holder.reallocatePicBox(1, 1, 0xFFFFFF)) return false;
        const auto &ask = modShellRoutines::routines().showSaveDPIDialog;
        const int resolution = ask ? ask(document) : -1;
        // Zero ends the call as a success with no file written, so the caller reports no failure.
        // A negative value, which is also what a missing dialog routine yields, counts as one.
        if (resolution == 0) return true;
        if (resolution < 0) return false;

        clsMousePointer pointer;
        pointer.showWaitingState();
        auto copy = std::make_shared<clsDocument>();
        copy->assignObject(*document);
        const auto geometry = copy->getPageGeometry();
        if (!geometry) return false;
        const double width = geometry->getDocumentWidth();
        const double height = geometry->getDocumentHeight();
        // Scratch boxes measure mils at the screen's resolution: f times the label's size in
        // mils holds the label at the chosen resolution.
        const double factor =
            double(resolution) / std::round(modMeasurements::convertMilsToPixels(1000));
        // At 300 dpi on a screen with 96 pixels per 1000 mils the factor is 300 / 96 = 3.125. A
        // label 3500 mils wide then asks for 10937.5 mils, which is 1050 pixels or 3.5 inches at
        // 300 dpi.
        bool overflow = false;
        const int32_t boxWidth = vb::cLng(factor * width, &overflow);
        const int32_t boxHeight = vb::cLng(factor * height, &overflow);
        if (overflow || !holder.reallocatePicBox(boxWidth, boxHeight, 0xFFFFFF)) return false;
        ScratchPictureBox *box = holder.getPicBox();
        // The user scale spans the label's own size, so drawing goes on in label units whatever
        // the pixel count.
        box->setUserScale(0, 0, width, height);

        {
            clsClipControl clip; // outside the label's shape the picture stays white
            if (gdi::RegionPtr shape = geometry->getClipWin32RegionInPixels(box))
                clip.setClipRegion(box, 0, shape, 5);
            clsDrawContext context;
            context.setDrawMode(0);
            // The empty deleter is needed because the holder owns the box; the context must not
            // delete it and ends before the holder does.
            context.getDeviceInfo()->setDrawDevice(
                0, std::shared_ptr<devices::Surface>(box, [](devices::Surface *) {}));
            context.setDocument(copy);
            std::shared_ptr<clsUpdateArea> everything;
            copy->translucentDraw(&context, everything);
            clip.restoreClipRegion();
        }
        // The chosen resolution goes into the file, so that other programs open it at the
        // label's size.
        QImage picture = box->Image();
        // The image stores dots per metre: 300 dpi is 300 / 0.0254, rounded to 11811.
        picture.setDotsPerMeterX(int(std::lround(resolution / 0.0254)));
        picture.setDotsPerMeterY(int(std::lround(resolution / 0.0254)));

        // Written beside the target and renamed over it, as documents are.
        bool written = false;
        if (format == formatBmp) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            // The picture is encoded in memory first, so a failed encoding never touches the
            // target.
            written = picture.save(&buffer, "BMP") && files::replaceFile(path, buffer.data());
        } else {
            clsDIBSection section;
            written = section.create(picture.width(), picture.height(), 3);
            if (written) {
                // Rows bottom-up, blue, green, red.
                const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
                // Rows are addressed by the section's own stride, which need not equal three bytes
                // times the width.
                const int stride = section.bytesPerScanLine();
                for (int y = 0; y < rgb.height(); ++y) {
                    const uchar *from = rgb.constScanLine(y);
                    // The top row goes to the end of the buffer: with 100 rows, row 0 lands at 99
                    // strides and row 99 at 0.
                    uint8_t *to = section.DIBSectionBitsPtr() +
                                  static_cast<size_t>(rgb.height() - 1 - y) * stride;
                    for (int x = 0; x < rgb.width(); ++x) {
                        to[3 * x] = from[3 * x + 2];
                        to[3 * x + 1] = from[3 * x + 1];
                        to[3 * x + 2] = from[3 * x];
                    }
                }
                written = Helpers::saveDIBSectionAsJPEG(section, path, 150, resolution);
            }
        }
        return written;
    } catch (const std::exception &) {
        return false;
    }
}

// Saves an existing bitmap file under a name the user chooses. Returns the path written, or an
// empty string when the dialog is cancelled or the save fails.
QString saveImageAs(SaveDialogRequest &dialog, const QString &bitmapPath) {
    try {
        initializeSaveDialog(dialog, kindImage);
        const SaveDialogAnswer answer = fileDialogService().runSaveDialog(dialog);
        if (!answer.accepted || answer.fileName.isEmpty()) return QString();
        moveWorkingDirectory(answer.fileName);
        // The typed extension is removed first, so the filter alone decides: "scan.png" under the
        // JPEG filter becomes "scan.jpg".
        const QString path = appendFileExtension(kindImage, answer.filterIndex,
                                                 withoutFileExtension(answer.fileName));
        bool written = false;
        if (path.right(4).compare(QLatin1String(".jpg"), Qt::CaseInsensitive) == 0) {
            // The bitmap's own resolution (a scanner's, say) goes with it.
            const QImage bitmap(bitmapPath);
            // Reverses the conversion to dots per metre: 11811 * 0.0254 is 299.9994, which rounds
            // to 300. The horizontal value stands for both directions.
            const int dotsPerInch = int(std::lround(bitmap.dotsPerMeterX() * 0.0254));
            clsDIBSection section;
            written = section.Load(bitmapPath) &&
                      Helpers::saveDIBSectionAsJPEG(section, path, 150, dotsPerInch);
        } else if (path.right(4).compare(QLatin1String(".bmp"), Qt::CaseInsensitive) == 0) {
            modFileOperations::deleteFile(path);
            written = modFileOperations::copyFileAPI(bitmapPath, path);
        }
        if (!written) {
            modMSGFile::showAccessDeniedOnSaveMsg(path);
            return QString();
        }
        return path;
    } catch (const std::exception &) {
        return QString();
    }
}

// With an empty path it only loads the menu from the list file. With a path it moves that document
// to the front, writes the file and then the menu. From A, B, C, saving C gives C, A, B, and
// saving D gives D, A, B.
void updateRecentFilesList(const QString &path) {
    std::array<QString, 3> entries;
    try {
        const QString file = modFilePaths::getResolutionFilePath();
        const bool exists = modFileOperations::doesFileExist(file);
        if (path.isEmpty()) {
            size_t count = 0;
            // Takes the first three lines that end in ".lbw"; whether those files still exist is
            // not checked.
            if (exists)
                for (const QString &line : readRecentFile())
                    if (count < entries.size() &&
                        line.right(4).compare(QLatin1String(".lbw"), Qt::CaseInsensitive) == 0)
                        entries[count++] = line;
        } else {
            // Documents are told apart by their canonical paths, letter case significant.
            const QString identity = documentIdentity(path);
            // The document already leads the menu, so neither the order nor the file has to
            // change. Menu text has its ampersands escaped, hence the unescaping before the
            // comparison.
            const QString first = recentFilesMenuEntries()[0];
            if (!first.isEmpty() &&
                documentIdentity(modFileOperations::unescapeAmpersands(first)) == identity)
                return;
            // Holds the identities taken so far, so that two spellings of one file do not fill two
            // places.
            QStringList kept{identity};
            entries[0] = modFileOperations::escapeAmpersands(identity);
            size_t count = 1;
            if (exists) {
                for (const QString &line : readRecentFile()) {
                    if (count == entries.size()) break;
                    const QString other =
                        documentIdentity(modFileOperations::unescapeAmpersands(line));
                    if (line.isEmpty() || kept.contains(other)) continue;
                    kept << other;
                    entries[count++] = line;
                }
                // A read-only list is left as it is, and so is the menu.
                if (modFileOperations::isExistingFileReadOnly(file)) return;
            }
            // Without the parent folder nothing is written, but the menu still gets the new order.
            if (modFileOperations::doesParentFolderExist(file)) {
                QByteArray bytes;
                for (const QString &entry : entries)
                    if (!entry.isEmpty()) bytes += entry.toUtf8() + "\r\n";
                if (!files::replaceFile(file, bytes)) return;
            }
        }
    } catch (const std::exception &) {
        return; // reading or writing failed: the menu stays as it was
    }
    refreshRecentFilesMenu(entries);
}

// Hides unused entries and leaves their old text in place, so visibility, not text, tells whether
// an entry counts. The parent entry is enabled only while at least one is shown.
void refreshRecentFilesMenu(const std::array<QString, 3> &entries) {
    MainWindowServices *main = modMain::getMainForm();
    if (!main) return;
    QAction *parent = main->menuEntry(QStringLiteral("mnuFileRecent"));
    bool anyShown = false;
    for (int i = 0; i < 3; ++i) {
        QAction *entry = main->menuEntry(QStringLiteral("mnuFilesRecent"), i);
        if (!entry) continue;
        const bool shown = !entries[size_t(i)].isEmpty();
        if (shown) entry->setText(entries[size_t(i)]);
        entry->setVisible(shown);
        anyShown = anyShown || shown;
    }
    if (parent) parent->setEnabled(anyShown);
}

// The texts come back as the menu holds them, with ampersands escaped; a hidden or missing entry
// gives an empty string.
std::array<QString, 3> recentFilesMenuEntries() {
    std::array<QString, 3> entries;
    MainWindowServices *main = modMain::getMainForm();
    if (!main) return entries;
    for (int i = 0; i < 3; ++i) {
        const QAction *entry = main->menuEntry(QStringLiteral("mnuFilesRecent"), i);
        if (entry && entry->isVisible()) entries[size_t(i)] = entry->text();
    }
    return entries;
}

void showFileProgress() {
    // Drops a fraction left from an earlier run, which would otherwise push the new one ahead.
    carriedProgress = 0;
    if (QProgressBar *bar = progressBar()) {
        modMain::getMainForm()->setFileProgressVisible(true);
        bar->setValue(0);
    }
}

void hideFileProgress() {
    if (progressBar()) modMain::getMainForm()->setFileProgressVisible(false);
}

int fileProgressMaximum() {
    const QProgressBar *bar = progressBar();
    // The default lets callers work out their step sizes without a bar.
    return bar ? bar->maximum() : 100;
}

// Jumps to the maximum as soon as no more than one step would remain. With a maximum of 100 and
// steps of 20 the bar goes 20, 40, 60, and then 100 at the fourth call, where it stays.
void incrementFileProgress(int step) {
    QProgressBar *bar = progressBar();
    if (!bar) return;
    // A reset progress bar holds a value one below its minimum, so counting starts from the
    // minimum.
    const int value = bar->value() < bar->minimum() ? bar->minimum() : bar->value();
    const int maximum = bar->maximum();
    bar->setValue(maximum - (value + step) > step ? value + step : maximum);
}

// Adds an amount to the bar; it does not set a position. For 2.6 from an empty carry, 0.6 is
// carried and two single steps move the bar by 2; a following 0.5 brings the carry to 1.1, which
// moves it by 1 and leaves 0.1.
void setFileProgress(double amount) {
    QProgressBar *bar = progressBar();
    if (!bar) return;
    // The bar holds whole numbers: the fraction is kept until it makes one.
    auto grow = [bar](double by) {
        carriedProgress += by;
        const int whole = int(std::floor(carriedProgress));
        carriedProgress -= whole;
        bar->setValue(std::min(bar->maximum(), std::max(bar->minimum(), bar->value()) + whole));
    };
    if (amount > 1) {
        int n = int(std::lround(amount - 0.5));
        // Rounding can land above an amount just below a whole number; without this the remaining
        // fraction would be negative.
        if (n > amount) --n;
        grow(amount - n);
        for (int i = 0; i < n; ++i) grow(1);
    } else {
        grow(amount);
    }
}
} // namespace modFileSave
