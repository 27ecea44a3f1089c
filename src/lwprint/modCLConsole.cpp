#include "modCLConsole.h"

#include "foundation/modFileOperations.h"
#include "graphics/clsDrawContext.h"
#include "platform/codepage/Cp1252.h"
#include "platform/spooler/PrinterDriver.h"

namespace modCLConsole {
namespace {
struct State {
    std::shared_ptr<console::IConsole> console;
    Clock clock;
    int verbosity = Normal;
    QString logFile;
    bool lineOpen = false; // text written since the last line break
};

State &state() {
    static State s;
    return s;
}

console::IConsole &theConsole() {
    State &s = state();
    if (!s.console) s.console = console::standardConsole();
    return *s.console;
}

int64_t write(const QString &text) {
    if (text.isEmpty()) return 0;
    theConsole().write(text);
    state().lineOpen = !text.endsWith(QLatin1Char('\n'));
    return text.toUtf8().size();
}
// A terminal echoes the line break that ends an answer, so the answer ends the open line.
void answered() {
    if (theConsole().isInputTerminal()) state().lineOpen = false;
}
} // namespace

void setConsole(std::shared_ptr<console::IConsole> console) {
    state().console = std::move(console);
    state().lineOpen = false;
}

void setClock(Clock clock) {
    state().clock = std::move(clock);
}

void initializeConsole() {
    state().verbosity = Normal;
}

void setVerbosity(int verbosity) {
    state().verbosity = verbosity;
}

int getVerbosity() {
    return state().verbosity;
}

void setLogFile(const QString &path) {
    state().logFile = path;
}

QString getLogFile() {
    return state().logFile;
}

int64_t writeConsoleLine(const QString &text) {
    if (state().verbosity == Silent) return 0;
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return write(QLatin1Char('\n') + line);
}

int64_t writeConsoleText(const QString &text) {
    int64_t written = clearConsoleLine();
    if (state().verbosity != Silent && theConsole().isTerminal()) written += write(text);
    return written;
}

int64_t clearConsoleLine() {
    if (state().verbosity == Silent || !theConsole().isTerminal()) return 0;
    const int blanks = std::max(theConsole().width() - 1, 0);
    return write(QLatin1Char('\r') + QString(blanks, QLatin1Char(' ')) + QLatin1Char('\r'));
}

bool isInputTerminal() {
    return theConsole().isInputTerminal();
}

QString readConsoleLine(bool *atEnd) {
    const std::optional<QString> line = theConsole().readLine(false);
    if (atEnd) *atEnd = !line.has_value();
    answered();
    return line.value_or(QString());
}

QString promptConsole(const QString &prompt, bool hidden) {
    if (state().verbosity == Silent) return QString();
    writeConsoleLine(QStringLiteral("\r\n") + prompt);
    const std::optional<QString> answer = theConsole().readLine(hidden);
    answered();
    return answer.value_or(QString());
}

void writeLogLine(const QString &text) {
    const State &s = state();
    if (s.logFile.isEmpty()) return;
    const QDateTime now = s.clock ? s.clock() : QDateTime::currentDateTime();
    const QString line = now.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss")) + QLatin1Char(' ') +
                         text + QStringLiteral("\r\n");
    modFileOperations::appendToFile(s.logFile, cp1252::fromUnicode(line));
}

int64_t writeMessage(const QString &text) {
    const int64_t written = writeConsoleLine(text);
    writeLogLine(text);
    return written;
}

void logFinished() {
    writeLogLine(QStringLiteral("Labelwright finished"));
}

QString getBanner() {
    return spooler::kJobName + QStringLiteral(" [Build 13]    ");
}

void writeBanner() {
    writeConsoleLine(getBanner());
}

void setConsoleTitle(const QString &title) {
    theConsole().setTitle(title);
}

void closeConsole() {
    if (state().lineOpen) write(QStringLiteral("\n"));
    theConsole().restoreTitle();
}

bool shouldPrintingBeStopped(clsDrawContext &context) {
    clsPrintContext *print = context.getPrintContext();
    const clsPositionContext *page = print->getPageContext();
    const clsPositionContext *label = print->getLabelContext();
    const int64_t start = label->getStartPosition();
    writeConsoleText(QStringLiteral("Printing Page %1 of %2  Label %3 of %4")
                         .arg(page->getCurrentPosition())
                         .arg(page->getTotal())
                         .arg(label->getCurrentPosition() - start + 1)
                         .arg(label->getEndPosition() - start + 1));
    return false;
}
} // namespace modCLConsole
