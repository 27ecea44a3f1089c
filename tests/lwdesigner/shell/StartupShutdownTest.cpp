// The designer's start-up and shut-down order, watched through steps that record themselves:
// the fixed order, the guarded failures, the stop at the installation check, and the
// preferences written back to "lbw.ini" by the real step even when the check failed.
#include "TestSupport.h"

#include "foundation/clsPreferences.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/shell/DesignerSteps.h"
#include "lwdesigner/shell/frmSplashScreen.h"
#include "lwdesigner/shell/modMain.h"
#include "platform/ui/ScriptedMessageService.h"
#include "startup/modStartup.h"

#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {
// Records every step; the steps named in failing throw, the answers of the check and the hook
// are set per case. Derived from the real steps so that a case can let some of them run.
class RecordingSteps : public DesignerSteps {
public:
    QStringList order;
    std::set<QString> failing;
    std::set<QString> real; // steps that run for real after being recorded
    bool installationValid = true;
    bool mayStart = true;

#define LW_STEP(name)                                                                              \
    void name() override {                                                                         \
        record(QStringLiteral(#name));                                                             \
        if (real.count(QStringLiteral(#name))) DesignerSteps::name();                              \
    }
    LW_STEP(initializeReservedColors)
    LW_STEP(createPreferences)
    LW_STEP(readPreferences)
    LW_STEP(setHelpFile)
    LW_STEP(openL10Database)
    LW_STEP(createUccAIDB)
    LW_STEP(initializeBarcodeEncodingTables)
    LW_STEP(initializePdf417EccEncodingTables)
    LW_STEP(initializeFontNames)
    LW_STEP(loadScratchBoxes)
    LW_STEP(openTemplateDB)
    LW_STEP(createMainWindow)
    LW_STEP(showMainWindow)
    LW_STEP(closeHelp)
    LW_STEP(deleteTemporaryFiles)
    LW_STEP(unloadScratchBoxes)
    LW_STEP(writePreferences)
    LW_STEP(releasePreferences)
    LW_STEP(releaseUccAIDB)
    LW_STEP(releaseTemplateDBs)
    LW_STEP(closeL10Database)
#undef LW_STEP
    bool validateInstallation() override {
        record(QStringLiteral("validateInstallation"));
        return installationValid;
    }
    bool canStartApplication() override {
        record(QStringLiteral("canStartApplication"));
        return mayStart;
    }
    void unloadOtherWindows(const QString &closing) override {
        record(QStringLiteral("unloadOtherWindows ") + closing);
    }

private:
    void record(const QString &step) {
        order.append(step);
        if (failing.count(step)) throw modMain::StepFailure{7};
    }
};

const QStringList kInitialize = {"initializeReservedColors",
                                 "createPreferences",
                                 "readPreferences",
                                 "setHelpFile",
                                 "openL10Database",
                                 "createUccAIDB",
                                 "initializeBarcodeEncodingTables",
                                 "initializePdf417EccEncodingTables",
                                 "initializeFontNames",
                                 "loadScratchBoxes",
                                 "openTemplateDB"};
const QStringList kRelease = {"unloadScratchBoxes", "writePreferences",   "releasePreferences",
                              "releaseUccAIDB",     "releaseTemplateDBs", "closeL10Database"};

class StartupShutdown : public ::testing::Test {
protected:
    void SetUp() override {
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        steps = std::make_shared<RecordingSteps>();
        modMain::setApplicationSteps(steps);
    }
    void TearDown() override {
        modMain::setApplicationSteps(nullptr);
        ui::setMessageService(nullptr);
        modMisc::releasePreferences();
    }
    QStringList reports() const {
        QStringList texts;
        for (const auto &shown : messages->shown()) texts.append(shown.text);
        return texts;
    }
    std::shared_ptr<ui::ScriptedMessageService> messages;
    std::shared_ptr<RecordingSteps> steps;
};

TEST_F(StartupShutdown, StepsRunInTheirFixedOrderAndFailuresAreSkipped) {
    struct Case {
        const char *name;
        std::set<QString> failing;
        bool valid, mayStart;
        bool started;
        QStringList order;
        int reports; // messages of the central reporter
    };
    const QStringList started =
        kInitialize + QStringList{"validateInstallation", "canStartApplication", "createMainWindow",
                                  "showMainWindow"};
    const QStringList made = started.mid(0, started.size() - 1);
    const Case kCases[] = {
        {"a clean start", {}, true, true, true, started, 0},
        {"failing steps are skipped without a message",
         {"createUccAIDB", "initializeFontNames", "openTemplateDB"},
         true,
         true,
         true,
         started,
         0},
        {"a localisation store that cannot be opened is reported and start-up goes on",
         {"openL10Database"},
         true,
         true,
         true,
         started,
         1},
        {"a failed installation check stops start-up and releases everything",
         {},
         false,
         true,
         false,
         kInitialize + QStringList{"validateInstallation"} + kRelease,
         0},
        {"the customer hook stops start-up",
         {},
         true,
         false,
         false,
         kInitialize + QStringList{"validateInstallation", "canStartApplication"} + kRelease,
         0},
        {"a main window that cannot be made is reported, then everything is released",
         {"createMainWindow"},
         true,
         true,
         false,
         made + kRelease,
         1},
        {"a main window that cannot be shown is reported, then everything is released",
         {"showMainWindow"},
         true,
         true,
         false,
         started + kRelease,
         1},
    };
    // The same order and messages whether the splash window ran none, some or all of the steps
    // ahead: what is run ahead never shows the main window, a stop or a failure ends it, and
    // the unload runs the rest once.
    for (const int ahead : {0, 4, 20}) {
        for (const Case &c : kCases) {
            SCOPED_TRACE(std::string(c.name) + ", steps run ahead: " + std::to_string(ahead));
            steps->order.clear();
            steps->failing = c.failing;
            steps->installationValid = c.valid;
            steps->mayStart = c.mayStart;
            messages->clear();
            int ran = 0;
            while (ran < ahead && modMain::loadAhead()) ++ran;
            EXPECT_FALSE(steps->order.contains(QStringLiteral("showMainWindow")));
            EXPECT_FALSE(steps->order.contains(QStringLiteral("unloadScratchBoxes")));
            if (ahead == 20) {
                EXPECT_FALSE(modMain::loadAhead()); // nothing more to run ahead
            }
            EXPECT_EQ(modMain::loadApplication(), c.started);
            EXPECT_EQ(steps->order, c.order);
            EXPECT_EQ(int(messages->shown().size()), c.reports)
                << reports().join(" | ").toStdString();
        }
    }
}

TEST_F(StartupShutdown, ShutDownUnloadsTheOtherWindowsFirstAndClosesTheStoreLast) {
    steps->failing = {"closeHelp", "writePreferences"};
    modMain::closeApplication(QStringLiteral("frmMain"));
    EXPECT_EQ(steps->order,
              QStringList({"unloadOtherWindows frmMain", "closeHelp", "deleteTemporaryFiles"}) +
                  kRelease);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(StartupShutdown, PreferencesReachLbwIniEvenWhenTheInstallationCheckFails) {
    modStartup::prepareProcess({});
    const QString ini = modFilePaths::getPreferencesFilePath();
    QFile::remove(ini);
    steps->real = {"initializeReservedColors", "createPreferences", "readPreferences",
                   "writePreferences", "releasePreferences"};
    steps->installationValid = false;
    EXPECT_FALSE(modMain::loadApplication());
    EXPECT_EQ(modMisc::getPreferences(), nullptr); // released after being written
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << ini.toStdString();
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[General]"));
    EXPECT_TRUE(text.contains("[Window]"));
}

// The splash window's ticks on a clock the test drives: its own timer stopped before the first
// tick can come, each tick is the timer's timeout sent by the test. How many ticks fall between
// two steps of the start-up then never depends on how fast the machine runs the steps.
void stopTheClock(frmSplashScreen &splash) {
    splash.tmrSplash.stop();
}
void tick(frmSplashScreen &splash, int ticks = 1) {
    for (int i = 0; i < ticks; ++i)
        ASSERT_TRUE(QMetaObject::invokeMethod(&splash.tmrSplash, "timeout"));
}

TEST_F(StartupShutdown, SplashStartsUpOnTheThirdTickOrAKeyAndOnlyOnce) {
    // Ticks keep coming while the main window is being shown: they must change nothing.
    struct SlowWindow : RecordingSteps {
        int ticksDuringStartup = -1;
        frmSplashScreen *splash = nullptr;
        void showMainWindow() override {
            RecordingSteps::showMainWindow();
            const int before = splash->tickCount();
            tick(*splash, 3);
            ticksDuringStartup = splash->tickCount() - before;
        }
    };
    auto slow = std::make_shared<SlowWindow>();
    modMain::setApplicationSteps(slow);
    {
        frmSplashScreen splash;
        stopTheClock(splash);
        slow->splash = &splash;
        QSignalSpy loaded(&splash, &frmSplashScreen::loadFinished);
        splash.show();
        tick(splash, 2);
        EXPECT_EQ(loaded.count(), 0); // two ticks: still shown, nothing started
        EXPECT_EQ(slow->order.count(QStringLiteral("createMainWindow")), 0);
        tick(splash);
        ASSERT_EQ(loaded.count(), 1); // the third
        EXPECT_EQ(splash.tickCount(), 3);
        EXPECT_EQ(slow->order.count(QStringLiteral("createMainWindow")), 1);
        EXPECT_EQ(slow->ticksDuringStartup, 0);
        tick(splash, 3);
        QCoreApplication::processEvents();
        EXPECT_EQ(loaded.count(), 1); // no second start-up
        EXPECT_TRUE(loaded.at(0).at(0).toBool());
    }
    slow->order.clear();
    {
        frmSplashScreen splash;
        stopTheClock(splash);
        slow->splash = &splash;
        QSignalSpy loaded(&splash, &frmSplashScreen::loadFinished);
        splash.show();
        QTest::keyClick(&splash, Qt::Key_Space);
        EXPECT_EQ(loaded.count(), 1); // at once, before any tick
        EXPECT_EQ(splash.tickCount(), 0);
    }
}

TEST_F(StartupShutdown, SplashRunsTheStartUpAheadBetweenItsTicksAndOnlyShowsAfterThem) {
    // Records the splash window's state as each step runs; the ticks or the key of a case come
    // while the main window is being made.
    struct WatchedSteps : RecordingSteps {
        frmSplashScreen *splash = nullptr;
        QMap<QString, std::pair<int, bool>> seen; // ticks, unloading
        int ticksWhileMaking = 0;
        bool pressKey = false;
        bool making = false;
        bool shownWhileMaking = false;
        bool unloadingAfterKey = false;
        void createMainWindow() override {
            RecordingSteps::createMainWindow();
            seen[QStringLiteral("createMainWindow")] = {splash->tickCount(), splash->isUnloading()};
            making = true;
            if (pressKey) {
                QTest::keyClick(splash, Qt::Key_Space);
                unloadingAfterKey = splash->isUnloading();
            }
            tick(*splash, ticksWhileMaking);
            making = false;
        }
        void showMainWindow() override {
            RecordingSteps::showMainWindow();
            shownWhileMaking = making;
            seen[QStringLiteral("showMainWindow")] = {splash->tickCount(), splash->isUnloading()};
        }
    };
    const QStringList started =
        kInitialize + QStringList{"validateInstallation", "canStartApplication", "createMainWindow",
                                  "showMainWindow"};
    struct Case {
        const char *name;
        int ticksWhileMaking;
        bool keyPress; // a key pressed on the splash window while the main window is being made
    };
    const Case kCases[] = {
        {"the main window is made between the ticks, shown after the third", 0, false},
        {"the third tick during a step run ahead waits for its end", 3, false},
        {"a key pressed during a step run ahead waits for its end", 0, true},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        auto watched = std::make_shared<WatchedSteps>();
        watched->ticksWhileMaking = c.ticksWhileMaking;
        watched->pressKey = c.keyPress;
        modMain::setApplicationSteps(watched);
        frmSplashScreen splash;
        stopTheClock(splash);
        watched->splash = &splash;
        QSignalSpy loaded(&splash, &frmSplashScreen::loadFinished);
        splash.show();
        splash.loadAhead();
        if (c.ticksWhileMaking == 0 && !c.keyPress) {
            // A tick before the steps run ahead, the other two once they all have.
            tick(splash);
            ASSERT_TRUE(lwtest::waitUntil([&] {
                return watched->order.contains(QStringLiteral("createMainWindow")) &&
                       !modMain::isLoadingAhead();
            }));
            EXPECT_EQ(loaded.count(), 0);
            tick(splash, 2);
        }
        ASSERT_TRUE(lwtest::waitUntil([&] { return loaded.count() > 0; }));
        EXPECT_FALSE(watched->unloadingAfterKey); // not inside the step
        EXPECT_TRUE(loaded.at(0).at(0).toBool());
        EXPECT_EQ(watched->order, started); // each step once
        EXPECT_FALSE(watched->shownWhileMaking);
        const auto made = watched->seen.value(QStringLiteral("createMainWindow"));
        const auto shown = watched->seen.value(QStringLiteral("showMainWindow"));
        EXPECT_LT(made.first, 3);
        EXPECT_FALSE(made.second); // ahead, while the splash window waited
        EXPECT_TRUE(shown.second); // in its unload
        if (!c.keyPress) {
            EXPECT_GE(shown.first, 3);
        }
        tick(splash, 3);
        QCoreApplication::processEvents();
        EXPECT_EQ(loaded.count(), 1); // no second start-up
    }
}
} // namespace
