// Saving documents from the designer: Save and Save As with their name question, the document
// file written beside its target and renamed over it, pictures of the label as JPEG or BMP, an
// acquired picture under a chosen name, the main window's file progress bar,
// and the three most recent documents in "res.lbi" and the File menu's Open Recent entries.
#pragma once
#include "foundation/widgets/FileDialogService.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class DocumentWindowBase;
class QMdiSubWindow;

namespace modFileSave {
enum : int { modeSave = 0, modeSaveAs = 1 };
// Save-dialog kinds.
enum : int { kindSave = 0, kindSaveAs = 1, kindImage = 2 };
enum : int { formatJpeg = 0, formatBmp = 1 };

// Save (mode 0) and Save As (mode 1) of the window's document. True when something was written,
// and when the resolution question of a picture was cancelled; false on cancel of the name
// question and on failure (then shown to the user). After a save the main window refreshes its
// controls for the window (its caption names the file).
bool fileSaveRoutine(DocumentWindowBase *window, int mode);
// Writes the document file: a new file in the target's folder that takes the target's place
// in one rename, so a failed save leaves the old file as it was.
bool saveLBWFile(DocumentWindowBase *window, const QString &path);
// A picture of the label at the resolution the user chooses (any format but 0 JPEG and 1 BMP
// writes nothing and answers false).
bool saveDocumentAsImage(DocumentWindowBase *window, const QString &path, int format);
// The acquired picture (a bitmap file) saved under a name chosen in the dialog; the path
// written, "" on cancel or failure.
QString saveImageAs(SaveDialogRequest &dialog, const QString &bitmapPath);

// The identity of a document file: its canonical path, or for a file not yet there the
// canonical folder and the name. Compared case-sensitively.
QString documentIdentity(const QString &path);
// True when another document window than skip shows the file of the path.
bool isDocumentFileOpen(const QString &path, const DocumentWindowBase *skip);
// That window; none when no other window shows the file.
QMdiSubWindow *documentFileWindow(const QString &path, const DocumentWindowBase *skip);

void initializeSaveDialog(SaveDialogRequest &dialog, int kind);
void setSaveDialogFilter(SaveDialogRequest &dialog, int kind);
// The path completed with the extension the kind and filter index ask for, when its own
// extension differs ("label.jpg" with the document filter gives "label.jpg.lbw").
QString appendFileExtension(int kind, int filterIndex, const QString &path);

// An empty path loads the list from "res.lbi"; a path puts that document first and rewrites
// the file. Both end by refreshing the File menu's entries.
void updateRecentFilesList(const QString &path);
void refreshRecentFilesMenu(const std::array<QString, 3> &entries);
// The entries the File menu shows now (captions, "&" doubled).
std::array<QString, 3> recentFilesMenuEntries();

// The main window's file progress bar, shown while a document file is written or read: shown
// at 0, advanced, hidden.
void showFileProgress();
void hideFileProgress();
int fileProgressMaximum();
void incrementFileProgress(int step);
void setFileProgress(double amount);
} // namespace modFileSave
