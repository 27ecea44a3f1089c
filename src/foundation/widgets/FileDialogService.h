// The common dialogs behind one interface: the designer shows Qt file dialogs, tests answer
// from a script (ScriptedFileDialogService). The open dialog calls back into its hook
// (modCommonDialog::commonDialogHookProc) at the moments the user acts, through the window
// operations below; install a service with setFileDialogService().
#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
class ucPreviewPanel;

// The moments the open dialog reports to its hook.
enum class CommonDialogEvent { InitDone, SelChange, FileOk, Paint, Destroy };

// What the hook may ask of the open dialog window while it is open.
class ICommonDialogWindow {
public:
    virtual ~ICommonDialogWindow() = default;
    virtual QString folderPath() const = 0;   // the folder the dialog shows
    virtual QString fileNameText() const = 0; // the text of the file-name box
    virtual void setOkButtonText(const QString &text) = 0;
    // The push buttons of the dialog by their text: an id from 1, 0 when none has it.
    virtual int findButton(const QString &text) const = 0;
    virtual void enableButton(int id, bool enabled) = 0;
    virtual bool isButtonEnabled(int id) const = 0;
    virtual QRect windowRect() const = 0;
    virtual QSize screenSize() const = 0;
    virtual void moveWindow(const QRect &rect) = 0;
    virtual void hideWindow() = 0;
    // The preview panel of the resource library's template; none without it.
    virtual ucPreviewPanel *previewPanel() = 0;
};

using CommonDialogHook = std::function<int(ICommonDialogWindow *, CommonDialogEvent)>;

// One open dialog as the common dialog asks for it.
struct OpenDialogRequest {
    QWidget *owner = nullptr;
    QString title;
    std::vector<std::pair<QString, QString>> filters; // caption, patterns ("*.lbw;*.lbt")
    QString startFolder;
    bool multiSelect = false;
    bool withPreviewPanel = false; // the template of the resource library is loaded
};

// One save dialog as the save routines set it up (the common dialog control's FileName,
// DialogTitle, Filter, FilterIndex and InitDir). An existing file is confirmed by the dialog
// itself before it returns when overwritePrompt is set.
struct SaveDialogRequest {
    QWidget *owner = nullptr;
    QString title;
    std::vector<std::pair<QString, QString>> filters; // caption, patterns ("*.lbw")
    int filterIndex = 1;                              // from 1
    QString startFolder;
    QString fileName;
    bool overwritePrompt = true;
};
struct SaveDialogAnswer {
    bool accepted = false;
    QString fileName; // the whole path
    int filterIndex = 0;
};

class IFileDialogService {
public:
    virtual ~IFileDialogService() = default;
    // Shows the open dialog modally; the hook learns everything the user does. The answer is
    // the dialog's own (accepted); the caller relies on its hook instead.
    virtual bool runOpenDialog(const OpenDialogRequest &request, const CommonDialogHook &hook) = 0;
    // The folder picker: the chosen folder, "" when cancelled.
    virtual QString browseForFolder(const QString &startFolder, QWidget *owner,
                                    const QString &title) = 0;
    // Shows the save dialog modally. A name typed without an extension takes the first
    // extension of the chosen filter's patterns, as the dialog shows it before it asks about
    // an existing file (withFilterExtension); a name typed without a folder is in the folder
    // the dialog shows.
    virtual SaveDialogAnswer runSaveDialog(const SaveDialogRequest &request) = 0;
};

// The installed service; until one is installed, the Qt dialogs.
IFileDialogService &fileDialogService();
void setFileDialogService(std::shared_ptr<IFileDialogService> service);

// The name filters of a filter text (caption, NUL, patterns, NUL, ...): one "caption (patterns)"
// each, the patterns separated by blanks. A dialog that hides the patterns (captionsOnly) shows
// each caption whole, "Bitmap (*.bmp)" too; one that shows them shows them once.
std::vector<std::pair<QString, QString>> parseFilterString(const QString &filter);
QStringList toNameFilters(const std::vector<std::pair<QString, QString>> &filters,
                          bool captionsOnly = false);
// A filter text of the save dialogs ("caption|patterns|caption|patterns") as pairs.
std::vector<std::pair<QString, QString>> parseBarFilterString(const QString &filter);
// The filters with their captions in the user's language, their patterns as they are.
std::vector<std::pair<QString, QString>>
localizedFilters(std::vector<std::pair<QString, QString>> filters);
// The path with the first extension of the patterns ("*.jpg;*.jpeg" gives ".jpg") appended when
// its file name has no extension; unchanged otherwise, or when the patterns name none ("*.*").
QString withFilterExtension(const QString &path, const QString &patterns);
// The path without its file name's extension; a "." in a folder name does not count.
QString withoutFileExtension(const QString &path);
// The working folder of the preferences becomes the folder of a path chosen in a dialog.
void moveWorkingDirectory(const QString &path);
// The save dialog naming a new database file ("Save As...", the Access filter, the working folder,
// "new" proposed): the name chosen with ".mdb" in place of its extension, the working folder then
// its folder; "" on cancel. No file is made.
QString getNewDatabaseFileName(SaveDialogRequest &dialog);
