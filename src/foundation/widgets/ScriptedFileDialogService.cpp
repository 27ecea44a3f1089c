/*
 * Plays queued user actions against the hook in place of a dialog on screen. The queues are filled
 * first; runOpenDialog then sends the hook InitDone, Paint, a SelChange for each selection, a
 * FileOk for each OK that can be pressed, and Destroy last. The hook changes the Window through
 * its interface, and the state it leaves there is copied into a Run for the test to read. Folder
 * and save answers come from queues of their own, taken from the front, and an empty queue counts
 * as Cancel.
 */
#include "ScriptedFileDialogService.h"

#include "ucPreviewPanel.h"

#include <QDir>
#include <QFileInfo>

// The window has one button the hook looks for: OK, id 1.
int ScriptedFileDialogService::Window::findButton(const QString &text) const {
    // The text must equal okText exactly, "&" included. The answer 0 means no such button, and
    // enableButton ignores that id.
    return text == okText ? 1 : 0;
}
void ScriptedFileDialogService::Window::enableButton(int id, bool enabled) {
    if (id == 1) okEnabled = enabled;
}
bool ScriptedFileDialogService::Window::isButtonEnabled(int id) const {
    return id == 1 && okEnabled;
}
ScriptedFileDialogService::Window::~Window() = default;

void ScriptedFileDialogService::queueSelection(const QString &folder, const QString &text) {
    m_steps.push_back({Step::Select, folder, text});
}
void ScriptedFileDialogService::queueOk() {
    m_steps.push_back({Step::Ok, {}, {}});
}
void ScriptedFileDialogService::queueCancel() {
    m_steps.push_back({Step::Cancel, {}, {}});
}

bool ScriptedFileDialogService::runOpenDialog(const OpenDialogRequest &request,
                                              const CommonDialogHook &hook) {
    Run run;
    run.request = request;
    Window window;
    window.folder = request.startFolder;
    if (request.withPreviewPanel) {
        window.panel = std::make_unique<ucPreviewPanel>();
        window.panel->resize(480, 130);
    }
    run.initAnswer = hook(&window, CommonDialogEvent::InitDone);
    hook(&window, CommonDialogEvent::Paint); // shown
    // The script runs until OK is accepted or Cancel; a script that ends first cancels.
    while (!m_steps.empty()) {
        // Copied before pop_front, since a reference to the front element would dangle once it is
        // removed.
        const Step step = m_steps.front();
        m_steps.pop_front();
        if (step.kind == Step::Cancel) break;
        if (step.kind == Step::Select) {
            window.folder = step.folder;
            window.fileName = step.text;
            hook(&window, CommonDialogEvent::SelChange);
            run.okEnabledAfterSelection.push_back(window.okEnabled);
            run.previews.push_back(window.panel ? window.panel->picSelected->picture() : QImage());
            continue;
        }
        // OK does nothing while the button is disabled, as a disabled button cannot be pressed.
        if (!window.okEnabled) continue;
        const int answer = hook(&window, CommonDialogEvent::FileOk);
        run.okAnswers.push_back(answer);
        // Any answer but 0 keeps the loop going, so later steps can change the selection and press
        // OK again.
        if (answer == 0) {
            run.accepted = true;
            break;
        }
    }
    run.finalRect = window.rect;
    run.okText = window.okText;
    if (window.panel) {
        run.panelShowsOriginal = window.panel->isOriginalShown();
        run.originalShown = window.panel->picOriginal->picture();
    }
    // Sent while the window still exists, so the dialog object can drop its pointer before this
    // local variable goes away. The results above are copied first.
    hook(&window, CommonDialogEvent::Destroy);
    m_runs.push_back(std::move(run));
    return m_runs.back().accepted;
}

QString ScriptedFileDialogService::browseForFolder(const QString &startFolder, QWidget *,
                                                   const QString &title) {
    m_browseStarts.push_back(startFolder);
    m_browseTitles.push_back(title);
    if (m_folders.empty()) return QString();
    const QString answer = m_folders.front();
    m_folders.pop_front();
    return answer;
}

void ScriptedFileDialogService::queueSave(const QString &typedName, int filterIndex) {
    m_saveAnswers.push_back({true, typedName, filterIndex});
}

void ScriptedFileDialogService::queueSaveCancel() {
    m_saveAnswers.push_back({});
}

SaveDialogAnswer ScriptedFileDialogService::runSaveDialog(const SaveDialogRequest &request) {
    m_saveRequests.push_back(request);
    if (m_saveAnswers.empty()) return {};
    SaveDialogAnswer answer = m_saveAnswers.front();
    m_saveAnswers.pop_front();
    if (!answer.accepted) return answer;
    // What the dialog does to the typed text: the folder it shows, the filter's extension.
    QString path = answer.fileName;
    // A bare name lands in the folder shown: "label" with the start folder "/tmp" becomes
    // "/tmp/label". An absolute path is kept.
    if (QFileInfo(path).isRelative()) path = QDir(request.startFolder).filePath(path);
    // Filters are numbered from 1, so filterIndex 2 picks filters[1]. With 0, or a number past the
    // list, the path gets no extension from a filter.
    const int index = answer.filterIndex - 1;
    if (index >= 0 && size_t(index) < request.filters.size())
        path = withFilterExtension(path, request.filters[size_t(index)].second);
    answer.fileName = path;
    return answer;
}
