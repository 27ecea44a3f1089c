/*
 * Runs the modal dialogs for page setup, continuous feed, template search, new documents and the
 * welcome screen, and turns their answers into changes. Most launchers take one path: build the
 * form on the stack, load it, run it through common::runDialog, stop when getExitStatus is false,
 * and only then write results to the caller's objects. showPageSetupDialog builds on
 * showPageSettingsDialog, and showWelcomeDialog loops over showNewDocumentDialog and the document
 * opener. install binds the menu commands and the replace question to these launchers.
 */
#include "modTemplateDialogs.h"

#include "document/clsCollDesigns.h"
#include "document/clsDocument.h"
#include "document/clsPageSettings.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "frmContinuousFeed.h"
#include "frmCustomTemplateManager.h"
#include "frmNewScratchDocument.h"
#include "frmPageSettings.h"
#include "frmReplaceFiles.h"
#include "frmSearchTemplate.h"
#include "frmWelcome.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDocumentOpener.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMain.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/uiwidgets/QtMessageService.h"
#include "print/clsPrinterSettings.h"

#include <QApplication>
#include <QMainWindow>
#include <cmath>

namespace modTemplateDialogs {
namespace {
// The error number of a division by zero.
constexpr int kDivisionByZero = 11;

// New over old (the old size is above 0); 1 when the new size is none, so that a size of 0 never
// collapses the objects.
double sizeRatio(double newSize, double oldSize) {
    // Written as a negated comparison so that a NaN size is caught here along with zero and
    // negative ones.
    if (!(newSize > 0)) return 1.0;
    const double ratio = newSize / oldSize;
    // A huge new size over a tiny old one can overflow to infinity, for example 1e308 / 1e-10; the
    // objects then keep their size.
    return std::isfinite(ratio) ? ratio : 1.0;
}
} // namespace

bool showPageSettingsDialog(const std::shared_ptr<clsDocument> &document, QWidget *parent) {
    if (!document || !document->getPageSettings()) return false;
    try {
        frmPageSettings form(parent);
        form.setDocumentData(document);
        form.setPageSetting(document->getPageSettings().get());
        common::runDialog(form);
        if (!form.getExitStatus()) return false;
        // The edited values are copied into the document's existing settings object, so pointers
        // to that object stay valid and see the new values. Any earlier state a caller needs must
        // be copied before this function is called.
        document->getPageSettings()->assignObject(*form.getPageSettings());
        if (const auto printer = document->getPrinterSettings())
            printer->selectPrinter(form.getPrinterName());
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool showPageSetupDialog(const std::shared_ptr<clsDocument> &document, QWidget *parent) {
    if (!document || !document->getPageSettings()) return false;
    try {
        // This copy has to be made before the dialog runs, because showPageSettingsDialog
        // overwrites the document's settings in place. recordRescale needs the old values later.
        auto oldPageSettings = std::make_shared<clsPageSettings>();
        oldPageSettings->assignObject(*document->getPageSettings());
        // The sizes as the document reports them (a copy of an outline that holds no shape yet
        // would report another).
        const double oldWidth = document->getPageSettings()->getDocumentWidth();
        const double oldHeight = document->getPageSettings()->getDocumentHeight();
        if (!showPageSettingsDialog(document, parent)) return false;
        // A label of no width or height before has no ratio to scale by: the settings the user
        // confirmed stay, the designs are left as they are and nothing is recorded.
        if (!(oldWidth > 0) || !(oldHeight > 0)) {
            modMisc::reportError(QStringLiteral("showPageSetupDialog"), kDivisionByZero);
            return false;
        }
        const auto designs = document->getDesigns();
        // Copied before the rescale, which changes the live designs; taken afterwards, the record
        // would hold the new sizes as the old ones.
        auto oldDesigns = std::make_shared<clsCollDesigns>();
        oldDesigns->assignObject(*designs);
        const auto pageSettings = document->getPageSettings();
        // Width and height scale independently. A label going from 100 x 50 to 150 x 50 gives 1.5
        // and 1.0, so the designs are stretched in width only.
        designs->rescale(sizeRatio(pageSettings->getDocumentWidth(), oldWidth),
                         sizeRatio(pageSettings->getDocumentHeight(), oldHeight));
        modChangeRecords::recordRescale(document, *oldPageSettings, *oldDesigns);
        return true;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showPageSetupDialog"), 5);
        return false;
    }
}

bool showContinuousFeedDialog(clsTemplateInfoPtr &templateInfo, int32_t &unit, QString &printerName,
                              QWidget *parent) {
    try {
        // A null pointer from the caller is filled first, so the wizard has an object to start
        // from. The caller keeps this new object even when the wizard is cancelled.
        if (!templateInfo) templateInfo = std::make_shared<clsTemplateInfo>();
        frmContinuousFeed wizard(parent);
        wizard.initializeValuesForContinuousFeed(templateInfo, unit, printerName);
        common::runDialog(wizard);
        if (!wizard.getExitStatus()) return false;
        // Copies into the object the caller already holds instead of replacing the pointer, so
        // other holders of it see the result too. When the wizard gives no product info, the
        // object stays as it was while unit and printer are still taken over.
        if (const auto result = wizard.getProductInfo()) templateInfo->assignObject(*result);
        unit = wizard.getMeasuringUnit();
        printerName = wizard.getPrinterName();
        return true;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showContinuousFeedDialog"), 5);
        return false;
    }
}

bool showSearchTemplateDialog(QString &productName, QString &categoryName, bool listUnassigned,
                              QWidget *parent) {
    try {
        frmSearchTemplate form(parent);
        form.setTemplateBase(0);
        form.listUnassigned(listUnassigned);
        common::runDialog(form);
        if (!form.getExitStatus()) return false;
        // Both names are written only past the exit check, so a cancelled search leaves the
        // caller's strings untouched.
        categoryName = form.getCategoryName();
        productName = form.getProductName();
        return true;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showSearchTemplateDialog"), 5);
        return false;
    }
}

bool showNewDocumentDialog(QWidget *parent) {
    try {
        const auto preferences = modMisc::getPreferences();
        frmNewScratchDocument form(parent);
        // Without preferences the form starts from three empty names.
        form.initializeUI(preferences ? preferences->getDocumentGroup() : QString(),
                          preferences ? preferences->getCategoryName() : QString(),
                          preferences ? preferences->getProductName() : QString());
        common::runDialog(form);
        return form.getExitStatus();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showNewDocumentDialog"), 5);
        return false;
    }
}

void showWelcomeDialog(QWidget *owner) {
    try {
        frmWelcome form(owner);
        common::runDialog(form);
        // Each pass acts on the answer of the last showing. The loop ends when an action succeeds,
        // when the dialog is dismissed, or when the welcome window is switched off.
        while (form.getExitStatus()) {
            bool done = false;
            if (form.isCreateNewSelected())
                done = showNewDocumentDialog(owner);
            else if (form.isOpenDocumentSelected())
                done = modDocumentOpener::openExistingDocument(
                    QString(), QStringLiteral("Open Document..."), owner);
            else if (form.isViewSamplesSelected())
                done = modDocumentOpener::openExistingDocument(
                    modFilePaths::getSamplesFolder(), QStringLiteral("Open Sample Document..."),
                    owner);
            if (done) break;
            const auto preferences = modMisc::getPreferences();
            // cmdNext_Click has just stored the check box, so a user who cleared it is not asked
            // again, even if the chosen action was cancelled. Missing preferences end the loop as
            // well.
            if (!preferences || !preferences->isWelcomeWindowVisible()) break;
            // Needed because Escape goes straight to QDialog::reject and bypasses cmdCancel_Click:
            // the true left by the previous Next would then survive, and the loop would repeat the
            // action.
            form.prepareToShowAgain();
            common::runDialog(form);
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showWelcomeDialog"), 5);
    }
}

void install() {
    // The parent is looked up when the command runs, not at installation, so the dialog belongs to
    // whichever window is active at that moment.
    modCommands::installHandler(QStringLiteral("FileNew_Click"),
                                [](int) { showNewDocumentDialog(QApplication::activeWindow()); });
    // Page Setup on the active document window; when the new stock is taken, the canvas is
    // shown again at the zoom clipped to the window's new limits.
    modCommands::installHandler(QStringLiteral("mnuPageSetup_Click"), [](int) {
        try {
            MainWindowServices *main = modMain::getMainForm();
            frmOUDoc *window = modDocumentManagement::activeDocumentWindow();
            // With no document window open the command does nothing.
            if (!window || !window->document()) return;
            const auto document = window->document();
            // A false answer, such as Cancel, returns before the canvas is touched.
            if (!showPageSetupDialog(document, main ? main->mainWidget() : nullptr)) return;
            window->redisplayCanvas(window->clipZoomValue(document->getZoomValue()), true);
        } catch (const std::exception &) {
            modMisc::reportError(QStringLiteral("MainForm.mnuPageSetup_Click"), 5);
        }
    });
    modCommands::installHandler(QStringLiteral("mnuFileManageCustomTemplates_Click"), [](int) {
        showCustomTemplateManagerDialog(QApplication::activeWindow());
    });
    // The replace question of template import and export as the designer's own form.
    ui::QtMessageService::setReplaceFilesForm(
        [](const QString &message, const QString &question, const QString &title) {
            // Runs whenever the message service has to ask about a file clash, which includes the
            // questions raised during template import and export.
            return showReplaceFilesDialog(message, question, title, QApplication::activeWindow());
        });
}

// Takes back the replace question only; the command handlers put in by install are not removed
// here.
void uninstall() {
    ui::QtMessageService::setReplaceFilesForm(nullptr);
}
} // namespace modTemplateDialogs
