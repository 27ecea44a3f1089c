// The special-character box as its hosts use it: inserting tags from the chooser, Enter, the
// clipboard, and reading the text back.
#include "lwdesigner/editors/ucSCBox.h"
#include "TestSupport.h"
#include "platform/ui/ScriptedMessageService.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Each test gets its own window, box and scripted message service. The window is a member and the
// box is its child, so the window's destructor deletes the box and the raw pointer needs no
// delete.
class SpecialCharBox : public ::testing::Test {
protected:
    void SetUp() override {
        ui::setMessageService(messages);
        box = new ucSCBox(&window);
        box->resize(300, 100);
        window.resize(320, 120);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override {
        // The launcher is static and so outlives the fixture. A test may have set a lambda that
        // refers to its own locals, which must not be left for the next test to call.
        ucSCBox::setSpecialCharLauncher(nullptr);
        ui::setMessageService(nullptr);
    }
    QWidget window;
    ucSCBox *box = nullptr;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
};

TEST_F(SpecialCharBox, TagsFromTheChooserAndThePlainTextBack) {
    QSignalSpy changed(box, &ucSCBox::textChanged);
    QTest::keyClicks(box->box(), "AB");
    QString answer = "[[FNC1]]";
    // The lambda holds answer by reference, so clearing the string further down turns the same
    // launcher into a cancelled chooser.
    ucSCBox::setSpecialCharLauncher([&](QWidget *) { return answer; });
    box->button()->click();
    EXPECT_EQ(box->getText(), "AB[[FNC1]]");
    // The caret ends behind the tag: 2 typed characters and the 8 of [[FNC1]] make 10.
    EXPECT_EQ(box->box()->box()->SelStart(), 10);
    EXPECT_EQ(box->box()->box()->SelLength(), 0);
    // One signal for each typed letter and one for the whole tag, which therefore goes in as a
    // single change.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.last().first().toString(), "AB[[FNC1]]");
    // A cancelled chooser inserts nothing and raises nothing.
    answer.clear();
    box->button()->click();
    EXPECT_EQ(box->getText(), "AB[[FNC1]]");
    EXPECT_EQ(changed.count(), 3);
    // Inserting over a selection replaces it; formatting never reaches the text.
    box->box()->box()->setSelStart(0);
    // Only the A is selected, so the six characters of [[CR]] take its place and the caret lands
    // at 6.
    box->box()->box()->setSelLength(1);
    box->box()->box()->setSelBold(true);
    box->insertText("[[CR]]");
    EXPECT_EQ(box->getText(), "[[CR]]B[[FNC1]]");
    EXPECT_EQ(box->box()->box()->SelStart(), 6);
}

TEST_F(SpecialCharBox, EnterAsksForOkAndAddsNoLineBreak) {
    QSignalSpy enter(box, &ucSCBox::enterPressed);
    QSignalSpy changed(box, &ucSCBox::textChanged);
    QTest::keyClicks(box->box(), "A");
    QTest::keyClick(box->box(), Qt::Key_Return);
    QTest::keyClick(box->box(), Qt::Key_Enter);
    EXPECT_EQ(enter.count(), 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box->getText(), "A");
}

TEST_F(SpecialCharBox, PastedObjectsLeaveOnlyText) {
    box->insertText("AB");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The clipboard takes ownership of the mime data, so the test never deletes it.
    auto *image = new QMimeData;
    image->setImageData(picture);
    QApplication::clipboard()->setMimeData(image);
    QTest::keyClick(box->box(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->getText(), "AB");
    EXPECT_TRUE(box->box()->embeddedObjects().isEmpty());
    ASSERT_EQ(messages->shown().size(), 1u);
    auto *both = new QMimeData;
    both->setImageData(picture);
    both->setText("[[GS]]");
    QApplication::clipboard()->setMimeData(both);
    QTest::keyClick(box->box(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->getText(), "AB[[GS]]");
    EXPECT_TRUE(box->box()->embeddedObjects().isEmpty());
    // Still the one message from the picture-only paste: when text comes with the picture, the
    // text goes in and no further message is shown.
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST_F(SpecialCharBox, DesignTimeProperties) {
    box->setProperty("Enabled", false);
    EXPECT_FALSE(box->box()->isEnabled());
    // Enabled reaches the text box alone; the chooser's button stays usable.
    EXPECT_TRUE(box->button()->isEnabled());
    box->setProperty("lbwToolTipText", "Code 128 data");
    EXPECT_EQ(box->box()->toolTip(), "Code 128 data");
    EXPECT_EQ(box->property("Enabled").toBool(), false);
}
} // namespace
