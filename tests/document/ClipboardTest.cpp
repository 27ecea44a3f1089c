// The designer's object clipboard.
#include "DocumentTestSupport.h"
#include "document/clsClipboard.h"
#include "document/clsLayer.h"

#include <gtest/gtest.h>

using namespace doctest;

// The clipboard and each paste must own their objects, so the test changes the originals, then one
// pasted object, and checks that the boxes held elsewhere stay as they were.
TEST(Clipboard, CopiesSurviveChangesToTheOriginalsAndPasteAnyNumberOfTimes) {
    clsClipboard clipboard;
    EXPECT_EQ(clipboard.getNumOfItems(), 0); // Paste disabled before the first copy

    clsLayer source;
    source.getObjects()->addObjectToBottom(makeObject("a", 0, 0, 100, 100));
    source.getObjects()->addObjectToBottom(makeObject("b", 200, 0, 100, 100));
    source.getObjects()->selectAll();
    const auto selection = source.getObjects()->getSelection();
    const clsBoundingBox bounds(0, 0, 1000, 1000);
    // The 2 is the position of the active object within the selection, counted from 1. It is kept
    // with the copied set.
    clipboard.copySelection(selection.get(), 2, &bounds);
    EXPECT_EQ(clipboard.getNumOfItems(), 2);
    EXPECT_EQ(clipboard.getCopiedObjects()->getActiveObjectIndex(), 2);

    source.getObjects()->getObjectItem(1)->move(50, 50);
    source.getObjects()->deleteSelection();
    EXPECT_EQ(boxText(*clipboard.getCopiedObjects()->getObjectItem(1)), "0,0,100,100");

    // Into another document's layer, twice: two independent sets.
    clsLayer target;
    ASSERT_TRUE(target.pasteObjects(clipboard.getCopiedObjects().get(), &bounds));
    ASSERT_TRUE(target.pasteObjects(clipboard.getCopiedObjects().get(), &bounds));
    // The second set lands in front of the first, and as "a" and "b" are taken by then, its
    // objects get new names. Positions 1 and 3 are therefore the two copies of "a", which the next
    // check compares.
    EXPECT_EQ(names(*target.getObjects()), "rectangle2,rectangle1,a,b");
    target.getObjects()->getObjectItem(3)->move(1, 1);
    EXPECT_EQ(boxText(*target.getObjects()->getObjectItem(1)), "0,0,100,100");
    EXPECT_EQ(clipboard.getNumOfItems(), 2); // pasting leaves the clipboard as it was

    clipboard.copySelection(selection.get(), 5, &bounds); // out of range: no active object
    EXPECT_EQ(clipboard.getCopiedObjects()->getActiveObject(), nullptr);
}
