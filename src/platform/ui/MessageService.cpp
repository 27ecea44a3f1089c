/*
 * Holds the one message service that the program's message calls go through, and supplies the
 * answers used when there is no user.
 */
#include "MessageService.h"

#include "ConsoleMessageService.h"

namespace ui {
namespace {
std::shared_ptr<IMessageService> &installed() {
    static std::shared_ptr<IMessageService> service;
    return service;
}
} // namespace

// The reference is good only while that service stays installed, so fetch it anew rather than
// storing it. After a null was set, the next call makes a console service again.
IMessageService &messageService() {
    auto &service = installed();
    if (!service) service = std::make_shared<ConsoleMessageService>();
    return *service;
}

void setMessageService(std::shared_ptr<IMessageService> service) {
    installed() = std::move(service);
}

int IMessageService::replaceFilesBox(const QString &, const QString &, const QString &) {
    return REPLACE_NO_TO_ALL;
}

int showReplaceFilesDialog(const QString &message, const QString &question, const QString &title) {
    const QString m = message.trimmed(), q = question.trimmed(), t = title.trimmed();
    if (m.isEmpty() || q.isEmpty() || t.isEmpty()) return REPLACE_BLANK_ARGUMENT;
    return messageService().replaceFilesBox(m, q, t);
}

int unattendedAnswer(int style) {
    // Icon and default-button flags are masked off first: style 36 is 32 + 4, which leaves 4,
    // MB_YESNO, and so IDNO.
    switch (buttonsOf(style)) {
    case MB_OKCANCEL:
        return IDOK;
    case MB_ABORTRETRYIGNORE:
        return IDIGNORE;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        return IDNO;
    case MB_RETRYCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}
} // namespace ui
