#include "modCLPrint.h"

#include "CLGuard.h"
#include "modCLConsole.h"
#include "modCLOptions.h"

#include "foundation/modFileOperations.h"
#include "text/modL10.h"

namespace modCLPrint {
namespace {
constexpr int kPasswordQuestions = 4;

std::shared_ptr<ICLDocumentReader> &reader() {
    static std::shared_ptr<ICLDocumentReader> installed;
    return installed;
}

// In the user's language.
bool refuse(const QString &message) {
    modCLConsole::writeMessage(modL10::localizeString(message));
    return false;
}
} // namespace

void setDocumentReader(std::shared_ptr<ICLDocumentReader> r) {
    reader() = std::move(r);
}

std::shared_ptr<ICLDocument> openCLLBWFile(const QString &path, const QString &password) {
    return runGuarded(QStringLiteral("openCLLBWFile"), [&]() -> std::shared_ptr<ICLDocument> {
        const QString file = path.trimmed();
        if (modFileOperations::getFileExtension(file) != QLatin1String("lbw")) return nullptr;
        if (!modFileOperations::doesFileExist(file)) return nullptr;
        int result = -1;
        const int reportedBefore = modCLConsole::reportedErrorCount();
        std::shared_ptr<ICLDocument> document =
            reader() ? reader()->readDocument(file, result) : nullptr;
        // A part the reader reported it could not read (an object without its place), or an
        // object of a kind it does not know and left out, would print as other than designed:
        // the document is not printed.
        const QString unreadObject = document ? document->getUnreadObjectLine() : QString();
        if (document && result != -2 &&
            (modCLConsole::reportedErrorCount() > reportedBefore || !unreadObject.isEmpty())) {
            modCLConsole::writeMessage(
                modL10::localizeText(QStringLiteral("Error: a part of the document '{%s}' "
                                                    "cannot be read"),
                                     file));
            if (!unreadObject.isEmpty()) modCLConsole::writeMessage(unreadObject);
            return nullptr;
        }
        if (result == -2) {
            refuse(QStringLiteral("Error: fill color palette mismatch"));
            return nullptr;
        }
        if (result == -1 || !document) {
            // A document damaged or cut short is said to be, with the part where the reader
            // stopped; a file that is no document at all cannot be opened as one.
            const QString damage = reader() ? reader()->getDamageLine() : QString();
            if (damage.isEmpty())
                refuse(QStringLiteral("Error: unable to open document"));
            else
                modCLConsole::writeMessage(damage);
            return nullptr;
        }
        if (!checkDocumentPassword(*document, password)) {
            refuse(QStringLiteral("Error: incorrect password"));
            return nullptr;
        }
        document->openForPrinting(file);
        modCLConsole::setConsoleTitle(file);
        return document;
    });
}

bool checkDocumentPassword(const ICLDocument &document, const QString &password) {
    const QString stored = document.getPassword();
    return stored.isEmpty() || promptForPassword(stored, password);
}

bool promptForPassword(const QString &stored, const QString &given) {
    if (given == stored) return true;
    for (int question = 0; question < kPasswordQuestions; ++question) {
        bool atEnd = false;
        const QString answer = modCLConsole::promptConsole(
            modL10::localizeString(QStringLiteral("Enter Password: ")), true, &atEnd);
        if (!atEnd && answer.trimmed() == stored.trimmed()) return true;
        refuse(QStringLiteral("Error: incorrect password"));
        if (atEnd) break; // no one is there to answer again
    }
    return false;
}

bool printCLDocument(ICLDocument *document, const CLPrintRange &range) {
    return runGuarded(QStringLiteral("printCLDocument"), [&] {
        if (!document) return false;
        document->synchronizeForPrinting();
        if (document->isLinkedWithDB()) {
            const QString noRecords = QStringLiteral("Error: no records are selected for printing");
            // Without records the data layer has said why first.
            if (!document->hasRecordsForFilter()) return refuse(noRecords);
            if (document->getRecordRangeList().isEmpty()) return refuse(noRecords);
            if (document->getQuantityAppliesToPrinting() && document->getTotalQuantity() < 1)
                return refuse(QStringLiteral(
                    "Error: no documents were printed - all quantity values are zero"));
        }
        // A saved number of copies that /copies would refuse: past it the run would print until
        // it is killed, below 1 it printed one copy without a word.
        if (!document->getPrintOptions().areCopiesPrintable()) {
            modCLConsole::writeMessage(
                modL10::localizeString(QStringLiteral("Error: invalid number of copies")) +
                QStringLiteral(" '") + document->getPrintOptions().getCopiesAsSaved() +
                QLatin1Char('\''));
            return false;
        }
        const auto settings = document->getPrinterSettings();
        if (!settings) return false;
        settings->synchronizeWithPrinter();
        int32_t first = range.firstPage;
        int32_t last = range.lastPage;
        if (range.allPages) {
            // Counted now, after the switches and the synchronisations.
            first = 0;
            last = document->getPagesToPrint() - 1;
        }
        return document->printPages(first, last, settings->getPrintSide(),
                                    settings->getPrintAsGraphics(), settings->getPrintDPI(),
                                    settings->getSpoolEachPage());
    });
}

bool finishPass(const std::shared_ptr<ICLDocument> &document, const CLPrintRange &range,
                const QString &path) {
    if (document && document->requiresPrompting())
        return refuse(QStringLiteral("Error: Prompt At Print-Time field(s) not supported"));
    modCLConsole::writeConsoleLine(QString());
    modCLConsole::beginProgress();
    const int reportedBefore = modCLConsole::reportedErrorCount();
    // An error the central reporter showed while printing fails the pass.
    const bool printed = printCLDocument(document.get(), range) &&
                         modCLConsole::reportedErrorCount() == reportedBefore;
    modCLConsole::writeConsoleText(QString()); // the progress line goes
    const QString result =
        modL10::localizeString(printed ? QStringLiteral("File printed successfully")
                                       : QStringLiteral("Error: failed to print the file"));
    modCLConsole::writeConsoleLine(result);
    // In the log, where the lines of many passes meet, the result names its document.
    modCLConsole::writeLogLine(result + QStringLiteral(" '") + path + QLatin1Char('\''));
    return printed;
}
} // namespace modCLPrint
