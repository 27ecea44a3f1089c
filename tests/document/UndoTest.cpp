// The undo history and the nine kinds of undoable change.
#include "DocumentTestSupport.h"
#include "document/clsEditHistory.h"
#include "document/clsEditOperation.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsUpdateArea.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {
// Every object is 100 by 100 and stands 1000 to the right of the one before, so in {"a", "b", "c"}
// the object "b" has the box 1000,0,100,100. Adding at the bottom keeps the order of the list, top
// first, which is the order names() gives back.
clsLayerPtr layerNamed(const QString &name, std::initializer_list<const char *> objects = {}) {
    auto layer = std::make_shared<clsLayer>();
    layer->setLayerName(name);
    int32_t x = 0;
    for (const char *object : objects) {
        layer->getObjects()->addObjectToBottom(
            makeObject(QString::fromUtf8(object), x, 0, 100, 100));
        x += 1000;
    }
    return layer;
}

struct Document {
    std::shared_ptr<FakeDocument> document = std::make_shared<FakeDocument>();
    std::shared_ptr<clsCollLayers> front() { return document->getSideLayers(1, 0); }
    // The front side of design 1 holds exactly these layers, top first.
    void setLayers(std::initializer_list<clsLayerPtr> layers) {
        // Without the clear, layers already on the side would stay among the new ones and shift
        // the positions the tests rely on.
        front()->getLayerList().clear();
        for (const auto &layer : layers) front()->getLayerList().addToBottom(layer);
    }
};

clsEditOperationPtr record() {
    return std::make_shared<clsEditOperation>();
}

// A history of records of the given types (the records do nothing when replayed).
void pushTypes(clsEditHistory &history, int first, int count) {
    // The types run upwards from first: pushTypes(history, 3, 3) pushes 3, 4 and 5, so 5 is the
    // most recent change.
    for (int i = 0; i < count; ++i) {
        auto op = record();
        op->setOperationType(first + i);
        history.pushOperation(op);
    }
}

// Joins the types from item 1 onwards. Item 1 of the backward history is the latest change, so
// pushes of 1, 2, 3 read "3,2,1". The list must hold only edit operations, because the result of
// the cast is used directly.
QString types(const clsArrayList &list) {
    QStringList out;
    for (int32_t i = 1; i <= list.getNumberOfItems(); ++i)
        out << QString::number(
            std::dynamic_pointer_cast<clsEditOperation>(list.getItem(i))->getOperationType());
    return out.join(u',');
}

// Creates the global preferences so that a test can change the undo level. Tests outside this
// fixture run without preferences and get a level of 10.
class UndoLevel : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so setLevel is not reached without
    // preferences.
    void SetUp() override { ASSERT_TRUE(modMisc::createPreferences()); }
    // Releasing them puts later tests back on the level that applies without preferences.
    void TearDown() override { modMisc::releasePreferences(); }
    void setLevel(int32_t level) { modMisc::getPreferences()->setUndoRedoLevel(level); }
};
} // namespace

TEST(EditHistory, AFreshHistoryIsEmptyAndSaved) {
    clsEditHistory history;
    EXPECT_EQ(history.getBackwardHistoryCount(), 0);
    EXPECT_EQ(history.getForwardHistoryCount(), 0);
    EXPECT_EQ(history.getPreviousOperationType(), 0);
    EXPECT_EQ(history.getNextOperationType(), 0);
    EXPECT_FALSE(history.needToSave());
    // Both calls must be harmless on empty lists, and neither may raise the flag for unsaved
    // changes.
    history.undoLastOperation();
    history.redoLastUndo();
    EXPECT_FALSE(history.needToSave()); // nothing to undo changes nothing
}

TEST(EditHistory, TheUndoLevelKeepsTheMostRecentChanges) {
    clsEditHistory history; // no preferences: level 10
    // Eleven pushes against a level of 10: the eleventh drops the oldest record, type 1.
    pushTypes(history, 1, 11);
    EXPECT_EQ(history.getBackwardHistoryCount(), 10);
    EXPECT_EQ(types(*history.getBackwardHistory()), "11,10,9,8,7,6,5,4,3,2");
    // Each undo moves one record to the forward list. The last one moved is type 2, which makes it
    // the first to be redone.
    for (int i = 0; i < 10; ++i) history.undoLastOperation();
    EXPECT_EQ(history.getBackwardHistoryCount(), 0);
    EXPECT_EQ(history.getNextOperationType(), 2); // the first change pushed is gone
    // The ten undos raised the flag, so it is lowered first. The eleventh undo finds no record and
    // must leave it down.
    history.markSaved();
    history.undoLastOperation();
    EXPECT_FALSE(history.needToSave());
    EXPECT_EQ(history.getForwardHistoryCount(), 10);
}

TEST(EditHistory, APushAfterUndoingEmptiesTheRedoList) {
    clsEditHistory history;
    pushTypes(history, 1, 5);
    // Two undos take 5 and then 4 off the backward list, leaving 3, 2, 1. The next redo is 4, the
    // one undone last.
    history.undoLastOperation();
    history.undoLastOperation();
    EXPECT_EQ(history.getForwardHistoryCount(), 2);
    EXPECT_EQ(history.getNextOperationType(), 4);
    // The undone changes 4 and 5 no longer fit a document that has gone on to another change, so
    // the push discards them.
    pushTypes(history, 9, 1);
    EXPECT_EQ(history.getForwardHistoryCount(), 0);
    EXPECT_EQ(history.getBackwardHistoryCount(), 5 - 2 + 1);
    // With the forward list empty the redo has no effect, and the count stays at 4.
    history.redoLastUndo();
    EXPECT_EQ(history.getBackwardHistoryCount(), 4);
}

// The level is looked up at each push, and a push over the level removes a single record. Lowering
// the level therefore does not trim the history at once.
TEST_F(UndoLevel, ALoweredLevelDropsOneRecordAPushAndARaisedOneNone) {
    clsEditHistory history;
    pushTypes(history, 1, 10);
    setLevel(5);
    // The push makes 11 records and drops one. The history stays at 10 although the level is now
    // 5.
    pushTypes(history, 1, 1);
    EXPECT_EQ(history.getBackwardHistoryCount(), 10); // only the oldest went
    // Six undos leave 4 backward records, so the next push reaches 5, which is within the level,
    // and nothing is dropped.
    for (int i = 0; i < 6; ++i) history.undoLastOperation();
    pushTypes(history, 1, 1);
    EXPECT_EQ(history.getBackwardHistoryCount(), 5);

    setLevel(8);
    // From 5 records, three pushes fill the raised level of 8 without a loss. The push after that
    // makes 9 and drops one.
    pushTypes(history, 1, 3);
    EXPECT_EQ(history.getBackwardHistoryCount(), 8);
    pushTypes(history, 1, 1);
    EXPECT_EQ(history.getBackwardHistoryCount(), 8);
}

TEST(EditHistory, TypesNeedToSaveAndCopies) {
    clsEditHistory history;
    auto add = record();
    add->setOperationType(1);
    history.markSaved();
    history.pushOperation(add);
    EXPECT_TRUE(history.needToSave());
    EXPECT_EQ(history.getPreviousOperationType(), 1);
    EXPECT_EQ(history.getNextOperationType(), 0);
    history.markSaved();
    history.undoLastOperation(); // back at the saved state, but the history cannot know
    EXPECT_TRUE(history.needToSave());
    EXPECT_EQ(history.getPreviousOperationType(), 0);
    EXPECT_EQ(history.getNextOperationType(), 1);

    // The push clears the undone type 1 from the forward list. After one undo the backward list
    // reads "4,3" and the forward list "5", so the copy has something to carry over in both
    // directions.
    pushTypes(history, 3, 3);
    history.undoLastOperation();
    clsEditHistory copy;
    copy.assignObject(history);
    EXPECT_EQ(types(*copy.getBackwardHistory()), types(*history.getBackwardHistory()));
    EXPECT_EQ(types(*copy.getForwardHistory()), "5");
    EXPECT_EQ(copy.needToSave(), history.needToSave());
    // The types are equal but the pointers differ: copying a history makes new records rather than
    // sharing the old ones.
    EXPECT_NE(copy.getBackwardHistory()->getItem(1), history.getBackwardHistory()->getItem(1));
}

TEST(EditOperation, AddAndDeleteLayerAreUndoneAndRedone) {
    Document doc;
    doc.setLayers({layerNamed("Base")});
    auto added = layerNamed("Added", {"logo"});
    // Opacity 40 and a hidden layer are set so that the redo below can be seen to bring back the
    // properties as well as the name and the objects.
    added->setOpacity(40);
    added->setVisible(false);
    // A record does not carry out the change when it is defined. The test makes the change itself,
    // and the record only undoes and redoes it.
    doc.front()->addLayerAtPosition(2, added);
    auto add = record();
    add->defineOperationAddLayer(doc.document, 1, 0, added.get(), 2);
    added->setLayerName("Changed later"); // the record holds its own copy
    EXPECT_TRUE(add->undoOperation());
    EXPECT_EQ(names(*doc.front()), "Base");
    EXPECT_TRUE(add->redoOperation());
    EXPECT_EQ(names(*doc.front()), "Base,Added");
    // The redone layer is fetched from the side again, since it comes from the state in the record
    // and not from the renamed layer in added.
    const auto back = doc.front()->getLayerItem(2);
    EXPECT_EQ(back->getOpacity(), 40);
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(names(*back->getObjects()), "logo");

    auto remove = record();
    // Defined before the removal, while the layer can still be found at position 1 to be recorded.
    remove->defineOperationDeleteLayer(doc.document, 1, 0, doc.front()->getLayerItem(1).get(), 1);
    doc.front()->removeLayer(1);
    EXPECT_TRUE(remove->undoOperation());
    EXPECT_EQ(names(*doc.front()), "Base,Added");
    EXPECT_TRUE(remove->redoOperation());
    EXPECT_EQ(names(*doc.front()), "Added");

    // The only layer of a side is never given up.
    auto lone = record();
    // "Added" is now alone on the side, so undoing its addition would leave the side without a
    // layer. The undo answers false and the layer stays.
    lone->defineOperationAddLayer(doc.document, 1, 0, back.get(), 1);
    EXPECT_FALSE(lone->undoOperation());
    EXPECT_EQ(names(*doc.front()), "Added");
}

TEST(EditOperation, ModifyAndRepositionLayer) {
    Document doc;
    doc.setLayers({layerNamed("A", {"a1"}), layerNamed("B"), layerNamed("C")});
    const auto before = std::make_shared<clsLayer>();
    // The earlier state must be a copy. A pointer to the live layer would change along with it,
    // and the old and new states would be the same.
    before->assignObject(*doc.front()->getLayerItem(1));
    doc.front()->getLayerItem(1)->getObjects()->move(5, 5);
    doc.front()->getLayerItem(1)->setOpacity(30);
    auto modify = record();
    modify->defineOperationModifyLayer(doc.document, 1, 0, before.get(),
                                       doc.front()->getLayerItem(1).get(), 1);
    const auto live = doc.front()->getLayerItem(1);
    EXPECT_TRUE(modify->undoOperation());
    // Pointers are compared here, so code that holds on to the layer still sees the current
    // content after an undo.
    EXPECT_EQ(doc.front()->getLayerItem(1), live); // the layer stays; its content changes
    EXPECT_EQ(live->getOpacity(), 100);
    EXPECT_EQ(boxText(*live->getObjects()->getObjectItem(1)), "0,0,100,100");
    EXPECT_TRUE(modify->redoOperation());
    EXPECT_EQ(live->getOpacity(), 30);
    EXPECT_EQ(boxText(*live->getObjects()->getObjectItem(1)), "5,5,100,100");

    auto reposition = record();
    const auto moving = doc.front()->getLayerItem(1);
    // The target position counts after the removal: A,B,C becomes B,C, and inserting at 3 gives
    // B,C,A. The record is given the same pair, from 1 to 3, and its undo goes from 3 back to 1.
    doc.front()->removeLayer(1);
    doc.front()->addLayerAtPosition(3, moving);
    reposition->defineOperationRepositionLayer(doc.document, 1, 0, 1, 3);
    EXPECT_EQ(names(*doc.front()), "B,C,A");
    EXPECT_TRUE(reposition->undoOperation());
    EXPECT_EQ(names(*doc.front()), "A,B,C");
    EXPECT_TRUE(reposition->redoOperation());
    EXPECT_EQ(names(*doc.front()), "B,C,A");
}

TEST(EditOperation, AddDeleteModifyAndRepositionObject) {
    Document doc;
    doc.setLayers({layerNamed("L", {"a", "b", "c"})});
    const auto objects = doc.front()->getLayerItem(1)->getObjects();

    auto added = makeObject("new", 50, 50, 10, 10);
    // A new object goes on top, so the record needs no position and the redo puts it on top again.
    objects->addObject(added);
    auto add = record();
    add->defineOperationAddObject(doc.document, 1, 0, 1, added.get());
    EXPECT_TRUE(add->undoOperation());
    EXPECT_EQ(names(*objects), "a,b,c");
    EXPECT_TRUE(add->redoOperation());
    EXPECT_EQ(names(*objects), "new,a,b,c");
    // This last undo returns the layer to a,b,c, so the positions used in the next part are known.
    // The other parts end in the same way.
    EXPECT_TRUE(add->undoOperation());

    auto remove = record();
    // The object is recorded at position 2 before it is removed, so the undo can put "b" back
    // between "a" and "c" instead of on top.
    remove->defineOperationDeleteObject(doc.document, 1, 0, 1, objects->getObjectItem(2).get(), 2);
    objects->removeObject(2);
    EXPECT_TRUE(remove->undoOperation());
    EXPECT_EQ(names(*objects), "a,b,c");
    EXPECT_TRUE(remove->redoOperation());
    EXPECT_EQ(names(*objects), "a,c");
    EXPECT_TRUE(remove->undoOperation());

    const auto old = std::make_shared<clsObject>();
    old->assignObject(*objects->getObjectItem(2));
    objects->getObjectItem(2)->reshape(7, 8, 9, 10);
    auto modify = record();
    modify->defineOperationModifyObject(doc.document, 1, 0, 1, old.get(),
                                        objects->getObjectItem(2).get(), 2);
    // Undo, redo and undo in turn show that replacing the object works repeatedly and in both
    // directions. The last step ends on the old state.
    EXPECT_TRUE(modify->undoOperation());
    EXPECT_TRUE(modify->redoOperation());
    EXPECT_TRUE(modify->undoOperation());
    EXPECT_EQ(names(*objects), "a,b,c"); // kept its place
    EXPECT_EQ(boxText(*objects->getObjectItem(2)), "1000,0,100,100");

    auto reposition = record();
    // Bringing object 3 to the top is the same as a move from 3 to 1, which is what the record is
    // told.
    objects->bringObjectToTop(3);
    reposition->defineOperationRepositionObject(doc.document, 1, 0, 1, 3, 1);
    EXPECT_EQ(names(*objects), "c,a,b");
    EXPECT_TRUE(reposition->undoOperation());
    EXPECT_EQ(names(*objects), "a,b,c");
    EXPECT_TRUE(reposition->redoOperation());
    EXPECT_EQ(names(*objects), "c,a,b");
}

TEST(EditOperation, RescaleBringsBackEveryDesignAndThePageSettings) {
    Document doc;
    // A second design, with an object on its back below, shows whether the undo reaches beyond the
    // front of design 1.
    doc.document->designs->designs.resize(2);
    doc.setLayers({layerNamed("L", {"a"})});
    doc.document->getSideLayers(2, 1)->getLayerItem(1)->getObjects()->addObject(
        makeObject("back", 10, 10, 100, 100));
    // Copies the whole list before the rescale, because the rescale changes the live designs in
    // place.
    const FakeDesignList oldDesigns = [&] {
        FakeDesignList copy;
        copy.assignObject(*doc.document->designs);
        return copy;
    }();
    // The written text stands for the complete content of all designs, so one comparison covers
    // every side.
    const QString oldText = oldDesigns.writeObject();
    const FakePageSettings oldPage = *doc.document->pageSettings;

    doc.document->pageSettings->width = 7000;
    for (const auto &design : doc.document->designs->designs) {
        design.front->rescale(2.0, 2.0);
        design.back->rescale(2.0, 2.0);
    }
    const QString newText = doc.document->designs->writeObject();
    // If the rescale had changed nothing, the undo check below would pass without proving
    // anything.
    ASSERT_NE(newText, oldText);
    auto rescale = record();
    rescale->defineOperationRescaleDocument(doc.document, &oldPage,
                                            doc.document->pageSettings.get(), &oldDesigns,
                                            doc.document->designs.get());
    EXPECT_TRUE(rescale->undoOperation());
    EXPECT_EQ(doc.document->designs->writeObject(), oldText);
    EXPECT_EQ(doc.document->pageSettings->width, 3500);
    EXPECT_TRUE(rescale->redoOperation());
    EXPECT_EQ(doc.document->designs->writeObject(), newText);
    EXPECT_EQ(doc.document->pageSettings->width, 7000);
    // The type was not set by the test: defining the record sets it.
    EXPECT_EQ(rescale->getOperationType(), 9);
}

TEST(EditOperation, RecordsThatCannotApplyChangeNothing) {
    Document doc;
    doc.setLayers({layerNamed("L", {"a", "b"})});
    // Compared again after the failed attempts, to show that none of them left a trace.
    const QString before = doc.document->designs->writeObject();

    auto elsewhere = record();
    elsewhere->defineOperationDeleteObject(doc.document, 5, 0, 1, makeObject("x", 0, 0, 1, 1).get(),
                                           1);
    EXPECT_FALSE(elsewhere->undoOperation());
    // A record that was never defined has nothing to apply and refuses both directions.
    auto undefined = record();
    EXPECT_FALSE(undefined->undoOperation());
    EXPECT_FALSE(undefined->redoOperation());

    // A move whose insertion fails puts the object or layer back where it was.
    auto badObjectMove = record();
    // Positions count from 1, so the insertion at 0 fails after "b" has been taken from position
    // 2. The redo must put it back there before it answers false.
    badObjectMove->defineOperationRepositionObject(doc.document, 1, 0, 1, 2, 0);
    EXPECT_FALSE(badObjectMove->redoOperation());
    // With a second layer on the side, L can be taken out from position 2, and it is the insertion
    // at -1 that fails.
    doc.front()->addLayer(layerNamed("Top"));
    auto badLayerMove = record();
    badLayerMove->defineOperationRepositionLayer(doc.document, 1, 0, 2, -1);
    EXPECT_FALSE(badLayerMove->redoOperation());
    EXPECT_EQ(names(*doc.front()), "Top,L");
    // Takes away the extra layer so that the side can be compared with the text saved at the
    // start.
    doc.front()->removeLayer(1);
    EXPECT_EQ(doc.document->designs->writeObject(), before);

    // The record does not keep its document alive.
    std::weak_ptr<FakeDocument> gone = doc.document;
    auto orphan = record();
    orphan->defineOperationRepositionLayer(doc.document, 1, 0, 1, 1);
    // This was the only owner outside the record. If the record held more than a weak reference,
    // the document would survive and gone would not expire.
    doc.document.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(orphan->undoOperation());
}

TEST(EditOperation, TheAreaToRepaint) {
    Document doc;
    doc.setLayers({layerNamed("L", {"a"})});
    auto whole = record();
    // Changes to a whole layer repaint the full page, here the 8500 by 11000 passed to
    // getUpdatedArea.
    whole->defineOperationAddLayer(doc.document, 1, 0, doc.front()->getLayerItem(1).get(), 1);
    auto area = whole->getUpdatedArea(8500, 11000);
    ASSERT_EQ(area->getNumberOfTiles(), 1);
    EXPECT_EQ(boxText(area->getTile(1).get()), "0,0,8500,11000");

    struct Case {
        int32_t newX;
        int tiles;
    };
    // Each box is grown by 125 on every side, so 0,0,100,100 becomes -125,-125,350,350. With the
    // new box at 5000 the two areas lie apart and stay two tiles. At 50 the second area runs from
    // -75 to 275 and overlaps the first, so they merge into one from -125 to 275, which is 400
    // wide.
    for (const Case &c : {Case{5000, 2}, Case{50, 1}}) {
        auto old = makeObject("o", 0, 0, 100, 100);
        auto now = makeObject("o", c.newX, 0, 100, 100);
        auto modify = record();
        modify->defineOperationModifyObject(doc.document, 1, 0, 1, old.get(), now.get(), 1);
        area = modify->getUpdatedArea(8500, 11000);
        EXPECT_EQ(area->getNumberOfTiles(), c.tiles) << c.newX;
        EXPECT_EQ(boxText(area->getTile(1).get()),
                  c.tiles == 2 ? "-125,-125,350,350" : "-125,-125,400,350");
    }

    auto added = makeObject("n", 1000, 1000, 100, 100);
    // The growth of 10 comes on top of the margin of 125: 1000 - 135 = 865, and 100 + 2 * 135 =
    // 370.
    fake(added)->updateGrowth = 10; // the repaint area reaches beyond the box
    auto add = record();
    add->defineOperationAddObject(doc.document, 1, 0, 1, added.get());
    EXPECT_EQ(boxText(add->getUpdatedArea(0, 0)->getTile(1).get()), "865,865,370,370");

    auto reposition = record();
    // This record is given only positions, so the box has to come from the object "a" that stands
    // at position 1 in the document.
    reposition->defineOperationRepositionObject(doc.document, 1, 0, 1, 1, 1);
    EXPECT_EQ(boxText(reposition->getUpdatedArea(0, 0)->getTile(1).get()), "-125,-125,350,350");
    EXPECT_EQ(record()->getUpdatedArea(100, 100)->getNumberOfTiles(), 0);
}

TEST(EditOperation, CopiesShareTheirStatesAndTheDocument) {
    Document doc;
    auto add = record();
    // The layer is a temporary that is gone after this statement. The record can be used
    // afterwards because it keeps a copy.
    add->defineOperationAddLayer(doc.document, 1, 0, layerNamed("X").get(), 1);
    clsEditOperation copy;
    copy.assignObject(*add);
    // Unlike a copied history, a copied record points to the same state and the same document.
    EXPECT_EQ(copy.getNewLayerState(), add->getNewLayerState());
    EXPECT_EQ(copy.getDocument(), add->getDocument());
    EXPECT_EQ(copy.getNewLayerPosition(), 1);
    // Initializing lets go of the states and the document but leaves the type at 1.
    copy.initializeObject();
    EXPECT_EQ(copy.getNewLayerState(), nullptr);
    EXPECT_EQ(copy.getDocument(), nullptr);
    EXPECT_EQ(copy.getOperationType(), 1);
}
