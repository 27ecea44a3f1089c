// lwprint: prints saved documents from the command line. At this stage it sets up its
// process-wide services and ends.
#include "foundation/modClassFactory.h"
#include "platform/ui/ConsoleMessageService.h"
#include "text/modL10.h"

#include <QGuiApplication>
#include <memory>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ui::setMessageService(std::make_shared<ui::ConsoleMessageService>(stdout));
    modL10::installServices();
    modClassFactory::registerFoundationClasses();
    return 0;
}
