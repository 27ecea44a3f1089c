#include "platform/ado/Messages.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

// Before a program installs its language lookup, the data layer's English messages are filled as
// every other message is: a place without a value is dropped, not shown as "{%s}".
TEST(AdoMessages, WithoutALookupThePlacesAreFilledAsEveryMessageIs) {
    ado::setMessageLocalizer(nullptr);
    EXPECT_EQ(ado::localizeMessage(QStringLiteral("Record {%s} of '{%s}' is longer than {%s}."),
                                   {2, QStringLiteral("données.csv"), 16}),
              QStringLiteral("Record 2 of 'données.csv' is longer than 16."));
    EXPECT_EQ(ado::localizeMessage(QStringLiteral("Record {%s} of '{%s}'."), {2}),
              QStringLiteral("Record 2 of ''."));
    EXPECT_EQ(ado::localizeMessage(QStringLiteral("{%s} and {%s}"), {QStringLiteral("{%s}"), 1}),
              QStringLiteral("1 and "));
}
