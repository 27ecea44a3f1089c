// The run-time error messages of modMessages.
#include "foundation/modMisc.h"
#include "modMessages.h"
#include "platform/ui/MessageService.h"

namespace modMessages {
using namespace ui;

// Joins its literals into "Unknown Error in {%s}"; the procedure's name is not built into the text
// but passed beside it, in the value list.
void showUnknownErrorMsg(const QString &procedureName) {
    const QString text =
        QStringLiteral("Unknown Error in") + QStringLiteral(" ") + QStringLiteral("{%s}");
    modMisc::showMessage(text, MB_OK + MB_ICONEXCLAMATION, QString(), true, {procedureName});
}

void showOutOfMemoryErrorMsg(const QString &procedureName) {
    modMisc::showMessage(QStringLiteral("Error in : {%s}\r\nCould not allocate memory!"),
                         MB_OK + MB_ICONSTOP, QString(), true, {procedureName});
}

// The value list follows the order of the {%s} marks, not that of the parameters: procedure name
// first, then number, then description.
void showPrinterErrorMsg(int number, const QString &procedureName, const QString &description) {
    modMisc::showMessage(QStringLiteral("Error in: {%s}\r\nPrinter Error:{%s}\r\n{%s}"),
                         MB_OK + MB_ICONSTOP, QString(), true,
                         {procedureName, number, description});
}

// Takes the same arguments as showPrinterErrorMsg, and its value list likewise puts the procedure
// name ahead of the number to match the three marks.
void showErrorReportMsg(int number, const QString &procedureName, const QString &description) {
    modMisc::showMessage(QStringLiteral("Error in : {%s}\r\nNumber : {%s}\r\nDescription : {%s}"),
                         MB_OK + MB_ICONSTOP, QString(), true,
                         {procedureName, number, description});
}
} // namespace modMessages
