/*
 * Checks that field descriptors and the lists holding them copy by value: after assignObject() the
 * copy has objects of its own, and later changes to the source do not reach it. The same is tried
 * for a single field, a general list and a clsFields list.
 */
#include "database/clsField.h"
#include "database/clsFields.h"
#include "database/modDatabaseClasses.h"
#include "foundation/clsArrayList.h"
#include "foundation/modClassFactory.h"

#include <gtest/gtest.h>

TEST(FieldDescriptors, CopiesAreIndependentValues) {
    clsField a;
    a.setFieldName("Name");
    a.setFieldType(202);
    a.setFieldSize(50);
    a.setFieldTag("t");
    clsField b;
    b.assignObject(a);
    a.setFieldName("Other");
    EXPECT_EQ(b.getFieldName(), "Name");
    EXPECT_EQ(b.getFieldType(), 202);
    EXPECT_EQ(b.getFieldSize(), 50);
    EXPECT_EQ(b.getFieldTag(), "t");

    // Registered before the list is copied, since the copy has to make a new clsField from an item
    // the list holds by its base type.
    modDatabaseClasses::registerDatabaseClasses();
    clsArrayList list, copy;
    auto field = std::make_shared<clsField>();
    field->assignObject(b);
    list.add(field);
    copy.assignObject(list);
    ASSERT_EQ(copy.getNumberOfItems(), 1);
    EXPECT_NE(copy.getItem(1).get(), field.get());
    EXPECT_EQ(std::dynamic_pointer_cast<clsField>(copy.getItem(1))->getFieldSize(), 50);
}

TEST(FieldDescriptors, ListsArePositionedFromOne) {
    clsFields fields;
    std::shared_ptr<clsField> made;
    // A null pointer asks the list to create the field; the new one comes back through the
    // argument and is the same object the list holds.
    fields.addField(made);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getFieldName(), "");
    EXPECT_EQ(made->getFieldType(), 0);
    EXPECT_EQ(fields.getField(1), made);
    // Positions outside the list, 0 and 2 for a single field, give null instead of an error.
    EXPECT_FALSE(fields.getField(0));
    EXPECT_FALSE(fields.getField(2));
    for (int i = 0; i < 2; ++i) {
        auto f = std::make_shared<clsField>();
        f->setFieldName(QString("F%1").arg(i));
        fields.addField(f);
    }
    clsFields copy;
    copy.assignObject(fields);
    ASSERT_EQ(copy.getNumberOfFields(), 3);
    // The unnamed field made first stays at position 1, so F0 is at 2 and F1 at 3.
    EXPECT_EQ(copy.getField(3)->getFieldName(), "F1");
    EXPECT_NE(copy.getField(3), fields.getField(3));
    // Assigning replaces the content rather than adding to it, so an empty source leaves an empty
    // list.
    copy.assignObject(clsFields());
    EXPECT_EQ(copy.getNumberOfFields(), 0);
}
