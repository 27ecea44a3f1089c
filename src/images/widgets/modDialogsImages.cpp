/*
 * Each launcher makes its dialog on the stack, primes it before common::runDialog shows it, and
 * reads the product only after getExitStatus says yes; a cancel gives the empty answer of the
 * return type. Acquiring to a file goes one step further: the picture is written to a temporary
 * bitmap and its path passes through saveImageAs to the routine kept in a function-local static.
 * That routine has to be installed first, or the path comes back empty.
 */
#include "modDialogsImages.h"

#include "foundation/clsTmpFile.h"
#include "frmAcquire.h"
#include "frmImagePreview.h"
#include "frmSaveDPI.h"
#include "graphics/modPictureBox.h"
#include "graphics/modPictureFiles.h"
#include "platform/uiwidgets/DialogRunner.h"

namespace modDialogs {
namespace {
// Made on first use, so it can be set whatever the order of static initialisation.
SaveImageAsRoutine &saveRoutine() {
    static SaveImageAsRoutine routine;
    return routine;
}
} // namespace

QImage showAcquireImageDialog(const QImage &picture, QWidget *owner) {
    frmAcquire dialog(owner);
    dialog.initializeUI();
    if (!picture.isNull()) dialog.setOriginalImage(picture);
    common::runDialog(dialog);
    return dialog.getExitStatus() ? dialog.getAcquiredImage() : QImage();
}

QString acquireImageToFile(QWidget *owner) {
    try {
        frmAcquire dialog(owner);
        dialog.initializeUI();
        common::runDialog(dialog);
        if (!dialog.getExitStatus()) return {};
        const QImage picture = dialog.getAcquiredImage();
        if (!modPictureBox::isValidPicture(picture)) return {};
        // The dialog stays loaded (hidden) while the save flow runs, as the user left it.
        clsTmpFile bitmap;
        // A missing temporary name or a failed write ends the flow here, before the user is asked
        // for a target.
        if (bitmap.getFileName().isEmpty() ||
            !modPictureFiles::opaquePicture(picture).save(bitmap.getFileName(), "BMP"))
            return {};
        // The save has to finish inside this scope, because the temporary file does not outlive
        // the function.
        return saveImageAs(owner, bitmap.getFileName());
    } catch (...) {
        // A caller cannot tell an exception from a cancel: both give an empty path.
        return {};
    }
}

bool showImagePreviewDialog(QVariant &bytes, QWidget *owner) {
    frmImagePreview dialog(owner);
    dialog.setImageBytes(bytes);
    common::runDialog(dialog);
    if (!dialog.getExitStatus()) return false;
    bytes = dialog.getImageBytes();
    return true;
}

int32_t showSaveDPIDialog(const std::shared_ptr<clsDocument> &document, QWidget *owner) {
    if (!document) return 0;
    try {
        frmSaveDPI dialog(owner);
        dialog.setDocument(document);
        common::runDialog(dialog);
        return dialog.getExitStatus() ? dialog.getSaveDPI() : 0;
    } catch (...) {
        return -1; // the save of the picture treats it as a failure
    }
}

void setSaveImageAsRoutine(SaveImageAsRoutine routine) {
    saveRoutine() = std::move(routine);
}
bool hasSaveImageAsRoutine() {
    return bool(saveRoutine());
}
QString saveImageAs(QWidget *owner, const QString &bitmapPath) {
    // Calling an empty std::function throws std::bad_function_call, hence the test first.
    return saveRoutine() ? saveRoutine()(owner, bitmapPath) : QString();
}
} // namespace modDialogs
