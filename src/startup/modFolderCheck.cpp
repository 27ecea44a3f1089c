/*
 * Checks a typed folder path in two stages: the first chain finds what is wrong and picks the
 * message, and the rest either resets the path or shows that message.
 */
#include "modFolderCheck.h"

#include "foundation/modFileOperations.h"
#include "foundation/modFilePaths.h"
#include "text/modMSGFile.h"

namespace modFileOperations {
bool rectifyDirectoryPath(QString &path, bool mayCreate, bool resetOnFailure) {
    // The root folder is "/" itself, not a folder with a trailing "/".
    path = path.trimmed() == QStringLiteral("/") ? QStringLiteral("/")
                                                 : removeTrailingBackslash(path).trimmed();
    // Both stay empty when the user declines the creation, so that choice brings up no further
    // message unless the path is reset.
    QString text, title;
    bool failed = true;
    if (path.trimmed().isEmpty()) {
        text = modMSGFile::getNoDestinationDirectoryMsg();
        title = QStringLiteral("Directory path");
    } else if (doesFolderExist(path)) {
        failed = false;
    } else if (!mayCreate) {
        text = modMSGFile::getDirectoryNotFoundMsg();
        title = QStringLiteral("Invalid directory path");
    } else if (modMSGFile::showCreateDirectoryMsg()) {
        createFolder(path);
        // Success is judged by looking for the folder again, not by what createFolder gives back.
        if (doesFolderExist(path)) {
            failed = false;
        } else {
            text = modMSGFile::getInvalidDirectoryPathMsg();
            title = QStringLiteral("Directory path");
        }
    }
    if (!failed) return true;
    if (resetOnFailure) {
        path = modFilePaths::getApplicationFolder();
        // Sets the reason apart from the reset notice.
        if (!text.isEmpty()) text += QStringLiteral("\r\n\r\n");
        modMSGFile::showPathResetMsg(text, title);
        return true;
    }
    if (!text.isEmpty()) modMSGFile::showFileInfoMsg(text, title);
    return false;
}
} // namespace modFileOperations
