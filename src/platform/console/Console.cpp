#include "Console.h"

#include <cstdio>
#include <cstdlib>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace console {
namespace {
constexpr int kDefaultWidth = 80;

class StandardConsole : public IConsole {
public:
    void write(const QString &text) override {
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        std::fflush(stdout);
    }

    bool isTerminal() const override { return ::isatty(STDOUT_FILENO) == 1; }
    bool isInputTerminal() const override { return ::isatty(STDIN_FILENO) == 1; }

    int width() const override {
        if (!isTerminal()) return kDefaultWidth;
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
        QString shown = title;
        shown.remove(QChar(0x07)).remove(QChar(0x1b)); // nothing may end the sequence early
        write(QStringLiteral("\x1b]0;") + shown + QChar(0x07));
    }

    void restoreTitle() override {
        if (!m_titleSaved) return;
        m_titleSaved = false;
        if (isTerminal()) write(QStringLiteral("\x1b[23;0t"));
    }

    std::optional<QString> readLine(bool hidden) override {
        const bool terminal = isInputTerminal();
        if (terminal) ::tcflush(STDIN_FILENO, TCIFLUSH);
        termios saved{};
        const bool echoOff = hidden && terminal && ::tcgetattr(STDIN_FILENO, &saved) == 0;
        if (echoOff) {
            termios quiet = saved;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            quiet.c_lflag |= ECHONL;
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
        char *buffer = nullptr;
        size_t capacity = 0;
        const ssize_t length = ::getline(&buffer, &capacity, stdin);
        if (echoOff) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::optional<QString> line;
        if (length >= 0) {
            QByteArray bytes(buffer, length);
            while (bytes.endsWith('\n') || bytes.endsWith('\r')) bytes.chop(1);
            line = QString::fromUtf8(bytes);
        }
        std::free(buffer);
        return line;
    }

private:
    bool m_titleSaved = false;
};
} // namespace

std::shared_ptr<IConsole> standardConsole() {
    static const auto console = std::make_shared<StandardConsole>();
    return console;
}

} // namespace console
