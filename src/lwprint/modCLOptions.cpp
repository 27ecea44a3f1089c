/*
 * Turns the switches of one pass into settings of an opened document and a print range.
 * parseOptValueList drives it: console switches and batch files are dealt with first, then the
 * document is opened and kDocumentSwitches is walked in table order, with one handler called for
 * each switch present. Handlers share no state of their own; they test the value, write to the
 * document, its print options or its printer settings, and answer through refuse and its kin,
 * whose false travels back up to end the pass. Later handlers read what earlier ones set, so the
 * table's order is part of the logic.
 */
#include "modCLOptions.h"

#include "CLGuard.h"
#include "modCLBatch.h"
#include "modCLConsole.h"
#include "modCLPrint.h"

#include "foundation/modFileOperations.h"
#include "foundation/modMeasurements.h"
#include "foundation/modNumericHandler.h"
#include "foundation/modStringHandler.h"
#include "foundation/modUtilities.h"
#include "print/modLBD.h"
#include "text/modL10.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace modCLOptions {
namespace {
constexpr double kMaxCalibration = 1000; // mils: one inch either way

// Every message is written in the user's language; values and the system's reasons are
// written as they are.
bool say(const QString &line) {
    // The constant false lets a handler write its line and fail in a single return statement.
    modCLConsole::writeMessage(line);
    return false;
}

// The message must arrive untranslated, since it is the key looked up here; a caller that
// localizes first would have it looked up twice.
bool refuse(const QString &message) {
    return say(modL10::localizeString(message));
}

// The message followed by the value between single quotes.
bool refuse(const QString &message, const QString &value) {
    // The value is added after the lookup, so what the user typed is not part of the translation
    // key.
    return say(modL10::localizeString(message) + QStringLiteral(" '") + value + QLatin1Char('\''));
}

// A keyword of a switch: any case.
bool isWord(const QString &value, const char *word) {
    // The whole value is compared and nothing is trimmed, so "ALL" matches "all" but " all" does
    // not; callers that want blanks ignored trim first, as readBoolean does through filterValue.
    return value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// True or false from a switch that takes "true", "false" or nothing; none for anything else.
std::optional<bool> readBoolean(const QString &value) {
    // A switch given without a value comes in as "" and counts as true. " FALSE " is trimmed and
    // gives false, while "off" matches neither word and gives none, which the caller turns into a
    // refusal.
    const QString filtered = filterValue(value);
    if (filtered.isEmpty() || isWord(filtered, "true")) return true;
    if (isWord(filtered, "false")) return false;
    return std::nullopt;
}

// The message, the value between single quotes and the system's reason after " - ".
bool refuseFor(const QString &message, const QString &value, const QString &reason) {
    // The reason is appended as it is, so it must already be in the user's language. An empty one
    // drops the " - " as well, leaving just the message and the quoted value.
    return say(modL10::localizeString(message) + QStringLiteral(" '") + value + QLatin1Char('\'') +
               (reason.isEmpty() ? QString() : QStringLiteral(" - ") + reason));
}

using modCLConsole::systemReason;

using Handler = bool (*)(const QString &, ICLDocument &);
// One row of the switch table: the name is the key looked up in the switch list, without its
// slash, and the procedure is the label handed to runGuarded when the handler runs.
struct DocumentSwitch {
    const char *name;
    const char *procedure;
    Handler handler; // none: /pages, which also fills the print range
};
// The order in which the document switches are applied: the printer (and with it its paper and
// bin names) before /papertray and /papersize; /inverted after /graphics; /pages last, when
// everything that decides the number of pages is in place (copies, records, start, filter, and
// the printing order and page breaks of record sets).
constexpr DocumentSwitch kDocumentSwitches[] = {
    {"printer", "parsePrinterOption", parsePrinterOption},
    {"copies", "parseCopiesOption", parseCopiesOption},
    {"records", "parseRecordsOption", parseRecordsOption},
    {"startat", "parseStartAtOption", parseStartAtOption},
    {"papertray", "parsePaperTrayOption", parsePaperTrayOption},
    {"papersize", "parsePaperSizeOption", parsePaperSizeOption},
    {"side", "parseSideOption", parseSideOption},
    {"cropmarks", "parseCropMarksOption", parseCropMarksOption},
    {"xcal", "parseXCalibrationOption", parseXCalibrationOption},
    {"ycal", "parseYCalibrationOption", parseYCalibrationOption},
    {"filter", "parseFilterOption", parseFilterOption},
    {"order", "parsePrintOrderOption", parsePrintOrderOption},
    {"spool", "parseSpoolOption", parseSpoolOption},
    {"graphics", "parsePrintAsGraphicsOption", parsePrintAsGraphicsOption},
    {"inverted", "parsePrintInvertedOption", parsePrintInvertedOption},
    {"consecutive", "parsePrintingOrderOption", parsePrintingOrderOption},
    {"newpage", "parseNewPageOption", parseNewPageOption},
    {"pages", "parsePagesOption", nullptr},
};

// The shared body of the true/false switches. The setting is touched only once the value has been
// read, so a refused value leaves the document as it was. The setter is a plain function pointer,
// so the lambdas passed in cannot capture anything and must work from their two parameters.
bool applyBooleanSwitch(const QString &value, ICLDocument &document, const char *message,
                        void (*apply)(ICLDocument &, bool)) {
    const std::optional<bool> flag = readBoolean(value);
    if (!flag) return refuse(QString::fromLatin1(message), value);
    apply(document, *flag);
    return true;
}
} // namespace

// The document is set as soon as the file is opened and stays set when a later switch is refused,
// with the switches before it already applied; nothing is rolled back. A caller must therefore go
// by the outcome, not by whether the document is there. The range is meaningful only with
// Outcome::Print.
Outcome parseOptValueList(const CLSwitchList &list, const QString &file,
                          std::shared_ptr<ICLDocument> &document, CLPrintRange &range) {
    return runGuarded(
        QStringLiteral("parseOptValueList"),
        [&]() -> Outcome {
            // Tested ahead of everything else, so a help request opens no log file, and the other
            // switches beside it are not looked at.
            if (list.contains(QStringLiteral("help"))) {
                modCLConsole::writeBanner();
                modCLBatch::printUsage();
                return Outcome::Done;
            }
            // The log file comes before the verbosity, so a log is already set when a bad
            // verbosity is reported. Both failing branches write the banner themselves, because
            // they leave before the common call below.
            if (list.contains(QStringLiteral("logfile")) &&
                !parseLogFileOption(list.value(QStringLiteral("logfile")))) {
                modCLConsole::writeBanner();
                return Outcome::Failed;
            }
            if (list.contains(QStringLiteral("verbosity")) &&
                !parseVerbosityOption(list.value(QStringLiteral("verbosity")))) {
                modCLConsole::writeBanner();
                return Outcome::Failed;
            }
            // Written only now, so that the log file and the verbosity asked for are already in
            // force for it.
            modCLConsole::writeBanner();
            // With /batch the file is the list of passes, not a label document: it goes to
            // modCLBatch, no document is opened here and the document switches of this pass are
            // not applied. Success is therefore Done, not Print.
            if (list.contains(QStringLiteral("batch")))
                return modCLBatch::parseBatchOption(file) ? Outcome::Done : Outcome::Failed;
            // The file is tested before it is opened so that a missing or unreadable one is
            // reported with the system's reason; the failure to open it further down can give
            // none.
            if (!isValidFile(file)) {
                refuseFor(QStringLiteral("Error: invalid filename"), file,
                          file.isEmpty() ? QString() : whyNotReadable(file));
                return Outcome::Failed;
            }
            document = modCLPrint::openCLLBWFile(file, list.value(QStringLiteral("password")));
            if (!document) {
                // refuse is not used here because the console and the log get different texts.
                const QString failed = modL10::localizeString(
                    QStringLiteral("Error: failed to open the specified file"));
                modCLConsole::writeConsoleLine(failed);
                // The log names the document of each result line.
                modCLConsole::writeLogLine(failed + QStringLiteral(" '") + file +
                                           QLatin1Char('\''));
                return Outcome::Failed;
            }
            // The loop follows the table, not the command line: "/papertray" typed before
            // "/printer" is still looked up among the bins of the printer chosen. The first
            // refusal ends the pass, so at most one switch is reported.
            for (const DocumentSwitch &s : kDocumentSwitches) {
                const QString name = QString::fromLatin1(s.name);
                if (!list.contains(name)) continue;
                const QString value = list.value(name);
                // Each handler runs in a guard of its own, under its own procedure name, inside
                // the guard around the whole pass.
                const bool applied = runGuarded(QString::fromLatin1(s.procedure), [&] {
                    return s.handler ? s.handler(value, *document)
                                     : parsePagesOption(value, *document, range);
                });
                if (!applied) return Outcome::Failed;
            }
            // parsePagesOption sets allPages itself in both of its successful cases; this covers
            // the pass that has no /pages at all.
            if (!list.contains(QStringLiteral("pages"))) range.allPages = true;
            return Outcome::Print;
        },
        Outcome::Failed);
}

// A path ending in "/", such as "logs/", has an empty file name and is refused as a directory
// before anything is written.
bool parseLogFileOption(const QString &value) {
    const QString message = QStringLiteral("Error: invalid log file");
    if (value.isEmpty()) return refuse(message);
    // The log must be a file that can be written: its folder there, and no folder of that name.
    if (QFileInfo(value).fileName().isEmpty())
        return refuseFor(message, value, systemReason(EISDIR));
    // Its first line must be taken whole: a full disk or a pipe no one reads leaves no log.
    if (const int error = modCLConsole::appendLogLine(
            value, modL10::localizeString(QStringLiteral("Labelwright started"))))
        return refuseFor(message, value, systemReason(error));
    // Set last, so a file that could not take the opening line does not become the log.
    modCLConsole::setLogFile(value);
    return true;
}

// An empty value matches none of the three words and is refused like an unknown one; the verbosity
// in force is then left alone.
bool parseVerbosityOption(const QString &value) {
    const QString word = value.toLower();
    if (word == QLatin1String("silent"))
        modCLConsole::setVerbosity(modCLConsole::Silent);
    else if (word == QLatin1String("normal"))
        modCLConsole::setVerbosity(modCLConsole::Normal);
    else if (word == QLatin1String("verbose"))
        modCLConsole::setVerbosity(modCLConsole::Verbose);
    else
        return refuse(QStringLiteral("Error: invalid verbosity setting"));
    return true;
}

// The name has to pass twice: it must be among the installed printers, and the document's own
// settings must then accept it. Either failure gives the same message with the name.
bool parsePrinterOption(const QString &value, ICLDocument &document) {
    const QString message = QStringLiteral("Error: printer selection failed");
    if (value.isEmpty()) return refuse(message);
    const QStringList installed = modLBD::lbdGetPrinterNames();
    if (!modUtilities::isInCollection(value.trimmed(), &installed)) return refuse(message, value);
    const auto settings = document.getPrinterSettings();
    if (!settings || !settings->selectPrinter(value)) return refuse(message, value);
    return true;
}

// "-5" goes to the number branch and fails there on its range, while "Qty" is looked up as a
// field. A field whose name is all digits cannot be chosen this way. An empty value is refused by
// whichever branch gets it.
bool parseCopiesOption(const QString &value, ICLDocument &document) {
    // A signed number is a number of copies out of range, never a field's name.
    const bool number = modNumericHandler::isAllDigits(value) ||
                        ((value.startsWith(u'-') || value.startsWith(u'+')) &&
                         modNumericHandler::isAllDigits(value.mid(1)));
    return number ? parseCopiesFromUserInput(value, document)
                  : parseCopiesFromDatabase(value, document);
}

bool parseCopiesFromUserInput(const QString &value, ICLDocument &document) {
    const QString message = QStringLiteral("Error: invalid number of copies");
    if (value.isEmpty()) return refuse(message);
    const int32_t copies = modNumericHandler::getLongFromString(value);
    // Both ends are allowed: 1 and kMaxCopies pass, 0 is refused.
    if (copies < 1 || copies > kMaxCopies) return refuse(message, value);
    document.getPrintOptions().setCopies(copies);
    return true;
}

bool parseCopiesFromDatabase(const QString &value, ICLDocument &document) {
    const QString message =
        QStringLiteral("Error: invalid database field name for number of copies");
    if (value.isEmpty()) return refuse(message);
    if (!document.hasDBSettings()) return false;
    if (!document.isLinkedWithDB())
        return refuse(QStringLiteral("Error: no database linked with the document"));
    // The field is looked up before it is stored, so a misspelt name leaves the document's
    // quantity field as it was.
    if (!document.doesPrintFieldExist(value)) return refuse(message, value);
    document.setQuantityField(value);
    return true;
}

// The list is read twice: once here to learn what was asked for, and once back from the document
// to learn what it kept. For "3-1,7" the wanted ranges are 1 to 3 and 7 to 7; if the document
// keeps only 1 to 3, the 7 is uncovered and the switch is refused.
bool parseRecordsOption(const QString &value, ICLDocument &document) {
    const QString message = QStringLiteral("Error: invalid record selection");
    if (value.isEmpty()) return refuse(message);
    if (isWord(value, "all")) {
        document.selectAllRecords();
        return true;
    }
    // Items of "n" or "n-m", n and m from 1; every record they name must be among the records,
    // never dropped or moved to the last one in silence.
    std::vector<std::pair<int64_t, int64_t>> wanted;
    // Empty items are kept by this split, so "1,,3" yields an item without digits and is refused.
    // So are "1-2-3", with three ends, and "-5", whose first end is empty.
    for (const QString &item : value.split(QLatin1Char(','))) {
        const QStringList ends = item.split(QLatin1Char('-'));
        if (ends.size() > 2) return refuse(message, value);
        int64_t bounds[2] = {0, 0};
        for (qsizetype i = 0; i < ends.size(); ++i) {
            const QString end = ends[i].trimmed();
            // Ten digits fit easily in 64 bits, so the conversion cannot overflow, and longer
            // numbers are refused before it.
            bool ok = modNumericHandler::isAllDigits(end) && !end.isEmpty() && end.size() <= 10;
            bounds[i] = ok ? end.toLongLong(&ok) : 0;
            if (!ok || bounds[i] < 1) return refuse(message, value);
        }
        // A single number becomes a range of one, and reversed ends are swapped: "7-3" is stored
        // as 3 to 7, which the cover test below relies on.
        if (ends.size() == 1) bounds[1] = bounds[0];
        wanted.emplace_back(std::min(bounds[0], bounds[1]), std::max(bounds[0], bounds[1]));
    }
    // The selection has to be made before it can be checked, since the document's answer is what
    // is checked. A refusal after this point leaves the selection in place and counts on the pass
    // ending.
    document.selectRecordRangeList(value);
    std::vector<std::pair<int64_t, int64_t>> kept;
    for (const QString &item :
         document.getRecordRangeList().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = item.split(QLatin1Char('-'));
        const int64_t a = ends.first().trimmed().toLongLong(),
                      b = ends.last().trimmed().toLongLong();
        kept.emplace_back(std::min(a, b), std::max(a, b));
    }
    // A wanted range must lie wholly inside one kept range: 4 to 9 against a kept 4 to 6 fails
    // because 9 is past 6.
    for (const auto &[first, last] : wanted) {
        const bool covered = std::any_of(kept.begin(), kept.end(), [&](const auto &range) {
            return range.first <= first && last <= range.second;
        });
        if (!covered) return refuse(message, value);
    }
    return true;
}

bool parseStartAtOption(const QString &value, ICLDocument &document) {
    const QString message = QStringLiteral("Error: invalid start position");
    if (value.isEmpty()) return refuse(message);
    if (!modNumericHandler::isAllDigits(value)) return refuse(message, value);
    const int32_t start = modNumericHandler::getLongFromString(value);
    if (start < 1 || start > document.getLabelsPerPage()) return refuse(message, value);
    clsPrintOptions &options = document.getPrintOptions();
    // Positions count from 1 on the command line and from 0 in the options, so "/startat 3" stores
    // 2. The setter takes the page break too, so the present one is handed back unchanged.
    options.setPageBreakAndStart(options.getPageBreak(), start - 1);
    return true;
}

bool parsePaperTrayOption(const QString &value, ICLDocument &document) {
    const QString message = QStringLiteral("Error: invalid paper tray");
    const auto settings = document.getPrinterSettings();
    if (value.isEmpty() || !settings) return refuse(message);
    const QStringList names = settings->getBinNames();
    // The index counts from 1, with 0 for a name not found, hence the "at - 1" below. The lists of
    // bin names and bin numbers must run in parallel, as the position found in one is used to read
    // the other.
    const int at = modUtilities::getIndexInCollection(value, &names);
    if (at == 0) return refuse(message, value);
    settings->setBinNumber(settings->getBinNumbers().value(at - 1).toInt());
    return true;
}

bool parsePaperSizeOption(const QString &value, ICLDocument &document) {
    const QString message = QStringLiteral("Error: invalid paper size");
    const auto settings = document.getPrinterSettings();
    if (value.isEmpty() || !settings) return refuse(message);
    // "auto" is taken before the names are searched, so a paper of that name cannot be picked by
    // name. refuse answers false, so the expression is true only when the document found a paper.
    if (isWord(value, "auto")) return document.autoSelectPaper() || refuse(message, value);
    const QStringList names = settings->getPaperNames();
    // Counts from 1 like the bins: the second paper name gives 2 and reads entry 1 of the paper
    // numbers.
    const int at = modUtilities::getIndexInCollection(value, &names);
    if (at == 0) return refuse(message, value);
    settings->setPaperNumber(settings->getPaperNumbers().value(at - 1).toInt());
    return true;
}

bool parseSideOption(const QString &value, ICLDocument &document) {
    const QString message = QStringLiteral("Error: invalid print side");
    if (value.isEmpty()) return refuse(message);
    const auto settings = document.getPrinterSettings();
    if (!settings) return refuse(message, value);
    const auto is = [&](const char *word) {
        return modStringHandler::isStringEqual(value, QString::fromLatin1(word), true);
    };
    if (is("front")) {
        settings->setPrintSide(0);
        return true;
    }
    // The back exists only on a double-sided document; on any other, "back" and "both" fall
    // through to the refusal. The stored sides are 0 for front, 1 for back and 2 for both.
    if ((is("back") || is("both")) && document.isDoubleSided()) {
        settings->setPrintSide(is("back") ? 1 : 2);
        return true;
    }
    return refuse(message, value);
}

bool parseCropMarksOption(const QString &value, ICLDocument &document) {
    const QString message = QStringLiteral("Error: invalid crop mark selection");
    if (value.isEmpty()) return refuse(message);
    static const QStringList kMarks = {QStringLiteral("none"), QStringLiteral("dotted"),
                                       QStringLiteral("cross"), QStringLiteral("edge")};
    // The position in the list is the value stored: none 0, dotted 1, cross 2, edge 3. Reordering
    // the words would change what each one sets, and a new word needs the number of its place. An
    // unknown word gives -1.
    const auto marks = kMarks.indexOf(value.toLower());
    const auto settings = document.getPrinterSettings();
    if (marks < 0 || !settings) return refuse(message, value);
    settings->setCropMarks(static_cast<int32_t>(marks));
    return true;
}

// A calibration refused: with the reason when its number has a decimal comma, which the command
// line never takes (a batch file reads the same in every language).
bool refuseCalibration(const QString &message, const QString &value) {
    // Called once the value has already failed; it only picks the wording. "0,125 in" becomes a
    // valid number when its comma is read as a point, so the reason is added. "0,1,5 in" would
    // have two points and gets the plain message.
    const QString number = modStringHandler::getTextBefore(value, QStringLiteral(" "));
    if (number.contains(QLatin1Char(',')) &&
        isValidDecimalNoString(QString(number).replace(QLatin1Char(','), QLatin1Char('.'))))
        return refuseFor(message, value,
                         modL10::localizeString(QStringLiteral(
                             "only \".\" is taken as the decimal point here, as in \"0.125 in\"")));
    return refuse(message, value);
}

bool parseXCalibrationOption(const QString &value, ICLDocument &document) {
    double mils = 0;
    const auto settings = document.getPrinterSettings();
    // mils is filled only when the value passes, so the 0 it starts with is not stored by a
    // refused switch.
    if (!validateAndGetCalibration(value, mils) || !settings)
        return refuseCalibration(QStringLiteral("Error: invalid X-calibration setting"), value);
    settings->setXCaliberation(mils);
    return true;
}

bool parseYCalibrationOption(const QString &value, ICLDocument &document) {
    double mils = 0;
    const auto settings = document.getPrinterSettings();
    if (!validateAndGetCalibration(value, mils) || !settings)
        return refuseCalibration(QStringLiteral("Error: invalid Y-calibration setting"), value);
    settings->setYCaliberation(mils);
    return true;
}

bool parseFilterOption(const QString &value, ICLDocument &document) {
    const QString message = QStringLiteral("Error: invalid SQL filter statement");
    if (value.isEmpty() || !document.hasDBSettings()) return refuse(message);
    // The statement is tried against the document before it is set, so an invalid one leaves the
    // filter in place untouched.
    if (!document.isFilterStatementValid(value)) return refuse(message, value);
    document.setCustomFilter(value);
    return true;
}

bool parsePagesOption(const QString &value, ICLDocument &document, CLPrintRange &range) {
    const QString message = QStringLiteral("Error: invalid page range selection");
    if (value.isEmpty()) return refuse(message);
    if (isWord(value, "all")) {
        range.allPages = true;
        return true;
    }
    const QString first = modStringHandler::getTextBefore(value, QStringLiteral("-"));
    const QString last = modStringHandler::getTextAfter(value, QStringLiteral("-"));
    if (!modNumericHandler::isAllDigits(first) || !modNumericHandler::isAllDigits(last))
        return refuse(message, value);
    // Per-record quantities decide how many pages there are.
    if (document.isLinkedWithDB() && document.getQuantityAppliesToPrinting())
        document.synchronizeForPrinting();
    // The count is taken from the document as the earlier switches left it, which is why /pages
    // comes last in the table; a later change of copies or records would make the clipped range
    // wrong.
    const int32_t pages = document.getPagesToPrint();
    // Digits too many for a number name a page past any document's last.
    const auto pageNumber = [](const QString &digits) {
        // Twenty nines do not fit in 64 bits: as the first page they become a number past the end
        // and are refused, as the last page they are simply clipped.
        bool ok = false;
        const qlonglong number = digits.toLongLong(&ok);
        return ok ? number : std::numeric_limits<qlonglong>::max();
    };
    const qlonglong from = pageNumber(first);
    const qlonglong to = pageNumber(last);
    // A range of which nothing would print is refused with the reason, never left to the print
    // to fail; the reasons are the program's own words, in the language of the line they end.
    if (to < 1)
        return refuseFor(message, value,
                         modL10::localizeString(QStringLiteral("pages are counted from 1")));
    if (from > to)
        return refuseFor(
            message, value,
            modL10::localizeString(QStringLiteral("the first page comes after the last")));
    if (from > pages)
        return refuseFor(
            message, value,
            pages == 1 ? modL10::localizeString(QStringLiteral("the print has 1 page"))
                       : modL10::localizeText(QStringLiteral("the print has {%s} pages"), pages));
    // Pages on the command line count from 1, the range from 0.
    range.firstPage = int32_t(std::max<qlonglong>(0, std::min<qlonglong>(from - 1, pages - 1)));
    // Only the first page can lie too far; the last one is clipped. With 10 pages, "3-5" gives 2
    // to 4 and "8-20" gives 7 to 9. "0-3" gives 0 to 2, as a first page of 0 is raised to the
    // start.
    range.lastPage = int32_t(std::min<qlonglong>(to - 1, pages - 1));
    range.allPages = false;
    return true;
}

// Despite the similar names, this sets the print direction across the sheet, while
// parsePrintingOrderOption sets the separate printing order for /consecutive.
bool parsePrintOrderOption(const QString &value, ICLDocument &document) {
    const QString message = QStringLiteral("Error: invalid print order");
    if (value.isEmpty()) return refuse(message);
    if (isWord(value, "down"))
        document.getPrintOptions().setPrintDirection(1); // down, then across
    else if (isWord(value, "across"))
        document.getPrintOptions().setPrintDirection(0);
    else
        return refuse(message, value);
    return true;
}

// "/spool" without a value turns spooling page by page on; it takes "false" to turn it off.
bool parseSpoolOption(const QString &value, ICLDocument &document) {
    return applyBooleanSwitch(value, document, "Error: invalid spool option",
                              [](ICLDocument &d, bool on) {
                                  if (const auto s = d.getPrinterSettings())
                                      s->setSpoolEachPage(on);
                              });
}

bool parsePrintAsGraphicsOption(const QString &value, ICLDocument &document) {
    return applyBooleanSwitch(value, document, "Error: invalid print as graphics option",
                              [](ICLDocument &d, bool on) {
                                  if (const auto s = d.getPrinterSettings())
                                      s->setPrintAsGraphics(on);
                              });
}

bool parsePrintInvertedOption(const QString &value, ICLDocument &document) {
    return applyBooleanSwitch(value, document, "Error: invalid print inverted option",
                              [](ICLDocument &d, bool on) {
                                  const auto s = d.getPrinterSettings();
                                  if (!s) return;
                                  // Inverted printing is done on the label's picture.
                                  if (on) s->setPrintAsGraphics(true);
                                  // The table applies /inverted after /graphics, so "/graphics
                                  // false" together with "/inverted" ends with graphics on.
                                  // Turning inversion off leaves the graphics setting as it was.
                                  s->setPrintInverted(on);
                              });
}

bool parsePrintingOrderOption(const QString &value, ICLDocument &document) {
    return applyBooleanSwitch(value, document, "Error: invalid print order option",
                              [](ICLDocument &d, bool consecutive) {
                                  // The stored value runs opposite to the flag: true gives 0 and
                                  // false gives 1.
                                  d.getPrintOptions().setPrintingOrder(consecutive ? 0 : 1);
                              });
}

bool parseNewPageOption(const QString &value, ICLDocument &document) {
    return applyBooleanSwitch(
        value, document, "Error: invalid new page option", [](ICLDocument &d, bool pageBreak) {
            clsPrintOptions &options = d.getPrintOptions();
            // Break and start share one setter, so the start already stored is passed back;
            // otherwise "/startat 3 /newpage" would lose its position.
            options.setPageBreakAndStart(pageBreak, options.getStartPrintingAt());
        });
}

// "0.125 in" splits at the blank into "0.125" and "in" and gives 125 mils; "-1.5 in" gives -1500
// and is refused as out of range. mils is written only on success, so a caller's value survives a
// refusal.
bool validateAndGetCalibration(const QString &value, double &mils) {
    if (value.isEmpty()) return false;
    const QString number = modStringHandler::getTextBefore(value, QStringLiteral(" "));
    const QString unit = modStringHandler::getTextAfter(value, QStringLiteral(" ")).trimmed();
    if (!isValidDecimalNoString(number)) return false;
    // A unit in any case; a unit that names none is refused, not taken for inches.
    const std::optional<int32_t> code = modMeasurements::findMeasuringUnitForCaption(unit);
    if (!code) return false;
    const double calibration = modMeasurements::convertToMils(*code, number.trimmed().toDouble());
    if (!isValueInRange(calibration, -kMaxCalibration, kMaxCalibration)) return false;
    mils = calibration;
    return true;
}

bool isValidDecimalNoString(const QString &text) {
    QString number = text.trimmed();
    if (number.startsWith(QLatin1Char('-'))) number.remove(0, 1);
    // Counted before the removal below, which takes out every point and would make "1.2.3" look
    // like "123".
    if (number.count(QLatin1Char('.')) > 1) return false;
    number.remove(QLatin1Char('.'));
    return modNumericHandler::isAllDigits(number);
}

// Both limits belong to the range, so a calibration of exactly one inch passes. A value that is
// not a number fails both comparisons and is out of range.
bool isValueInRange(double value, double lower, double upper) {
    return lower <= value && value <= upper;
}

QString filterValue(const QString &text) {
    const QString trimmed = text.trimmed();
    // Only blanks inside the trimmed text count: "a b c" has two and becomes "", while "true x"
    // has one and is kept, to be refused by readBoolean.
    return trimmed.count(QLatin1Char(' ')) >= 2 ? QString() : trimmed;
}

bool isValidFile(const QString &path) {
    return !path.isEmpty() && whyNotReadable(path).isEmpty();
}

// The tests run from the general to the particular, so that the first one to fail gives the most
// fitting reason. stat follows symbolic links, so a link is judged by the file it leads to. The
// answer holds for this moment only; opening the file can still fail afterwards.
QString whyNotReadable(const QString &path) {
    // Any name is a file name here but for "/" and NUL; what counts is what the system says.
    if (path.isEmpty() || path.contains(QChar(0))) return systemReason(ENOENT);
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) return systemReason(errno);
    // Directories are not regular files either; testing them first gives them the system's own
    // words instead of the general line below.
    if (S_ISDIR(info.st_mode)) return systemReason(EISDIR);
    if (!S_ISREG(info.st_mode)) return modL10::localizeString(QStringLiteral("Not a regular file"));
    // stat succeeds on a file the user may not read, so the right to read needs a test of its own.
    if (::access(name.constData(), R_OK) != 0) return systemReason(errno);
    return {};
}
} // namespace modCLOptions
