// lwdesigner: the label and card designer.
#include "images/widgets/modDialogsImages.h"
#include "lwdesigner/common/modIcons.h"
#include "lwdesigner/dbeditor/modDialogsDBEditor.h"
#include "lwdesigner/dbeditor/modDialogsDBFilter.h"
#include "lwdesigner/dialogs/barcodes/modBarcodeDialogs.h"
#include "lwdesigner/dialogs/data/modDialogsData.h"
#include "lwdesigner/dialogs/data/modDialogsRecords.h"
#include "lwdesigner/dialogs/data/ucRecordRangeSelector.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/editing/modEditingSetup.h"
#include "lwdesigner/editors/ucFetchImage.h"
#include "lwdesigner/shell/DesignerSteps.h"
#include "lwdesigner/shell/frmMain.h"
#include "lwdesigner/shell/frmSplashScreen.h"
#include "lwdesigner/shell/modFileSave.h"
#include "lwdesigner/shell/modHelp.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "lwdesigner/ui/print/frmPrint.h"
#include "lwdesigner/ui/print/frmPrintOptions.h"
#include "lwdesigner/ui/print/modPreviewDialogs.h"
#include "lwdesigner/ui/print/modPreviewLaunchers.h"
#include "lwdesigner/ui/templates/frmLayers.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "platform/devices/Screen.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/uiwidgets/KeyRepeat.h"
#include "platform/uiwidgets/QtMessageService.h"
#include "platform/uiwidgets/QtScreenPointer.h"
#include "startup/modStartup.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lwdesigner"));
    // A held arrow key moves the selection as one drag, applied once when the key is let go.
    ui::useDetectableKeyRepeat();

    modStartup::prepareProcess(QApplication::arguments().mid(1));
    ui::setMessageService(std::make_shared<ui::QtMessageService>());
    ui::setScreenPointer(std::make_shared<ui::QtScreenPointer>());
    ui::setContextHelp(&modHelp::showContextHelp);
    modIcons::installIconTheme();
    ucFetchImage::setAcquireImageLauncher(&modDialogs::showAcquireImageDialog);
    modPropertyDialogs::registerPropertyDialogs();
    modBarcodeDialogs::registerBarcodeDialogs();
    // Pictures of the label ask their resolution in the Save Options dialog; the Acquire Image
    // dialog's Save As goes through the shell's save flow.
    modShellRoutines::routines().showSaveDPIDialog = [](const std::shared_ptr<clsDocument> &doc) {
        return int(modDialogs::showSaveDPIDialog(doc, modMain::getMainWindow()));
    };
    modDialogs::setSaveImageAsRoutine([](QWidget *owner, const QString &bitmapPath) {
        SaveDialogRequest dialog;
        dialog.owner = owner;
        return modFileSave::saveImageAs(dialog, bitmapPath);
    });
    DesignerSteps::setMainWindowMaker([] {
        auto *window = new frmMain;
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    });
    // The other parts of the designer install their command handlers (modCommands) and
    // routines (modShellRoutines) here, before the main window is made.
    modDocWindowSetup::install();
    modEditingSetup::install();
    modTemplateDialogs::install();
    frmLayers::install();
    modPrintDialogs::install();
    modDialogsData::install();
    modDialogsDBEditor::install();
    ucRecordRangeSelector::setFilterDialog(
        [](const QString &table, std::shared_ptr<clsDBConnection> connection, clsDBFilter *filter) {
            return modDialogs::showDBFilterDialog(table, std::move(connection), filter) != 0;
        });
    modPreviewDialogs::install();
    // The Print dialog, its progress window and File > Print; the record dialogs print through it.
    modPrintDialogs::installPrinting();
    // The print preview's record commands open the record dialogs.
    modPreviewLaunchers::launchers().showDBRecordSelectionDialog =
        [](const std::shared_ptr<clsDocument> &document, bool printButton, QWidget *) {
            return modDialogs::showDBRecordSelectionDialog(document, printButton);
        };
    modPreviewLaunchers::launchers().showDBAddNewRecord =
        [](const std::shared_ptr<clsDocument> &document, QWidget *) {
            modDialogs::showDBAddNewRecord(document);
        };

    // The splash window's unload runs the start-up; a start-up that stops before the main
    // window ends the program with status 1.
    frmSplashScreen splash;
    QObject::connect(&splash, &frmSplashScreen::loadFinished, [](bool started) {
        if (!started) QCoreApplication::exit(1);
    });
    splash.show();
    // While the splash window waits for its third tick, the icon theme's index and the font
    // list are read: the main window's icons and the font names then come from memory.
    QMetaObject::invokeMethod(
        &app,
        [] {
            QIcon::hasThemeIcon(QStringLiteral("document-new"));
            devices::Screen::FontCount();
        },
        Qt::QueuedConnection);
    return QApplication::exec();
}
