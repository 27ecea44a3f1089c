#include "modCLMain.h"

#include "CLGuard.h"
#include "CLMessageService.h"
#include "clsCLDocument.h"
#include "modCLConsole.h"
#include "modCLParser.h"
#include "modCLPrint.h"

#include "graphics/frmScratchPicBoxes.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "print/engine/clsPrintEngine.h"
#include "print/modLBD.h"
#include "startup/modStartup.h"
#include "text/modMessages.h"

#include <QDir>
#include <exception>

namespace modCLMain {
namespace {
void announcePdfFile(const QString &path) {
    modCLConsole::writeConsoleLine(modMisc::localize(
        QStringLiteral("The PDF file was written to {%s}."), {QDir::toNativeSeparators(path)}));
}
} // namespace

int Main(const QStringList &arguments) {
    try {
        return loadApplication(arguments) ? 0 : 1;
    } catch (const std::exception &e) {
        modMessages::showSystemErrorMsg(
            QStringLiteral("%1:  %2").arg(vb::errNone).arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        modMessages::showSystemErrorMsg(
            QStringLiteral("%1:  %2").arg(vb::errNone).arg(vb::errorDescription(vb::errNone)));
    }
    modCLConsole::closeConsole();
    return 1;
}

bool loadApplication(const QStringList &arguments) {
    bool succeeded = false;
    try {
        if (initializeApplication()) {
            modCLConsole::setConsoleTitle(QStringLiteral("Labelwright - lwprint"));
            succeeded = modCLParser::parseCLArguments(modCLParser::joinArguments(arguments));
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("loadApplication"), vb::errNone);
        succeeded = false;
    }
    terminateApplication();
    return succeeded;
}

bool initializeApplication() {
    // Console first: every message of the start-up is a console line.
    modCLConsole::initializeConsole();
    ui::setMessageService(std::make_shared<CLMessageService>());
    const bool installed = modStartup::startProcess(modStartup::Program::Print, {});
    frmScratchPicBoxes::instance();
    // The PDF printer tells where its file went as a console line like any other.
    modLBD::installPrinterServices();
    spooler::setOutputNotice(announcePdfFile);
    // Documents are read from their files and printed by the print engine, which shows its
    // progress on the console's progress line.
    modCLPrint::setDocumentReader(std::make_shared<clsCLDocumentReader>());
    clsPrintEngine::setStopTest(
        [](clsDrawContext &context, int32_t, std::shared_ptr<clsCollLayers> &, bool &, bool &) {
            return modCLConsole::shouldPrintingBeStopped(context);
        });
    return installed;
}

void terminateApplication() {
    clsPrintEngine::setStopTest(nullptr);
    modCLPrint::setDocumentReader(nullptr);
    frmScratchPicBoxes::unload();
    // The preferences are dropped without being written back: lwprint never changes lbw.ini.
    modStartup::endProcess(modStartup::Program::Print);
    modCLConsole::logFinished();
    modCLConsole::closeConsole();
}
} // namespace modCLMain
