// The group and category records: plain stores, blanks kept.
#include "templates/clsCategoryInfo.h"
#include "templates/clsGroupInfo.h"

#include <gtest/gtest.h>

// Stores a name and a description in a record, reads them back with their outer blanks, and copies
// them to another record with assignObject.
TEST(GroupAndCategoryRecords, KeepBlanksAndCopyOnlyFromARecord) {
    clsGroupInfo group;
    EXPECT_EQ(group.getDescription(), "");
    group.setName(" Sheets ");
    group.setDescription("  on letter paper ");
    EXPECT_EQ(group.getName(), " Sheets ");
    EXPECT_EQ(group.getDescription(), "  on letter paper ");
    clsGroupInfo copy;
    copy.assignObject(&group);
    EXPECT_EQ(copy.getName(), " Sheets ");
    EXPECT_EQ(copy.getDescription(), "  on letter paper ");
    // The copy already holds values here, so the check shows that a null source leaves them alone
    // instead of clearing them.
    copy.assignObject(nullptr);
    EXPECT_EQ(copy.getName(), " Sheets ");

    clsCategoryInfo category;
    category.setName("Address");
    clsCategoryInfo other;
    other.assignObject(&category);
    EXPECT_EQ(other.getName(), "Address");
    other.assignObject(nullptr);
    EXPECT_EQ(other.getName(), "Address");
}
