// lwprint: prints saved documents from the command line. At this stage it sets up its
// process-wide services, makes the installation check and ends.
#include "platform/ui/ConsoleMessageService.h"
#include "startup/modStartup.h"

#include <QGuiApplication>
#include <memory>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ui::setMessageService(std::make_shared<ui::ConsoleMessageService>(stdout));
    // A gap in the installation has been written to the console; scripts see the exit status.
    const bool started =
        modStartup::startProcess(modStartup::Program::Print, app.arguments().mid(1));
    modStartup::endProcess(modStartup::Program::Print);
    return started ? 0 : 1;
}
