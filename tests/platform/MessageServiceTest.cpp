/*
 * Checks how message boxes are answered when nobody is there to click. A style maps to a fixed
 * answer, the console service writes the text to a stream and gives that kind of answer, and the
 * scripted service takes queued answers and records what was shown and asked.
 */
#include "platform/ui/ConsoleMessageService.h"
#include "platform/ui/ScriptedMessageService.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(MessageService, UnattendedAnswersCountQuestionsAsNo) {
    struct Case {
        int style;
        int answer;
    };
    // Icon and default-button flags are added into the same number as the button set, so the
    // answer must come out right with them present.
    const Case cases[] = {
        {MB_OK + MB_ICONSTOP, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_YESNO + MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL + MB_ICONQUESTION + MB_DEFBUTTON2, IDNO},
        {MB_RETRYCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDIGNORE},
    };
    for (const auto &c : cases) EXPECT_EQ(unattendedAnswer(c.style), c.answer) << c.style;
}

TEST(MessageService, ConsoleTextKeepsTheLineBreaks) {
    EXPECT_EQ(ConsoleMessageService::consoleText("Error in : x\r\nNumber : 9\n", "Labelwright"),
              "Labelwright: Error in : x\nNumber : 9");
    // A CR LF pair counts as one break, so the blank line survives as two LFs, and a lone CR
    // becomes a break too.
    EXPECT_EQ(ConsoleMessageService::consoleText("one\r\n\r\ntwo\rthree", ""), "one\n\ntwo\nthree");
    EXPECT_EQ(ConsoleMessageService::consoleText("plain", ""), "plain");
}

TEST(MessageService, ConsoleServiceWritesTheMessageAndAnswersNo) {
    char buffer[256] = {};
    std::FILE *stream = fmemopen(buffer, sizeof buffer, "w");
    ConsoleMessageService console(stream);
    EXPECT_EQ(
        console.messageBox("Files are missing:\r\n\r\na.mdb\r\nRepair?", MB_YESNO, "Labelwright"),
        IDNO);
    // Quiet suppresses only the output: the question is still answered, and "hidden" must not
    // appear in the buffer.
    console.setQuiet(true);
    EXPECT_EQ(console.messageBox("hidden", MB_OK, "Labelwright"), IDOK);
    // Closing flushes the stream, so the buffer can be compared only after this.
    std::fclose(stream);
    EXPECT_STREQ(buffer, "Labelwright: Files are missing:\n\na.mdb\nRepair?\n");
}

TEST(MessageService, ScriptedServiceRecordsAndAnswersInOrder) {
    auto scripted = std::make_shared<ScriptedMessageService>();
    setMessageService(scripted);
    scripted->queueAnswer(IDYES);
    EXPECT_EQ(messageService().messageBox("one", MB_YESNO, "t"), IDYES);
    // The one queued answer is used up, so this question falls back to No.
    EXPECT_EQ(messageService().messageBox("two", MB_YESNO, "t"), IDNO);
    scripted->queueInput("typed");
    scripted->queueCancel();
    QString text;
    EXPECT_TRUE(messageService().inputBox("p", "t", "d", text));
    EXPECT_EQ(text, "typed");
    EXPECT_FALSE(messageService().inputBox("p", "t", "d", text));
    // Cancelling also clears the variable, which still held "typed" from the call before.
    EXPECT_TRUE(text.isEmpty());
    ASSERT_EQ(scripted->shown().size(), 2u);
    EXPECT_EQ(scripted->shown()[1].text, "two");
    EXPECT_EQ(scripted->asked().size(), 2u);
    // The installed service outlives the test body, so the scripted one is taken out again to keep
    // it from answering in later tests.
    setMessageService(nullptr);
}
