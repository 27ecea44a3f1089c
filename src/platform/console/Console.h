// platform/console/Console.h: the console of the print program: standard output and standard
// input, and what a terminal adds to them (its width, its title, reading without echo). Text is
// UTF-8 both ways.
#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace console {
// The longest line read from standard input (and from a batch file), in bytes.
inline constexpr int kMaxLineBytes = 65536;

class IConsole {
public:
    virtual ~IConsole() = default;
    // Writes the text to standard output at once.
    virtual void write(const QString &text) = 0;
    // Writes a question where the user sees it while standard output is not a terminal:
    // standard error.
    virtual void writeQuestion(const QString &text) { write(text); }
    // Whether standard output is a terminal (progress lines and titles are shown only there).
    virtual bool isTerminal() const = 0;
    // Whether standard input is a terminal, which echoes the line break that ends an answer.
    virtual bool isInputTerminal() const = 0;
    // The terminal's width in columns; 80 when standard output is not a terminal.
    virtual int width() const = 0;
    // The terminal window's title; nothing when standard output is not a terminal. The first
    // title given saves the one the terminal had, which restoreTitle puts back.
    virtual void setTitle(const QString &title) = 0;
    virtual void restoreTitle() = 0;
    // One line of standard input without its line end; none at the end of the input. Input a
    // terminal held before the question is discarded first, so nothing typed ahead answers it.
    // Hidden: a terminal does not echo what is typed. ask, when given, writes the question once
    // the terminal is ready for the answer (so an answer typed at once is neither echoed nor
    // discarded).
    virtual std::optional<QString> readLine(bool hidden, const std::function<void()> &ask = {}) = 0;
    // Whether reading stopped at a line longer than kMaxLineBytes or one holding a NUL byte:
    // readLine then answers none, as at the end of the input, and reads nothing more.
    virtual bool wasInputRefused() const { return false; }
    // The system's error number of the first write to standard output that was lost (a full
    // disk, /dev/full, a closed pipe); 0 while every write went out.
    virtual int outputError() const { return 0; }
};

// Standard output and input of the process.
std::shared_ptr<IConsole> standardConsole();

} // namespace console
