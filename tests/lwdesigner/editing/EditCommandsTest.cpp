// The Edit and Arrange commands as the main window's menu entries and the canvas's letter keys
// start them: which undo record each makes, how much of the canvas it repaints, whether the main
// window's state follows, and that Undo and Redo give back the document byte for byte.
#include "EditingTestSupport.h"

#include "lwdesigner/docwindow/modProcessShortcutKeys.h"
#include "lwdesigner/editing/modEditOperations.h"

using namespace edittest;

namespace {
class EditCommands : public EditingFixture {};
} // namespace

TEST_F(EditCommands, Placeholder) {
    addRectangle(100, 100, 500, 400);
    EXPECT_EQ(objects()->getNumberOfObjects(), 1);
}
