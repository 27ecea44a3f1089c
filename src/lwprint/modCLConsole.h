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

void initializeConsole(); // verbosity normal
void setVerbosity(int verbosity);
int getVerbosity();
void setLogFile(const QString &path); // "" sets none; the path is not checked here
QString getLogFile();

// Line break, then the text (nothing when silent); the bytes written. CR LF pairs in the text
// become line breaks.
int64_t writeConsoleLine(const QString &text);
// The progress line: clears the line, then writes the text without any line break. Shown only
// on a terminal.
int64_t writeConsoleText(const QString &text);
// On a terminal (and not silent): CR, blanks across the width less one, CR.
int64_t clearConsoleLine();
// Whether standard input is a terminal, where someone can type an answer.
bool isInputTerminal();
// One line typed at the console, at every verbosity; "" (and atEnd set) at the end of input.
QString readConsoleLine(bool *atEnd = nullptr);
// Silent: "" at once, asking nothing. Otherwise the prompt on a new line, then the answer;
// hidden answers are not echoed by a terminal.
QString promptConsole(const QString &prompt, bool hidden = false);

// Appends "MM-dd-yyyy HH:mm:ss text" and CR LF in code page 1252 to the log file, when one is
// set; a log that cannot be written is skipped silently.
void writeLogLine(const QString &text);
// The line on the console and in the log.
int64_t writeMessage(const QString &text);
void logFinished();
QString getBanner();
void writeBanner(); // console only, never logged

// The console window's title (only a terminal has one); closeConsole puts the old one back and
// ends the last line, so the shell's prompt starts on a line of its own.
void setConsoleTitle(const QString &title);
void closeConsole();

// lwprint's stop test of the print engine: rewrites the progress line
// "Printing Page P of T  Label n of N" from the run's page and label counters and never stops.
bool shouldPrintingBeStopped(clsDrawContext &context);
} // namespace modCLConsole
