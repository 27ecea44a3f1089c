// The life of the designer process: the splash window, the process-wide objects created in a
// fixed order, the installation check, the main window, and at the end every other window
// unloaded, help closed, temporary files deleted, the preferences written back and the
// process-wide objects released in a fixed order. Each step is one operation of
// IApplicationSteps, so the order and the guards are kept here once and a test can watch them.
// The start-up up to the main window made (not shown) may run ahead, one step at a time, while
// the splash window waits for its ticks (loadAhead); its unload then runs what is left.
#pragma once
#include "lwdesigner/common/modResumeNext.h"

#include <QString>
#include <memory>

class MainWindowServices;

namespace modMain {
// A step that fails throws this (or anything else); the sequence skips it and goes on
// (modResumeNext::step), and a failure it reports names this error number (5 for anything else).
using StepFailure = modResumeNext::Failure;

class IApplicationSteps {
public:
    virtual ~IApplicationSteps() = default;
    // initializeApplication, in this order
    virtual void initializeReservedColors() = 0;
    virtual void createPreferences() = 0;
    virtual void readPreferences() = 0;
    virtual void setHelpFile() = 0;
    virtual void openL10Database() = 0;
    virtual void createUccAIDB() = 0;
    virtual void initializeBarcodeEncodingTables() = 0;
    virtual void initializePdf417EccEncodingTables() = 0;
    virtual void initializeFontNames() = 0;
    virtual void loadScratchBoxes() = 0;
    virtual void openTemplateDB() = 0;
    // loadApplication
    virtual bool validateInstallation() = 0;
    virtual bool canStartApplication() = 0;
    virtual void createMainWindow() = 0; // made (its load handler run) and kept as the main window
    virtual void showMainWindow() = 0;
    // closeApplication
    virtual void unloadOtherWindows(const QString &closingWindow) = 0;
    virtual void closeHelp() = 0;
    virtual void deleteTemporaryFiles() = 0;
    // releaseApplicationObjects
    virtual void unloadScratchBoxes() = 0;
    virtual void writePreferences() = 0;
    virtual void releasePreferences() = 0;
    virtual void releaseUccAIDB() = 0;
    virtual void releaseTemplateDBs() = 0;
    virtual void closeL10Database() = 0;
};

// The steps the program runs; null brings back the real ones.
void setApplicationSteps(std::shared_ptr<IApplicationSteps> steps);
IApplicationSteps &applicationSteps();

// Start-up proper (run by the splash window when it unloads): what loadAhead has not run, then
// the main window shown. True when the main window was made; false when start-up stopped (the
// release steps have then run).
bool loadApplication();
// Runs the next step of the start-up that needs the splash window gone for nothing: the
// process-wide objects one by one, the installation check and the customer hook, the main window
// made. A stop or a failure ends the running ahead; loadApplication then reports it and
// releases. True while steps are left to run ahead.
bool loadAhead();
// Whether a step run ahead is running (a message box it shows lets ticks and clicks through).
bool isLoadingAhead();
void initializeApplication();
void initializeL10DB();
// Shut-down, run by the main window's unload with its own name.
void closeApplication(const QString &closingWindow);
void releaseApplicationObjects();

// Writes the preferences into their file ("lbw.ini"). The first write of the run that fails
// tells the user which file could not be written; later failures say nothing more. False when
// nothing was written (no preferences, or the failure).
bool writePreferences();

// The process-wide main window: what the parts below it use of it (its mainWidget() is the
// parent of the dialogs and docked windows they run); none before it is set or after it is gone.
MainWindowServices *getMainForm();
void setMainForm(MainWindowServices *main);
} // namespace modMain
