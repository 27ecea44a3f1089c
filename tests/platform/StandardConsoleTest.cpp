// The process's own console over a pseudo-terminal and over a pipe: the terminal's width and
// title, answers typed without echo, and answers read from redirected input.
#include "platform/console/Console.h"

#include "PollUntil.h"

#include <QByteArray>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Puts a file descriptor in place of one of the standard ones until destroyed.
class Redirect {
public:
    Redirect(int standard, int replacement) : m_standard(standard), m_saved(::dup(standard)) {
        std::fflush(stdout);
        ::dup2(replacement, standard);
    }
    ~Redirect() {
        std::fflush(stdout);
        ::dup2(m_saved, m_standard);
        ::close(m_saved);
        std::clearerr(stdin);
    }
    Redirect(const Redirect &) = delete;
    Redirect &operator=(const Redirect &) = delete;

private:
    int m_standard;
    int m_saved;
};

// A pseudo-terminal: the program's end (the terminal) and the user's end (what the screen shows
// and the keyboard types).
struct Pty {
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(master);
        ::unlockpt(master);
        terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~Pty() {
        ::close(terminal);
        ::close(master);
    }
    // Everything the terminal has shown so far.
    QByteArray screen() const {
        QByteArray shown;
        pollfd p{master, POLLIN, 0};
        char buffer[512];
        while (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            shown.append(buffer, n);
        }
        return shown;
    }
    // What the terminal has shown, once it shows the text: the terminal echoes what is typed a
    // moment after the keys, on a thread of the kernel's.
    QByteArray screenUntil(const QByteArray &text) const {
        QByteArray shown;
        EXPECT_TRUE(lwtest::pollUntil([&] {
            shown += screen();
            return shown.contains(text);
        })) << "the terminal did not show \""
            << text.toStdString() << "\": " << shown.toStdString();
        return shown;
    }
    // Types the text at the keyboard.
    void type(const char *text) const {
        ASSERT_EQ(::write(master, text, std::strlen(text)), ssize_t(std::strlen(text)));
    }
    int master = -1;
    int terminal = -1;
};
} // namespace

TEST(StandardConsole, OnATerminalAnswersAreTypedWithoutEchoOnlyWhenHidden) {
    // Input typed before the question is discarded, so it cannot answer it.
    Pty pty;
    ASSERT_GE(pty.terminal, 0);
    const auto console = console::standardConsole();
    std::optional<QString> hidden, shown;
    bool inputTerminal = false;
    QByteArray hiddenEcho, shownEcho;
    termios after{};
    {
        Redirect in(STDIN_FILENO, pty.terminal);
        inputTerminal = console->isInputTerminal();
        pty.type("ahead\n");
        pty.screenUntil("ahead\r\n"); // echoed: the terminal has taken the line
        // The answers typed once the console asks, as a user types them.
        hidden = console->readLine(true, [&] { pty.type("Secret\n"); });
        hiddenEcho = pty.screenUntil("\n");
        shown = console->readLine(false, [&] { pty.type("typed\n"); });
        shownEcho = pty.screenUntil("typed");
        ::tcgetattr(pty.terminal, &after);
    }
    EXPECT_TRUE(inputTerminal);
    EXPECT_EQ(hidden, QString("Secret"));
    EXPECT_FALSE(hiddenEcho.contains("Secret")) << hiddenEcho.toStdString();
    EXPECT_TRUE(hiddenEcho.contains('\n')); // the line break is still echoed
    EXPECT_EQ(shown, QString("typed"));
    EXPECT_TRUE(shownEcho.contains("typed"));
    EXPECT_TRUE(after.c_lflag & ECHO); // echo is back on
}

TEST(StandardConsole, ATerminalHasItsWidthAndATitleThatIsPutBack) {
    Pty pty;
    ASSERT_GE(pty.terminal, 0);
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 30;
    ASSERT_EQ(::ioctl(pty.terminal, TIOCSWINSZ, &size), 0);
    const auto console = console::standardConsole();
    bool terminal = false;
    int width = 0;
    QByteArray shown;
    {
        Redirect out(STDOUT_FILENO, pty.terminal);
        terminal = console->isTerminal();
        width = console->width();
        console->setTitle("/labels/a\x07.lbw");
        console->restoreTitle();
        console->restoreTitle(); // only once
        shown = pty.screen();
    }
    EXPECT_TRUE(terminal);
    EXPECT_EQ(width, 100);
    // The terminal's own title is saved first; nothing in the title can end its sequence.
    EXPECT_EQ(shown, "\x1b[22;0t\x1b]0;/labels/a.lbw\x07\x1b[23;0t");
}

TEST(StandardConsole, RedirectedOutputHasNoTitleAndInputIsReadAsItComes) {
    int pipeOut[2];
    ASSERT_EQ(::pipe(pipeOut), 0);
    int pipeIn[2];
    ASSERT_EQ(::pipe(pipeIn), 0);
    const auto console = console::standardConsole();
    bool terminal = true, inputTerminal = true;
    int width = 0;
    std::optional<QString> first, second, end;
    {
        Redirect out(STDOUT_FILENO, pipeOut[1]);
        Redirect in(STDIN_FILENO, pipeIn[0]);
        terminal = console->isTerminal();
        inputTerminal = console->isInputTerminal();
        width = console->width();
        console->setTitle("never shown");
        console->restoreTitle();
        const char typed[] = "answer\r\nnéxt\n";
        ASSERT_EQ(::write(pipeIn[1], typed, sizeof typed - 1), ssize_t(sizeof typed - 1));
        ::close(pipeIn[1]);
        first = console->readLine(true);
        second = console->readLine(false);
        end = console->readLine(false);
    }
    ::close(pipeIn[0]);
    ::close(pipeOut[1]);
    char buffer[64];
    const ssize_t written = ::read(pipeOut[0], buffer, sizeof buffer);
    ::close(pipeOut[0]);
    EXPECT_FALSE(terminal);
    EXPECT_FALSE(inputTerminal);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(first, QString("answer"));
    EXPECT_EQ(second, QString("néxt"));
    EXPECT_FALSE(end.has_value());
}
