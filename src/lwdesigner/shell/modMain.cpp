#include "modMain.h"

#include "DesignerSteps.h"
#include "foundation/modMisc.h"

#include <iterator>
#include <utility>

namespace modMain {
namespace {
std::shared_ptr<IApplicationSteps> &installed() {
    static std::shared_ptr<IApplicationSteps> steps = std::make_shared<DesignerSteps>();
    return steps;
}
} // namespace

IApplicationSteps &applicationSteps() {
    return *installed();
}

namespace {
// The steps of initializeApplication after each other; the localisation store's step reports
// its own failure.
using Step = void (IApplicationSteps::*)();
constexpr Step kInitializeSteps[] = {&IApplicationSteps::initializeReservedColors,
                                     &IApplicationSteps::createPreferences,
                                     &IApplicationSteps::readPreferences,
                                     &IApplicationSteps::setHelpFile,
                                     nullptr, // initializeL10DB
                                     &IApplicationSteps::createUccAIDB,
                                     &IApplicationSteps::initializeBarcodeEncodingTables,
                                     &IApplicationSteps::initializePdf417EccEncodingTables,
                                     &IApplicationSteps::initializeFontNames,
                                     &IApplicationSteps::loadScratchBoxes,
                                     &IApplicationSteps::openTemplateDB};
constexpr int kInitializeCount = int(std::size(kInitializeSteps));
// After them: the installation check with the customer hook, then the main window made.
constexpr int kCheckStep = kInitializeCount;
constexpr int kStepCount = kInitializeCount + 2;

void runInitializeStep(int index) {
    if (const Step step = kInitializeSteps[index])
        modResumeNext::step([&] { (applicationSteps().*step)(); });
    else
        initializeL10DB();
}

// How far the start-up has come: the next step, whether it stopped (at the check or the hook,
// or on a failure, whose number is kept), whether a step run ahead is running.
struct Progress {
    int next = 0;
    bool stopped = false;
    int failure = 0;
    bool running = false;
};

Progress &progress() {
    static Progress current;
    return current;
}

void runNextStep(Progress &current) {
    IApplicationSteps &steps = applicationSteps();
    const int index = current.next++;
    if (index < kInitializeCount) {
        runInitializeStep(index);
        return;
    }
    // A stop at the check or at the hook is no failure: the check has told the user.
    modResumeNext::step(
        [&] {
            if (index == kCheckStep)
                current.stopped = !steps.validateInstallation() || !steps.canStartApplication();
            else
                steps.createMainWindow();
        },
        current.failure);
    if (current.failure != 0) current.stopped = true;
}
} // namespace

void setApplicationSteps(std::shared_ptr<IApplicationSteps> steps) {
    installed() = steps ? std::move(steps) : std::make_shared<DesignerSteps>();
    progress() = Progress{};
}

bool loadApplication() {
    Progress &current = progress();
    while (!current.stopped && current.next < kStepCount) runNextStep(current);
    int failure = current.failure;
    const bool made = !current.stopped;
    current = Progress{}; // a later start-up begins afresh
    if (made) {
        modResumeNext::step([] { applicationSteps().showMainWindow(); }, failure);
        if (failure == 0) return true;
    }
    if (failure != 0) modMisc::reportError(QStringLiteral("loadApplication"), failure);
    releaseApplicationObjects();
    return false;
}

bool loadAhead() {
    Progress &current = progress();
    if (current.running || current.stopped || current.next >= kStepCount) return false;
    current.running = true;
    runNextStep(current);
    current.running = false;
    return !current.stopped && current.next < kStepCount;
}

bool isLoadingAhead() {
    return progress().running;
}

void initializeApplication() {
    for (int index = 0; index < kInitializeCount; ++index) runInitializeStep(index);
}

void initializeL10DB() {
    int failure = 0;
    if (!modResumeNext::step([] { applicationSteps().openL10Database(); }, failure))
        modMisc::reportError(QStringLiteral("initializeL10DB"), failure);
}

void closeApplication(const QString &closingWindow) {
    IApplicationSteps &steps = applicationSteps();
    modResumeNext::step([&] { steps.unloadOtherWindows(closingWindow); });
    modResumeNext::step([&] { steps.closeHelp(); });
    modResumeNext::step([&] { steps.deleteTemporaryFiles(); });
    releaseApplicationObjects();
}

void releaseApplicationObjects() {
    IApplicationSteps &steps = applicationSteps();
    modResumeNext::step([&] { steps.unloadScratchBoxes(); });
    modResumeNext::step([&] { steps.writePreferences(); });
    modResumeNext::step([&] { steps.releasePreferences(); });
    modResumeNext::step([&] { steps.releaseUccAIDB(); });
    modResumeNext::step([&] { steps.releaseTemplateDBs(); });
    modResumeNext::step([&] { steps.closeL10Database(); });
}
} // namespace modMain
