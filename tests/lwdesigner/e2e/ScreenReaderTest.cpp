// The designer as a blind user's screen reader meets it through AT-SPI while the user works
// with real key presses: a drop-down list tells its value, the item of its list that is selected
// and the change a key makes; the canvas holds the label's objects, named by kind and content,
// placed where they are drawn, and tells which the keyboard selects and moves; F12 and Shift+F12
// take the keyboard from pane to pane, each key heard as one move of the focus; a colour field's
// swatch is a button the keyboard reaches and presses; the context menu is heard as it opens; a
// dialog opening and a page turned in it are each heard as one focus.
#include "DesignerFixture.h"

#include <QElapsedTimer>
#include <QRect>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

namespace {
using ScreenReader = Designer;

QString joined(const QStringList &lines) {
    return lines.join(QLatin1Char('\n'));
}

// A drop-down list that cannot be edited, focused by its caption's access key and moved by a
// key: its value is the selected item before and after, and the change is sent.
TEST_F(ScreenReader, ADropDownListTellsItsValueItsSelectedItemAndTheChangeAKeyMakes) {
    struct Case {
        QStringList open;  // keys of the main window that open the dialog
        QStringList shows; // an entry of the menu each key but the last opens
        QString title;     // the dialog's
        QString focus;     // the access key of the list's caption
        QString name;      // the list's accessible name
        QString key;       // what the user presses on it
        int step;          // the items the key moves by
    };
    const Case cases[] = {
        {{"ctrl+n"}, {}, "^Create New Document$", "alt+g", "Category", "Down", 1},
        {{"ctrl+n"}, {}, "^Create New Document$", "alt+p", "Product", "Down", 1},
        // Neighbouring formats may show one date alike: the last is another.
        {{"alt+i", "t", "d"}, {"Rectangle...", "Date..."}, "^Date", "alt+t", "Format", "End", 0},
        {{"alt+i", "t", "i"}, {"Rectangle...", "Date..."}, "^Time", "alt+r", "Format", "End", 0},
    };
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Lists.lbw", mainWindow));
    for (const Case &c : cases) {
        SCOPED_TRACE((c.title + " " + c.name).toStdString());
        for (qsizetype k = 0; k < c.open.size(); ++k) {
            press(mainWindow, {c.open[k]});
            // The next key once the menu this one opens shows its entries.
            if (k < c.shows.size()) {
                ASSERT_FALSE(control("", "menu item", c.shows[k]).isEmpty())
                    << c.shows[k].toStdString();
            }
        }
        const QString dialog = waitForWindow(c.title);
        ASSERT_FALSE(dialog.isEmpty()) << designer.readAll().toStdString();
        ASSERT_FALSE(control(c.title, "combo box", c.name).isEmpty())
            << m_probeErrors.toStdString();
        press(dialog, {c.focus}); // the keys below go where it takes the keyboard

        const auto before = itemsOf(c.title, "combo box", c.name);
        const QString value = textOf(c.title, "combo box", c.name);
        ASSERT_FALSE(value.isEmpty());
        ASSERT_EQ(selectedOf(before), QStringList{value});
        int at = 0;
        while (before[size_t(at)].name != value) ++at;
        const size_t target = c.step > 0 ? size_t(at + c.step) : before.size() - 1;
        ASSERT_LT(target, before.size()) << "the list has no item further on";
        const QString expected = before[target].name;
        ASSERT_NE(expected, value) << "the key would change nothing a reader hears";

        const QStringList events = eventsDuring(
            "object:text-changed", [&] { press(dialog, {c.key}); }, 4,
            hearing("object:text-changed:insert 0 [combo box] " + c.name));
        EXPECT_EQ(textBecomes(c.title, "combo box", c.name, expected), expected);
        EXPECT_EQ(selectedOf(itemsOf(c.title, "combo box", c.name)), QStringList{expected});
        // The reader hears the new value from the list itself.
        EXPECT_TRUE(events.contains("object:text-changed:insert 0 [combo box] " + c.name))
            << joined(events).toStdString();

        press(dialog, {"Escape"});
        ASSERT_TRUE(waitUntilGone(c.title));
    }
    exitThroughFileMenu(mainWindow);
}

// The canvas holds the current layer's objects, named by kind and content and placed where they
// are drawn; Esc, P and Space select from the keyboard and an arrow moves, and the reader hears
// each: the selected state that changed, the object the keyboard is on, the new place.
TEST_F(ScreenReader, TheCanvasTellsItsObjectsAndWhatTheKeysSelectAndMove) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Canvas.lbw", mainWindow));
    chooseTool("Text");
    dragOnCanvas({215, 140}, {375, 220});
    // The words of the text, put into its dialog's editor.
    const QString textDialog = waitForWindow("^Text Properties$");
    ASSERT_FALSE(textDialog.isEmpty());
    // Put in at the caret once the editor has it.
    ASSERT_NO_FATAL_FAILURE(waitForCaretIn(textDialog, "^Text Properties$", "[text] Text"));
    ASSERT_TRUE(insertText("^Text Properties$", "text", "Text", QStringLiteral("Grüße")));
    ASSERT_EQ(textBecomes("^Text Properties$", "text", "Text", QStringLiteral("Grüße")),
              QStringLiteral("Grüße"));
    click("^Text Properties$", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Text Properties$"));
    chooseTool("Pointer");
    const QString text = QStringLiteral("Text: Grüße");
    const auto find = [](const std::vector<Item> &items, const QString &name) {
        for (const Item &item : items)
            if (item.name == name) return item;
        return Item{};
    };

    // The sample's address (a database text) and Code 128 symbol, and the text just drawn where
    // it was drawn.
    auto items = itemsOf("^Labelwright", "canvas", "Label");
    QStringList names;
    for (const Item &item : items) names << item.name;
    ASSERT_EQ(names.size(), 3) << joined(names).toStdString();
    EXPECT_TRUE(names.contains(text)) << joined(names).toStdString();
    EXPECT_EQ(names.filter(QRegularExpression("^Barcode CODE 128: \\S")).size(), 1)
        << joined(names).toStdString();
    EXPECT_EQ(names.filter(QRegularExpression("^Database Text: \\S")).size(), 1)
        << joined(names).toStdString();
    // A straight text starts where it was drawn and fits its words.
    const QRect drawn(onCanvas({215, 140}), onCanvas({375, 220}));
    const QRect place = find(items, text).place;
    const auto told = [&] {
        return std::to_string(place.x()) + "," + std::to_string(place.y()) + " " +
               std::to_string(place.width()) + "x" + std::to_string(place.height());
    };
    EXPECT_NEAR(place.left(), drawn.left(), 3) << told();
    EXPECT_NEAR(place.top(), drawn.top(), 3) << told();
    EXPECT_TRUE(place.width() > 10 && place.height() > 5) << told();
    EXPECT_TRUE(drawn.adjusted(-3, -3, 3, 3).contains(place)) << told();

    // A click on it selects it; Esc takes the selection away, and the reader hears it.
    const auto selectedNow = [&] { return selectedOf(itemsOf("^Labelwright", "canvas", "Label")); };
    clickOnScreen(place.center());
    EXPECT_TRUE(eventually([&] { return selectedNow() == QStringList{text}; }))
        << joined(selectedNow()).toStdString();
    QStringList events = eventsDuring(
        "object:state-changed:selected", [&] { press(mainWindow, {"Escape"}); }, 4,
        hearing("object:state-changed:selected 0 [image] " + text));
    EXPECT_TRUE(events.contains("object:state-changed:selected 0 [image] " + text))
        << joined(events).toStdString();
    EXPECT_TRUE(eventually([&] { return selectedNow().isEmpty(); }));

    // P puts the keyboard on an object, which the reader hears; Space selects it.
    events = eventsDuring(
        "object:state-changed:focused,object:state-changed:selected",
        [&] {
            press(mainWindow, {"p"});
            press(mainWindow, {"space"});
        },
        4,
        [](const QStringList &lines) {
            return !lines.filter(QRegularExpression("^object:state-changed:selected 1 ")).isEmpty();
        });
    ASSERT_TRUE(eventually([&] { return selectedNow().size() == 1; }));
    const QStringList selected = selectedNow();
    ASSERT_EQ(selected.size(), 1);
    const QString chosen = selected.first();
    const qsizetype focused = events.indexOf("object:state-changed:focused 1 [image] " + chosen);
    const qsizetype taken = events.indexOf("object:state-changed:selected 1 [image] " + chosen);
    EXPECT_GE(focused, 0) << joined(events).toStdString();
    EXPECT_GT(taken, focused) << joined(events).toStdString();

    // Right moves it: the reader hears its new place, and it is drawn further right.
    const QRect from = find(itemsOf("^Labelwright", "canvas", "Label"), chosen).place;
    events = eventsDuring(
        "object:property-change:accessible-description",
        [&] {
            press(mainWindow, {"Right", "Right"});
        },
        4, hearing("object:property-change:accessible-description 0 [image] " + chosen));
    EXPECT_TRUE(
        events.contains("object:property-change:accessible-description 0 [image] " + chosen))
        << joined(events).toStdString();
    QRect to;
    EXPECT_TRUE(eventually([&] {
        to = find(itemsOf("^Labelwright", "canvas", "Label"), chosen).place;
        return to.x() > from.x();
    }));
    EXPECT_GT(to.x(), from.x());
    EXPECT_EQ(to.y(), from.y());

    // Insert chooses another way: the rectangle it puts in is the selection, and the keyboard
    // (which the reader hears) is on it, no longer on the object Space took.
    const QString rectangle = QStringLiteral("Rectangle");
    events = eventsDuring(
        "object:state-changed:focused",
        [&] {
            // Insert > Rectangle...: the second key once the menu's entry can be read, to the
            // menu that has the keyboard.
            ASSERT_TRUE(openMenuFor(mainWindow, "alt+i", "Rectangle..."))
                << m_probeErrors.toStdString();
            ASSERT_FALSE(xdotool({"key", "r"}).isNull());
            ASSERT_FALSE(waitForWindow("^Rectangle Properties$").isEmpty());
            click("^Rectangle Properties$", "push button", "Ok");
            ASSERT_TRUE(waitUntilGone("^Rectangle Properties$"));
            press(mainWindow, {}); // the keyboard back to the main window, as a desktop gives it
            eventually(
                [&] { return statesOf("^Labelwright", "image", rectangle).contains("focused"); });
        },
        12, hearing("object:state-changed:focused 1 [image] " + rectangle));
    EXPECT_TRUE(events.contains("object:state-changed:focused 1 [image] " + rectangle))
        << joined(events).toStdString();
    EXPECT_TRUE(statesOf("^Labelwright", "image", rectangle).contains("focused"));
    EXPECT_FALSE(statesOf("^Labelwright", "image", chosen).contains("focused"));

    // Right moves the rectangle, which the reader hears; the object Space took stays.
    items = itemsOf("^Labelwright", "canvas", "Label");
    const QRect boxFrom = find(items, rectangle).place;
    events = eventsDuring(
        "object:property-change:accessible-description",
        [&] {
            press(mainWindow, {"Right", "Right"});
        },
        4, hearing("object:property-change:accessible-description 0 [image] " + rectangle));
    EXPECT_TRUE(
        events.contains("object:property-change:accessible-description 0 [image] " + rectangle))
        << joined(events).toStdString();
    QRect boxTo;
    EXPECT_TRUE(eventually([&] {
        items = itemsOf("^Labelwright", "canvas", "Label");
        boxTo = find(items, rectangle).place;
        return boxTo.x() > boxFrom.x();
    }));
    EXPECT_GT(boxTo.x(), boxFrom.x());
    EXPECT_EQ(find(items, chosen).place, to);

    // Shift+Right makes it wider: its description tells the new width, and the reader hears
    // the change.
    const QRegularExpression placeAndSize(
        QStringLiteral("^Left [\\d.]+ \\S+, top [\\d.]+ \\S+, width ([\\d.]+) \\S+, height "
                       "[\\d.]+ \\S+$"));
    const auto widthTold = [&] {
        const QString description = descriptionOf("^Labelwright", "image", rectangle);
        const auto match = placeAndSize.match(description);
        EXPECT_TRUE(match.hasMatch()) << description.toStdString();
        return match.captured(1).toDouble();
    };
    const double narrow = widthTold();
    events = eventsDuring(
        "object:property-change:accessible-description",
        [&] {
            press(mainWindow, {"shift+Right", "shift+Right"});
        },
        4, hearing("object:property-change:accessible-description 0 [image] " + rectangle));
    EXPECT_TRUE(
        events.contains("object:property-change:accessible-description 0 [image] " + rectangle))
        << joined(events).toStdString();
    EXPECT_TRUE(eventually([&] { return widthTold() > narrow; }));
    const QRect wide = find(itemsOf("^Labelwright", "canvas", "Label"), rectangle).place;
    EXPECT_GT(wide.width(), boxTo.width());
    EXPECT_EQ(wide.left(), boxTo.left());

    ASSERT_NO_FATAL_FAILURE(saveWithKeys(mainWindow, home.path() + "/Canvas.lbw"));
    exitThroughFileMenu(mainWindow);
}

// A tool chosen by a screen reader's "activate" (the button's accessible action) is chosen as a
// click chooses it: it alone is checked, and a drag on the label draws with it.
TEST_F(ScreenReader, AToolChosenThroughItsAccessibleActionIsTheToolInUse) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Tools.lbw", mainWindow));
    const QStringList tools = {"Pointer", "Zoom", "Line",  "Rectangle", "Ellipse",
                               "Barcode", "Text", "Image", "2D Barcode"};
    const auto checked = [&] {
        QStringList on;
        for (const QString &tool : tools)
            if (statesOf("^Labelwright", "check box", tool).contains("checked")) on << tool;
        return on;
    };
    ASSERT_EQ(checked(), QStringList{"Pointer"});
    EXPECT_FALSE(activate("^Labelwright", "check box", "Ellipse").isEmpty())
        << m_probeErrors.toStdString();
    EXPECT_EQ(readsAs([&] { return checked().join(','); }, "Ellipse"), "Ellipse");

    const auto count = [&](const QString &name) {
        int n = 0;
        for (const Item &item : itemsOf("^Labelwright", "canvas", "Label")) n += item.name == name;
        return n;
    };
    ASSERT_EQ(count("Ellipse"), 0);
    dragOnCanvas({40, 40}, {140, 100});
    EXPECT_EQ(readsAs([&] { return QString::number(count("Ellipse")); }, "1"), "1");

    ASSERT_NO_FATAL_FAILURE(saveWithKeys(mainWindow, home.path() + "/Tools.lbw"));
    exitThroughFileMenu(mainWindow);
}

// F12 takes the keyboard from pane to pane (the document's canvas, the property band, the Layers
// window) and Shift+F12 back, as the reader hears from the focus.
TEST_F(ScreenReader, F12TakesTheKeyboardFromPaneToPane) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Panes.lbw", mainWindow));
    press(mainWindow, {"ctrl+l"}); // View > Layers
    ASSERT_FALSE(control("^Labelwright", "table", "Layers").isEmpty())
        << m_probeErrors.toStdString();
    press(mainWindow, {});           // the Layers window took the keyboard: back to the main window
    clickOnScreen(onCanvas({5, 5})); // the keys below come after it

    // Canvas, band (its first control), Layers, canvas again; Shift+F12 back to Layers.
    const QStringList forward =
        focusWhile({"F12", "F12", "F12", "shift+F12"}, 5, "[page tab list] Layers");
    const QStringList panes = {"[combo box] Measuring unit", "[page tab list] Layers",
                               "[canvas] Label", "[page tab list] Layers"};
    qsizetype at = -1;
    for (const QString &pane : panes) {
        const qsizetype next = forward.indexOf(pane, at + 1);
        EXPECT_GT(next, at) << pane.toStdString() << " in " << forward.join(" | ").toStdString();
        at = std::max(at, next);
    }

    // The list of the Layers window's pages is named by the page shown: a click on the objects'
    // page shows it, and the reader hears the new name.
    const QRect objectsTab = control("^Labelwright", "page tab", "Objects");
    ASSERT_FALSE(objectsTab.isEmpty()) << m_probeErrors.toStdString();
    const QStringList events = eventsDuring(
        "object:property-change:accessible-name", [&] { clickOnScreen(objectsTab.center()); }, 4,
        hearing("object:property-change:accessible-name 0 [page tab list] Objects"));
    EXPECT_TRUE(events.contains("object:property-change:accessible-name 0 [page tab list] Objects"))
        << joined(events).toStdString();
    exitThroughFileMenu(mainWindow);
}

// Each Tab, Shift+Tab, F12 and Shift+F12 across the main window's panes is heard as one move of
// the focus, to the control the keyboard went to; on the canvas, to the object the keyboard is on
// (the one selected), Tab from the toolbox's swatches too. The Layers window is shown: a change of
// the selection on the canvas is heard as the object the keyboard is then on, none of the Layers
// window's cells.
TEST_F(ScreenReader, EachKeyThatMovesTheKeyboardIsHeardAsOneFocusChange) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Focus.lbw", mainWindow));
    press(mainWindow, {"ctrl+l"}); // View > Layers
    ASSERT_FALSE(control("^Labelwright", "table", "Layers").isEmpty())
        << m_probeErrors.toStdString();
    press(mainWindow, {}); // the Layers window took the keyboard: back to the main window
    const auto objects = itemsOf("^Labelwright", "canvas", "Label");
    ASSERT_GE(objects.size(), 2u);
    clickOnScreen(objects[0].place.center()); // the keys below come after it
    const QString canvas = "[image] " + objects[0].name;
    // The band's first control for the object selected (a text's angle).
    const QString band = QStringLiteral("[text] Angle");
    const QString layers = QStringLiteral("[page tab list] Layers");
    const struct {
        QString key;
        QString reached; // empty: another control of the pane than the one before
        QString from{};  // Tab first, unheeded, until the keyboard is on this control
    } steps[] = {
        {"Tab", band},         // canvas -> the band's first control
        {"Tab", {}},           // on through the band
        {"shift+Tab", band},   // and back
        {"F12", layers},       // band -> Layers
        {"F12", canvas},       // Layers -> canvas
        {"shift+Tab", layers}, // canvas -> the previous pane
        {"shift+F12", band},   // Layers -> the previous pane
        {"shift+F12", canvas}, // band -> the previous pane, the canvas
        {"F12", band},         // canvas -> band
        {"shift+F12", canvas},
        // the toolbox's last swatch -> the canvas: the object, not the window it is drawn in
        {"Tab", canvas, "[push button] Background Color"},
    };
    QString previous = canvas;
    for (const auto &step : steps) {
        for (int tab = 0; tab < 20 && !step.from.isEmpty() && previous != step.from; ++tab)
            if (const QStringList on = focusWhile({"Tab"}, 2); !on.isEmpty()) previous = on.last();
        ASSERT_TRUE(step.from.isEmpty() || previous == step.from) << previous.toStdString();
        const QStringList heard = focusWhile({step.key}, 3);
        const QString told = step.key + " from " + previous + ": " + heard.join(" | ");
        EXPECT_EQ(heard.size(), 1) << told.toStdString();
        if (heard.isEmpty()) continue;
        // Where the keyboard went: what was heard last.
        if (step.reached.isEmpty())
            EXPECT_TRUE(heard.last() != previous && heard.last() != canvas) << told.toStdString();
        else
            EXPECT_EQ(heard.last(), step.reached) << told.toStdString();
        previous = heard.last();
    }

    // P puts the keyboard on the next object, Space selects it, Esc takes the selection away:
    // the reader hears the object, nothing while it is selected, then the canvas itself.
    const QString next = "[image] " + objects[1].name;
    EXPECT_EQ(focusWhile({"p"}, 3, next), QStringList{next});
    // Space moves the keyboard nowhere: heard up to Esc's move, which the designer takes after.
    EXPECT_EQ(focusWhile({"space", "Escape"}, 3, "[canvas] Label"), QStringList{"[canvas] Label"});
    // A click on an object selects it: the reader hears that object alone.
    const QString gained = QStringLiteral("object:state-changed:focused 1 ");
    QStringList heard;
    for (const QString &line : eventsDuring(
             "object:state-changed:focused", [&] { clickOnScreen(objects[0].place.center()); }, 3,
             hearing(gained + canvas)))
        if (line.startsWith(gained)) heard << line.mid(gained.size());
    EXPECT_EQ(heard, QStringList{canvas});
    // Tab went through the band's position boxes: saved, the document closes without asking.
    ASSERT_NO_FATAL_FAILURE(saveWithKeys(mainWindow, home.path() + "/Focus.lbw"));
    exitThroughFileMenu(mainWindow);
}

// A colour field's swatch is a push button named as the field (by its caption), which Tab
// reaches from the field's text and Space presses: the colour chooser opens.
TEST_F(ScreenReader, AColourFieldsSwatchIsAButtonTabReachesAndSpacePresses) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Colour.lbw", mainWindow));
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(mainWindow, "alt+v", "Grid Properties...", "p"));
    const QString dialog = waitForWindow("^Grid Properties$");
    ASSERT_FALSE(dialog.isEmpty()) << designer.readAll().toStdString();
    ASSERT_FALSE(control("^Grid Properties$", "push button", "Color").isEmpty())
        << m_probeErrors.toStdString();
    press(dialog, {"alt+c"}); // the caption leads into the field's text
    EXPECT_EQ(focusWhile({"Tab"}, 3, "[push button] Color"), QStringList{"[push button] Color"});
    press(dialog, {"space"});
    const QString chooser = waitForWindow("^Choose Color$");
    ASSERT_FALSE(chooser.isEmpty()) << designer.readAll().toStdString();
    press(chooser, {"Escape"});
    ASSERT_TRUE(waitUntilGone("^Choose Color$"));
    press(dialog, {"Escape"});
    ASSERT_TRUE(waitUntilGone("^Grid Properties$"));
    exitThroughFileMenu(mainWindow);
}
} // namespace

namespace {
// The context menu, opened by the Menu key on the canvas, takes the keyboard on its first entry
// as it opens: the reader hears the focus go into the menu.
TEST_F(ScreenReader, TheContextMenuIsHeardOpeningWithTheKeyboardInIt) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Menu.lbw", mainWindow));
    clickOnScreen(onCanvas({5, 5})); // the key below comes after it
    const QStringList heard = focusWhile({"Menu"}, 3);
    const QStringList entries = heard.filter(QRegularExpression("^\\[menu item\\] \\S"));
    EXPECT_FALSE(entries.isEmpty()) << heard.join(" | ").toStdString();
    press(mainWindow, {"Escape"}); // the menu's keys of File > Exit come after it
    exitThroughFileMenu(mainWindow);
}
} // namespace

namespace {
// With one object selected, N puts the keyboard on another, which the reader hears; an arrow or
// Enter then acts on the selection, and the reader first hears the object it acts on (Enter:
// before the dialog it opens). An edit that changes what an object shows is heard as its new
// name, which a reader's cache would otherwise keep.
TEST_F(ScreenReader, AfterNTheKeysActOnTheObjectTheReaderHearsAndAnEditIsHeardAsANewName) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Keys.lbw", mainWindow));
    const auto items = itemsOf("^Labelwright", "canvas", "Label");
    ASSERT_EQ(items.size(), 2u);
    const bool barcodeFirst = items[0].name.startsWith("Barcode CODE 128: ");
    const Item barcode = items[barcodeFirst ? 0 : 1], other = items[barcodeFirst ? 1 : 0];
    ASSERT_TRUE(barcode.name.startsWith("Barcode CODE 128: ")) << barcode.name.toStdString();
    const auto placeOf = [&](const QString &name) {
        for (const Item &item : itemsOf("^Labelwright", "canvas", "Label"))
            if (item.name == name) return item.place;
        return QRect();
    };
    clickOnScreen(barcode.place.center());
    ASSERT_TRUE(eventually([&] {
        return selectedOf(itemsOf("^Labelwright", "canvas", "Label")) == QStringList{barcode.name};
    }));

    // N: the reader hears the other object; Right moves the barcode, heard as the barcode first.
    const QString focusedOn = QStringLiteral("object:state-changed:focused 1 [image] ");
    const QString movedIs =
        QStringLiteral("object:property-change:accessible-description 0 [image] ");
    EXPECT_EQ(focusWhile({"n"}, 3, "[image] " + other.name), QStringList{"[image] " + other.name});
    QStringList events = eventsDuring(
        "object:state-changed:focused,object:property-change:accessible-description",
        [&] { press(mainWindow, {"Right"}); }, 4, hearing(movedIs + barcode.name));
    const qsizetype toldBarcode = events.indexOf(focusedOn + barcode.name);
    EXPECT_GE(toldBarcode, 0) << joined(events).toStdString();
    EXPECT_GT(events.indexOf(movedIs + barcode.name), toldBarcode) << joined(events).toStdString();
    EXPECT_FALSE(events.contains(movedIs + other.name)) << joined(events).toStdString();
    EXPECT_TRUE(eventually([&] { return placeOf(barcode.name).x() > barcode.place.x(); }));
    EXPECT_EQ(placeOf(other.name), other.place);

    // N again, then Enter: the reader hears the barcode before its dialog opens.
    EXPECT_EQ(focusWhile({"n"}, 3, "[image] " + other.name), QStringList{"[image] " + other.name});
    QString dialog;
    events = eventsDuring("object:state-changed:focused", [&] {
        press(mainWindow, {"Return"});
        dialog = focusedWindow("^Barcode Properties: CODE 128$");
    });
    ASSERT_FALSE(dialog.isEmpty()) << designer.readAll().toStdString();
    const QStringList gained =
        events.filter(QRegularExpression("^object:state-changed:focused 1 "));
    ASSERT_FALSE(gained.isEmpty());
    EXPECT_EQ(gained.first(), focusedOn + barcode.name) << joined(events).toStdString();

    // Fixed data in place of the record's field: the reader hears the barcode's new name.
    click("^Barcode Properties", "list item", "Fixed");
    click("^Barcode Properties", "text", "Data");
    press(dialog, {"ctrl+a"});
    ASSERT_FALSE(xdotool({"type", "--delay", "30", "NEW-42"}).isNull());
    ASSERT_TRUE(
        eventually([&] { return textOf("^Barcode Properties", "text", "Data") == "NEW-42"; }));
    const QString name = QStringLiteral("Barcode CODE 128: NEW-42");
    const QString renamed = "object:property-change:accessible-name 0 [image] " + name;
    events = eventsDuring(
        "object:property-change:accessible-name",
        [&] {
            click("^Barcode Properties", "push button", "Ok");
            ASSERT_TRUE(waitUntilGone("^Barcode Properties"));
        },
        4, hearing(renamed));
    EXPECT_TRUE(events.contains(renamed)) << joined(events).toStdString();
    QStringList names;
    for (const Item &item : itemsOf("^Labelwright", "canvas", "Label")) names << item.name;
    EXPECT_TRUE(names.contains(name)) << joined(names).toStdString();

    ASSERT_NO_FATAL_FAILURE(saveWithKeys(mainWindow, home.path() + "/Keys.lbw"));
    exitThroughFileMenu(mainWindow);
}

// The Layers window's grid keeps the keys a grid uses: the arrows, Home and End move from cell
// to cell, heard as its cells, and never reach the canvas (the selected object stays where it
// is); Space on "Show" hides and shows the layer, heard from the cell the grid shows; the columns
// are named by their captions.
TEST_F(ScreenReader, TheLayersGridKeepsTheKeysAGridUses) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Grid.lbw", mainWindow));
    press(mainWindow, {"ctrl+l"}); // View > Layers
    ASSERT_FALSE(control("^Labelwright", "table", "Layers").isEmpty())
        << m_probeErrors.toStdString();
    EXPECT_EQ(
        probe({"--window", "^Labelwright", "--role", "table", "--name", "Layers", "--columns"}),
        QStringLiteral("Show\nLayer\nPreview\n"));
    press(mainWindow, {}); // the Layers window took the keyboard: back to the main window
    const auto objects = itemsOf("^Labelwright", "canvas", "Label");
    ASSERT_FALSE(objects.empty());
    const Item object = objects.front();
    clickOnScreen(object.place.center());
    ASSERT_TRUE(eventually([&] {
        return selectedOf(itemsOf("^Labelwright", "canvas", "Label")) == QStringList{object.name};
    }));
    const QString placeTold = descriptionOf("^Labelwright", "image", object.name);

    // Canvas, band, Layers; Tab on to the grid.
    QStringList toGrid = focusWhile({"F12", "F12"}, 3);
    const auto gridFocused = [&] {
        return statesOf("^Labelwright", "table", "Layers").contains("focused");
    };
    for (int tab = 0; tab < 6 && !gridFocused(); ++tab) toGrid << focusWhile({"Tab"}, 2);
    ASSERT_TRUE(gridFocused()) << toGrid.join(" | ").toStdString();
    const QStringList heard = focusWhile({"Down", "Up", "Right", "Left", "End", "Home"}, 4);
    EXPECT_FALSE(heard.isEmpty());
    for (const QString &focus : heard)
        EXPECT_TRUE(focus.startsWith("[table cell] ")) << heard.join(" | ").toStdString();
    EXPECT_TRUE(statesOf("^Labelwright", "table", "Layers").contains("focused"));
    EXPECT_EQ(descriptionOf("^Labelwright", "image", object.name), placeTold);

    // Home went to the "Show" cell: Space hides the layer and shows it again.
    const QString hidden = QStringLiteral("object:state-changed:checked 0 [table cell] Show");
    const QString shown = QStringLiteral("object:state-changed:checked 1 [table cell] Show");
    const QStringList events = eventsDuring(
        "object:state-changed:checked",
        [&] {
            // The second Space once the layer is hidden.
            ASSERT_FALSE(xdotool({"key", "space"}).isNull());
            ASSERT_TRUE(eventually([&] {
                return !statesOf("^Labelwright", "table cell", "Show").contains("checked");
            }));
            ASSERT_FALSE(xdotool({"key", "space"}).isNull());
        },
        4, [&](const QStringList &lines) { return lines.contains(shown); });
    EXPECT_EQ(events, (QStringList{hidden, shown}));

    ASSERT_NO_FATAL_FAILURE(saveWithKeys(mainWindow, home.path() + "/Grid.lbw"));
    exitThroughFileMenu(mainWindow);
}
} // namespace

namespace {
// A dialog opening is heard as one move of the focus, to the control that has the keyboard in
// it: filling its lists tells nothing, however many items they take.
TEST_F(ScreenReader, ADialogOpeningIsHeardAsOneFocusOnTheControlWithTheKeyboard) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Dialogs.lbw", mainWindow));
    const auto objects = itemsOf("^Labelwright", "canvas", "Label");
    const auto barcode = std::find_if(objects.begin(), objects.end(), [](const Item &item) {
        return item.name.startsWith("Barcode ");
    });
    ASSERT_NE(barcode, objects.end());
    clickOnScreen(barcode->place.center());
    ASSERT_TRUE(eventually([&] {
        return selectedOf(itemsOf("^Labelwright", "canvas", "Label")) == QStringList{barcode->name};
    }));
    const QString gainedIs = QStringLiteral("object:state-changed:focused 1 ");
    const struct {
        QString menu; // the menu's key and entry, when the dialog is opened from a menu
        QString entry;
        QString key;   // opens the dialog from the main window, or from the open menu
        QString title; // the dialog's
        QStringList close;
    } dialogs[] = {
        {"", "", "Return", "^Barcode Properties", {"Escape"}},
        {"", "", "ctrl+e", "^Database Editor - ", {"Tab", "Escape"}},
        {"", "", "ctrl+i", "^Select Database Records For Printing$", {"Escape"}},
        {"alt+f", "Print Options...", "t", "^Print Options$", {"Escape"}},
        {"alt+e", "Properties...", "e", "^Barcode Properties", {"Escape"}},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.title.toStdString());
        if (!d.menu.isEmpty()) {
            ASSERT_TRUE(openMenuFor(mainWindow, d.menu, d.entry));
        }
        QString dialog;
        const QStringList events = eventsDuring("object:state-changed:focused", [&] {
            if (d.menu.isEmpty())
                press(mainWindow, {d.key});
            else // the key goes to the menu that is open
                EXPECT_FALSE(xdotool({"key", d.key}).isNull());
            dialog = waitForWindow(d.title);
            eventually([&] { return !focusIn(d.title).isNull(); });
        });
        ASSERT_FALSE(dialog.isEmpty()) << designer.readAll().toStdString();
        QStringList gained;
        // The entry of an open menu is heard as the key chooses it; then the dialog's control
        // alone, never the control behind the menu.
        for (const QString &line : events)
            if (line.startsWith(gainedIs) &&
                !(!d.menu.isEmpty() && line.mid(gainedIs.size()).startsWith("[menu item] ")))
                gained << line.mid(gainedIs.size());
        EXPECT_EQ(gained.size(), 1) << joined(events).toStdString();
        // The one heard (the last, when more were) is the control that has the keyboard.
        const QRegularExpressionMatch heard =
            QRegularExpression("^\\[([^]]+)\\] (.*)$").match(gained.isEmpty() ? "" : gained.last());
        EXPECT_TRUE(heard.hasMatch()) << joined(events).toStdString();
        if (heard.hasMatch()) {
            EXPECT_TRUE(statesOf(d.title, heard.captured(1), heard.captured(2)).contains("focused"))
                << gained.last().toStdString();
        }
        press(dialog, d.close);
        ASSERT_TRUE(waitUntilGone(d.title));
        press(mainWindow, {});
    }
    exitThroughFileMenu(mainWindow);
}

// Ctrl+Tab and Ctrl+Shift+Tab, and a tab's access key, turn a dialog's pages with the keyboard on
// a page: each is heard as one move of the focus, to the control of the new page that has the
// keyboard, never a button under the pages on the way.
TEST_F(ScreenReader, TurningADialogsPageIsHeardAsOneFocusOnThePagesControl) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Pages.lbw", mainWindow));
    const auto objects = itemsOf("^Labelwright", "canvas", "Label");
    const auto barcode = std::find_if(objects.begin(), objects.end(), [](const Item &item) {
        return item.name.startsWith("Barcode ");
    });
    ASSERT_NE(barcode, objects.end());
    clickOnScreen(barcode->place.center());
    ASSERT_TRUE(eventually([&] {
        return selectedOf(itemsOf("^Labelwright", "canvas", "Label")) == QStringList{barcode->name};
    }));
    const QString title = QStringLiteral("^Barcode Properties");
    press(mainWindow, {"Return"});
    const QString dialog = waitForWindow(title);
    ASSERT_FALSE(dialog.isEmpty()) << designer.readAll().toStdString();
    ASSERT_TRUE(
        eventually([&] { return statesOf(title, "page tab list", "Data").contains("focused"); }));
    // On the tabs themselves, Ctrl+Tab and Ctrl+Shift+Tab are heard as the new tab, as the
    // arrow keys' moves are.
    const QStringList byCtrlTab = focusWhile({"ctrl+Tab"}, 3);
    const QStringList backByCtrlShiftTab = focusWhile({"ctrl+shift+Tab"}, 3);
    const QStringList byRight = focusWhile({"Right"}, 3);
    const QStringList backByLeft = focusWhile({"Left"}, 3);
    EXPECT_EQ(byCtrlTab.size(), 1) << byCtrlTab.join(" | ").toStdString();
    EXPECT_EQ(byCtrlTab, byRight);
    EXPECT_EQ(backByCtrlShiftTab, backByLeft);
    // Tab from the pages' tabs onto the first page's first control.
    const QStringList onPage = focusWhile({"Tab"}, 3);
    ASSERT_EQ(onPage.size(), 1) << onPage.join(" | ").toStdString();
    // The pages' own keys, and the access key of a page's tab (Alt+M, "Di&mensions"; Alt+D,
    // "&Data").
    for (const QString key : {"ctrl+Tab", "ctrl+Tab", "ctrl+shift+Tab", "alt+m", "alt+d"}) {
        const QStringList heard = focusWhile({key}, 3);
        const QString told = key + ": " + heard.join(" | ");
        ASSERT_EQ(heard.size(), 1) << told.toStdString();
        const QRegularExpressionMatch control =
            QRegularExpression("^\\[([^]]+)\\] (.*)$").match(heard.first());
        ASSERT_TRUE(control.hasMatch()) << told.toStdString();
        EXPECT_NE(control.captured(1), "push button") << told.toStdString();
        EXPECT_NE(control.captured(1), "page tab list") << told.toStdString();
        EXPECT_TRUE(statesOf(title, control.captured(1), control.captured(2)).contains("focused"))
            << told.toStdString();
    }
    press(dialog, {"Escape"});
    ASSERT_TRUE(waitUntilGone(title));
    exitThroughFileMenu(mainWindow);
}
// A reader is told of a change as the change it is: a key typed into the text editor is heard as
// the character it put in, never as the whole text taken away and put back.
TEST_F(ScreenReader, AKeyTypedIsHeardAsTheCharacterItPutIn) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Changes.lbw", mainWindow));
    chooseTool("Text");
    dragOnCanvas({215, 140}, {375, 220});
    const QString textDialog = waitForWindow("^Text Properties$");
    ASSERT_FALSE(textDialog.isEmpty());
    ASSERT_FALSE(control("^Text Properties$", "text", "Text").isEmpty());
    QThread::msleep(500); // laid out and the caret in the editor
    ASSERT_FALSE(xdotool({"windowfocus", "--sync", textDialog}).isNull());
    const QStringList typed = eventsDuring("object:text-changed", [&] {
        for (const char *key : {"a", "b", "c"}) {
            EXPECT_FALSE(xdotool({"key", key}).isNull());
            QThread::msleep(300);
        }
    });
    EXPECT_EQ(typed, (QStringList{"object:text-changed:insert 0 [text] Text",
                                  "object:text-changed:insert 1 [text] Text",
                                  "object:text-changed:insert 2 [text] Text"}))
        << joined(typed).toStdString();
    const QStringList erased = eventsDuring("object:text-changed", [&] {
        EXPECT_FALSE(xdotool({"key", "BackSpace"}).isNull());
    });
    EXPECT_EQ(erased, QStringList{"object:text-changed:delete 2 [text] Text"})
        << joined(erased).toStdString();
    EXPECT_EQ(textOf("^Text Properties$", "text", "Text"), "ab");
    click("^Text Properties$", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Text Properties$"));

    press(mainWindow, {"ctrl+s"});
    QThread::msleep(500);
    exitThroughFileMenu(mainWindow);
}

} // namespace
