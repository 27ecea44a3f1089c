/*
 * Covers process-wide helpers: picking the document path from the command line, spelling a key
 * press in SendKeys notation, and creating and releasing shared objects. Arguments and preferences
 * outlast a single call, so each case sets its own arguments and the preferences are released
 * again.
 */
#include "foundation/modMiscObjects.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(ProcessObjects, TheDocumentArgumentIsTheFirstLbwPath) {
    struct Case {
        QStringList arguments;
        const char *expected;
    };
    // The path is trimmed and its extension matched in any case, but its own letters are returned.
    const Case cases[] = {
        {{"/home/u/My Labels/Shelf.LBW"}, "/home/u/My Labels/Shelf.LBW"},
        {{"  /labels/a.lbw  "}, "/labels/a.lbw"},
        {{"/labels/a.lbt"}, ""},
        {{"/labels/noextension"}, ""},
        {{"/labels/first.lbw", "/labels/second.lbw"}, "/labels/first.lbw"},
        {{"/labels/a.txt", "/labels/b.lbw"}, ""}, // only the first argument counts
        {{}, ""},
        {{"   "}, ""},
    };
    for (const auto &c : cases) {
        modMisc::setCommandLineArguments(c.arguments);
        EXPECT_EQ(modMisc::getArgument(), c.expected) << c.arguments.join('|').toStdString();
    }
}

// The second number is a sum of modifiers: 1 gives +, 2 gives ^, 4 gives %, so 3 gives +^.
// Function keys count from 112, hence 127 - 112 + 1 = F16. Characters with a meaning in the
// notation, such as + and [, go in braces.
TEST(ProcessObjects, KeysInTheSendKeysNotation) {
    EXPECT_EQ(modMisc::getSendKeysText(65, 3), "+^A");
    EXPECT_EQ(modMisc::getSendKeysText(113, 0), "{F2}");
    EXPECT_EQ(modMisc::getSendKeysText(37, 0), "{LEFT}");
    EXPECT_EQ(modMisc::getSendKeysText(46, 4), "%{DELETE}");
    EXPECT_EQ(modMisc::getSendKeysText(127, 0), "{F16}");
    EXPECT_EQ(modMisc::getSendKeysText(43, 0), "{+}");
    EXPECT_EQ(modMisc::getSendKeysText(91, 1), "+{[}");
}

TEST(ProcessObjects, GettersAnswerNothingBeforeCreationAndAfterRelease) {
    EXPECT_FALSE(modMisc::getPreferences());
    ASSERT_TRUE(modMisc::createPreferences());
    EXPECT_TRUE(modMisc::getPreferences());
    modMisc::releasePreferences();
    EXPECT_FALSE(modMisc::getPreferences());

    EXPECT_FALSE(modMisc::createUccAIDB()); // no barcode layer to make the table
    EXPECT_FALSE(modMisc::getUccAIDB());
    EXPECT_FALSE(modMisc::getStandardTemplateDB());
    EXPECT_FALSE(modMisc::getCustomTemplateDB());
}
