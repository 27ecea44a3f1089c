/*
 * Checks how modMisc turns error numbers into message boxes and how showMessage handles its text,
 * title and answer. A scripted message service stands in for real boxes and records each one's
 * text, style and title, while a hook counts cursor releases. Both are global, so the fixture
 * installs them before each test and removes them afterwards.
 */
#include "foundation/modMisc.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {
class ErrorReporter : public ::testing::Test {
protected:
    void SetUp() override {
        modL10::installServices();
        setMessageService(scripted);
        modMisc::setCursorReleaseHook([this] { ++releases; });
    }
    void TearDown() override {
        // The hook captures this fixture, which is destroyed after the test, so it must not stay
        // installed.
        modMisc::setCursorReleaseHook(nullptr);
        setMessageService(nullptr);
    }
    std::shared_ptr<ScriptedMessageService> scripted = std::make_shared<ScriptedMessageService>();
    int releases = 0;
};
} // namespace

TEST_F(ErrorReporter, ChoosesTheMessageByNumber) {
    struct Case {
        int number;
        const char *text; // nullptr: nothing shown
        int style;
        int releases;
    };
    // Silent numbers (5, 32755) still release the cursor, whereas 0 shows a box without releasing
    // it. 481 lies between the printer errors 482 and 484 yet takes the general form.
    const Case cases[] = {
        {0, "Unknown Error in modMain.getArgument", MB_OK + MB_ICONEXCLAMATION, 0},
        {5, nullptr, 0, 1},
        {32755, nullptr, 0, 1},
        {480, "Error in : modMain.getArgument\r\nCould not allocate memory!", MB_OK + MB_ICONSTOP,
         1},
        {482, "Error in: modMain.getArgument\r\nPrinter Error:482\r\nPrinter error",
         MB_OK + MB_ICONSTOP, 1},
        {484, "Error in: modMain.getArgument\r\nPrinter Error:484\r\nPrinter driver unavailable",
         MB_OK + MB_ICONSTOP, 1},
        {481, "Error in : modMain.getArgument\r\nNumber : 481\r\nDescription : Invalid picture",
         MB_OK + MB_ICONSTOP, 1},
        {13, "Error in : modMain.getArgument\r\nNumber : 13\r\nDescription : Type mismatch",
         MB_OK + MB_ICONSTOP, 1},
    };
    for (const auto &c : cases) {
        // SetUp runs once for the whole table, so each row must start from an empty record and a
        // zero count.
        scripted->clear();
        releases = 0;
        modMisc::reportError("modMain.getArgument", c.number);
        EXPECT_EQ(releases, c.releases) << c.number;
        if (!c.text) {
            EXPECT_TRUE(scripted->shown().empty()) << c.number;
            continue;
        }
        // Stops the test here if no box was shown, since the lines below index the first one.
        ASSERT_EQ(scripted->shown().size(), 1u) << c.number;
        EXPECT_EQ(scripted->shown()[0].text, c.text);
        EXPECT_EQ(scripted->shown()[0].style, c.style);
        EXPECT_EQ(scripted->shown()[0].title, "Labelwright");
    }
}

TEST_F(ErrorReporter, ShowMessageLocalisesOnlyWhenAsked) {
    // Without localising, the placeholder and line-break mark stay literal; an empty title becomes
    // the program's name.
    modMisc::showMessage("Keep {%s}{\\n}as is", MB_OK, "", false, {"x"});
    modMisc::showMessage("Fill {%s}{\\n}done", MB_OK, "Title", true, {"x"});
    ASSERT_EQ(scripted->shown().size(), 2u);
    EXPECT_EQ(scripted->shown()[0].text, "Keep {%s}{\\n}as is");
    EXPECT_EQ(scripted->shown()[0].title, "Labelwright");
    EXPECT_EQ(scripted->shown()[1].text, "Fill x\r\ndone");
    EXPECT_EQ(scripted->shown()[1].title, "Title");
}

TEST_F(ErrorReporter, ReturnsThePressedButton) {
    scripted->queueAnswer(IDYES);
    EXPECT_EQ(modMisc::showMessage("Go on?", MB_YESNO, "", true), IDYES);
    // The one queued answer is used up by the first call, so this one gets IDNO.
    EXPECT_EQ(modMisc::showMessage("Go on?", MB_YESNO, "", true), IDNO);
}
