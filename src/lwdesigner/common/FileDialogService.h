// The common file dialogs of the designer (open, save, folder) behind one interface: the program
// shows QFileDialog, tests answer from a script. A cancelled dialog gives accepted false and no
// files; callers that follow the cancel-as-error-32755 rule turn that into their report.
#pragma once
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>

class QWidget;

namespace common {
struct FileDialogRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    QString title;
    QString folder;           // where the dialog starts; "" for the current folder
    QString fileName;         // the name proposed in a save dialog
    QStringList filters;      // "Labelwright Documents (*.lbw)", in the dialog's order
    int filterIndex = 0;      // 0-based entry of filters shown first
    QString defaultExtension; // without the dot; appended to a typed name without one
    bool multiSelect = false;
    bool overwritePrompt = true; // a save dialog asks before replacing a file
};

struct FileDialogResult {
    bool accepted = false;
    QStringList files;   // full paths; one unless multiSelect
    int filterIndex = 0; // the filter chosen when the dialog closed
};

class IFileDialogService {
public:
    virtual ~IFileDialogService() = default;
    virtual FileDialogResult show(const FileDialogRequest &request, QWidget *parent) = 0;
};

IFileDialogService &fileDialogService();
void setFileDialogService(std::shared_ptr<IFileDialogService> service); // null: the Qt dialogs

class QtFileDialogService : public IFileDialogService {
public:
    FileDialogResult show(const FileDialogRequest &request, QWidget *parent) override;
};

// Answers in turn; with no answer left the dialog counts as cancelled. The requests are kept.
class ScriptedFileDialogService : public IFileDialogService {
public:
    void addAnswer(FileDialogResult result) { m_answers.push_back(std::move(result)); }
    FileDialogResult show(const FileDialogRequest &request, QWidget *parent) override;
    const std::deque<FileDialogRequest> &requests() const { return m_requests; }

private:
    std::deque<FileDialogResult> m_answers;
    std::deque<FileDialogRequest> m_requests;
};
} // namespace common
