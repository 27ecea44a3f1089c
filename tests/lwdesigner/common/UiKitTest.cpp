// The UI kit: the scripted dialog runner, focus-out validation, the update freeze, and the
// icon and cursor tables against what the icon theme and the cursor pictures hold.
#include "TestSupport.h"

#include "lwdesigner/common/DialogRunner.h"
#include "lwdesigner/common/FocusValidation.h"
#include "lwdesigner/common/ScopedUpdateFreeze.h"
#include "lwdesigner/common/modCursors.h"
#include "lwdesigner/common/modIcons.h"

#include <QApplication>
#include <QBitmap>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <set>

namespace {
// One answer is scripted but the dialog is run twice, so the second run shows what happens when
// the script has run out.
TEST(DialogRunner, ScriptedAnswersActOnTheShownDialogInTurn) {
    common::ScriptedDialogRunner runner;
    runner.addAnswer([](QDialog &dialog) {
        EXPECT_TRUE(dialog.isVisible()); // shown before it is answered
        dialog.findChild<QPushButton *>("cmdOk")->click();
    });
    QDialog dialog;
    dialog.setObjectName("frmSample");
    auto *ok = new QPushButton("OK", &dialog);
    // The scripted answer finds the button by this object name, so the two have to agree.
    ok->setObjectName("cmdOk");
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // The answer clicks the button, the click reaches accept through the connection above, and run
    // returns that result.
    EXPECT_EQ(runner.run(dialog), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(runner.run(dialog), QDialog::Rejected); // no answer left: as Esc
    // Each run is recorded, the unanswered one too.
    EXPECT_EQ(runner.shownDialogs(), QStringList({"frmSample", "frmSample"}));
}

// The watched box accepts whole numbers only. The test tries to leave it with Tab, first holding
// "12x" and then "12", and asks validateAll about each text.
TEST(FocusValidation, ARefusedValueKeepsTheFocusAndBlocksValidateAll) {
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *number = new QLineEdit(&dialog);
    auto *other = new QLineEdit(&dialog);
    layout->addWidget(number);
    layout->addWidget(other);
    common::FocusValidation validation;
    // Counts the calls of the check, to tell one refusal from a check that runs again when the
    // focus comes back.
    int checks = 0;
    validation.watch(number, [&] {
        ++checks;
        bool ok = false;
        // toInt takes the whole text or nothing: "12x" sets ok to false, "12" sets it to true.
        number->text().toInt(&ok);
        return ok;
    });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Widgets get the keyboard focus only in the active window, so without activation the focus
    // checks below would say nothing about the validation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
    number->setFocus();
    number->setText("12x");
    QTest::keyClick(number, Qt::Key_Tab);
    // Polled for up to two seconds, so that a focus handed back later by the event loop counts as
    // well.
    QTRY_COMPARE_WITH_TIMEOUT(number->hasFocus(), true, 2000);
    // Read before validateAll, which asks about the value again and may raise the count.
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(validation.validateAll());
    number->setText("12");
    // The new text is judged at once, without the box having to lose the focus first.
    EXPECT_TRUE(validation.validateAll());
    QTest::keyClick(number, Qt::Key_Tab);
    // The other box was made second, so it is next in the tab order and gets the focus once the
    // value is accepted.
    QTRY_COMPARE_WITH_TIMEOUT(other->hasFocus(), true, 2000);
}

// A freeze restores the state it found, not simply "enabled". The inner one finds updates already
// off and leaves them off; the outer one found them on, so only its end turns them on again.
TEST(ScopedUpdateFreeze, NestedFreezesGiveBackWhatTheyFoundEvenAfterTheWindowIsGone) {
    QWidget window;
    {
        common::ScopedUpdateFreeze outer(&window);
        EXPECT_FALSE(window.updatesEnabled());
        { common::ScopedUpdateFreeze inner(&window); }
        EXPECT_FALSE(window.updatesEnabled()); // still frozen by the outer one
    }
    EXPECT_TRUE(window.updatesEnabled());
    // Made on the heap so that it can be deleted while the freeze still lives; the freeze's
    // destructor runs at the closing brace, after the window is gone.
    auto *gone = new QWidget;
    {
        common::ScopedUpdateFreeze freeze(gone);
        delete gone; // the guard must not touch it afterwards
    }
    // A null window is allowed: the line passes if making and ending the freeze does not crash.
    common::ScopedUpdateFreeze none(nullptr);
}

TEST(Icons, EveryKeyHasABreezePicture) {
    // Comes first, as the theme lookups below search the theme that is current when they run.
    modIcons::installIconTheme();
    std::set<std::string> keys;
    for (const auto &entry : modIcons::iconTable()) {
        // The insert reports false for a key already in the set, which is how a key listed twice
        // is found.
        EXPECT_TRUE(keys.insert(entry.key).second) << "twice: " << entry.key;
        EXPECT_TRUE(QIcon::hasThemeIcon(entry.themeName)) << entry.key << " -> " << entry.themeName;
        // Goes further than the name lookup above: the key must also lead to an icon that yields a
        // picture at 16 by 16.
        EXPECT_FALSE(modIcons::getIcon(entry.key).pixmap(16, 16).isNull()) << entry.key;
    }
    EXPECT_TRUE(modIcons::getIcon("NO SUCH KEY").isNull());
    EXPECT_TRUE(modIcons::getIconName("open").isEmpty()); // keys are exact upper case
}

// The same hot spots and checks stand in CursorsTest.cpp, so a new cursor or a moved hot spot has
// to be entered in both.
TEST(Cursors, FourteenNamedCursorsWithTheirHotSpotsOnThePicture) {
    const std::pair<const char *, QPoint> kHotSpots[] = {
        {"LINE", {9, 17}},        {"RECTANGLE", {9, 17}},  {"ELLIPSE", {9, 17}},
        {"ZOOMP", {13, 14}},      {"ZOOMM", {13, 14}},     {"ZOOM", {13, 14}},
        {"COLORPICKER", {8, 19}}, {"IMAGE", {10, 20}},     {"TEXT", {15, 16}},
        {"BARCODE", {11, 21}},    {"BARCODE2D", {10, 20}}, {"PROHIBIT", {12, 7}},
        {"LOCK", {16, 17}},       {"HAND", {12, 7}},
    };
    EXPECT_EQ(modCursors::cursorTable().size(), std::size(kHotSpots));
    for (const auto &[name, hotSpot] : kHotSpots) {
        QCursor cursor;
        ASSERT_TRUE(modCursors::loadCursor(name, cursor)) << name;
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << name;
        EXPECT_EQ(cursor.hotSpot(), hotSpot) << name;
        const QImage picture = cursor.pixmap().toImage();
        EXPECT_EQ(picture.size(), QSize(32, 32)) << name;
        // Two colours on a transparent ground, and something drawn near the hot spot.
        int ink = 0, near = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                if (qAlpha(pixel) == 0) continue;
                EXPECT_TRUE(qRed(pixel) == qGreen(pixel) &&
                            (qRed(pixel) == 0 || qRed(pixel) == 255));
                ++ink;
                // For HAND at (12, 7) this takes x from 6 to 18 and y from 1 to 13; one drawn
                // pixel in there is enough.
                if (std::abs(x - hotSpot.x()) <= 6 && std::abs(y - hotSpot.y()) <= 6) ++near;
            }
        EXPECT_GT(ink, 20) << name;
        EXPECT_GT(near, 0) << name;
    }
    QCursor unknown;
    EXPECT_FALSE(modCursors::loadCursor("BARCODE 2D", unknown)); // the key, not the cursor name
    EXPECT_EQ(unknown.shape(), Qt::ArrowCursor);
}
} // namespace
