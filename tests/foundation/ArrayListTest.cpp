/*
 * Exercises the ordered list of persistent objects: inserting and moving entries, stack use, its
 * tagged text form and deep copying. Most tests build a list of one-letter items with listOf,
 * change it, and compare the order as a string through names. Positions count from 1. Reading and
 * deep copying create entries by class name through modClassFactory, so the fixture registers the
 * classes before a test runs. It also installs a scripted message service, which records what
 * would be shown so that a test can count and compare the messages.
 */
#include "foundation/clsArrayList.h"
#include "foundation/modClassFactory.h"
#include "foundation/modReadingDepth.h"
#include "foundation/modStringHandler.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
// A small persistent class: a name and a number.
class clsTestItem : public IPersistentObject {
public:
    QString name;
    double value = 0;
    // Counts the successful assignObject calls on this object. readObject does not touch it, so it
    // tells a copied item from one read from text.
    int assigned = 0;

    QString getClassName() const override { return QStringLiteral("clsTestItem"); }
    QString getSaveTag() const override { return QStringLiteral("TestItem"); }
    QString writeObject() const override {
        using namespace modStringHandler;
        // The class name is not part of this element. The list writes it in front, as TypeName,
        // and reading depends on it to choose the class to create.
        return writeTaggedObject(u"TestItem", writeTaggedString(u"Name", name) +
                                                  writeTaggedValue(u"Value", value));
    }
    bool readObject(const QString &buffer) override {
        using namespace modStringHandler;
        name = readTaggedString(buffer, u"Name");
        value = readTaggedValue(buffer, u"Value").toDouble();
        // Succeeds whatever the buffer holds, so a list that fails to read has failed for a reason
        // of its own and not because of this item.
        return true;
    }
    bool assignObject(const IPersistentObject &other) override {
        // The pointer form of the cast gives null for another class instead of throwing, and the
        // check comes before any field is changed.
        const auto *o = dynamic_cast<const clsTestItem *>(&other);
        if (!o) return false;
        name = o->name;
        value = o->value;
        ++assigned;
        return true;
    }
};

std::shared_ptr<clsTestItem> item(const char *name, double value = 0) {
    auto i = std::make_shared<clsTestItem>();
    i->name = QString::fromLatin1(name);
    i->value = value;
    return i;
}

// Joins the item names in list order. An empty entry becomes "-", so it still shows its position:
// an unknown first class gives "-BC". The static cast is unchecked, so the list may hold nothing
// but clsTestItem objects or empty entries; a nested list has to be passed on its own.
QString names(const clsArrayList &list) {
    QString out;
    for (const auto &i : list.getList())
        out += i ? static_cast<const clsTestItem &>(*i).name : QStringLiteral("-");
    return out;
}

// Makes one item per character, so "ABC" gives A, B and C at positions 1 to 3 and an empty string
// gives an empty list.
clsArrayList listOf(const char *letters) {
    clsArrayList list;
    // The one-letter string is a temporary that lives until the end of the statement; item copies
    // the letter into a QString before that.
    for (const char *c = letters; *c; ++c) list.add(item(std::string(1, *c).c_str()));
    return list;
}

class ArrayList : public ::testing::Test {
protected:
    void SetUp() override {
        modClassFactory::registerFoundationClasses();
        // The name has to equal what getClassName returns, because that is the name stored in the
        // text and looked up again on reading.
        modClassFactory::registerClass<clsTestItem>(QStringLiteral("clsTestItem"));
        ui::setMessageService(scripted);
    }
    // The message service is set for the whole program, not for one test, so it is taken out again
    // and later tests do not report into this one.
    void TearDown() override { ui::setMessageService(nullptr); }
    // GoogleTest builds a new fixture object per test, so the record of messages starts afresh
    // each time.
    std::shared_ptr<ui::ScriptedMessageService> scripted =
        std::make_shared<ui::ScriptedMessageService>();
};
} // namespace

TEST_F(ArrayList, InsertionAtPositions) {
    clsArrayList list = listOf("ABC");
    EXPECT_FALSE(list.addBefore(0, item("x")));
    // Position 8 is past the end of three items, and addBefore then appends, giving "ABCD".
    // Position 0 was refused just above, so the two ends are not treated alike.
    EXPECT_TRUE(list.addBefore(3 + 5, item("D")));
    EXPECT_TRUE(list.addBefore(1, item("0")));
    EXPECT_EQ(names(list), QStringLiteral("0ABCD"));
    // The list has five items here. Unlike addBefore, addAfter refuses a position past the end; 5
    // is the last item, so E is appended, and 1 puts the new item second.
    EXPECT_FALSE(list.addAfter(7, item("x")));
    EXPECT_TRUE(list.addAfter(5, item("E")));
    EXPECT_TRUE(list.addAfter(1, item("1")));
    EXPECT_EQ(names(list), QStringLiteral("01ABCDE"));

    clsArrayList empty;
    // On an empty list the same position 7 is accepted, since there is no item it could be
    // measured against.
    EXPECT_TRUE(empty.addAfter(7, item("A")));
    EXPECT_EQ(names(empty), QStringLiteral("A"));
    clsArrayList empty2;
    EXPECT_TRUE(empty2.addBefore(-3, item("A"))); // an empty list takes it whatever the index
    EXPECT_TRUE(empty2.addToTop(item("B")));
    EXPECT_EQ(names(empty2), QStringLiteral("BA"));

    // With seven items the valid positions are 1 to 7, so 0 and 8 are refused. Removing 2 takes
    // out the "1" and closes the gap.
    EXPECT_FALSE(list.remove(0));
    EXPECT_FALSE(list.remove(8));
    EXPECT_TRUE(list.remove(2));
    EXPECT_EQ(names(list), QStringLiteral("0ABCDE"));
}

TEST_F(ArrayList, Reordering) {
    struct Case {
        // A pointer to the member function lets one table cover the four moves. lowerPosition
        // moves an item one place towards the end (A in "ABC" gives "BAC"), and raisePosition one
        // place towards the start (C gives "ACB").
        bool (clsArrayList::*move)(int32_t);
        const char *start;
        int index;
        bool ok;
        const char *result;
    };
    // A move that would change nothing, such as bringing the first item to the top, returns false
    // just like a position outside the list.
    const Case cases[] = {
        {&clsArrayList::lowerPosition, "ABC", 1, true, "BAC"},
        {&clsArrayList::raisePosition, "ABC", 3, true, "ACB"},
        {&clsArrayList::bringToTop, "ABC", 3, true, "CAB"},
        {&clsArrayList::sendToBottom, "ABC", 1, true, "BCA"},
        {&clsArrayList::bringToTop, "ABC", 1, false, "ABC"},
        {&clsArrayList::sendToBottom, "ABC", 3, false, "ABC"},
        {&clsArrayList::lowerPosition, "ABC", 3, false, "ABC"},
        {&clsArrayList::raisePosition, "ABC", 1, false, "ABC"},
        {&clsArrayList::bringToTop, "A", 1, false, "A"},
        {&clsArrayList::sendToBottom, "A", 1, false, "A"},
        {&clsArrayList::lowerPosition, "A", 1, false, "A"},
        {&clsArrayList::raisePosition, "A", 1, false, "A"},
        {&clsArrayList::bringToTop, "ABC", 4, false, "ABC"},
        {&clsArrayList::raisePosition, "ABC", 0, false, "ABC"},
        {&clsArrayList::raisePosition, "", 1, false, ""},
    };
    for (const auto &c : cases) {
        clsArrayList list = listOf(c.start);
        // The parentheses around list.*c.move are required, because a call binds more tightly than
        // the member pointer operator.
        EXPECT_EQ((list.*c.move)(c.index), c.ok) << c.start << " " << c.index;
        // The order is compared for refused moves too, so a false result must also leave the list
        // untouched.
        EXPECT_EQ(names(list), QString::fromLatin1(c.result)) << c.start << " " << c.index;
    }
}

TEST_F(ArrayList, StackAndGetters) {
    clsArrayList list;
    auto a = item("A"), b = item("B");
    // push puts the item at the front: after A and then B, the first item is B and the last is A.
    // pop takes from the same end.
    list.push(a);
    list.push(b);
    EXPECT_EQ(list.getFirstItem(), b);
    EXPECT_EQ(list.getLastItem(), a);
    EXPECT_EQ(list.pop(), b);
    EXPECT_EQ(list.pop(), a);
    // An empty list answers pop and the getters with null and is not an error, so callers have to
    // test the result.
    EXPECT_EQ(list.pop(), nullptr);
    EXPECT_EQ(list.getNumberOfItems(), 0);
    EXPECT_EQ(list.getLastItem(), nullptr);
    EXPECT_EQ(list.getItem(1), nullptr);
}

TEST_F(ArrayList, AppendSharesTheObjectsAndDoublesItself) {
    clsArrayList list = listOf("AB");
    // The list is both source and target. Its two items must become four and no more, so the newly
    // added entries may not be appended again in turn.
    EXPECT_TRUE(list.append(&list));
    EXPECT_EQ(names(list), QStringLiteral("ABAB"));
    EXPECT_EQ(list.getItem(1), list.getItem(3));
    clsArrayList other;
    EXPECT_TRUE(other.append(&list));
    // A null list is accepted and reported as success.
    EXPECT_TRUE(other.append(nullptr));
    EXPECT_EQ(other.getItem(2), list.getItem(2)); // the same object
}

TEST_F(ArrayList, EmptyListElement) {
    const clsArrayList empty;
    EXPECT_EQ(empty.writeObject(),
              QStringLiteral("<ArrayList><NumberOfItems>0</NumberOfItems>\r\n</ArrayList>\r\n"));
    clsArrayList read = listOf("AB");
    // Reading replaces the contents: the two items held before are gone, not joined by what is
    // read.
    EXPECT_TRUE(read.readObject(empty.writeObject()));
    EXPECT_EQ(read.getNumberOfItems(), 0);
}

TEST_F(ArrayList, ItemsRoundTripWithTheirClassNames) {
    clsArrayList list;
    // The name contains angle brackets, which also delimit the tags, so it comes back intact only
    // if writing and reading treat them as text.
    list.add(item("first <one>", 1.5));
    auto inner = std::make_shared<clsArrayList>();
    inner->add(item("nested", -2));
    inner->add(item("nested2", 3));
    list.add(inner);
    // 1e20 is beyond the range of a 64-bit integer, so the value must pass through the text as a
    // floating-point number.
    list.add(item("last", 1e20));

    const QString text = list.writeObject();
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("<ArrayList><NumberOfItems>3</NumberOfItems>\r\n<Item>\r\n"
                                       "<TypeName>clsTestItem</TypeName>\r\n<TestItem>")));
    clsArrayList back;
    ASSERT_TRUE(back.readObject(text));
    ASSERT_EQ(back.getNumberOfItems(), 3);
    // The nested list was created again through its own stored class name. Its items are read here
    // separately, because names cannot take a list as an entry.
    EXPECT_EQ(names(*std::dynamic_pointer_cast<clsArrayList>(back.getItem(2))),
              QStringLiteral("nestednested2"));
    const auto first = std::dynamic_pointer_cast<clsTestItem>(back.getItem(1));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, QStringLiteral("first <one>"));
    EXPECT_EQ(first->value, 1.5);
    EXPECT_EQ(std::dynamic_pointer_cast<clsTestItem>(back.getItem(3))->value, 1e20);
    // Writing the result again must give the identical text, which also covers details the checks
    // above do not look at.
    EXPECT_EQ(back.writeObject(), text);
    EXPECT_TRUE(scripted->shown().empty());
}

// A count that differs from the items is refused with the reason, whichever way it differs;
// no item is dropped or made up silently.
TEST_F(ArrayList, StoredCountMustMatchTheItems) {
    const struct {
        const char *items;
        int said;
        const char *told;
    } cases[] = {
        {"AB", 3, "A stored list says it holds 3 items but holds 2: it cannot be read."},
        {"ABC", 2, "A stored list says it holds 2 items but holds 3: it cannot be read."},
    };
    for (const auto &c : cases) {
        QString stored = listOf(c.items).writeObject();
        // Changes the stated count and leaves the item elements alone: for "AB",
        // "<NumberOfItems>2<" becomes "<NumberOfItems>3<".
        stored.replace(QStringLiteral("<NumberOfItems>%1<").arg(qstrlen(c.items)),
                       QStringLiteral("<NumberOfItems>%1<").arg(c.said));
        scripted->clear();
        // This is a running count that is not reset here, so the test compares it with its value
        // before the read.
        const int64_t refusals = modReadingDepth::refusals();
        // Starting with one item shows that a refused read leaves the list empty and does not keep
        // the old contents.
        clsArrayList list = listOf("X");
        EXPECT_FALSE(list.readObject(stored)) << c.items;
        EXPECT_EQ(list.getNumberOfItems(), 0);
        EXPECT_EQ(modReadingDepth::refusals(), refusals + 1) << "the document holding it fails";
        ASSERT_EQ(scripted->shown().size(), 1u) << c.items;
        EXPECT_EQ(scripted->shown()[0].text, c.told);
    }
}

TEST_F(ArrayList, UnknownClassesLeaveEmptyEntries) {
    QString text = listOf("ABC").writeObject();
    // Replaces the first occurrence alone, which is the TypeName of item A; 11 is the length of
    // "clsTestItem". B and C stay readable.
    text.replace(text.indexOf(QStringLiteral("clsTestItem")), 11, QStringLiteral("clsNoSuchOne"));
    clsArrayList list;
    // An unknown class does not fail the read. Its entry is null and still counts, so B and C keep
    // positions 2 and 3.
    ASSERT_TRUE(list.readObject(text));
    EXPECT_EQ(names(list), QStringLiteral("-BC"));
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].style, ui::MB_OK | ui::MB_ICONSTOP);
    // Empty entries are stored as such and keep their positions.
    clsArrayList back;
    ASSERT_TRUE(back.readObject(list.writeObject()));
    EXPECT_EQ(names(back), QStringLiteral("-BC"));
    // Still the one message from the first read: an empty entry is read back without a new
    // complaint.
    EXPECT_EQ(scripted->shown().size(), 1u);
}

TEST_F(ArrayList, DeepCopyMakesNewObjects) {
    clsArrayList source = listOf("AB");
    source.add(nullptr);
    clsArrayList copy = listOf("Z");
    ASSERT_TRUE(copy.assignObject(source));
    EXPECT_EQ(names(copy), QStringLiteral("AB-"));
    // Different pointers show that the copy owns new objects, unlike append, which shares them.
    // The count of 1 below shows that the new item was filled by a single assignObject call.
    EXPECT_NE(copy.getItem(1), source.getItem(1));
    EXPECT_EQ(std::dynamic_pointer_cast<clsTestItem>(copy.getItem(1))->assigned, 1);
    std::dynamic_pointer_cast<clsTestItem>(copy.getItem(1))->name = QStringLiteral("changed");
    EXPECT_EQ(names(source), QStringLiteral("AB-"));

    // Copying a list into itself keeps it.
    ASSERT_TRUE(source.assignObject(source));
    EXPECT_EQ(names(source), QStringLiteral("AB-"));
    // An object that is not a list is refused as a source.
    EXPECT_FALSE(source.assignObject(clsTestItem()));
}

namespace {
// Inherits everything but its name from clsTestItem and is not registered, so the factory cannot
// create it when a list is copied.
class clsUnregistered : public clsTestItem {
public:
    QString getClassName() const override { return QStringLiteral("clsUnregistered"); }
};
} // namespace

TEST_F(ArrayList, DeepCopyStopsAtAnUnknownClass) {
    clsArrayList source = listOf("A");
    source.add(std::make_shared<clsUnregistered>());
    source.add(item("C"));
    clsArrayList copy;
    EXPECT_FALSE(copy.assignObject(source));
    // What was copied before the failure stays in the target, and C, which follows the unknown
    // class, is not reached. A caller that gets false therefore holds a partial copy.
    EXPECT_EQ(names(copy), QStringLiteral("A"));
    ASSERT_EQ(scripted->shown().size(), 2u); // the factory's message, then the error report
    EXPECT_TRUE(scripted->shown()[1].text.contains(QStringLiteral("ArrayList.assignObject")));
}

TEST_F(ArrayList, DeeplyNestedListsInAFileAreCutOff) {
    QString text;
    // Opens 500 lists, each stating one item that is itself a list; the second loop closes them in
    // turn. Reading recurses level by level, so without a limit the depth of the text would decide
    // how much stack is used.
    for (int i = 0; i < 500; ++i)
        text += QStringLiteral("<ArrayList><NumberOfItems>1</NumberOfItems>\r\n<Item>\r\n"
                               "<TypeName>clsArrayList</TypeName>\r\n");
    for (int i = 0; i < 500; ++i) text += QStringLiteral("</Item>\r\n</ArrayList>\r\n");
    clsArrayList list;
    // Unlike a wrong count, the cut-off does not make the outermost read fail, and that list keeps
    // its one entry.
    EXPECT_TRUE(list.readObject(text));
    EXPECT_EQ(list.getNumberOfItems(), 1);
}
