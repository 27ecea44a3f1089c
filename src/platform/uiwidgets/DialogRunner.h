// How the designer shows a dialog modally. Every dialog goes through the installed runner: the
// program's runner calls exec(), a test's runner answers the dialog without an event loop of its
// own (it clicks, types or closes, then returns the result the dialog ended with).
#pragma once
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

class QDialog;

namespace common {
class IDialogRunner {
public:
    virtual ~IDialogRunner() = default;
    // Shows the dialog modally and returns its result (QDialog::Accepted, Rejected or done()'s).
    virtual int run(QDialog &dialog) = 0;
};

// The installed runner; the exec() runner until another is installed.
IDialogRunner &dialogRunner();
void setDialogRunner(std::shared_ptr<IDialogRunner> runner);
// Shorthand: dialogRunner().run(dialog).
int runDialog(QDialog &dialog);

class ExecDialogRunner : public IDialogRunner {
public:
    int run(QDialog &dialog) override;
};

// Answers dialogs in turn from a script: each answer acts on the shown dialog the way a user
// would (the dialog is shown first, so its show and load steps have run) and the runner returns
// the dialog's result afterwards. A dialog with no answer left is rejected, as Esc would. The
// objectNames of the dialogs shown are kept in order.
class ScriptedDialogRunner : public IDialogRunner {
public:
    using Answer = std::function<void(QDialog &dialog)>;
    void addAnswer(Answer answer) { m_answers.push_back(std::move(answer)); }
    int run(QDialog &dialog) override;
    const QStringList &shownDialogs() const { return m_shown; }

private:
    std::deque<Answer> m_answers;
    QStringList m_shown;
};
} // namespace common
