// The life of the designer process: the splash window, the process-wide objects created in a
// fixed order, the installation check, the main window, and at the end every other window
// unloaded, help closed, temporary files deleted, the preferences written back and the
// process-wide objects released in a fixed order. Each step is one operation of
// IApplicationSteps, so the order and the guards are kept here once and a test can watch them.
// The start-up up to the main window made (not shown) may run ahead, one step at a time, while
// the splash window waits for its ticks (loadAhead); its unload then runs what is left.
#pragma once
#include "ApplicationSteps.h"

#include <QString>
#include <memory>

namespace modMain {
// The steps the program runs; null brings back the real ones, which make no main window.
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
} // namespace modMain
// The process-wide main window, modMain::getMainForm and setMainForm: MainWindowServices.h.
