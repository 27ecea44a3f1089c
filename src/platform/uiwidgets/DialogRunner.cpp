/*
 * Keeps one program-wide runner in a function-local static and sends each runDialog call through
 * it: the exec runner blocks in the dialog's own loop, the scripted one uses up queued answers
 * front to back.
 */
#include "DialogRunner.h"

#include <QDialog>

namespace common {
namespace {
std::shared_ptr<IDialogRunner> &installed() {
    static std::shared_ptr<IDialogRunner> runner = std::make_shared<ExecDialogRunner>();
    return runner;
}
} // namespace

IDialogRunner &dialogRunner() {
    return *installed();
}

void setDialogRunner(std::shared_ptr<IDialogRunner> runner) {
    // A null runner puts the exec() runner back, so there is one to call afterwards.
    installed() = runner ? std::move(runner) : std::make_shared<ExecDialogRunner>();
}

int runDialog(QDialog &dialog) {
    // The runner is held for the length of the showing: a dialog may install another one.
    const std::shared_ptr<IDialogRunner> runner = installed();
    return runner->run(dialog);
}

int ExecDialogRunner::run(QDialog &dialog) {
    return dialog.exec();
}

int ScriptedDialogRunner::run(QDialog &dialog) {
    m_shown.append(dialog.objectName());
    // Stands as the result when an answer leaves the dialog without ending it.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    if (m_answers.empty()) {
        dialog.reject();
    } else {
        const Answer answer = std::move(m_answers.front());
        // Removed before it runs, so a dialog opened inside this answer takes the next one.
        m_answers.pop_front();
        answer(dialog);
    }
    if (dialog.isVisible()) dialog.hide();
    return dialog.result();
}
} // namespace common
