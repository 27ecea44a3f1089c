// The end-to-end tests' fixture: lwdesigner started as a user starts it on a private Xvfb server
// (it picks a free display itself), driven with real X key presses and mouse moves through
// xdotool. Every wait is bounded; the server and the program are stopped on every path.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {
constexpr int kWaitMs = 20000;

// A private X server on the first free display, found by Xvfb itself (-displayfd).
class XServer {
public:
    XServer() {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments(
            {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
        m_server.start();
        if (!m_server.waitForStarted(kWaitMs)) return;
        QElapsedTimer timer;
        timer.start();
        while (!m_server.canReadLine() && timer.elapsed() < kWaitMs) m_server.waitForReadyRead(200);
        const QByteArray line = m_server.readLine().trimmed();
        if (!line.isEmpty()) m_display = QStringLiteral(":") + QString::fromLatin1(line);
    }
    ~XServer() {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) m_server.kill();
        m_server.waitForFinished(5000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

class Designer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
        ASSERT_TRUE(home.isValid());
    }
    void TearDown() override {
        if (designer.state() != QProcess::NotRunning) {
            designer.kill();
            designer.waitForFinished(5000);
        }
    }

    void start(const QStringList &arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", server.display());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("LABELWRIGHT_HOME", home.path());
        // The ODBC data source names of the home, never the machine's.
        environment.insert("ODBCSYSINI", home.path());
        environment.insert("ODBCINI", home.path() + "/odbc-user.ini");
        // The print queues of no server (the built-in PDF printer alone), never the machine's;
        // the PDF files are written into the home.
        environment.insert("CUPS_SERVER", home.path() + "/no-print-server/cups.sock");
        environment.insert("LABELWRIGHT_PDF_DIR", home.path());
        environment.insert("LSAN_OPTIONS", QStringLiteral("suppressions=") + LW_LSAN_SUPPRESSIONS);
        // Strict string checks stop the X keyboard library (libxkbcommon-x11), which copies
        // X atom names with strndup past their end, before the designer runs a line of its own.
        environment.insert("ASAN_OPTIONS", "detect_leaks=1");
        environment.remove("WAYLAND_DISPLAY");
        designer.setProcessEnvironment(environment);
        designer.setProcessChannelMode(QProcess::MergedChannels);
        designer.start(QStringLiteral(LW_DESIGNER), arguments);
        ASSERT_TRUE(designer.waitForStarted(kWaitMs));
    }

    // Runs xdotool on the private display; its output, or a null text after a failure.
    QString xdotool(const QStringList &arguments, int timeoutMs = kWaitMs) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", server.display());
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForStarted(kWaitMs)) return QString();
        if (!tool.waitForFinished(timeoutMs)) {
            tool.kill();
            tool.waitForFinished(5000);
            return QString();
        }
        if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) return QString();
        const QString output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
        return output.isNull() ? QStringLiteral("") : output; // success is never null
    }

    // The first window whose title matches, once it is mapped; "" when none came in time.
    // Polled rather than "search --sync", which gives up on the X errors of windows that
    // come and go while it looks.
    QString waitForWindow(const QString &title) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kWaitMs) {
            const QString found = xdotool({"search", "--onlyvisible", "--name", title}, 5000);
            if (!found.isEmpty()) return found.section(QLatin1Char('\n'), 0, 0);
            QThread::msleep(100);
        }
        return QString();
    }

    bool waitUntilGone(const QString &title) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kWaitMs) {
            if (xdotool({"search", "--onlyvisible", "--name", title}, 5000).isEmpty()) return true;
            QThread::msleep(100);
        }
        return false;
    }

    // Waits for the window of that title, closes it with the key and waits until it is gone.
    void dismiss(const QString &title, const QString &key) {
        const QString window = waitForWindow(title);
        ASSERT_FALSE(window.isEmpty()) << title.toStdString();
        press(window, {key});
        ASSERT_TRUE(waitUntilGone(title)) << title.toStdString();
    }

    // Keys go to the focused window, as a user's typing does.
    void press(const QString &window, const QStringList &keys) {
        ASSERT_FALSE(xdotool({"windowfocus", "--sync", window}).isNull());
        for (const QString &key : keys)
            ASSERT_FALSE(xdotool({"key", key}).isNull()) << key.toStdString();
    }

    // A drag with the left button held, in steps, in the window's own coordinates.
    void drag(const QString &window, QPoint from, QPoint to) {
        ASSERT_FALSE(xdotool({"mousemove", "--window", window, QString::number(from.x()),
                              QString::number(from.y())})
                         .isNull());
        ASSERT_FALSE(xdotool({"mousedown", "1"}).isNull());
        for (int i = 1; i <= 5; ++i) {
            const QPoint at = from + (to - from) * i / 5;
            ASSERT_FALSE(xdotool({"mousemove", "--window", window, QString::number(at.x()),
                                  QString::number(at.y())})
                             .isNull());
            QThread::msleep(50);
        }
        ASSERT_FALSE(xdotool({"mouseup", "1"}).isNull());
        QThread::msleep(300);
    }
    void clickAt(const QString &window, QPoint at) { drag(window, at, at); }

    void saveAs(const QString &mainWindow, const QString &path) {
        press(mainWindow, {"alt+f"});
        QThread::msleep(300);
        press(mainWindow, {"a"}); // Save As...
        const QString dialog = waitForWindow("^Save file as\\.\\.\\.$");
        ASSERT_FALSE(dialog.isEmpty());
        ASSERT_FALSE(xdotool({"windowfocus", "--sync", dialog}).isNull());
        ASSERT_FALSE(xdotool({"type", "--delay", "20", path}).isNull());
        press(dialog, {"Return"});
        ASSERT_TRUE(waitUntilGone("^Save file as\\.\\.\\.$"));
    }

    // The shipped sample sheet, as the Data folder holds it after a first start.
    static QString samplePath() {
        return QFileInfo(QStringLiteral(LW_DESIGNER)).absolutePath() +
               QStringLiteral("/Data/Samples/Address Labels.lbw");
    }

    // A writable copy of the sample at the path, opened by the designer: its main window once
    // Tip of the Day is closed.
    void startOnSampleCopy(const QString &path, QString &mainWindow) {
        ASSERT_TRUE(QFile::copy(samplePath(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        start({path});
        mainWindow = waitForWindow("^Labelwright - \\[Label - 1\\]$");
        ASSERT_FALSE(mainWindow.isEmpty()) << designer.readAll().toStdString();
        ASSERT_NO_FATAL_FAILURE(dismiss("^Tip of the Day$", "Escape"));
    }

    // The words of a text just drawn, typed into the Text dialog it opens (with the caret in its
    // editor; Ok is the first of the three buttons along its bottom right corner).
    void typeIntoTextDialog(const QString &words) {
        const QString textDialog = waitForWindow("^Text Properties$");
        ASSERT_FALSE(textDialog.isEmpty());
        QThread::msleep(1000); // shown, laid out and the caret in the editor
        ASSERT_FALSE(xdotool({"windowfocus", "--sync", textDialog}).isNull());
        ASSERT_FALSE(xdotool({"type", "--delay", "20", words}).isNull());
        QThread::msleep(300);
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)"))
                .match(xdotool({"getwindowgeometry", textDialog}));
        ASSERT_TRUE(size.hasMatch());
        clickAt(textDialog, {size.captured(1).toInt() - 224, size.captured(2).toInt() - 22});
        ASSERT_TRUE(waitUntilGone("^Text Properties$"));
    }

    void exitThroughFileMenu(const QString &mainWindow) {
        press(mainWindow, {"alt+f"});
        QThread::msleep(300); // the menu opens
        press(mainWindow, {"x"});
        ASSERT_TRUE(designer.waitForFinished(kWaitMs)) << designer.readAll().toStdString();
        EXPECT_EQ(designer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(designer.exitCode(), 0) << designer.readAll().toStdString();
        EXPECT_TRUE(QFile::exists(home.path() + "/Data/User Data/lbw.ini"));
    }

    XServer server;
    QTemporaryDir home;
    QProcess designer;
};
} // namespace
