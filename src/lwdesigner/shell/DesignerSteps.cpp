/*
 * Carries out each start-up and shut-down step by calling the library that owns the work, mostly
 * in one line. The steps share state through the preferences and the registered main window, not
 * through members, so their order matters: preferences are created before they are read, and the
 * main window is made before it is shown. A step whose prerequisite is missing throws StepFailure
 * with 91, which the sequence skips over.
 */
#include "DesignerSteps.h"

#include "MainWindowServices.h"
#include "barcode/modBarcode.h"
#include "barcode/modBarcode2dPdf417.h"
#include "foundation/clsPreferences.h"
#include "foundation/modCST.h"
#include "foundation/modFileOperations.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "graphics/frmScratchPicBoxes.h"
#include "modHelp.h"
#include "objects/modFontNames.h"
#include "startup/modStartup.h"
#include "startup/modTemplateDBs.h"
#include "startup/modValidation.h"
#include "text/modL10.h"
#include "text/modMSGFile.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <utility>

DesignerSteps::DesignerSteps(MainWindowMaker makeMainWindow)
    : m_makeMainWindow(std::move(makeMainWindow)) {}

void DesignerSteps::initializeReservedColors() {
    modStartup::initializeReservedColors();
}

void DesignerSteps::createPreferences() {
    modMisc::createPreferences();
}

void DesignerSteps::readPreferences() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) throw modMain::StepFailure{91};
    preferences->readPreferences();
}

void DesignerSteps::setHelpFile() {
    modHelp::setHelpFile(modHelp::getHelpFolder());
}

void DesignerSteps::openL10Database() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) throw modMain::StepFailure{91};
    // The language comes from the preferences, so createPreferences and readPreferences have to
    // run before this step.
    modL10::openL10Database(modFilePaths::getL10DBPath(), preferences->getL10Language());
}

void DesignerSteps::createUccAIDB() {
    modMisc::createUccAIDB();
}

void DesignerSteps::initializeBarcodeEncodingTables() {
    modBarcode::initializeBarcodeEncodingTables();
}

void DesignerSteps::initializePdf417EccEncodingTables() {
    modBarcode2dPdf417::initializePdf417EccEncodingTables();
}

void DesignerSteps::initializeFontNames() {
    modFontNames::initializeFontNames();
}

void DesignerSteps::loadScratchBoxes() {
    frmScratchPicBoxes::instance();
}

void DesignerSteps::openTemplateDB() {
    modMisc::openTemplateDB();
}

bool DesignerSteps::validateInstallation() {
    return modValidation::validateInstallation();
}

bool DesignerSteps::canStartApplication() {
    return modCST::canStartApplication();
}

void DesignerSteps::createMainWindow() {
    if (!m_makeMainWindow) throw modMain::StepFailure{91};
    MainWindowServices *main = m_makeMainWindow();
    // Checked before setMainForm, so a maker that returns nothing, or a window without a widget,
    // leaves the registered main window as it was.
    if (!main || !main->mainWidget()) throw modMain::StepFailure{91};
    modMain::setMainForm(main);
    QWidget *window = main->mainWidget();
    // Made ready to show while the splash window still waits (the start-up runs ahead of its
    // last tick): styled, laid out and given its native window, so that showing it after the
    // tick only maps it.
    window->ensurePolished();
    if (QLayout *layout = window->layout()) layout->activate();
    // Called for its side effect: asking for the id makes Qt create the native window. The id
    // itself is not needed.
    window->winId();
}

void DesignerSteps::showMainWindow() {
    MainWindowServices *main = modMain::getMainForm();
    if (!main) throw modMain::StepFailure{91};
    // The widget is not tested again, because createMainWindow registers a main window only once
    // it has one.
    main->mainWidget()->show();
}

void DesignerSteps::unloadOtherWindows(const QString &closingWindow) {
    // Guarded pointers in a list of their own: closing one window may destroy others, and their
    // entries then turn null instead of dangling.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) windows.append(window);
    for (const QPointer<QWidget> &window : windows) {
        // Comes before the null test, since the events handled here may themselves destroy the
        // window about to be looked at.
        QApplication::processEvents();
        // Compared by object name, so every top-level window bearing that name is left open.
        if (!window || window->objectName() == closingWindow) continue;
        // A window that refuses to close is hidden all the same: nothing may stay loaded.
        if (!window->close()) window->hide();
    }
}

void DesignerSteps::closeHelp() {
    modHelp::closeHelp();
}

void DesignerSteps::deleteTemporaryFiles() {
    modFileOperations::deleteTemporaryFiles();
}

void DesignerSteps::unloadScratchBoxes() {
    frmScratchPicBoxes::unload();
}

void DesignerSteps::writePreferences() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) throw modMain::StepFailure{91};
    // The result is dropped: a file that cannot be written is told to the user by message and does
    // not make this step fail. Only missing preferences do.
    writePreferencesFile();
}

bool DesignerSteps::writePreferencesFile() {
    // Shared by all callers for the life of the process, so a failed write earlier in the run also
    // silences the one at shut-down.
    static bool told = false; // one message a run, however often the file cannot be written
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return false;
    if (preferences->writeObject()) return true;
    if (!told) {
        // Set before the message is shown, so another failing write that arrives while the message
        // is open does not bring up a second one.
        told = true;
        modMSGFile::showAccessDeniedOnSaveMsg(preferences->getFilePath());
    }
    return false;
}

void DesignerSteps::releasePreferences() {
    // Has to follow writePreferences, which fails with 91 once no preferences are held.
    modMisc::releasePreferences();
}

void DesignerSteps::releaseUccAIDB() {
    modMisc::releaseUccAIDB();
}

void DesignerSteps::releaseTemplateDBs() {
    modMisc::releaseTemplateDBs();
}

void DesignerSteps::closeL10Database() {
    modL10::closeL10Database();
}
