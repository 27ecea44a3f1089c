// The real steps of the designer's start-up and shut-down, over the lower libraries.
#pragma once
#include "modMain.h"

#include <functional>

class DesignerSteps : public modMain::IApplicationSteps {
public:
    void initializeReservedColors() override;
    void createPreferences() override;
    void readPreferences() override;
    void setHelpFile() override;
    void openL10Database() override;
    void createUccAIDB() override;
    void initializeBarcodeEncodingTables() override;
    void initializePdf417EccEncodingTables() override;
    void initializeFontNames() override;
    void loadScratchBoxes() override;
    void openTemplateDB() override;
    bool validateInstallation() override;
    bool canStartApplication() override;
    void createMainWindow() override;
    void showMainWindow() override;
    void unloadOtherWindows(const QString &closingWindow) override;
    void closeHelp() override;
    void deleteTemporaryFiles() override;
    void unloadScratchBoxes() override;
    void writePreferences() override;
    void releasePreferences() override;
    void releaseUccAIDB() override;
    void releaseTemplateDBs() override;
    void closeL10Database() override;

    // How the main window is made (the program installs frmMain's maker).
    static void setMainWindowMaker(std::function<MainWindowServices *()> maker);
};
