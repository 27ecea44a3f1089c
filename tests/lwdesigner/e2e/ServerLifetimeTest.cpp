// The servers an end-to-end test starts (Xvfb, the session bus, the accessibility bus and its
// launcher) and the designer end with the test process, also when it is killed where its own
// cleanup never runs: a test run out of time, a crash.
#include "DesignerFixture.h"
#include "WaitBounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <vector>

namespace {
// The children of a process, from the kernel's list of each of its threads.
std::vector<pid_t> childrenOfProcess(pid_t pid) {
    std::vector<pid_t> children;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(tasks + QLatin1Char('/') + task + QStringLiteral("/children"));
        if (!list.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray &child : list.readAll().simplified().split(' '))
            if (!child.isEmpty()) children.push_back(pid_t(child.toInt()));
    }
    return children;
}

// Its children, theirs, and so on.
std::vector<pid_t> descendantsOfProcess(pid_t pid) {
    std::vector<pid_t> found, pending{pid};
    while (!pending.empty()) {
        const pid_t next = pending.back();
        pending.pop_back();
        for (pid_t child : childrenOfProcess(next)) {
            found.push_back(child);
            pending.push_back(child);
        }
    }
    return found;
}

QString commandOfProcess(pid_t pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                                          : QString();
}

// Running: there, and neither a zombie nor dead.
bool processRuns(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    if (end < 0 || end + 2 >= line.size()) return false;
    const char state = line.at(end + 2);
    return state != 'Z' && state != 'X';
}

TEST(PrivateServers, EndWithATestProcessThatIsKilled) {
    // The program runs one of its own tests, which starts every server and the designer.
    QProcess run;
    endWithTest(run);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
              {"--gtest_filter=ScreenReader.AToolChosenThroughItsAccessibleActionIsTheToolInUse"});
    ASSERT_TRUE(run.waitForStarted(kWaitMs));
    const pid_t test = pid_t(run.processId());

    const QSet<QString> servers = {"Xvfb", "dbus-daemon", "at-spi-bus-laun", "lwdesigner"};
    std::vector<pid_t> started;
    QSet<QString> seen;
    lwtest::pollUntil(
        [&] {
            started = descendantsOfProcess(test);
            seen.clear();
            for (pid_t pid : started)
                if (servers.contains(commandOfProcess(pid))) seen.insert(commandOfProcess(pid));
            return seen == servers || run.state() != QProcess::Running;
        },
        2 * kWaitMs, 200);
    kill(test, SIGKILL);
    run.waitForFinished(kWaitMs);
    ASSERT_EQ(seen, servers) << "not every server started";

    // The killed test's servers, and whatever they started, end.
    const auto running = [&] {
        QStringList left;
        for (pid_t pid : started)
            if (processRuns(pid))
                left << QStringLiteral("%1 %2").arg(commandOfProcess(pid)).arg(pid);
        return left;
    };
    // Ending is a program's wait: a loaded machine's servers can take longer than a state.
    lwtest::pollUntil([&] { return running().isEmpty(); }, lwtest::kProgramWaitMs, 200);
    const QStringList left = running();
    // None is left behind for the next test, even by this one's failure.
    for (pid_t pid : started)
        if (processRuns(pid)) kill(pid, SIGKILL);
    EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}
} // namespace
