/*
 * Finds a folder for the picker to open at, passes it to the current file dialog service and
 * tidies the path that comes back.
 */
#include "modBrowse.h"

#include "FileDialogService.h"

#include "foundation/clsPreferences.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMiscObjects.h"

namespace modBrowse {
QString resolveBrowseStart(const QString &startPath) {
    using namespace modFileOperations;
    if (startPath.isEmpty()) {
        const auto preferences = modMisc::getPreferences();
        return preferences ? removeTrailingBackslash(preferences->getWorkingDirectory())
                           : QString();
    }
    // Tested before the folder case, so the picker opens beside a file: "/a/b.lbt" gives "/a".
    if (doesFileExist(startPath)) return removeTrailingBackslash(getFolderPath(startPath));
    const QString folder = removeTrailingBackslash(startPath);
    if (!folder.isEmpty() && doesFolderExist(folder)) return folder;
    return startPath;
}

QString browseForFolder(const QString &startPath, QWidget *owner, const QString &title) {
    const QString chosen =
        fileDialogService().browseForFolder(resolveBrowseStart(startPath), owner, title);
    // The root is returned early because its only slash must stay.
    if (chosen.isEmpty() || chosen == QLatin1String("/")) return chosen;
    return modFileOperations::removeTrailingBackslash(chosen);
}
} // namespace modBrowse
