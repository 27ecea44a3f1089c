// Running the open dialog (its hook drives clsCommonDialog) and the program's three file
// choosers built on it: select one picture, import templates, open documents.
#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

#include "FileDialogService.h"

class clsCommonDialog;
class QWidget;

namespace modCommonDialog {
// Runs the dialog for the object: the result is isSelectionDone afterwards.
bool showCommonDialog(clsCommonDialog *dialog);
// The hook: what the dialog's moments do to the running object; see the .cpp for the answers.
int commonDialogHookProc(ICommonDialogWindow *window, CommonDialogEvent event);
// Draws both preview areas from the running object's settings.
void paintPreviews(ICommonDialogWindow *window);

// The folder the dialog shows, trimmed, without one trailing "/".
QString getDialogFolderPath(ICommonDialogWindow *window);
// The names of the file-name box ("a.lbw" or "\"a.lbw\" \"b.lbw\""), each with the folder in
// front when withFolder is set; a name that is already a whole path stays as it is.
QStringList getDialogSelectedPaths(ICommonDialogWindow *window, bool withFolder);
void setDialogControlText(ICommonDialogWindow *window, const QString &text);

// The folder a file chooser starts in: the given one when it exists, else the working folder.
QString resolveStartFolder(const QString &folder);
// The chosen picture's path; the given path when nothing was chosen.
QString showSelectImageDialog(const QString &path, const QImage &originalPicture,
                              const QString &startFolder, QWidget *owner);
// The chosen template paths; none when nothing was chosen.
std::optional<QStringList> showImportTemplatesDialog(const QString &startFolder, QWidget *owner);
// The chosen document or template paths; none when nothing was chosen.
std::optional<QStringList> showOpenDocumentDialog(const QString &startFolder, const QString &title,
                                                  QWidget *owner, bool multiSelect);
} // namespace modCommonDialog
