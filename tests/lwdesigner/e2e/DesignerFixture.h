// The end-to-end tests' fixture: lwdesigner started as a user starts it on a private Xvfb server
// (it picks a free display itself), driven with real X key presses and mouse moves through
// xdotool. Its controls are found as a screen reader finds them: by role and accessible name
// through AT-SPI, on a session bus and an accessibility bus of the test's own, and clicked where
// AT-SPI says they are. Every wait is bounded; the servers and the program are stopped by their
// process ids on every path, and end with the test process when it ends first (a crash, or the
// kill of a test run out of time).
#pragma once

#include "PollUntil.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace {
// How long a window or a control may take to come: a sanitizer build beside other builds starts
// the designer in more than 20 s. The waits end as soon as what they wait for is there.
constexpr int kWaitMs = 60000;

// The program the process will start ends with the test process: the kernel sends it SIGTERM
// when the test dies, however it dies, where the test's own cleanup would never run.
void endWithTest(QProcess &process) {
    const pid_t test = getpid();
    process.setChildProcessModifier([test] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != test) _exit(127); // the test ended before the signal was asked for
    });
}

// A private X server on the first free display, found by Xvfb itself (-displayfd).
class XServer {
public:
    XServer() {
        endWithTest(m_server);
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

// A D-Bus session bus of the test's own and, on it, the accessibility bus launcher (which starts
// the accessibility bus and its registry, which needs the X display); both stopped by their
// process ids.
class AccessibilityBus {
public:
    explicit AccessibilityBus(const QString &display) {
        endWithTest(m_bus);
        m_bus.setProgram(QStringLiteral("dbus-daemon"));
        m_bus.setArguments({"--session", "--nofork", "--nopidfile", "--print-address=1"});
        m_bus.start();
        if (!m_bus.waitForStarted(kWaitMs)) return;
        QElapsedTimer timer;
        timer.start();
        while (!m_bus.canReadLine() && timer.elapsed() < kWaitMs) m_bus.waitForReadyRead(200);
        const QString address = QString::fromLatin1(m_bus.readLine().trimmed());
        if (address.isEmpty()) return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
        environment.remove("AT_SPI_BUS_ADDRESS");
        environment.insert("DISPLAY", display);
        m_launcher.setProcessEnvironment(environment);
        endWithTest(m_launcher);
        m_launcher.setProgram(QStringLiteral("/usr/libexec/at-spi-bus-launcher"));
        m_launcher.setArguments({"--launch-immediately"});
        m_launcher.start();
        if (m_launcher.waitForStarted(kWaitMs)) m_address = address;
    }
    ~AccessibilityBus() {
        for (QProcess *process : {&m_launcher, &m_bus}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->terminate();
            if (!process->waitForFinished(5000)) process->kill();
            process->waitForFinished(5000);
        }
    }
    QString address() const { return m_address; }

private:
    QProcess m_bus;
    QProcess m_launcher;
    QString m_address;
};

class Designer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
        ASSERT_FALSE(bus.address().isEmpty()) << "no session bus";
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
        environment.insert("LSAN_OPTIONS", QStringLiteral("suppressions=") +
                                               lwtest::buildPath(LW_LSAN_SUPPRESSIONS));
        // Strict string checks stop the X keyboard library (libxkbcommon-x11), which copies
        // X atom names with strndup past their end, before the designer runs a line of its own.
        environment.insert("ASAN_OPTIONS", "detect_leaks=1");
        environment.remove("WAYLAND_DISPLAY");
        // Qt's accessibility bridge on, on the test's own buses.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        environment.remove("AT_SPI_BUS_ADDRESS");
        environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        for (const QString &name : unsetForDesigner) environment.remove(name);
        designer.setProcessEnvironment(environment);
        designer.setProcessChannelMode(QProcess::MergedChannels);
        endWithTest(designer);
        designer.start(lwtest::buildPath(LW_DESIGNER), arguments);
        ASSERT_TRUE(designer.waitForStarted(kWaitMs));
    }

    // Variables of the test's environment the designer is started without.
    QStringList unsetForDesigner;

    // Runs xdotool on the private display; its output, or a null text after a failure.
    QString xdotool(const QStringList &arguments, int timeoutMs = kWaitMs) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", server.display());
        tool.setProcessEnvironment(environment);
        endWithTest(tool);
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
        QString found;
        lwtest::pollUntil(
            [&] {
                found = xdotool({"search", "--onlyvisible", "--name", title}, 5000);
                return !found.isEmpty();
            },
            kWaitMs, 100);
        return found.section(QLatin1Char('\n'), 0, 0);
    }

    bool waitUntilGone(const QString &title) {
        return lwtest::pollUntil(
            [&] {
                return xdotool({"search", "--onlyvisible", "--name", title}, 5000).isEmpty();
            },
            kWaitMs, 100);
    }

    // The window of that title once it has the keyboard (its control that takes the keys
    // focused, as a reader hears it), so that what is typed next goes into it; "" when it did
    // not come or take the keyboard in time.
    QString focusedWindow(const QString &title) {
        const QString window = waitForWindow(title);
        if (window.isEmpty()) return window;
        if (xdotool({"windowfocus", "--sync", window}).isNull()) return QString();
        return lwtest::pollUntil([&] { return !focusIn(title).isNull(); }, kWaitMs, 100)
                   ? window
                   : QString();
    }
    // The control that has the keyboard in the window whose title matches, "[role] name", as a
    // reader hears it; a null text when none has.
    QString focusIn(const QString &title) {
        const QString found = probe({"--window", title, "--focused"});
        return found.isNull() ? found : found.trimmed();
    }

    // Reads until the reading gives the value (what the designer shows once it has handled the
    // keys and clicks sent before), at most a state's wait: the last value read, for the check
    // to show when it never came.
    static QString readsAs(const std::function<QString()> &read, const QString &value) {
        QString last;
        lwtest::pollUntil(
            [&] {
                last = read();
                return last == value;
            },
            kWaitMs, 100);
        return last;
    }
    QString textBecomes(const QString &window, const QString &role, const QString &name,
                        const QString &value, int nth = 0) {
        return readsAs([&] { return textOf(window, role, name, nth); }, value);
    }

    // Chooses an entry of a menu by keys: the menu's key, then, once the menu shows the entry,
    // the entry's key.
    void chooseFromMenu(const QString &window, const QString &menuKey, const QString &entry,
                        const QString &entryKey) {
        ASSERT_TRUE(openMenuFor(window, menuKey, entry)) << entry.toStdString();
        press(window, {entryKey});
    }

    // Ctrl+S on a document whose file is at the path: once the file holds what was saved (it
    // changed, or the document's window no longer shows an edit unsaved).
    void saveWithKeys(const QString &window, const QString &path) {
        const QFileInfo before(path);
        const QDateTime written = before.exists() ? before.lastModified() : QDateTime();
        const qint64 size = before.exists() ? before.size() : -1;
        press(window, {"ctrl+s"});
        EXPECT_TRUE(lwtest::pollUntil(
            [&] {
                const QFileInfo now(path);
                return now.exists() && (now.lastModified() != written || now.size() != size);
            },
            kWaitMs, 100))
            << path.toStdString() << " was not written";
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

    void saveAs(const QString &mainWindow, const QString &path) {
        ASSERT_NO_FATAL_FAILURE(chooseFromMenu(mainWindow, "alt+f", "Save As...", "a"));
        const QString dialog = waitForWindow("^Save file as\\.\\.\\.$");
        ASSERT_FALSE(dialog.isEmpty());
        ASSERT_FALSE(xdotool({"windowfocus", "--sync", dialog}).isNull());
        ASSERT_FALSE(xdotool({"type", "--delay", "20", path}).isNull());
        press(dialog, {"Return"});
        ASSERT_TRUE(waitUntilGone("^Save file as\\.\\.\\.$"));
    }

    // The recent documents the designer keeps ("res.lbi"), most recent first.
    QStringList recentDocuments() const {
        QFile recent(home.path() + "/Data/User Data/res.lbi");
        if (!recent.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(recent.readAll())
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The shipped sample sheet, as the Data folder holds it after a first start.
    static QString samplePath() {
        return QFileInfo(lwtest::buildPath(LW_DESIGNER)).absolutePath() +
               QStringLiteral("/Data/Samples/Address Labels.lbw");
    }

    // A writable copy of the sample at the path, opened by the designer: its main window once
    // Tip of the Day is closed.
    void startOnSampleCopy(const QString &path, QString &mainWindow) {
        ASSERT_TRUE(QFile::copy(samplePath(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        start({path});
        // The document's window is captioned by its file's name.
        mainWindow = waitForWindow("^Labelwright - \\[" +
                                   QRegularExpression::escape(QFileInfo(path).fileName()) + "\\]$");
        ASSERT_FALSE(mainWindow.isEmpty()) << designer.readAll().toStdString();
        ASSERT_NO_FATAL_FAILURE(dismiss("^Tip of the Day$", "Escape"));
    }

    // The words of a text just drawn, typed into the Text dialog it opens (with the caret in its
    // editor, which reads them back to screen readers), then Ok. The further steps, when given,
    // act on the dialog before Ok.
    void typeIntoTextDialog(const QString &words,
                            const std::function<void(const QString &dialog)> &further = {}) {
        const QString textDialog = waitForWindow("^Text Properties$");
        ASSERT_FALSE(textDialog.isEmpty());
        ASSERT_FALSE(control("^Text Properties$", "text", "Text").isEmpty());
        ASSERT_NO_FATAL_FAILURE(waitForCaretIn(textDialog, "^Text Properties$", "[text] Text"));
        ASSERT_FALSE(xdotool({"type", "--delay", "20", words}).isNull());
        EXPECT_EQ(textBecomes("^Text Properties$", "text", "Text", words), words);
        // Ok is clicked after the further keys, and the designer takes X's events in turn.
        if (further) further(textDialog);
        click("^Text Properties$", "push button", "Ok");
        ASSERT_TRUE(waitUntilGone("^Text Properties$"));
    }

    // The window given the keyboard, and then the caret in its control ("[role] name"): where
    // what is typed next goes.
    void waitForCaretIn(const QString &window, const QString &title, const QString &control) {
        ASSERT_FALSE(xdotool({"windowfocus", "--sync", window}).isNull());
        QString focused;
        ASSERT_TRUE(lwtest::pollUntil(
            [&] {
                focused = focusIn(title);
                return focused == control;
            },
            kWaitMs, 100))
            << "the keyboard is in " << focused.toStdString() << ", not in "
            << control.toStdString();
    }

    // The main window's canvas, and a place on it from its top left corner.
    QPoint onCanvas(QPoint offset) {
        const QRect canvas = control("^Labelwright", "canvas", "Label");
        EXPECT_FALSE(canvas.isEmpty()) << m_probeErrors.toStdString();
        return canvas.topLeft() + offset;
    }
    // A tool of the toolbox, chosen by a click.
    void chooseTool(const QString &name) { click("^Labelwright", "check box", name); }
    // A drag with the left button on the canvas, from and to places from its top left corner.
    void dragOnCanvas(QPoint from, QPoint to) {
        const QPoint origin = onCanvas({0, 0});
        dragOnScreen(origin + from, origin + to);
    }

    void exitThroughFileMenu(const QString &mainWindow) {
        ASSERT_NO_FATAL_FAILURE(chooseFromMenu(mainWindow, "alt+f", "Exit", "x"));
        ASSERT_TRUE(designer.waitForFinished(kWaitMs)) << designer.readAll().toStdString();
        EXPECT_EQ(designer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(designer.exitCode(), 0) << designer.readAll().toStdString();
        EXPECT_TRUE(QFile::exists(home.path() + "/Data/User Data/lbw.ini"));
    }

    // Runs the AT-SPI probe on the designer: its output, or a null text when nothing matched.
    QString probe(const QStringList &arguments) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        environment.remove("AT_SPI_BUS_ADDRESS");
        environment.remove("DISPLAY");
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        tool.setProcessEnvironment(environment);
        endWithTest(tool);
        tool.start(lwtest::buildPath(LW_ATSPI_PROBE),
                   QStringList{"--pid", QString::number(designer.processId())} + arguments);
        if (!tool.waitForStarted(kWaitMs)) return QString();
        if (!tool.waitForFinished(kWaitMs)) {
            tool.kill();
            tool.waitForFinished(5000);
            return QString();
        }
        m_probeErrors = QString::fromUtf8(tool.readAllStandardError());
        if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) return QString();
        const QString output = QString::fromUtf8(tool.readAllStandardOutput());
        return output.isNull() ? QStringLiteral("") : output;
    }

    // Where on the screen the control of that role and accessible name shows in the window
    // whose title matches, once it shows (the nth of several alike); an empty rectangle when it
    // did not come in time. Roles are AT-SPI's: "push button", "text", "combo box", "list",
    // "page tab", "check box", "radio button", "spin button", "table", "canvas", ...
    QRect control(const QString &window, const QString &role, const QString &name, int nth = 0,
                  int waitMs = kWaitMs) {
        QRect place;
        lwtest::pollUntil(
            [&] {
                const QString found = probe({"--window", window, "--role", role, "--name", name,
                                             "--nth", QString::number(nth)});
                const QStringList parts = found.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (parts.size() == 4)
                    place = QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(),
                                  parts[3].toInt());
                return !place.isEmpty();
            },
            waitMs, 200);
        return place;
    }

    // Clicks the middle of the control found by role and name; fails the test when none shows.
    void click(const QString &window, const QString &role, const QString &name, int nth = 0) {
        const QRect place = control(window, role, name, nth);
        ASSERT_FALSE(place.isEmpty()) << "no " << role.toStdString() << " \"" << name.toStdString()
                                      << "\" in " << window.toStdString() << ":\n"
                                      << m_probeErrors.toStdString();
        clickOnScreen(place.center());
    }

    // What the text interface of the control found by role and name holds.
    QString textOf(const QString &window, const QString &role, const QString &name, int nth = 0) {
        if (control(window, role, name, nth).isEmpty()) {
            ADD_FAILURE() << "no " << role.toStdString() << " \"" << name.toStdString() << "\" in "
                          << window.toStdString() << ":\n"
                          << m_probeErrors.toStdString();
            return QString();
        }
        return probe({"--window", window, "--role", role, "--name", name, "--nth",
                      QString::number(nth), "--text"});
    }

    // The description of the control found by role and name (a canvas object's place and size).
    QString descriptionOf(const QString &window, const QString &role, const QString &name) {
        const QString told =
            probe({"--window", window, "--role", role, "--name", name, "--description"});
        EXPECT_FALSE(told.isNull()) << "no " << role.toStdString() << " \"" << name.toStdString()
                                    << "\" in " << window.toStdString() << ":\n"
                                    << m_probeErrors.toStdString();
        return told.trimmed();
    }

    // The states of the control found by role and name, by their AT-SPI names ("checked").
    QStringList statesOf(const QString &window, const QString &role, const QString &name) {
        return probe({"--window", window, "--role", role, "--name", name, "--states"})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Does the first action of the control found by role and name, as a screen reader's
    // "activate" does: the action's name, or a null text when it has none.
    QString activate(const QString &window, const QString &role, const QString &name) {
        if (control(window, role, name).isEmpty()) return QString();
        const QString done =
            probe({"--window", window, "--role", role, "--name", name, "--activate"});
        return done.isNull() ? done : done.trimmed();
    }

    // The items of the list of the control found by role and name (a combo box's drop-down
    // list), as screen readers read them: their names, which are selected, and where they are.
    struct Item {
        QString name;
        bool selected = false;
        QRect place;
    };
    std::vector<Item> itemsOf(const QString &window, const QString &role, const QString &name,
                              int nth = 0) {
        if (control(window, role, name, nth).isEmpty()) {
            ADD_FAILURE() << "no " << role.toStdString() << " \"" << name.toStdString() << "\" in "
                          << window.toStdString() << ":\n"
                          << m_probeErrors.toStdString();
            return {};
        }
        std::vector<Item> items;
        const QString found = probe({"--window", window, "--role", role, "--name", name, "--nth",
                                     QString::number(nth), "--items"});
        for (const QString &line : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1Char('@')) && !items.empty()) {
                const QStringList parts = line.mid(1).split(QLatin1Char(' '));
                if (parts.size() == 4)
                    items.back().place = QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(),
                                               parts[3].toInt());
            } else if (line.size() >= 2) {
                items.push_back({line.mid(2), line.startsWith(QLatin1String("* ")), {}});
            }
        }
        return items;
    }
    static QStringList selectedOf(const std::vector<Item> &items) {
        QStringList selected;
        for (const Item &item : items)
            if (item.selected) selected << item.name;
        return selected;
    }

    // Words put in at the caret of the text control found by role and name through its editable
    // text interface (as a reader's user dictates them: any script, which xdotool cannot type).
    bool insertText(const QString &window, const QString &role, const QString &name,
                    const QString &words) {
        if (control(window, role, name).isEmpty()) return false;
        return !probe({"--window", window, "--role", role, "--name", name, "--insert", words})
                    .isNull();
    }

    // The controls the keyboard comes to while the keys are pressed in the window that has the
    // keyboard (a floating pane is a window of its own), as a screen reader hears them (the
    // focus events): "[role] name" each, in turn. The designer takes the keys in turn however
    // fast they come. The listener hears until the keyboard has moved (given the control the keys
    // end on, until it is there), however much longer than the seconds given a loaded machine's
    // designer takes, and at least those seconds.
    QStringList focusWhile(const QStringList &keys, int seconds = 4, const QString &endsOn = {}) {
        const QString gained = QStringLiteral("object:state-changed:focused 1 ");
        QStringList reached;
        for (const QString &line : eventsDuring(
                 "object:state-changed:focused",
                 [&] {
                     for (const QString &key : keys)
                         EXPECT_FALSE(xdotool({"key", key}).isNull()) << key.toStdString();
                 },
                 seconds,
                 [&](const QStringList &lines) {
                     return endsOn.isEmpty() ? !lines.filter(gained).isEmpty()
                                             : lines.contains(gained + endsOn);
                 }))
            if (line.startsWith(gained)) reached << line.mid(gained.size());
        return reached;
    }

    // The AT-SPI events of the types given (comma-separated, e.g. "object:selection-changed")
    // the designer sends while the action runs: one line each, "type detail1 [role] name". The
    // listener hears at least the seconds given from its start, and always until a moment after
    // the action has ended, however long a busy machine made the action take; given what is
    // enough, it hears on (a bounded while) until the lines heard are.
    QStringList eventsDuring(const QString &types, const std::function<void()> &action,
                             int seconds = 4,
                             const std::function<bool(const QStringList &)> &enough = {}) {
        QProcess listener;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        environment.remove("AT_SPI_BUS_ADDRESS");
        environment.remove("DISPLAY");
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        listener.setProcessEnvironment(environment);
        endWithTest(listener);
        // The probe prints each event as it comes; it is stopped once the time is up.
        listener.start(lwtest::buildPath(LW_ATSPI_PROBE),
                       {"--pid", QString::number(designer.processId()), "--listen", types,
                        "--events", QString::number(kWaitMs / 1000 * 4)});
        if (!listener.waitForStarted(kWaitMs)) return {};
        QElapsedTimer timer;
        timer.start();
        while (!listener.canReadLine() && timer.elapsed() < kWaitMs) listener.waitForReadyRead(200);
        QThread::msleep(700); // the designer hears that someone listens
        action();
        QStringList lines;
        QByteArray pending;
        const auto take = [&] {
            pending += listener.readAllStandardOutput();
            for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                const QString line = QString::fromUtf8(pending.left(end));
                pending.remove(0, end + 1);
                if (!line.isEmpty() && line != QLatin1String("listening")) lines << line;
            }
        };
        // The events the action's last step causes are on their way through the bus.
        const qint64 least = std::max<qint64>(qint64(seconds) * 1000, timer.elapsed() + 1500);
        const qint64 most = least + (enough ? kWaitMs : 0);
        while (listener.state() == QProcess::Running) {
            take();
            const qint64 now = timer.elapsed();
            if (now >= most || (now >= least && (!enough || enough(lines)))) break;
            listener.waitForReadyRead(int(std::min<qint64>(200, most - now)));
        }
        listener.terminate();
        listener.waitForFinished(kWaitMs);
        take();
        return lines;
    }
    // What is enough of the events heard: the line among them.
    static std::function<bool(const QStringList &)> hearing(const QString &line) {
        return [line](const QStringList &lines) { return lines.contains(line); };
    }

    // Waits until the condition holds, as a reader waits for the state it reads; whether it
    // came to hold in time.
    static bool eventually(const std::function<bool()> &condition) {
        return lwtest::pollUntil(condition, kWaitMs, 200);
    }

    // Opens a menu of the window with its key and waits for the entry the walk goes on with: a
    // busy machine shows the menu (its first entry focused) long before a reader can read all its
    // entries. The key is pressed again only after the menu that did open is closed, so that a
    // second press never closes a menu still being read.
    bool openMenuFor(const QString &window, const QString &key, const QString &entry) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            press(window, {key});
            if (!control("", "menu item", entry, 0, kWaitMs / 2).isEmpty()) return true;
            if (!probe({"--window", "", "--role", "menu item"}).isNull()) press(window, {"Escape"});
            eventually([&] { return probe({"--window", "", "--role", "menu item"}).isNull(); });
        }
        return false;
    }

    // The screen as the X server holds it (xwd's picture of depth 24, four bytes a pixel), cut to a
    // rectangle; a null picture when it cannot be read.
    QImage screenPart(const QRect &part) {
        QProcess xwd;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", server.display());
        xwd.setProcessEnvironment(environment);
        xwd.start(QStringLiteral("xwd"), {"-silent", "-root"});
        if (!xwd.waitForFinished(kWaitMs) || xwd.exitCode() != 0) return {};
        const QByteArray data = xwd.readAllStandardOutput();
        if (data.size() < 100) return {};
        auto field = [&](int i) { return qFromBigEndian<quint32>(data.constData() + 4 * i); };
        const quint32 headerSize = field(0), width = field(4), height = field(5),
                      bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
        const qsizetype offset = qsizetype(headerSize) + qsizetype(colours) * 12;
        // Depth 24 comes as three or four bytes a pixel (the bits a pixel say which), least
        // significant first as the server writes them here: read as four, three would squeeze
        // the screen to three quarters of its width.
        const quint32 bytesPerPixel = bitsPerPixel / 8;
        if ((bytesPerPixel != 3 && bytesPerPixel != 4) || bytesPerLine < bytesPerPixel * width ||
            data.size() < offset + qsizetype(bytesPerLine) * height)
            return {};
        const QImage screen(reinterpret_cast<const uchar *>(data.constData() + offset), int(width),
                            int(height), int(bytesPerLine),
                            bytesPerPixel == 3 ? QImage::Format_BGR888 : QImage::Format_RGB32);
        return screen.copy(part).convertToFormat(QImage::Format_RGB32);
    }

    // A user's pause: time the designer measures with a clock of its own (a window's ticks, the
    // X server's key repeat), which a test in another process cannot drive; a state a test can
    // look at is waited for instead (lwtest::pollUntil).
    static void userPause(int ms) {
        QThread::msleep(static_cast<unsigned long>(ms)); // a user's pause
    }
    // A key held down past the X server's key-repeat delay (660 ms on Xvfb), so that it repeats.
    void holdKey(const QString &key) {
        ASSERT_FALSE(xdotool({"keydown", key}).isNull());
        userPause(1200);
        ASSERT_FALSE(xdotool({"keyup", key}).isNull());
    }

    // A click of the left button at a place of the screen.
    void clickOnScreen(QPoint at) { dragOnScreen(at, at); }

    // A drag with the left button held, in steps, in screen coordinates.
    void dragOnScreen(QPoint from, QPoint to) {
        ASSERT_FALSE(
            xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())}).isNull());
        ASSERT_FALSE(xdotool({"mousedown", "1"}).isNull());
        for (int i = 1; i <= 5; ++i) {
            const QPoint at = from + (to - from) * i / 5;
            ASSERT_FALSE(
                xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}).isNull());
        }
        // The designer takes X's events in turn: a key or click sent next comes after the drag
        // (what is read through AT-SPI is read until it shows the drag's result).
        ASSERT_FALSE(xdotool({"mouseup", "1"}).isNull());
    }

    XServer server;
    AccessibilityBus bus{server.display()};
    QTemporaryDir home;
    QProcess designer;
    QString m_probeErrors;
};
} // namespace
