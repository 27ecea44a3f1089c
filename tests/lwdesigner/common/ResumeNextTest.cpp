// "Run a step, report a failure, go on": a failing step is dropped, the rest still runs, and the
// debug build says where the dropped step stood and what it threw.
#include "lwdesigner/common/modResumeNext.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// Global because a Qt message handler is a plain function and can capture nothing. Both tests fill
// it, so a test that reads it has to clear it first.
QStringList g_messages;

// Keeps debug messages only; other types are dropped while this handler is installed, as nothing
// is passed on to the previous one.
void collect(QtMsgType type, const QMessageLogContext &, const QString &text) {
    if (type == QtDebugMsg) g_messages << text;
}

TEST(ResumeNext, AFailingStepIsSkippedAndTheNextOnesRun) {
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    QStringList ran;
    using modResumeNext::step;
    const bool first = step([&] { ran << "first"; });
    // Has to stay on the line directly above the failing step, since the debug message is compared
    // with this number.
    const int failingLine = __LINE__ + 1;
    const bool second = step([&] { throw std::overflow_error("mils out of range"); });
    // The step writes to the list before it throws, so "third" is in the list although the step
    // returns false: what a step did before failing is not undone.
    const bool third = step([&] {
        ran << "third";
        throw 42; // not a standard exception
    });
    const bool fourth = step([&] { ran << "fourth"; });
    // Put back before the checks, because the ASSERT below can leave the test early.
    qInstallMessageHandler(previous);

    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
    EXPECT_TRUE(fourth);
    EXPECT_EQ(ran, QStringList({"first", "third", "fourth"}));
#ifdef NDEBUG
    EXPECT_TRUE(g_messages.isEmpty());
#else
    // An ASSERT, as the lines below index both messages.
    ASSERT_EQ(g_messages.size(), 2);
    EXPECT_TRUE(g_messages[0].contains(QStringLiteral("ResumeNextTest.cpp:%1").arg(failingLine)))
        << g_messages[0].toStdString();
    EXPECT_TRUE(g_messages[0].contains(QStringLiteral("mils out of range")));
    EXPECT_TRUE(g_messages[1].contains(QStringLiteral("an unknown exception")));
#endif
}

TEST(ResumeNext, ASkippedStepGivesTheErrorNumberItIsReportedWith) {
    struct Case {
        const char *name;
        void (*action)();
        bool ran;
        int errorNumber;
    };
    // Only a Failure given a number brings its own, here 91; a Failure without one, a standard
    // exception and a thrown int all come out as 5.
    const Case kCases[] = {
        {"a step that runs", [] {}, true, 0},
        {"a failure naming its number", [] { throw modResumeNext::Failure(91); }, false, 91},
        {"a failure naming none", [] { throw modResumeNext::Failure(); }, false, 5},
        {"a standard exception", [] { throw std::runtime_error("no file"); }, false, 5},
        {"anything else thrown", [] { throw 42; }, false, 5},
    };
    // Nothing reads the messages here; collecting them keeps the dropped steps' reports out of the
    // test's output.
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    for (const Case &c : kCases) {
        // Starts at a number no case expects, so a step that leaves it unwritten fails the check,
        // the successful one included, which must write 0.
        int errorNumber = -1;
        EXPECT_EQ(modResumeNext::step(c.action, errorNumber), c.ran) << c.name;
        EXPECT_EQ(errorNumber, c.errorNumber) << c.name;
    }
    qInstallMessageHandler(previous);
}
} // namespace
