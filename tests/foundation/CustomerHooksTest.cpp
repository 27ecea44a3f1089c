/*
 * Runs the hooks of modCST against small fakes that remember what was set on them. The fakes start
 * in the opposite state, locked, limited to 10 characters or visible, so an expectation about a
 * change passes only if the hook really called the setter.
 */
#include "foundation/modCST.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
struct EntryBox : modCST::IEntryBox {
    bool locked = true;
    int maxLength = 10;
    QString text = "old";
    void setLocked(bool l) override { locked = l; }
    void setMaxLength(int length) override { maxLength = length; }
    void setText(const QString &t) override { text = t; }
};
struct Showable : modCST::IShowable {
    bool visible = true;
    void setVisible(bool v) override { visible = v; }
};
} // namespace

TEST(CustomerHooks, GiveTheStandardAnswers) {
    EXPECT_TRUE(modCST::canStartApplication());
    for (const char *field : {"ID", "id", "Reserved", ""})
        EXPECT_FALSE(modCST::isReservedField(field)) << field;
    EXPECT_FALSE(modCST::areCustomerButtonsVisible());
    // Both calls get a null pointer and give nothing to compare; they only have to return.
    modCST::onRecordsetOpened(nullptr);
    modCST::prepareRecordUpdate(nullptr);
}

TEST(CustomerHooks, UnlockEntryBoxesAndHideTheDatabaseEditCommands) {
    EntryBox record;
    modCST::setRecordFieldTextBox("Name", &record);
    EXPECT_FALSE(record.locked);
    EXPECT_EQ(record.maxLength, 0);
    // This hook is given no text, so the old one has to survive; the editor hook below replaces it
    // with its third argument.
    EXPECT_EQ(record.text, "old");

    EntryBox editor;
    modCST::setEditorFieldTextBox("Name", &editor, "cell");
    EXPECT_FALSE(editor.locked);
    EXPECT_EQ(editor.text, "cell");

    Showable menu, button;
    modCST::setPreviewMenu(&menu);
    modCST::setPreviewToolbarButton(&button);
    EXPECT_FALSE(menu.visible);
    EXPECT_FALSE(button.visible);

    modCST::setRecordFieldTextBox("Name", nullptr); // nothing to do, nothing fails
    modCST::setPreviewMenu(nullptr);
}
