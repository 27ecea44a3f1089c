/*
 * Callers reach one shared service through fileDialogService() and call show on it; the last
 * setFileDialogService decides which implementation answers. The Qt one turns a request into a
 * modal QFileDialog and the user's choice back into a result. The scripted one records the request
 * and hands out queued answers, first in first out, without opening a window.
 */
#include "FileDialogService.h"

#include <QFileDialog>
#include <QFileInfo>

namespace common {
namespace {
std::shared_ptr<IFileDialogService> &installed() {
    static std::shared_ptr<IFileDialogService> service = std::make_shared<QtFileDialogService>();
    return service;
}
} // namespace

IFileDialogService &fileDialogService() {
    // The reference is borrowed: a later setFileDialogService can destroy the object behind it, so
    // it should be fetched anew for each use.
    return *installed();
}

void setFileDialogService(std::shared_ptr<IFileDialogService> service) {
    installed() = service ? std::move(service) : std::make_shared<QtFileDialogService>();
}

FileDialogResult QtFileDialogService::show(const FileDialogRequest &request, QWidget *parent) {
    QFileDialog dialog(parent, request.title, request.folder);
    using Kind = FileDialogRequest::Kind;
    switch (request.kind) {
    case Kind::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles
                                               : QFileDialog::ExistingFile);
        break;
    case Kind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // QFileDialog asks before replacing a file by default, so only the opposite wish needs an
        // option.
        if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
        break;
    case Kind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
        // The filters must be in the dialog before one can be selected; an index outside the list
        // leaves the dialog's own choice.
        if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
            dialog.selectNameFilter(request.filters.at(request.filterIndex));
    }
    if (!request.defaultExtension.isEmpty()) dialog.setDefaultSuffix(request.defaultExtension);

    FileDialogResult result;
    if (dialog.exec() != QDialog::Accepted) return result;
    result.accepted = true;
    for (const QString &file : dialog.selectedFiles())
        result.files.append(QFileInfo(file).absoluteFilePath());
    // indexOf answers -1 when the selected filter is not in the request, as with an empty filter
    // list; that becomes 0.
    result.filterIndex = std::max(0, int(request.filters.indexOf(dialog.selectedNameFilter())));
    return result;
}

FileDialogResult ScriptedFileDialogService::show(const FileDialogRequest &request, QWidget *) {
    m_requests.push_back(request);
    // Calling front() on an empty deque is undefined, so a script that has run out answers with a
    // default result.
    if (m_answers.empty()) return {};
    FileDialogResult result = std::move(m_answers.front());
    m_answers.pop_front();
    return result;
}
} // namespace common
