#include "modCLMain.h"

#include "CLGuard.h"
#include "CLMessageService.h"
#include "clsCLDocument.h"
#include "modCLBatch.h"
#include "modCLConsole.h"
#include "modCLParser.h"
#include "modCLPrint.h"

#include "document/modReadingPlace.h"
#include "graphics/frmScratchPicBoxes.h"
#include "platform/spooler/Spooler.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "print/engine/clsPrintEngine.h"
#include "print/modLBD.h"
#include "startup/modStartup.h"
#include "text/modMessages.h"

#include "foundation/modFileOperations.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMisc.h"
#include "startup/modValidation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

namespace modCLMain {
namespace {
QString reason(int error) {
    return modCLConsole::systemReason(error);
}

// Why the folder cannot be made (or written when it exists): the system's reason and the
// existing folder it concerns; "" when it is there and writable.
QString whyNoWritableFolder(const QString &folder) {
    QString existing = folder;
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing)
        existing = QFileInfo(existing).path();
    const QByteArray name = QFile::encodeName(existing);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) return reason(errno);
    if (!S_ISDIR(info.st_mode)) return reason(ENOTDIR) + QStringLiteral(": '") + existing + '\'';
    if (::access(name.constData(), W_OK | X_OK) != 0)
        return reason(errno) + QStringLiteral(": '") + existing + '\'';
    return {};
}

// lwprint's own check of its folders before start-up: the writable Data folder can be made and
// holds (or receives from the shipped tree) every file the installation check requires. Each
// gap is one "Error:" line naming the folder or file, the system's reason and what to set.
bool checkDataFolders() {
    const QString data = modFilePaths::getDataFolder();
    const QString setHome = QStringLiteral(
        "; set LABELWRIGHT_HOME to a folder you can write (the programs keep their files in its "
        "Data folder)");
    if (const QString why = whyNoWritableFolder(data); !why.isEmpty()) {
        modCLConsole::writeMessage(QStringLiteral("Error: the data folder '") + data +
                                   QStringLiteral("' cannot be made - ") + why + setHome);
        return false;
    }
    const bool copied = modFilePaths::prepareDataFolder();
    QStringList missing;
    for (const QString &file : modValidation::getRequiredDataFiles())
        if (!modFileOperations::doesFileExist(file)) missing << file;
    if (missing.isEmpty()) return true;
    const QString shipped = modFilePaths::getShippedDataFolder();
    const QByteArray shippedName = QFile::encodeName(shipped);
    if (::access(shippedName.constData(), R_OK | X_OK) != 0) {
        modCLConsole::writeMessage(
            QStringLiteral("Error: the shipped data folder '") + shipped +
            QStringLiteral("' cannot be read - ") + reason(errno) +
            QStringLiteral("; install lwprint with its Data folder beside it, or set "
                           "LABELWRIGHT_HOME to a folder whose Data folder holds the files"));
    } else if (!copied) {
        modCLConsole::writeMessage(QStringLiteral("Error: the data folder '") + data +
                                   QStringLiteral("' could not receive the shipped files") +
                                   setHome);
    }
    for (const QString &file : missing) {
        QString why = reason(ENOENT);
        if (QFileInfo(file).isDir()) why = reason(EISDIR);
        modCLConsole::writeMessage(QStringLiteral("Error: missing file '") + file +
                                   QStringLiteral("' - ") + why);
    }
    return false;
}

// The central reporter's messages, each counted: an error reported anywhere fails the run. One
// reported while an object is read marks that object as the part of the document not read.
void installCountedErrorMessages() {
    modMisc::ErrorMessages messages;
    messages.unknownError = [](const QString &procedureName) {
        modCLConsole::noteReportedError();
        modReadingPlace::noteFailure();
        modMessages::showUnknownErrorMsg(procedureName);
    };
    messages.outOfMemoryError = [](const QString &procedureName) {
        modCLConsole::noteReportedError();
        modReadingPlace::noteFailure();
        modMessages::showOutOfMemoryErrorMsg(procedureName);
    };
    messages.printerError = [](int number, const QString &procedureName,
                               const QString &description) {
        modCLConsole::noteReportedError();
        modReadingPlace::noteFailure();
        modMessages::showPrinterErrorMsg(number, procedureName, description);
    };
    messages.errorReport = [](int number, const QString &procedureName,
                              const QString &description) {
        modCLConsole::noteReportedError();
        modReadingPlace::noteFailure();
        modMessages::showErrorReportMsg(number, procedureName, description);
    };
    modMisc::setErrorMessages(messages);
}

void announcePdfFile(const QString &path) {
    modCLConsole::writeConsoleLine(modLBD::outputFileNotice(path));
}
} // namespace

bool runArguments(const QStringList &arguments) {
    // The words a Linux user tries first answer as /help does; --version tells the version.
    if (arguments.size() == 1) {
        const QString word = arguments.first();
        if (word == QLatin1String("--help") || word == QLatin1String("-h") ||
            word == QLatin1String("help")) {
            modCLConsole::writeBanner();
            modCLBatch::printUsage();
            return true;
        }
        if (word == QLatin1String("--version")) {
            modCLConsole::writeConsoleLine(modCLConsole::getBanner().trimmed());
            return true;
        }
    }
    return modCLParser::parseProgramArguments(arguments);
}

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
            // A log line lost on the way fails the run, whatever was printed.
            succeeded = runArguments(arguments) && !modCLConsole::hasLogFailed();
            // So does an error the central reporter showed, wherever it arose.
            if (modCLConsole::reportedErrorCount() > 0) succeeded = false;
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("loadApplication"), vb::errNone);
        succeeded = false;
    }
    terminateApplication();
    // Every line lost on standard output (a full disk, /dev/full) fails the run: no one was told.
    if (modCLConsole::reportOutputFailure()) succeeded = false;
    return succeeded;
}

bool initializeApplication() {
    // Console first: every message of the start-up is a console line.
    modCLConsole::initializeConsole();
    ui::setMessageService(std::make_shared<CLMessageService>());
    if (!checkDataFolders()) return false;
    const bool installed = modStartup::startProcess(modStartup::Program::Print, {});
    installCountedErrorMessages();
    frmScratchPicBoxes::instance();
    // The PDF printer tells where its file went as a console line like any other.
    modLBD::installPrinterServices();
    // Every line of a batch file asks for the same printers: the print server is asked once.
    spooler::keepPrinterList(true);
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
    spooler::keepPrinterList(false);
    clsPrintEngine::setStopTest(nullptr);
    modCLPrint::setDocumentReader(nullptr);
    frmScratchPicBoxes::unload();
    // The preferences are dropped without being written back: lwprint never changes lbw.ini.
    modStartup::endProcess(modStartup::Program::Print);
    modCLConsole::logFinished();
    modCLConsole::closeConsole();
}
} // namespace modCLMain
