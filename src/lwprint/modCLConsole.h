// Everything lwprint tells its user: console lines, the progress line the print engine rewrites,
// questions read from the console, the banner and the optional log file. Every line-writing
// operation puts its line break first, so the cursor stays right behind the last text (a
// question's answer is typed there). Verbosity and log file live for the whole process.
#pragma once
#include "platform/console/Console.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class clsDrawContext;

namespace modCLConsole {
enum Verbosity : int { Silent = 0, Normal = 1, Verbose = 2 };

// The console the lines go to and the clock the log reads (both replaceable for tests; the
// process's own by default).
void setConsole(std::shared_ptr<console::IConsole> console);
using Clock = std::function<QDateTime()>;
void setClock(Clock clock);

void initializeConsole(); // verbosity normal, no log line lost yet
void setVerbosity(int verbosity);
int getVerbosity();
void setLogFile(const QString &path); // "" sets none; the path is not checked here
QString getLogFile();

// Line break, then the text (nothing when silent); the bytes written. CR LF pairs in the text
// become line breaks; other control characters are shown escaped ("\x1b"). An open progress
// line is cleared first and its row takes the text.
int64_t writeConsoleLine(const QString &text);
// The progress line: clears it, then writes the text, cut to the terminal's width less one,
// without any line break; the empty text ends it. Shown only on a terminal.
int64_t writeConsoleText(const QString &text);
// While the progress line is open on a terminal (and not silent): CR, blanks across the width
// less one, CR. No other line is ever cleared.
int64_t clearConsoleLine();
// The text with its control characters escaped as "\x" and two hexadecimal digits (tabs, and
// line breaks when kept, stay).
QString shownText(const QString &text, bool keepLineBreaks);
// Whether standard input is a terminal, where someone can type an answer.
bool isInputTerminal();
// One line typed at the console, at every verbosity; "" (and atEnd set) at the end of input.
QString readConsoleLine(bool *atEnd = nullptr);
// Whether standard input was refused (a line past console::kMaxLineBytes, or not text): nothing
// more is read from it.
bool wasInputRefused();
// Silent: "" at once, asking nothing. Otherwise the prompt on a new line (on standard error when
// standard output is not a terminal), then the answer; hidden answers are not echoed by a
// terminal. atEnd: the input ended without an answer.
QString promptConsole(const QString &prompt, bool hidden = false, bool *atEnd = nullptr);

// Appends "MM-dd-yyyy HH:mm:ss text" and CR LF in code page 1252 to the log file, when one is
// set. A line the log does not take whole (a full disk, a pipe no one reads) is said once on the
// console, "Error: invalid log file" with the path and the system's reason; the log is then
// set to none and the run counts as failed.
void writeLogLine(const QString &text);
// Appends that dated line to the file, creating it, without waiting for a pipe's reader: 0 when
// it was written whole, else the system's error number.
int appendLogLine(const QString &path, const QString &text);
// Whether a log line was ever lost in this run.
bool hasLogFailed();
// The errors the central reporter has shown on the console in this run: each fails the run.
void noteReportedError();
int reportedErrorCount();
// Whether a write to standard output was lost in this run; if so, says it on standard error.
bool reportOutputFailure();
// Why a file operation failed, as the system says it (its error number), in the user's language:
// the common reasons in the store's words, any other in the C library's.
QString systemReason(int error);
// The line on the console and in the log.
int64_t writeMessage(const QString &text);
void logFinished();
QString getBanner();
void writeBanner(); // console only, never logged

// The console window's title (only a terminal has one); closeConsole puts the old one back and
// ends the last line, so the shell's prompt starts on a line of its own.
void setConsoleTitle(const QString &title);
void closeConsole();

// A print run starts: the progress line counts its pages and labels afresh.
void beginProgress();
// lwprint's stop test of the print engine: rewrites the progress line
// "Printing Page P of T  Label n of N", P and n counted from the first page and label the run
// prints, T and N the pages and labels of its range; it never stops.
bool shouldPrintingBeStopped(clsDrawContext &context);
} // namespace modCLConsole
