/*
 * Implements the console on the process's standard streams, with terminal control added where a
 * stream is a terminal. Reading a hidden answer is the delicate part: readLine saves the terminal
 * settings in globals, installs onSignal and only then turns echo off, and it undoes this in
 * reverse once the line is in. The handler works from those globals alone. Refused input and the
 * first output error are remembered in the object, which the whole process shares.
 */
#include "Console.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace console {
namespace {
constexpr int kDefaultWidth = 80;

// While an answer is read without echo, the terminal's own settings, put back when a signal
// ends or stops the program (Ctrl-C, kill, Ctrl-Z) so that the shell gets its echo back.
termios g_saved{};
termios g_quiet{};
// Tells the handler whether g_saved and g_quiet hold usable settings, so it is set only after both
// are filled.
volatile sig_atomic_t g_echoOff = 0;
constexpr int kRestoredSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGTSTP};
struct sigaction g_previous[std::size(kRestoredSignals)];

// Restores the echo, then lets the signal take its default effect by raising it again. It keeps to
// async-signal-safe calls and preserves errno for the code it interrupted.
void onSignal(int signal) {
    const int saved = errno;
    if (g_echoOff) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
        static const char kLineBreak = '\n';
        [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, &kLineBreak, 1);
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    struct sigaction mine {};
    ::sigaction(signal, &fallback, &mine);
    // A signal is blocked while its handler runs; without unblocking it, raise would take effect
    // only after the handler had returned.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal); // ends the program, or stops it until it is continued
    // Continued after Ctrl-Z: the question is still open, without echo again.
    ::sigaction(signal, &mine, nullptr);
    if (g_echoOff) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_quiet);
    errno = saved;
}

void catchSignals() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Lets the interrupted read resume after Ctrl-Z and continue, instead of failing and looking
    // like the end of the input.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kRestoredSignals); ++i)
        ::sigaction(kRestoredSignals[i], &action, &g_previous[i]);
}

void releaseSignals() {
    for (size_t i = 0; i < std::size(kRestoredSignals); ++i)
        ::sigaction(kRestoredSignals[i], &g_previous[i], nullptr);
}

class StandardConsole : public IConsole {
public:
    void write(const QString &text) override {
        const QByteArray bytes = text.toUtf8();
        errno = 0;
        const size_t written =
            std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        // Flushing here brings a full disk to light at this write. Only the first error is kept,
        // and EIO stands in when the library set no errno.
        if ((std::fflush(stdout) != 0 || written != size_t(bytes.size())) && m_outputError == 0)
            m_outputError = errno != 0 ? errno : EIO;
    }

    void writeQuestion(const QString &text) override {
        if (isTerminal()) return write(text);
        const QByteArray bytes = text.toUtf8();
        // Pending output goes first, so that the question follows it when both streams end up in
        // the same place.
        std::fflush(stdout);
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
        std::fflush(stderr);
    }

    bool isTerminal() const override { return ::isatty(STDOUT_FILENO) == 1; }
    bool isInputTerminal() const override { return ::isatty(STDIN_FILENO) == 1; }

    int width() const override {
        if (!isTerminal()) return kDefaultWidth;
        // Some terminals report 0 columns; they get the default width as well.
        winsize size{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
            return kDefaultWidth;
        return size.ws_col;
    }

    void setTitle(const QString &title) override {
        if (!isTerminal()) return;
        if (!m_titleSaved) {
            write(QStringLiteral("\x1b[22;0t")); // push the terminal's own title
            m_titleSaved = true;
        }
        QString shown;
        for (const QChar c : title) // nothing may end the sequence early
            if (c.unicode() >= 0x20 && c.unicode() != 0x7f &&
                !(c.unicode() >= 0x80 && c.unicode() <= 0x9f))
                shown += c;
        write(QStringLiteral("\x1b]0;") + shown + QChar(0x07));
    }

    void restoreTitle() override {
        if (!m_titleSaved) return;
        // Cleared so that a second call does nothing and a later setTitle saves the title afresh.
        m_titleSaved = false;
        if (isTerminal()) write(QStringLiteral("\x1b[23;0t"));
    }

    std::optional<QString> readLine(bool hidden, const std::function<void()> &ask) override {
        const bool terminal = isInputTerminal();
        if (terminal) ::tcflush(STDIN_FILENO, TCIFLUSH);
        termios saved{};
        const bool echoOff = hidden && terminal && ::tcgetattr(STDIN_FILENO, &saved) == 0;
        if (echoOff) {
            g_saved = saved;
            g_quiet = saved;
            g_quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            // ECHONL still shows the line break that ends the answer, so the next output starts on
            // a new line.
            g_quiet.c_lflag |= ECHONL;
            catchSignals();
            g_echoOff = 1;
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_quiet);
        }
        // Asked only after the flushes above, which would otherwise throw away a quick answer.
        if (ask) ask();
        // Read up to the bound: standard input may be /dev/zero or a file of one endless line.
        QByteArray bytes;
        bool ended = false;
        while (!m_refused) {
            const int c = ::getc_unlocked(stdin);
            if (c == EOF) break;
            // Any byte counts as a line begun, so a last line without a line break is still
            // returned, and an empty line gives an empty string rather than none.
            ended = true;
            if (c == '\n') break;
            // A line of exactly kMaxLineBytes passes; one byte more refuses it. The refusal is
            // never reset, so later calls skip the loop.
            if (c == 0 || bytes.size() >= kMaxLineBytes)
                m_refused = true;
            else
                bytes += char(c);
        }
        if (echoOff) {
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
            // Cleared only once echo is back: a signal arriving in between still finds the handler
            // ready to restore it.
            g_echoOff = 0;
            releaseSignals();
        }
        std::optional<QString> line;
        if (ended && !m_refused) {
            while (bytes.endsWith('\r')) bytes.chop(1);
            line = QString::fromUtf8(bytes);
        }
        return line;
    }

    bool wasInputRefused() const override { return m_refused; }
    int outputError() const override { return m_outputError; }

private:
    bool m_titleSaved = false;
    bool m_refused = false;
    int m_outputError = 0;
};
} // namespace

std::shared_ptr<IConsole> standardConsole() {
    // One instance for all callers, so the saved title, the refusal and the output error are
    // shared.
    static const auto console = std::make_shared<StandardConsole>();
    return console;
}

} // namespace console
