/*
 * Routes errors and messages to the message service, using services that higher layers install at
 * run time. Both reportError forms end in showErrorMessage, which picks a handler by error number
 * and falls back to plainReport where that handler is not installed. showMessage sends its texts
 * through localize first. The installed services are shared by the whole process and kept without
 * a lock.
 */
#include "modMisc.h"

#include "platform/ui/MessageService.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbText.h"

namespace modMisc {
namespace {
// Each member may be empty, so its users test it before the call.
struct Installed {
    Localizer localizer = nullptr;
    ErrorMessages errorMessages;
    std::function<void()> releaseCursor;
};

Installed &installed() {
    // Built on the first call, so a setter may run before or after this file's own static data is
    // initialised.
    static Installed services;
    return services;
}

void plainReport(int number, const QString &procedureName, const QString &description) {
    ui::messageService().messageBox(
        QStringLiteral("Error in : %1\r\nNumber : %2\r\nDescription : %3")
            .arg(procedureName)
            .arg(number)
            .arg(description),
        ui::MB_OK | ui::MB_ICONSTOP, kProductName);
}
} // namespace

void setLocalizer(Localizer localizer) {
    installed().localizer = localizer;
}
QString localize(const QString &text, const QVariantList &values) {
    // The pointer is read on each call, so a localizer installed later takes effect from the next
    // text on.
    if (const auto localizer = installed().localizer) return localizer(text, values);
    // Without a language store the text is English, its places filled as the store fills them.
    return vb::fillPlaceholders(text, values);
}
void setErrorMessages(const ErrorMessages &messages) {
    installed().errorMessages = messages;
}
void setCursorReleaseHook(std::function<void()> hook) {
    installed().releaseCursor = std::move(hook);
}

void reportError(const QString &procedureName, int errorNumber) {
    showErrorMessage(procedureName, errorNumber, vb::errorDescription(errorNumber));
}

void reportError(const QString &procedureName, int errorNumber, const QString &description) {
    showErrorMessage(procedureName, errorNumber, description);
}

void showErrorMessage(const QString &procedureName, int errorNumber, const QString &description) {
    const Installed &services = installed();
    // This comes before the choice of message, so the mouse is released before a box opens, and
    // also for the errors below that show none.
    if (errorNumber != 0 && services.releaseCursor) services.releaseCursor();
    const ErrorMessages &m = services.errorMessages;
    switch (errorNumber) {
    case vb::errNone:
        if (m.unknownError)
            m.unknownError(procedureName);
        else
            plainReport(errorNumber, procedureName, description);
        break;
    case vb::errInvalidCall:
    // An invalid call and a cancelled common dialog end silently, even when a plain report would
    // be possible.
    case vb::errCommonDialogCancel:
        break;
    case vb::errOutOfMemoryCanvas:
        if (m.outOfMemoryError)
            m.outOfMemoryError(procedureName);
        else
            plainReport(errorNumber, procedureName, description);
        break;
    case vb::errPrinter:
    case vb::errPrinterDriver:
    case vb::errPrinterSetup:
        if (m.printerError)
            m.printerError(errorNumber, procedureName, description);
        else
            plainReport(errorNumber, procedureName, description);
        break;
    default:
        // Any number without a case of its own arrives here with its description, which the
        // unknown-error and out-of-memory handlers are not given.
        if (m.errorReport)
            m.errorReport(errorNumber, procedureName, description);
        else
            plainReport(errorNumber, procedureName, description);
    }
}

int showMessage(const QString &text, int style, const QString &title, bool format,
                const QVariantList &values) {
    // The title is localised even when format is false; that flag governs the text alone, and
    // without it the values are ignored.
    const QString shownTitle = localize(title.isEmpty() ? kProductName : title, {});
    const QString shownText = format ? localize(text, values) : text;
    return ui::messageService().messageBox(shownText, style, shownTitle);
}
} // namespace modMisc
