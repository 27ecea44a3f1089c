// The filtered text box, the help button and the list-selection pair.
#include "ControlTestSupport.h"
#include "TestSupport.h"
#include "database/modL10StoreReader.h"
#include "lwdesigner/controls/ucFilteredText.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "lwdesigner/controls/ucListSelection.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"
#include "text/widgets/modL10Forms.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
QLineEdit *textOf(ucFilteredText &box) {
    return box.findChild<QLineEdit *>("txtFilter");
}

TEST(FilteredText, EachTypeKeepsItsSetAndTurnsLettersAllowedInTheOtherCase) {
    struct Case {
        int type;
        const char *given;
        const char *kept;
    };
    const Case cases[] = {
        {1, "12a34", "1234"},         {2, "AbC", "abc"},
        {3, "aBc1", "ABC"},           {4, "a1B", "aB"},
        {5, "a-1_B", "a1B"},          {6, "abc-1", "ABC-1"}, // Code 39
        {6, "a.b $/+%*", "A.B $/+%"}, {7, "a~ \t\x7f", "a~ "},
        {8, "12-$:/.+a", "12-$:/.+"}, // Codabar
        {9, "(01)A b!#_", "01Ab!_"},  // UCC/EAN-128 data: no brackets, no blank, no #
    };
    for (const Case &c : cases) {
        ucFilteredText box;
        box.setLbwFilterType(c.type);
        box.setText(c.given);
        EXPECT_EQ(box.getText(), c.kept) << c.type << " " << c.given;
    }
    EXPECT_EQ(ucFilteredText::getFilterSet(7).size(), 95);
    EXPECT_EQ(ucFilteredText::getFilterSet(9).size(), 80);
}

// What the user types, pastes or drops is taken whole or refused whole: a character the set has
// no form of is never dropped from the text without a word ("1#2" was silently "12"), and the
// text from before the change comes back, with one message naming the characters refused and
// those the box takes. Text the program sets keeps the set's characters without a message.
TEST(FilteredText, ACharacterTheSetCannotTakeRefusesTheChangeWithOneMessage) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    ucFilteredText box;
    box.setLbwFilterType(6); // Code 39
    box.show();
    QSignalSpy changed(&box, &ucFilteredText::textChanged);
    QTest::keyClicks(textOf(box), "a#b");
    EXPECT_EQ(box.getText(), "AB");
    EXPECT_EQ(changed.count(), 2); // the refused key changed nothing
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, "Invalid Data");
    EXPECT_EQ(messages->shown()[0].text,
              "\"#\" cannot be typed here: this box takes only the characters 0-9 A-Z - . space $ "
              "/ + %.\r\nThe previous text has been put back.");

    box.setLbwFilterType(1);
    changed.clear();
    messages->clear();
    box.setText("12a");
    EXPECT_EQ(box.getText(), "12");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(messages->shown().empty());

    // A paste into the middle, and a drop (the text replaced as a drop replaces it): refused
    // whole, the caret where it was; a paste the set takes goes in.
    struct Edit {
        const char *pasted;
        const char *kept;
        int caret;
        const char *refused; // "" when taken
    };
    const Edit edits[] = {
        {"12a34", "9999", 2, "a"},
        {"½ 3½", "9999", 2, "½ "},
        {"1234", "99123499", 6, ""},
    };
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.pasted);
        messages->clear();
        changed.clear();
        box.setText("9999");
        textOf(box)->setCursorPosition(2);
        QApplication::clipboard()->setText(QString::fromUtf8(e.pasted));
        textOf(box)->paste();
        EXPECT_EQ(box.getText(), e.kept);
        EXPECT_EQ(textOf(box)->cursorPosition(), e.caret);
        EXPECT_EQ(changed.count(), *e.refused ? 0 : 1);
        ASSERT_EQ(messages->shown().size(), *e.refused ? 1u : 0u);
        if (*e.refused) {
            EXPECT_TRUE(messages->shown()[0].text.startsWith(
                QStringLiteral("\"%1\" cannot be typed here").arg(QString::fromUtf8(e.refused))));
        }
    }
    // A pass that changes nothing leaves the selection as the user left it.
    textOf(box)->setSelection(1, 3);
    box.setLbwFilterType(1);
    EXPECT_EQ(textOf(box)->selectionStart(), 1);
    EXPECT_EQ(textOf(box)->selectedText(), "912");
    ui::setMessageService(nullptr);
}

TEST(FilteredText, TheCustomSetAndItsGuards) {
    ucFilteredText box;
    EXPECT_EQ(box.lbwFilterType(), 0);
    EXPECT_EQ(box.lbwFilterString(), "0123456789");
    box.setLbwFilterString("AB-");
    box.setText("ab-c9");
    EXPECT_EQ(box.getText(), "AB-");
    box.setLbwFilterString("   "); // a blank set is ignored while one is in force
    EXPECT_EQ(box.lbwFilterString(), "AB-");

    box.setLbwFilterType(1);
    box.setLbwFilterString("xyz"); // only type 0 takes a custom string
    EXPECT_EQ(box.lbwFilterString(), "0123456789");
    box.setLbwFilterType(0); // the digits stay the custom set until a string is given
    box.setText("a1");
    EXPECT_EQ(box.getText(), "1");
    box.setLbwFilterType(42); // unknown: the current string
    box.setText("b2");
    EXPECT_EQ(box.getText(), "2");

    box.setLbwMaxLength(0);
    EXPECT_EQ(box.lbwMaxLength(), 1);
    box.setLbwMaxLength(-3);
    EXPECT_EQ(box.lbwMaxLength(), 1);
}

TEST(HelpLink, AClickOpensTheHelpAtItsTopic) {
    std::vector<int> opened;
    ui::setContextHelp([&opened](int id) { opened.push_back(id); });
    ucHyperlink link;
    auto *label = link.findChild<QLabel *>("lblHelpContext");
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    link.setLbwContextID(137);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(label, Qt::RightButton, {}, QPoint(5, 5));
    ui::setContextHelp(nullptr);
    EXPECT_EQ(opened, (std::vector<int>{0, 137})); // 0: the default topic

    link.resize(40, 30); // the control keeps the label's size
    EXPECT_EQ(link.size(), label->size());
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    link.setLbwToolTipText("Help on check digits");
    EXPECT_EQ(label->toolTip(), "Help on check digits");
}

// A screen reader hears a help link as help on the caption it stands beside, in the language:
// the nearest caption left of it on its row, read without its access key and colon, or the
// caption of the control it is said to help with; a link beside no caption keeps the plain
// name.
TEST(HelpLink, IsNamedByTheCaptionItStandsBeside) {
    modL10StoreReader::install();
    modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::French);
    ASSERT_TRUE(modL10::isL10Active());
    QWidget window;
    auto *rows = new QVBoxLayout(&window);
    auto *first = new QHBoxLayout;
    auto *sides = new QCheckBox(QStringLiteral("&Recto verso"));
    auto *sidesHelp = new ucHyperlink;
    first->addWidget(new QLabel(QStringLiteral("Mise en page :")));
    first->addWidget(sides);
    first->addWidget(sidesHelp);
    first->addStretch();
    auto *second = new QHBoxLayout;
    auto *opacityHelp = new ucHyperlink;
    second->addWidget(new QLabel(QStringLiteral("Opacit\u00e9 :")));
    second->addWidget(new QLineEdit(QStringLiteral("100")));
    second->addWidget(opacityHelp);
    second->addWidget(new QPushButton(QStringLiteral("Fermer")));
    auto *alone = new ucHyperlink;
    auto *option = new QCheckBox(QStringLiteral("Obtenir les &donn\u00e9es d'un seul champ"));
    auto *optionHelp = new ucHyperlink;
    optionHelp->setCaptionControl(option);
    rows->addLayout(first);
    rows->addLayout(second);
    rows->addWidget(alone);
    rows->addWidget(option);
    rows->addWidget(optionHelp);
    window.show();
    QApplication::processEvents();
    const auto nameOf = [](QWidget *link) {
        return QAccessible::queryAccessibleInterface(link)->text(QAccessible::Name);
    };
    EXPECT_EQ(nameOf(sidesHelp), "Aide : Recto verso");
    EXPECT_EQ(nameOf(opacityHelp), "Aide : Opacit\u00e9");
    EXPECT_EQ(nameOf(alone), "Aide");
    EXPECT_EQ(nameOf(optionHelp), "Aide : Obtenir les donn\u00e9es d'un seul champ");
    modL10::closeL10Database();
    modL10::setLookupTables(modL10::English, {}, {});
}

// The two lists of a list selection are named for what they hold, in every language.
TEST(ListSelection, ItsCaptionsSayWhatItsListsHoldInTheLanguage) {
    modL10StoreReader::install();
    const struct {
        int language;
        const char *selectedCaption, *selected, *available;
    } cases[] = {
        {modL10::French, "\u00c9l\u00e9ments &s\u00e9lectionn\u00e9s",
         "\u00c9l\u00e9ments s\u00e9lectionn\u00e9s", "\u00c9l\u00e9ments disponibles"},
        {modL10::Spanish, "Elementos &seleccionados", "Elementos seleccionados",
         "Elementos disponibles"},
        {modL10::Dutch, "&Geselecteerde items", "Geselecteerde items", "Beschikbare items"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), c.language);
        ucListSelection control;
        modL10::localizeControls(control.getControls());
        EXPECT_EQ(control.findChild<QLabel *>("lblSelectedList")->text(),
                  QString::fromUtf8(c.selectedCaption));
        EXPECT_EQ(control.findChild<QLabel *>("lblAvailableList")->text(),
                  QString::fromUtf8(c.available));
        EXPECT_EQ(control.getSelectedListBox()->accessibleName(), QString::fromUtf8(c.selected));
        EXPECT_EQ(control.getAvailableListBox()->accessibleName(), QString::fromUtf8(c.available));
    }
    modL10::closeL10Database();
    modL10::setLookupTables(modL10::English, {}, {});
}

struct ListFixture {
    ucListSelection control;
    QListWidget *selected = control.getSelectedListBox();
    QListWidget *available = control.getAvailableListBox();

    ListFixture(QStringList chosen, QStringList others) {
        control.show();
        for (const QString &t : chosen) selected->addItem(t);
        for (const QString &t : others) available->addItem(t);
    }
    static QStringList items(QListWidget *list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    static QStringList chosen(QListWidget *list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) texts << list->item(i)->text();
        return texts;
    }
    void select(QListWidget *list, QStringList texts) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(texts.contains(list->item(i)->text()));
    }
    void click(const char *button) {
        QTest::mouseClick(control.findChild<QPushButton *>(button), Qt::LeftButton);
    }
};

TEST(ListSelection, MovesTheChosenItemsIntoTheirSortedPlaceSelected) {
    ListFixture f({"Date", "Name"}, {"Apple", "City", "Fax", "Zip", "Phone"});
    f.select(f.selected, {"Name"});
    f.select(f.available, {"Apple", "City", "Phone"}); // non-adjacent after City
    f.click("cmdAdd");
    EXPECT_EQ(ListFixture::items(f.selected),
              (QStringList{"Apple", "City", "Date", "Name", "Phone"}));
    EXPECT_EQ(ListFixture::chosen(f.selected), (QStringList{"Apple", "City", "Phone"}));
    EXPECT_EQ(ListFixture::items(f.available), (QStringList{"Fax", "Zip"}));

    f.select(f.available, {});
    f.click("cmdRemove");
    EXPECT_EQ(ListFixture::items(f.available),
              (QStringList{"Apple", "City", "Fax", "Phone", "Zip"}));
    EXPECT_EQ(ListFixture::chosen(f.available), (QStringList{"Apple", "City", "Phone"}));

    // Nothing chosen in the source: only the destination's selection is cleared.
    f.select(f.selected, {});
    f.click("cmdRemove");
    EXPECT_EQ(ListFixture::items(f.selected), (QStringList{"Date", "Name"}));
    EXPECT_EQ(f.available->count(), 5);
    EXPECT_TRUE(ListFixture::chosen(f.available).isEmpty());
}

TEST(ListSelection, MovingAllLeavesAnEmptySourceAloneAndADoubleClickMovesOne) {
    ListFixture f({"B", "D"}, {"C", "A"});
    f.select(f.selected, {"D"});
    f.click("cmdAddAll");
    EXPECT_EQ(ListFixture::items(f.selected), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(ListFixture::chosen(f.selected), (QStringList{"A", "C"}));
    EXPECT_EQ(f.selected->currentRow(), 0);
    EXPECT_EQ(f.available->count(), 0);
    f.click("cmdAddAll"); // empty source: the destination keeps even its selection
    EXPECT_EQ(ListFixture::chosen(f.selected), (QStringList{"A", "C"}));

    f.click("cmdRemoveAll");
    EXPECT_EQ(ListFixture::items(f.available), (QStringList{"A", "B", "C", "D"}));
    f.select(f.available, {});
    QListWidgetItem *c = f.available->item(2);
    const QPoint at = f.available->visualItemRect(c).center();
    QTest::mouseClick(f.available->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(f.available->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(ListFixture::items(f.selected), (QStringList{"C"}));
    EXPECT_EQ(ListFixture::items(f.available), (QStringList{"A", "B", "D"}));
}

TEST(ListSelection, KeepsItsMinimumSizeAndItsCaptions) {
    ucListSelection control;
    control.show();
    control.resize(50, 20);
    QApplication::processEvents();
    EXPECT_GE(control.minimumSizeHint().width(), 200);
    EXPECT_GE(control.minimumSizeHint().height(), 4 * 27 + 5);
    control.resize(400, 200);
    QApplication::processEvents();
    EXPECT_NEAR(control.getSelectedListBox()->width(), control.getAvailableListBox()->width(), 1);
    EXPECT_EQ(control.lbwSelectedListCaption(), "&Selected List");
    control.setLbwAvailableListCaption("Fields");
    control.setLbwAvailableListTooltipText("Fields of the table");
    EXPECT_EQ(control.findChild<QLabel *>("lblAvailableList")->text(), "Fields");
    EXPECT_EQ(control.getAvailableListBox()->toolTip(), "Fields of the table");
}
} // namespace
