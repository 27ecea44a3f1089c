// The real steps of the designer's start-up and shut-down, over the lower libraries. The main
// window is made by the maker the program gives: the shell does not know the window's class.
#pragma once
#include "ApplicationSteps.h"

#include <functional>

class MainWindowServices;

class DesignerSteps : public modMain::IApplicationSteps {
public:
    using MainWindowMaker = std::function<MainWindowServices *()>;
    // Without a maker, createMainWindow fails (error 91) and no main window is made.
    explicit DesignerSteps(MainWindowMaker makeMainWindow = nullptr);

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

    // Writes the preferences into their file ("lbw.ini"). The first write of the run that fails
    // tells the user which file could not be written; later failures say nothing more. False when
    // nothing was written (no preferences, or the failure).
    static bool writePreferencesFile();

private:
    MainWindowMaker m_makeMainWindow;
};
