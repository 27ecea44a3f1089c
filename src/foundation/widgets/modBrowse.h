// The folder picker, opened at a chosen folder (the template export's Browse button).
#pragma once
#include <QString>

class QWidget;

namespace modBrowse {
// The folder the picker opens at: the working folder for an empty path, a file's own folder,
// an existing folder without its trailing "/", anything else unchanged.
QString resolveBrowseStart(const QString &startPath);
// The chosen folder's path without a trailing "/" (the root stays "/"); "" when cancelled.
QString browseForFolder(const QString &startPath, QWidget *owner, const QString &title);
} // namespace modBrowse
