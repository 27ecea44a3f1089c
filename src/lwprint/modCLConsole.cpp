#include "modCLConsole.h"

#include "document/clsDocument.h"
#include "foundation/modFileOperations.h"
#include "graphics/clsDrawContext.h"
#include "platform/codepage/Cp1252.h"
#include "platform/spooler/PrinterDriver.h"
#include "text/modL10.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace modCLConsole {
namespace {
struct State {
    std::shared_ptr<console::IConsole> console;
    Clock clock;
    int verbosity = Normal;
    QString logFile;
    bool logFailed = false;
    int reportedErrors = 0;
    bool lineOpen = false;     // text written since the last line break
    bool progressOpen = false; // the open line is the progress line
    // The run the progress line counts: its first label's number and its labels (-1: not yet
    // counted).
    int64_t firstLabel = 0;
    int64_t labels = -1;
    bool showsProgress = false;   // asked once a run: the question is a system call
    int64_t progressShownAt = -1; // when the progress line was last written, in ms; -1: not yet
};

// The progress line is written at most this often (and for the run's last label): a terminal
// takes far longer to draw a line than a label takes to print.
constexpr int64_t kProgressIntervalMs = 100;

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

bool isControl(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7f || (u >= 0x80 && u <= 0x9f);
}

// The progress line ends before any other line: it is cleared and its row taken by that line.
// Answers whether the row is now free for the line (no line break needed before it).
bool endProgressLine() {
    if (!state().progressOpen) return false;
    clearConsoleLine();
    state().progressOpen = false;
    return true;
}
} // namespace

QString shownText(const QString &text, bool keepLineBreaks) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (!isControl(c) || (keepLineBreaks && c == QLatin1Char('\n')) || c == QLatin1Char('\t'))
            shown += c;
        else
            shown += QStringLiteral("\\x%1").arg(uint(c.unicode()), 2, 16, QLatin1Char('0'));
    }
    return shown;
}

void setConsole(std::shared_ptr<console::IConsole> console) {
    state().console = std::move(console);
    state().lineOpen = false;
    state().progressOpen = false;
}

void setClock(Clock clock) {
    state().clock = std::move(clock);
}

void initializeConsole() {
    state().verbosity = Normal;
    state().labels = -1;
    state().logFailed = false;
    state().reportedErrors = 0;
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
    // Control characters of file names and batch lines are shown, never obeyed.
    line = shownText(line, true);
    if (endProgressLine()) return write(line);
    return write(QLatin1Char('\n') + line);
}

int64_t writeConsoleText(const QString &text) {
    // Only the progress line is ever cleared: an empty text ends it.
    int64_t written = clearConsoleLine();
    if (state().verbosity == Silent || !theConsole().isTerminal()) return written;
    if (text.isEmpty()) {
        state().progressOpen = false;
        return written;
    }
    // Cut to the width less one, so that the line never wraps and scrolls.
    const int width = std::max(theConsole().width() - 1, 1);
    written += write(shownText(text, false).left(width));
    state().progressOpen = true;
    return written;
}

int64_t clearConsoleLine() {
    if (state().verbosity == Silent || !theConsole().isTerminal() || !state().progressOpen)
        return 0;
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

bool wasInputRefused() {
    return theConsole().wasInputRefused();
}

QString promptConsole(const QString &prompt, bool hidden, bool *atEnd) {
    if (atEnd) *atEnd = false;
    if (state().verbosity == Silent) return QString();
    const auto ask = [&] {
        if (theConsole().isTerminal()) {
            writeConsoleLine(QStringLiteral("\r\n") + prompt);
        } else {
            // Standard output goes to a file or a pipe: the question is asked where someone
            // sees it.
            endProgressLine();
            theConsole().writeQuestion(shownText(prompt, false));
        }
    };
    const std::optional<QString> answer = theConsole().readLine(hidden, ask);
    if (atEnd) *atEnd = !answer.has_value();
    answered();
    return answer.value_or(QString());
}

int appendLogLine(const QString &path, const QString &text) {
    const State &s = state();
    const QDateTime now = s.clock ? s.clock() : QDateTime::currentDateTime();
    // One line each: control characters (line breaks among them) are shown escaped.
    const QByteArray line =
        cp1252::fromUnicode(now.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss")) + QLatin1Char(' ') +
                            shownText(text, false) + QStringLiteral("\r\n"));
    // Opened without waiting: a pipe without a reader is refused (ENXIO) instead of hanging.
    // Made here when it is not there: a file made for a line that could not be written (a full
    // disk) is removed again, so a refused log leaves nothing behind.
    const QByteArray name = QFile::encodeName(path);
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC;
    bool created = true;
    int fd = ::open(name.constData(), kFlags | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = ::open(name.constData(), kFlags);
    }
    if (fd < 0) return errno;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int error = 0;
    for (qsizetype done = 0; done < line.size() && error == 0;) {
        const ssize_t n = ::write(fd, line.constData() + done, size_t(line.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR)
            error = errno;
    }
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error != 0 && created) ::unlink(name.constData());
    return error;
}

void writeLogLine(const QString &text) {
    State &s = state();
    if (s.logFile.isEmpty()) return;
    const int error = appendLogLine(s.logFile, text);
    if (error == 0) return;
    const QString path = s.logFile;
    s.logFile.clear();
    s.logFailed = true;
    writeConsoleLine(modL10::localizeString(QStringLiteral("Error: invalid log file")) +
                     QStringLiteral(" '") + path + QStringLiteral("' - ") + systemReason(error));
}

QString systemReason(int error) {
    // The C library's English words for the reasons files fail, the store's keys.
    static constexpr std::pair<int, const char *> kReasons[] = {
        {ENOENT, "No such file or directory"},
        {EACCES, "Permission denied"},
        {EPERM, "Operation not permitted"},
        {ENOTDIR, "Not a directory"},
        {EISDIR, "Is a directory"},
        {EROFS, "Read-only file system"},
        {ENOSPC, "No space left on device"},
        {EDQUOT, "Disk quota exceeded"},
        {EFBIG, "File too large"},
        {EEXIST, "File exists"},
        {ENAMETOOLONG, "File name too long"},
        {ELOOP, "Too many levels of symbolic links"},
        {EIO, "Input/output error"},
    };
    for (const auto &[number, reason] : kReasons)
        if (number == error) return modL10::localizeString(QString::fromLatin1(reason));
    return QString::fromLocal8Bit(std::strerror(error));
}

bool hasLogFailed() {
    return state().logFailed;
}

void noteReportedError() {
    ++state().reportedErrors;
}

int reportedErrorCount() {
    return state().reportedErrors;
}

bool reportOutputFailure() {
    const int error = theConsole().outputError();
    if (error == 0) return false;
    theConsole().writeQuestion(
        modL10::localizeString(QStringLiteral("Error: standard output could not be written")) +
        QStringLiteral(" - ") + systemReason(error) + QLatin1Char('\n'));
    return true;
}

int64_t writeMessage(const QString &text) {
    const int64_t written = writeConsoleLine(text);
    writeLogLine(text);
    return written;
}

void logFinished() {
    writeLogLine(modL10::localizeString(QStringLiteral("Labelwright finished")));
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
    endProgressLine();
    if (state().lineOpen) write(QStringLiteral("\n"));
    theConsole().restoreTitle();
}

void beginProgress() {
    state().labels = -1;
}

bool shouldPrintingBeStopped(clsDrawContext &context) {
    clsPrintContext *print = context.getPrintContext();
    const clsPositionContext *page = print->getPageContext();
    const clsPositionContext *label = print->getLabelContext();
    State &s = state();
    if (s.labels < 0) {
        s.progressShownAt = -1;
        // The progress line shows on a terminal only: elsewhere there is nothing to write.
        s.showsProgress = s.verbosity != Silent && theConsole().isTerminal();
        // Pages and labels are counted within the pages the run prints, not from the first
        // page of the document.
        s.firstLabel = label->getStartPosition();
        s.labels = label->getEndPosition() - label->getStartPosition() + 1;
        if (const auto document = context.getDocument()) {
            s.firstLabel = label->getCurrentPosition();
            int64_t labels = 0;
            for (int64_t p = std::max(page->getStartPosition(), 1); p <= page->getEndPosition();
                 ++p)
                labels += std::max<int64_t>(document->getLabelsToPrint(p - 1) -
                                                (p == 1 ? document->getStartPosition() : 0),
                                            0);
            s.labels = labels;
        }
    }
    if (!s.showsProgress) return false;
    const int64_t labelNumber = label->getCurrentPosition() - s.firstLabel + 1;
    const int64_t at =
        s.clock ? s.clock().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
    if (s.progressShownAt >= 0 && at - s.progressShownAt < kProgressIntervalMs &&
        labelNumber < s.labels)
        return false;
    s.progressShownAt = at;
    const int64_t firstPage = std::max(page->getStartPosition(), 1);
    writeConsoleText(modL10::localizeText(
        QStringLiteral("Printing Page {%s} of {%s}  Label {%s} of {%s}"),
        page->getCurrentPosition() - firstPage + 1, page->getTotal(), labelNumber, s.labels));
    return false;
}
} // namespace modCLConsole
