#include "modMain.h"

#include "DesignerSteps.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "frmMain.h"
#include "text/modMSGFile.h"

#include <QPointer>
#include <QWidget>

namespace modMain {
namespace {
std::shared_ptr<IApplicationSteps> &installed() {
    static std::shared_ptr<IApplicationSteps> steps = std::make_shared<DesignerSteps>();
    return steps;
}

QPointer<QWidget> &mainWindow() {
    static QPointer<QWidget> window;
    return window;
}

// Runs one step; a failure skips it. Returns the failure's error number, 0 when it ran.
template <typename Step> int guarded(Step step) {
    try {
        step();
        return 0;
    } catch (const StepFailure &failure) {
        return failure.errorNumber;
    } catch (...) {
        return 5;
    }
}
} // namespace

void setApplicationSteps(std::shared_ptr<IApplicationSteps> steps) {
    installed() = steps ? std::move(steps) : std::make_shared<DesignerSteps>();
}

IApplicationSteps &applicationSteps() {
    return *installed();
}

bool loadApplication() {
    IApplicationSteps &steps = applicationSteps();
    bool started = false;
    const int failure = guarded([&] {
        initializeApplication();
        // A stop at the check or at the hook is no failure: the check has told the user.
        if (!steps.validateInstallation() || !steps.canStartApplication()) return;
        steps.createMainWindow();
        started = true;
    });
    if (started) return true;
    if (failure != 0) modMisc::reportError(QStringLiteral("loadApplication"), failure);
    releaseApplicationObjects();
    return false;
}

void initializeApplication() {
    IApplicationSteps &steps = applicationSteps();
    guarded([&] { steps.initializeReservedColors(); });
    guarded([&] { steps.createPreferences(); });
    guarded([&] { steps.readPreferences(); });
    guarded([&] { steps.setHelpFile(); });
    initializeL10DB();
    guarded([&] { steps.createUccAIDB(); });
    guarded([&] { steps.initializeBarcodeEncodingTables(); });
    guarded([&] { steps.initializePdf417EccEncodingTables(); });
    guarded([&] { steps.initializeFontNames(); });
    guarded([&] { steps.loadScratchBoxes(); });
    guarded([&] { steps.openTemplateDB(); });
}

void initializeL10DB() {
    const int failure = guarded([] { applicationSteps().openL10Database(); });
    if (failure != 0) modMisc::reportError(QStringLiteral("initializeL10DB"), failure);
}

void closeApplication(const QString &closingWindow) {
    IApplicationSteps &steps = applicationSteps();
    guarded([&] { steps.unloadOtherWindows(closingWindow); });
    guarded([&] { steps.closeHelp(); });
    guarded([&] { steps.deleteTemporaryFiles(); });
    releaseApplicationObjects();
}

void releaseApplicationObjects() {
    IApplicationSteps &steps = applicationSteps();
    guarded([&] { steps.unloadScratchBoxes(); });
    guarded([&] { steps.writePreferences(); });
    guarded([&] { steps.releasePreferences(); });
    guarded([&] { steps.releaseUccAIDB(); });
    guarded([&] { steps.releaseTemplateDBs(); });
    guarded([&] { steps.closeL10Database(); });
}

bool writePreferences() {
    static bool told = false; // one message a run, however often the file cannot be written
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return false;
    if (preferences->writeObject()) return true;
    if (!told) {
        told = true;
        modMSGFile::showAccessDeniedOnSaveMsg(preferences->getFilePath());
    }
    return false;
}

QWidget *getMainWindow() {
    return mainWindow();
}

frmMain *getMainForm() {
    return qobject_cast<frmMain *>(getMainWindow());
}

void setMainWindow(QWidget *window) {
    mainWindow() = window;
}
} // namespace modMain
