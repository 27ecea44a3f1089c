// lwprint: prints saved documents from the command line, from batch files and from its prompt.
#include "modCLMain.h"

#include "foundation/modFontConfiguration.h"

#include <QGuiApplication>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The fonts documents name resolve alike on every machine.
    modFilePaths::useShippedFontConfiguration();
    QGuiApplication app(argc, argv);
    return modCLMain::Main(app.arguments().mid(1));
}
