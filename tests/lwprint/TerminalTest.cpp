// The program on a pseudo-terminal, as a user sees it: the progress line and the lines around
// it, narrow terminals, and the password question (its echo, Ctrl-C, standard output
// redirected). Documents print to the built-in PDF printer; no print server is asked.
#include "TestSupport.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "foundation/modFilePaths.h"
#include "samples/modSampleDocuments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

namespace {
// lwprint started on a terminal of the given width: what it wrote there, read as it comes.
class TerminalRun {
public:
    TerminalRun(const QStringList &arguments, const QStringList &environment, int columns,
                const QString &standardOutput = QString()) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = static_cast<unsigned short>(columns);
        EXPECT_EQ(::openpty(&m_master, &m_slave, nullptr, nullptr, &size), 0);
        const QByteArray program =
            QFile::encodeName(modFilePaths::getApplicationFolder() + "/lwprint");
        std::vector<QByteArray> args{program}, env;
        for (const QString &a : arguments) args.push_back(a.toUtf8());
        for (const QString &e : environment) env.push_back(e.toUtf8());
        const QByteArray out = QFile::encodeName(standardOutput);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(m_master);
            ::login_tty(m_slave); // the terminal becomes the controlling one, on 0, 1 and 2
            if (!out.isEmpty()) {
                const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                ::dup2(fd, STDOUT_FILENO);
            }
            std::vector<char *> argv, envp;
            for (auto &a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            for (auto &e : env) envp.push_back(e.data());
            envp.push_back(nullptr);
            ::execve(program.constData(), argv.data(), envp.data());
            ::_exit(127);
        }
    }
    ~TerminalRun() {
        if (m_pid > 0 && m_status < 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_master);
        ::close(m_slave);
    }

    // Reads until the text has been written (true) or the time is up.
    bool waitFor(const QByteArray &text, int milliseconds = 60000) {
        QElapsedTimer timer;
        timer.start();
        while (!output.contains(text) && timer.elapsed() < milliseconds) readSome(100);
        return output.contains(text);
    }
    void type(const QByteArray &bytes) {
        EXPECT_EQ(::write(m_master, bytes.constData(), size_t(bytes.size())), bytes.size());
    }
    void signal(int number) { ::kill(m_pid, number); }
    // Waits for the end of the program, reading what it still writes; the wait status.
    int finish(int milliseconds = 120000) {
        QElapsedTimer timer;
        timer.start();
        while (m_status < 0 && timer.elapsed() < milliseconds) {
            readSome(50);
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) m_status = status;
        }
        readSome(50);
        return m_status;
    }
    bool echoes() const {
        termios t{};
        ::tcgetattr(m_slave, &t);
        return (t.c_lflag & ECHO) != 0;
    }

    QByteArray output;

private:
    void readSome(int milliseconds) {
        pollfd p{m_master, POLLIN, 0};
        while (::poll(&p, 1, milliseconds) > 0 && (p.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0) break;
            output.append(buffer, n);
            milliseconds = 0;
        }
    }
    int m_master = -1, m_slave = -1;
    pid_t m_pid = -1;
    int m_status = -1;
};

// The screen a plain terminal shows for the bytes: carriage returns go back to the start of the
// row, line breaks (the terminal's CR LF) to the next row, text overwrites, a row fills up to
// the width and wraps; escape sequences (the window title) take no room.
QStringList screen(const QByteArray &bytes, int columns) {
    QStringList rows{QString()};
    int column = 0;
    const QString text = QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\x1b')) { // ESC ] ... BEL, or ESC [ ... letter
            const bool osc = i + 1 < text.size() && text.at(i + 1) == QLatin1Char(']');
            for (++i; i < text.size(); ++i)
                if (osc ? text.at(i) == QLatin1Char('\x07') : text.at(i).isLetter()) break;
            continue;
        }
        if (c == QLatin1Char('\r')) {
            column = 0;
        } else if (c == QLatin1Char('\n')) {
            rows.append(QString());
            column = 0;
        } else {
            if (column == columns) { // wraps to a new row
                rows.append(QString());
                column = 0;
            }
            QString &row = rows.last();
            if (row.size() <= column) row = row.leftJustified(column, QLatin1Char(' '));
            row.replace(column, 1, c);
            ++column;
        }
    }
    for (QString &row : rows) row = row.trimmed();
    return rows;
}

class Terminal : public ::testing::Test {
protected:
    static void SetUpTestSuite() { modSampleDocuments::registerClasses(); }
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        for (const char *file : {"lbwdb.mdb", "lbwL10.mdb"}) {
            QDir().mkpath(home.path() + "/Data/Program Data");
            QFile f(home.path() + "/Data/Program Data/" + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The first start copies the Data tree with the samples.
        TerminalRun first({"/help"}, environment(), 80);
        ASSERT_EQ(first.finish(), 0);
    }
    QStringList environment() const {
        return {"LABELWRIGHT_HOME=" + home.path(),
                "LABELWRIGHT_PDF_DIR=" + home.path(),
                "CUPS_SERVER=" + home.path() + "/no-print-server/cups.sock",
                "ASAN_OPTIONS=detect_leaks=0",
                "TERM=xterm",
                "HOME=" + home.path(),
                "PATH=/usr/bin:/bin"};
    }
    QString sample() const { return home.path() + "/Data/Samples/Address Labels.lbw"; }
    QString protectedSample() {
        auto document = modSampleDocuments::makeAddressSheet(QString());
        document->getDocumentSettings()->setPassword("Open Sesame");
        const QString path = home.path() + "/protected.lbw";
        EXPECT_TRUE(modSampleDocuments::writeDocument(document, path));
        return path;
    }
    QTemporaryDir home;
};

bool exitedWith(int status, int code) {
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}
} // namespace

TEST_F(Terminal, TheProgressLineEndsBeforeThePdfNoticeAndLeavesNothingStale) {
    TerminalRun run({"/records", "1-40", sample()}, environment(), 80);
    EXPECT_TRUE(exitedWith(run.finish(), 0)) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("Printing Page 2 of 2  Label 40 of 40"));
    const QStringList rows = screen(run.output, 80);
    const QString notice = "The PDF file was written to " + home.path() + "/Address Labels.pdf.";
    // The rows after the banner: the notice and the result, nothing of the progress.
    EXPECT_EQ(rows.mid(rows.indexOf("Labelwright 2.0 [Build 13]")),
              QStringList({"Labelwright 2.0 [Build 13]", notice, "File printed successfully", ""}))
        << run.output.toStdString();
}

// The progress line is drawn at most ten times a second (a terminal takes longer to draw it than
// a label takes to print), and for the run's last label.
TEST_F(Terminal, OnANarrowTerminalTheProgressNeverWrapsAndCountsWithinTheRange) {
    QElapsedTimer clock;
    clock.start();
    TerminalRun run({"/records", "all", sample()}, environment(), 30);
    EXPECT_TRUE(exitedWith(run.finish(), 0)) << run.output.toStdString();
    const qint64 tenths = clock.elapsed() / 100;
    // Every progress text fits in 29 columns, so the progress row never wraps.
    int shown = 0;
    for (const QByteArray &piece : QByteArray(run.output).replace('\n', '\r').split('\r'))
        if (piece.startsWith("Printing")) {
            ++shown;
            EXPECT_LE(QString::fromUtf8(piece).size(), 29) << piece.toStdString();
        }
    EXPECT_GE(shown, 2);
    EXPECT_LE(shown, tenths + 2) << "of 50 labels in " << tenths << " tenths of a second";
    TerminalRun range({"/pages", "2-2", sample()}, environment(), 30);
    EXPECT_TRUE(exitedWith(range.finish(), 0)) << range.output.toStdString();
    EXPECT_FALSE(screen(range.output, 30).contains("File printed successfully") == false);
    EXPECT_FALSE(range.output.contains("Page 2 of 1"));

    TerminalRun wide({"/pages", "2-2", sample()}, environment(), 80);
    EXPECT_TRUE(exitedWith(wide.finish(), 0));
    // The second page holds the last 20 of the 50 labels.
    EXPECT_TRUE(wide.output.contains("Printing Page 1 of 1  Label 1 of 20"));
    EXPECT_TRUE(wide.output.contains("Printing Page 1 of 1  Label 20 of 20"));
    EXPECT_FALSE(wide.output.contains("Label 21"));
}

TEST_F(Terminal, CtrlCOrKillAtThePasswordQuestionGiveTheTerminalItsEchoBack) {
    const QString path = protectedSample();
    for (const bool byKeyboard : {true, false}) {
        TerminalRun run({path}, environment(), 80);
        ASSERT_TRUE(run.waitFor("Enter Password: ")) << run.output.toStdString();
        EXPECT_FALSE(run.echoes());
        if (byKeyboard)
            run.type("\x03");
        else
            run.signal(SIGTERM);
        const int status = run.finish();
        EXPECT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), byKeyboard ? SIGINT : SIGTERM);
        EXPECT_TRUE(run.echoes()) << (byKeyboard ? "Ctrl-C" : "SIGTERM");
    }
}

TEST_F(Terminal, WithStandardOutputInAFileThePasswordIsAskedOnTheTerminal) {
    const QString path = protectedSample();
    const QString file = home.path() + "/out.txt";
    TerminalRun run({"/records", "1", path}, environment(), 80, file);
    ASSERT_TRUE(run.waitFor("Enter Password: ")) << run.output.toStdString();
    run.type("Open Sesame\n");
    EXPECT_TRUE(exitedWith(run.finish(), 0)) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("Open Sesame")); // not echoed
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    EXPECT_FALSE(written.contains("Enter Password"));
    EXPECT_TRUE(written.endsWith("\nFile printed successfully\n")) << written.toStdString();
}
