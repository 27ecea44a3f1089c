// The steps of the designer's start-up and shut-down that modMain runs in its fixed order, each
// one operation, so that the program gives the real ones (DesignerSteps) and a test its own.
#pragma once
#include "lwdesigner/common/modResumeNext.h"

#include <QString>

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
} // namespace modMain
