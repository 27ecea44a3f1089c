#include "modDialogsTextFile.h"

#include "foundation/modFileOperations.h"
#include "frmDefineTextFormat.h"
#include "frmViewContents.h"
#include "platform/ado/TextFileFormat.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/modL10.h"

namespace modDialogs {
bool showDefineTextFormatDialog(const QString &textFilePath, QWidget *owner) {
    frmDefineTextFormat dialog(owner);
    const bool prepared = dialog.setTextFileName(textFilePath);
    if (prepared) common::runDialog(dialog);
    return prepared;
}

void showContentsForFileDialog(const QString &path, QWidget *owner, const QString &encoding) {
    if (!modFileOperations::doesFileExist(path)) return;
    frmViewContents viewer(owner);
    viewer.initializeUI(modL10::localizeText(QStringLiteral("Contents of [{%s}]"), path),
                        encoding.isEmpty() ? modFileOperations::readFileAsString(path)
                                           : ado::TextFileFormat::readText(path, encoding));
    common::runDialog(viewer);
}
} // namespace modDialogs
