// Launchers of the barcode dialogs' companions: each makes a fresh dialog, shows it modally
// through the dialog runner and hands back its answer.
#pragma once
#include <QString>

namespace modDialogsBarcodes {
// The application-identifier list opened on the AI; the AI chosen with OK, "" otherwise.
QString showUccAIListDialog(const QString &startingAI);
} // namespace modDialogsBarcodes
