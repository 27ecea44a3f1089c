/*
 * Checks that the file exists, then gives the viewer its caption and the whole text before running
 * it.
 */
#include "modDialogsFileContents.h"

#include "foundation/modFileOperations.h"
#include "frmViewContents.h"
#include "platform/ado/TextFileFormat.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/modL10.h"

namespace modDialogs {
void showContentsForFileDialog(const QString &path, QWidget *owner, const QString &encoding) {
    if (!modFileOperations::doesFileExist(path)) return;
    frmViewContents viewer(owner);
    // An empty encoding picks the plain file read; any other value goes to the text reader with
    // its name.
    viewer.initializeUI(modL10::localizeText(QStringLiteral("Contents of [{%s}]"), path),
                        encoding.isEmpty() ? modFileOperations::readFileAsString(path)
                                           : ado::TextFileFormat::readText(path, encoding));
    common::runDialog(viewer);
}
} // namespace modDialogs
