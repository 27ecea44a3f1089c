/*
 * Pins down how clsEventLock drives the lock count of a shared clsEventQueue, and how
 * clsMousePointer remembers and restores the screen pointer. Both undo their effect when the
 * object ends, so the tests open inner blocks and look at the queue or the pointer after the
 * closing brace. The screen pointer is shared by the whole process and outlives each object.
 */
#include "foundation/clsEventLock.h"
#include "foundation/clsMousePointer.h"
#include "platform/ui/ScreenPointer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(EventLock, HoldsOneQueueRaisedByExactlyOne) {
    auto a = std::make_shared<clsEventQueue>();
    auto b = std::make_shared<clsEventQueue>();
    {
        clsEventLock lock;
        lock.lockEvents(a);
        // The queue's count must stay at 1 here; at 2, the single unlockEvents below would leave
        // it locked.
        lock.lockEvents(a);
        EXPECT_TRUE(a->areEventsLocked());
        lock.unlockEvents();
        EXPECT_FALSE(a->areEventsLocked()) << "locked twice, raised once";
        lock.lockEvents(a);
        // Taking b lets go of a, since a lock holds one queue at a time; passing null further down
        // lets go without taking another.
        lock.lockEvents(b);
        EXPECT_FALSE(a->areEventsLocked());
        EXPECT_TRUE(b->areEventsLocked());
        lock.lockEvents(nullptr);
        EXPECT_FALSE(b->areEventsLocked());
        lock.unlockEvents(); // holds nothing: changes nothing
        lock.lockEvents(b);
    }
    EXPECT_FALSE(b->areEventsLocked()) << "the lock's end lets go";
}

TEST(EventLock, NestedLocksKeepTheQueueLockedUntilBothLetGo) {
    auto queue = std::make_shared<clsEventQueue>();
    auto outer = std::make_unique<clsEventLock>(queue);
    {
        clsEventLock inner(queue);
        EXPECT_TRUE(queue->areEventsLocked());
    }
    EXPECT_TRUE(queue->areEventsLocked());
    outer.reset();
    EXPECT_FALSE(queue->areEventsLocked());
}

TEST(EventLock, QueueCountHasNoFloor) {
    clsEventQueue queue;
    // The count goes to -1, so the first lockEvents only brings it to 0 and the second to 1. A
    // queue is locked only while its count is above 0.
    queue.unlockEvents();
    EXPECT_FALSE(queue.areEventsLocked());
    queue.lockEvents();
    EXPECT_FALSE(queue.areEventsLocked()) << "back to 0";
    queue.lockEvents();
    EXPECT_TRUE(queue.areEventsLocked());
}

class WaitCursor : public ::testing::Test {
protected:
    // SecondWaitRemembersTheHourglass ends with the hourglass showing, so a test run after it in
    // the same process would otherwise start from that.
    void SetUp() override { ui::setScreenMousePointer(ui::POINTER_DEFAULT); }
};

TEST_F(WaitCursor, EndRestoresThePointerFromBefore) {
    { clsMousePointer untouched; }
    EXPECT_EQ(ui::screenMousePointer(), ui::POINTER_DEFAULT);
    {
        clsMousePointer pointer;
        pointer.showWaitingState();
        EXPECT_EQ(ui::screenMousePointer(), ui::POINTER_HOURGLASS);
        {
            // This object remembers the hourglass as the pointer from before, so its end brings
            // back the hourglass and not the default.
            clsMousePointer dialog; // a modal dialog in the middle of the work
            dialog.showNormalState();
            EXPECT_EQ(ui::screenMousePointer(), ui::POINTER_DEFAULT);
        }
        EXPECT_EQ(ui::screenMousePointer(), ui::POINTER_HOURGLASS);
    }
    EXPECT_EQ(ui::screenMousePointer(), ui::POINTER_DEFAULT);
}

TEST_F(WaitCursor, SecondWaitRemembersTheHourglass) {
    {
        clsMousePointer pointer;
        pointer.showWaitingState();
        // The second call overwrites the remembered default with the hourglass. From then on
        // neither the restore nor the object's end can bring the default back.
        pointer.showWaitingState();
        pointer.restorePreviousState();
        EXPECT_EQ(ui::screenMousePointer(), ui::POINTER_HOURGLASS);
    }
    EXPECT_EQ(ui::screenMousePointer(), ui::POINTER_HOURGLASS) << "current equals previous";
}

TEST_F(WaitCursor, CopyRestoresWhatTheOtherRemembered) {
    clsMousePointer original;
    original.showWaitingState();
    {
        clsMousePointer copy;
        // The copy takes over both remembered pointers, so its end restores the default even
        // though the original is still alive.
        copy.assignObject(original);
        EXPECT_EQ(copy.getPreviousPointer(), ui::POINTER_DEFAULT);
        EXPECT_EQ(copy.getCurrentPointer(), ui::POINTER_HOURGLASS);
        EXPECT_EQ(ui::screenMousePointer(), ui::POINTER_HOURGLASS);
    }
    EXPECT_EQ(ui::screenMousePointer(), ui::POINTER_DEFAULT);
    original.restorePreviousState();
}
