#include "modDesignerSetup.h"

#include "images/widgets/modDialogsImages.h"
#include "lwdesigner/common/HelpKey.h"
#include "lwdesigner/dbeditor/modDialogsDBEditor.h"
#include "lwdesigner/dbeditor/modDialogsDBFilter.h"
#include "lwdesigner/dialogs/barcodes/modBarcodeDialogs.h"
#include "lwdesigner/dialogs/data/modDialogsData.h"
#include "lwdesigner/dialogs/data/ucRecordRangeSelector.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/editing/modEditingSetup.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modFileSave.h"
#include "lwdesigner/shell/modHelp.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "lwdesigner/ui/print/frmPrint.h"
#include "lwdesigner/ui/print/frmPrintOptions.h"
#include "lwdesigner/ui/print/modPreviewDialogs.h"
#include "lwdesigner/ui/templates/frmLayers.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/modAccessibility.h"

#include <QCoreApplication>
#include <QMainWindow>

namespace modDesignerSetup {
void install() {
    // Every control named for screen readers when its window shows.
    modAccessibility::install();
    // F1 in any dialog opens the page its Help button opens.
    common::installHelpKey(QCoreApplication::instance());
    // The help buttons ("?") are named by the pages they open.
    ui::setContextHelpTitle(&modHelp::getTopicTitle);
    modPropertyDialogs::registerPropertyDialogs();
    modBarcodeDialogs::registerBarcodeDialogs();
    // Pictures of the label ask their resolution in the Save Options dialog; the Acquire Image
    // dialog's Save As goes through the shell's save flow.
    modShellRoutines::routines().showSaveDPIDialog = [](const std::shared_ptr<clsDocument> &doc) {
        MainWindowServices *main = modMain::getMainForm();
        return int(modDialogs::showSaveDPIDialog(doc, main ? main->mainWidget() : nullptr));
    };
    // File > Acquire Image: a picture from a scanner or camera saved to a file the user names.
    modCommands::installHandler(QStringLiteral("mnuFileAcquireImage_Click"), [](int) {
        MainWindowServices *main = modMain::getMainForm();
        modDialogs::acquireImageToFile(main ? main->mainWidget() : nullptr);
    });
    modDialogs::setSaveImageAsRoutine([](QWidget *owner, const QString &bitmapPath) {
        SaveDialogRequest dialog;
        dialog.owner = owner;
        return modFileSave::saveImageAs(dialog, bitmapPath);
    });
    modDocWindowSetup::install();
    modEditingSetup::install();
    modTemplateDialogs::install();
    frmLayers::install();
    modPrintDialogs::install();
    modDialogsData::install();
    modDialogsDBEditor::install();
    // Database > Edit Database: the editor on the active document, which is refreshed after.
    modCommands::installHandler(QStringLiteral("mnuDBEditor_Click"), [](int) {
        frmOUDoc *window = modDocumentManagement::activeDocumentWindow();
        modDialogs::showDBEditorDialog(window ? window->document() : nullptr, window);
        if (window) emit window->documentChanged();
    });
    ucRecordRangeSelector::setFilterDialog(
        [](const QString &table, std::shared_ptr<clsDBConnection> connection, clsDBFilter *filter) {
            return modDialogs::showDBFilterDialog(table, std::move(connection), filter) != 0;
        });
    modPreviewDialogs::install();
    // The Print dialog, its progress window and File > Print; the record dialogs print through it.
    modPrintDialogs::installPrinting();
}

void uninstall() {
    modAccessibility::uninstall();
    common::removeHelpKey(QCoreApplication::instance());
    ui::setContextHelpTitle(nullptr);
    modEditingSetup::uninstall();
    modDocWindowSetup::uninstall();
    modPropertyDialogs::unregisterPropertyDialogs();
    modBarcodeDialogs::unregisterBarcodeDialogs();
    frmLayers::uninstall();
    modCommands::clearHandlers();
    modShellRoutines::routines() = {};
    modDialogs::setSaveImageAsRoutine(nullptr);
    modTemplateDialogs::uninstall();
    modDialogsData::uninstall();
    modDialogsDBEditor::uninstall();
    ucRecordRangeSelector::setFilterDialog(nullptr);
    modPrintDialogs::uninstallPrinting();
}
} // namespace modDesignerSetup
