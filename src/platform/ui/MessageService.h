// Message boxes and input boxes, behind one interface: the designer shows Qt dialogs, lwprint
// writes console lines, tests answer from a script. Install one with setMessageService().
#pragma once
#include <QString>
#include <memory>

namespace ui {
// Message-box style flags, combined as the callers pass them.
enum : int {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_ABORTRETRYIGNORE = 2,
    MB_YESNOCANCEL = 3,
    MB_YESNO = 4,
    MB_RETRYCANCEL = 5,
    MB_ICONSTOP = 16,
    MB_ICONQUESTION = 32,
    MB_ICONEXCLAMATION = 48,
    MB_ICONINFORMATION = 64,
    MB_DEFBUTTON2 = 256,
    MB_DEFBUTTON3 = 512,
    MB_SETFOREGROUND = 0x10000,
};
// The pressed button.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Answers of the five-button replace question (replaceFilesBox), in button order.
enum : int {
    REPLACE_YES = 0,
    REPLACE_YES_TO_ALL = 1,
    REPLACE_NO = 2,
    REPLACE_NO_TO_ALL = 3,
    REPLACE_CANCEL = 4,
    REPLACE_BLANK_ARGUMENT = 5,
    REPLACE_FAILED = 6,
};

inline int buttonsOf(int style) {
    return style & 0x0F;
}
inline int iconOf(int style) {
    return style & 0xF0;
}

class IMessageService {
public:
    virtual ~IMessageService() = default;
    // Shows a modal message and returns the pressed button (IDOK ...).
    virtual int messageBox(const QString &text, int style, const QString &title) = 0;
    // Asks for a line of text. Returns false when the user cancels (text is then empty).
    virtual bool inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                          QString &text) = 0;
    // Asks whether a file is to be replaced, with the buttons "&Yes", "Y&es to all", "&No",
    // "N&o to all" and "&Cancel"; returns REPLACE_YES ... REPLACE_CANCEL (Cancel also when closed).
    // Without a user the answer is REPLACE_NO_TO_ALL: nothing is replaced, nothing is stopped.
    virtual int replaceFilesBox(const QString &message, const QString &question,
                                const QString &title);
    // Whether someone is there to answer a question; without one every question is answered as
    // unattendedAnswer says, and a message may be told without its question.
    virtual bool canAnswer() const { return true; }
};

// The installed service; until one is installed, a console service that writes to stderr.
IMessageService &messageService();
void setMessageService(std::shared_ptr<IMessageService> service);

// The answer a program without a user gives: OK where there is an OK button, No for Yes/No
// questions, Cancel where only Retry/Cancel is offered, Ignore for Abort/Retry/Ignore.
int unattendedAnswer(int style);

// The confirm-replace question of template import and export: REPLACE_BLANK_ARGUMENT without
// asking when the message, the question or the title is blank; otherwise the trimmed texts go
// to the installed service's replaceFilesBox.
int showReplaceFilesDialog(const QString &message, const QString &question, const QString &title);
} // namespace ui
