#include "modCLBatch.h"

#include "CLGuard.h"
#include "modCLConsole.h"
#include "modCLOptions.h"
#include "modCLParser.h"

#include "foundation/modFileOperations.h"
#include "foundation/modRegularFiles.h"
#include "platform/codepage/Cp1252.h"
#include "platform/console/Console.h"
#include "text/modL10.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

namespace modCLBatch {
namespace {
int &nesting() {
    static int depth = 0;
    return depth;
}

// The message in the user's language, the value between single quotes, and the system's reason
// when there is one.
bool refuse(const QString &message, const QString &value, const QString &reason = QString()) {
    modCLConsole::writeMessage(modL10::localizeString(message) + QStringLiteral(" '") + value +
                               QLatin1Char('\'') +
                               (reason.isEmpty() ? QString() : QStringLiteral(" - ") + reason));
    return false;
}

// UTF-8 when the bytes are valid UTF-8, else code page 1252 (one character per byte).
QString decodeBatchText(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? cp1252::toUnicode(bytes) : text;
}

// Text has no control characters but tab, line ends and form feed (a program, a picture or
// /dev/zero chosen as a batch file is none).
bool isText(const QByteArray &bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f';
    });
}

// Ends the nesting level it opened on every path.
struct NestingLevel {
    NestingLevel() { ++nesting(); }
    ~NestingLevel() { --nesting(); }
    NestingLevel(const NestingLevel &) = delete;
    NestingLevel &operator=(const NestingLevel &) = delete;
};
} // namespace

bool parseBatchOption(const QString &path) {
    const QString invalidFile = QStringLiteral("Error: invalid filename");
    if (path.isEmpty()) return refuse(invalidFile, path);
    if (nesting() >= kMaxBatchNesting)
        return refuse(
            modL10::localizeText(QStringLiteral("Error: batch files nested more than {%s} deep"),
                                 kMaxBatchNesting),
            path);
    const NestingLevel level;
    return runGuarded(QStringLiteral("parseBatchOption"), [&] {
        modCLConsole::writeMessage(
            modL10::localizeString(QStringLiteral("Batch file processing started")));
        bool succeeded = true;
        QFile file(path);
        const QString why = modCLOptions::whyNotReadable(path);
        QByteArray bytes;
        if (!why.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            succeeded = refuse(invalidFile, path, why.isEmpty() ? file.errorString() : why);
        } else if (file.close(); !modFileOperations::readRegularFile(
                                     path, qint64(kMaxBatchMegabytes) << 20, bytes) ||
                                 !isText(bytes)) {
            succeeded = refuse(
                modL10::localizeText(
                    QStringLiteral("Error: the batch file is not a text file of at most {%s} MB"),
                    kMaxBatchMegabytes),
                path);
        } else {
            const QString text = decodeBatchText(bytes);
            bytes.clear();
            // Lines end in CR LF, LF or CR alone.
            static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
            const QStringList lines = text.split(lineEnd);
            for (qsizetype n = 0; n < lines.size(); ++n) {
                const QString commandLine = lines[n].trimmed();
                if (commandLine.toUtf8().size() > console::kMaxLineBytes) {
                    succeeded = refuse(
                        modL10::localizeText(QStringLiteral("Error: line {%s} of the batch file is "
                                                            "longer than {%s} bytes"),
                                             n + 1, console::kMaxLineBytes),
                        path);
                    continue;
                }
                if (!commandLine.isEmpty() && !modCLParser::parseCLArguments(commandLine))
                    succeeded = false;
            }
        }
        modCLConsole::writeMessage(
            modL10::localizeString(QStringLiteral("Batch file processing complete")));
        return succeeded;
    });
}

bool isRunningBatchFile() {
    return nesting() > 0;
}

bool invokeCLPrompt() {
    return runGuarded(QStringLiteral("invokeCLPrompt"), [] {
        modCLConsole::writeBanner();
        modCLConsole::writeConsoleLine(modL10::localizeString(
            QStringLiteral("Type 'help' for the usage, and 'quit' to exit")));
        bool succeeded = true;
        for (;;) {
            modCLConsole::writeConsoleLine(QStringLiteral("lwprint :\\>"));
            bool atEnd = false;
            const QString line = modCLConsole::readConsoleLine(&atEnd).trimmed();
            // A line past the bound, or one that is not text, ends the input.
            if (modCLConsole::wasInputRefused()) {
                modCLConsole::writeMessage(modL10::localizeText(
                    QStringLiteral("Error: the input line is not text or is longer than {%s} "
                                   "bytes"),
                    console::kMaxLineBytes));
                succeeded = false;
                break;
            }
            if (atEnd && line.isEmpty()) break;
            if (line == QLatin1String("help"))
                printUsage();
            else if (line == QLatin1String("exit") || line == QLatin1String("quit"))
                break;
            else if (!line.isEmpty() && !modCLParser::parseCLArguments(line))
                succeeded = false;
        }
        return succeeded;
    });
}

void printUsage() {
    for (const QString &line : getUsageText()) modCLConsole::writeConsoleLine(line);
}

const QStringList &getUsageText() {
    // Each switch with its syntax, as typed, and what it does, in the user's language from column
    // 48 on; a syntax that reaches the column (a long name of its value) has its description on
    // a line of its own, at the column. The first line ends in one blank. The examples are
    // command lines and stay as they are.
    struct SwitchLine {
        const char *syntax; // "%1" where the value's name goes
        const char *description;
        // The value's name, in double quotes, or a word of one sense ("range|value").
        const char *value = nullptr;
    };
    static constexpr SwitchLine kSwitches[] = {
        {"  /batch", "file with a series of commands"},
        {"  /consecutive [ true | false ]", "print as consecutive labels"},
        {"  /copies      [ # | %1 ]", "number or name of DB qty field", "\"field name\""},
        {"  /cropmarks   [ none | dotted | cross | edge ]", "print crop marks"},
        {"  /filter      [ %1 ]", "custom SQL query to apply", "\"SQL query\""},
        {"  /graphics    [ true | false ]", "print as graphics"},
        {"  /help", "show this info"},
        {"  /inverted    [ true | false ]", "print inverted"},
        {"  /logfile     [ %1 ]", "the name of the log file", "\"log filename\""},
        {"  /newpage     [ true | false ]", "begin record sets on new pages"},
        {"  /order       [ down | across]", "print order"},
        {"  /pages       [ all | %1 ]", "page range to print", "range|value"},
        {"  /papersize   [ %1 | auto ]", "as it appears in Labelwright", "\"size\""},
        {"  /papertray   [ %1 ]", "as it appears in Labelwright", "\"tray\""},
        {"  /password    [ %1 ]", "LBW file password", "\"password\""},
        {"  /printer     [ %1 ]", "as it appears in Labelwright", "\"name\""},
        {"  /records     [ %1 ]", "specify a record range", "\"record range\""},
        {"  /side        [ front | back | both ]", "side of document to print"},
        {"  /spool       [ true | false ]", "spool documents individually"},
        {"  /startat     [ # ]", "start location on label sheet"},
        {"  /verbosity   [ normal | silent | verbose ]", "console messages"},
        {"  /xcal        [ \"0.000 in\" ]", "horizontal adjustment and units"},
        {"  /ycal        [ \"0.000 in\" ]", "vertical adjustment and units"},
    };
    constexpr int kDescriptionColumn = 48;
    static QStringList usage;
    static int language = -1;
    if (language == modL10::activeLanguage() && !usage.isEmpty()) return usage;
    language = modL10::activeLanguage();
    const auto tr = [](const char *text) {
        return modL10::localizeString(QString::fromUtf8(text));
    };
    const auto valueName = [](const char *value) {
        const QString text = QString::fromUtf8(value);
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        return bar < 0 ? modL10::localizeString(text)
                       : modL10::localizeSense(text.left(bar), text.mid(bar + 1));
    };
    usage =
        QStringList{tr("Usage: lwprint [ switch ] [ value ] ... \"LBW filename or batch file\" ")};
    // The switches' names and their keywords are typed as they are; a value's name is the
    // language's.
    for (const SwitchLine &line : kSwitches) {
        QString syntax = QString::fromLatin1(line.syntax);
        if (line.value) syntax = syntax.arg(valueName(line.value));
        if (syntax.size() >= kDescriptionColumn) {
            usage << syntax;
            syntax.clear();
        }
        usage << syntax.leftJustified(kDescriptionColumn) + tr(line.description);
    }
    usage << QString() << tr("Example Command:")
          << QStringLiteral("lwprint /copies 10 /printer \"Canon S820\" \"mylabel.lbw\"")
          << QString() << tr("Example SQL Query:")
          << QStringLiteral("/filter \"select * from `address book` where `last name`=\"smith\";\"")
          << QString() << tr("Example Batch File:")
          << QStringLiteral("/copies 5 /records \"1-10\" \"mylabel.lbw\"")
          << QStringLiteral("/copies 10 /records \"11-20\" \"mylabel.lbw\"");
    return usage;
}
} // namespace modCLBatch
