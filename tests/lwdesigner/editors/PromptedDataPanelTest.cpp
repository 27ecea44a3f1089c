// The prompted data panel: what a panel shows before it is given settings, that it writes into
// the host's own settings object (frequency kept within its range, data format untouched), and
// the warning of an empty identifier that the user may pass or refuse.
#include "foundation/modMisc.h"
#include "lwdesigner/editors/ucPromptedData.h"
#include "objects/clsPromptedData.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"
#include "text/widgets/ucSpinText.h"

#include "WaitBounds.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class PromptPanel : public ::testing::Test {
protected:
    void SetUp() override {
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        modL10::installServices();
    }
    void TearDown() override {
        ui::setMessageService(nullptr);
        modMisc::setLocalizer(nullptr);
    }
    QLineEdit *identifier() { return panel.findChild<QLineEdit *>("txtFieldName"); }
    ucSpinText *frequency() { return panel.findChild<ucSpinText *>("ucSpinText_PromptFrequency"); }

    std::shared_ptr<ui::ScriptedMessageService> messages;
    ucPromptedData panel;
};

TEST_F(PromptPanel, WithoutSettingsItShowsTheDefaultsAndReadsIntoItsOwn) {
    EXPECT_EQ(identifier()->text(), "prompt1");
    EXPECT_EQ(frequency()->getCurrentValue(), 1);
    EXPECT_EQ(panel.getDataFormat(), 0);
    identifier()->setText("size");
    frequency()->setCurrentValue(12);
    const clsPromptedData *own = panel.getPromptedData();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getFieldName(), "size");
    EXPECT_EQ(own->getPromptFrequency(), 12);
}

TEST_F(PromptPanel, WritesIntoTheHostsObjectKeepingItsFormatAndTheFrequencyInRange) {
    struct Row {
        int stored, shown;
    };
    for (const Row row :
         {Row{0, 1}, Row{-5, 1}, Row{7, 7}, Row{100000, 100000}, Row{250000, 100000}}) {
        SCOPED_TRACE(row.stored);
        clsPromptedData settings;
        settings.setFieldName(" name ");
        settings.setDataFormat(clsPromptedData::PictureFormat);
        settings.setPromptFrequency(row.stored);
        panel.setPromptedData(&settings);
        panel.setDataFormat(0);
        EXPECT_EQ(identifier()->text(), " name ");
        EXPECT_EQ(frequency()->getCurrentValue(), row.shown);
        // The host's object itself comes back, with the shown values; the format stays its own.
        EXPECT_EQ(panel.getPromptedData(), &settings);
        EXPECT_EQ(settings.getPromptFrequency(), row.shown);
        EXPECT_EQ(settings.getFieldName(), " name ");
        EXPECT_EQ(settings.getDataFormat(), clsPromptedData::PictureFormat);
        panel.setPromptedData(nullptr);
    }
    panel.setDataFormat(5);
    EXPECT_EQ(panel.getDataFormat(), 5);
}

TEST_F(PromptPanel, AnEmptyIdentifierIsWarnedAboutAndTheUserDecides) {
    struct Row {
        const char *typed;
        int reply; // 0: no question expected
        bool proceeds;
    };
    const Row rows[] = {
        {"", ui::IDNO, false},    {"", ui::IDYES, true}, {"   ", ui::IDNO, false},
        {"   ", ui::IDYES, true}, {" id ", 0, true},     {"x", 0, true},
    };
    panel.show();
    QApplication::setActiveWindow(&panel);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel, lwtest::kStateWaitMs));
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string("\"") + row.typed + "\" " + std::to_string(row.reply));
        clsPromptedData settings;
        panel.setPromptedData(&settings);
        identifier()->setText(row.typed);
        frequency()->setFocus();
        messages->clear();
        if (row.reply) messages->queueAnswer(row.reply);
        EXPECT_EQ(panel.proceedWithData(), row.proceeds);
        ASSERT_EQ(messages->shown().size(), row.reply ? 1u : 0u);
        if (row.reply) {
            EXPECT_EQ(messages->shown()[0].title, "Invalid Prompt Data");
            EXPECT_EQ(messages->shown()[0].text,
                      "Entered data is invalid/incomplete\r\n\r\n* Please specify a field "
                      "name!\r\n\r\n\r\nDo you wish to continue?");
        }
        // No takes the user back to the identifier; otherwise the focus stays where it was.
        EXPECT_EQ(identifier()->hasFocus(), !row.proceeds);
        // Whatever was typed is stored as it stands once the host goes on.
        if (row.proceeds) {
            EXPECT_EQ(panel.getPromptedData()->getFieldName(), row.typed);
        }
    }
    // A hidden panel cannot take the focus; No still stops the host.
    panel.hide();
    identifier()->clear();
    messages->queueAnswer(ui::IDNO);
    EXPECT_FALSE(panel.proceedWithData());
}

TEST_F(PromptPanel, DisablingGreysBothInputs) {
    panel.setEnabled(false);
    EXPECT_FALSE(identifier()->isEnabled());
    EXPECT_FALSE(frequency()->isEnabled());
    EXPECT_FALSE(panel.isPanelEnabled());
    panel.setEnabled(true);
    EXPECT_TRUE(identifier()->isEnabled());
    EXPECT_TRUE(frequency()->isEnabled());
}
} // namespace

// "Ask &Every": its access key takes the keyboard into the frequency's box, where the number is
// typed.
TEST_F(PromptPanel, AskEverysAccessKeyTakesTheKeyboardIntoTheFrequency) {
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel, lwtest::kStateWaitMs));
    identifier()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(identifier()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused, frequency()->focusProxy())
        << "the keyboard is in " << focused->objectName().toStdString();
    QTest::keyClicks(focused, "5");
    EXPECT_TRUE(frequency()->focusProxy()->property("text").toString().contains(u'5'));
}
