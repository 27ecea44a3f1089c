// The launchers of the label-stock and page-setup screens: each makes a fresh dialog, hands it
// its values, shows it modally through the designer's dialog runner, reads its answers and
// drops it; failures are reported and answer false. install() puts File > New and the other
// commands of these screens into the shell's command table; the main window shows Welcome itself.
#pragma once
#include "document/clsTemplateInfo.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsDocument;
class QWidget;

namespace modTemplateDialogs {
// Page Settings on the document: after OK the document's page settings become the edited ones
// and its printer the one chosen there. False without a document or page settings.
bool showPageSettingsDialog(const std::shared_ptr<clsDocument> &document,
                            QWidget *parent = nullptr);
// Page Settings, then the designs rescaled by new over old label width and height, recorded as
// one undoable rescale (type 9) and the document marked as changed. A label of no width or
// height before has no ratio: that is reported, the confirmed settings stay and nothing is
// rescaled or recorded (false). A new size of 0 rescales nothing in that direction.
bool showPageSetupDialog(const std::shared_ptr<clsDocument> &document, QWidget *parent = nullptr);
// The continuous-feed wizard on the three values; they change only after Finish.
bool showContinuousFeedDialog(clsTemplateInfoPtr &templateInfo, int32_t &unit, QString &printerName,
                              QWidget *parent = nullptr);
// Find Template on the standard library; on OK the chosen names are written back.
bool showSearchTemplateDialog(QString &productName, QString &categoryName, bool listUnassigned,
                              QWidget *parent = nullptr);
// Create New Document with the preferred group, category and product; true when one was made.
bool showNewDocumentDialog(QWidget *parent = nullptr);
// Welcome, shown again after an action that made or opened nothing while it stays switched on.
void showWelcomeDialog(QWidget *owner = nullptr);

// File > New ("FileNew_Click") and File > Page Setup ("mnuPageSetup_Click") on the active
// document window, and the replace question of template import and export as the designer's
// own form.
void install();
// That question given back to the message service's own.
void uninstall();
} // namespace modTemplateDialogs
