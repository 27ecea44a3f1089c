// Every message box of the programs, one procedure each, grouped by theme. Each passes its fixed
// English text (the localisation key), style and title to modMisc::showMessage.
#pragma once
#include <QString>

namespace modMessages {
// Run-time error messages, chosen by the error reporter.
void showUnknownErrorMsg(const QString &procedureName);
void showOutOfMemoryErrorMsg(const QString &procedureName);
void showPrinterErrorMsg(int number, const QString &procedureName, const QString &description);
void showErrorReportMsg(int number, const QString &procedureName, const QString &description);
} // namespace modMessages
