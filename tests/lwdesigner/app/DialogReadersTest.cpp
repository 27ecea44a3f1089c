// What a screen reader and the keyboard alone meet in the dialogs and panes besides what the walk
// of every window checks: the barcode dialogs' colour swatches, the Layers window's "Show" cells,
// the preview's page count, the About box's link, and the menus' shortcuts from the property
// band's boxes.
#include "DesignerAppFixture.h"
#include "MainWindowControls.h"

#include "document/clsCollLayers.h"
#include "document/clsLayer.h"
#include "lwdesigner/controls/frmColors.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/controls/ucSwatch.h"
#include "lwdesigner/shell/frmAbout.h"
#include "lwdesigner/ui/print/modPreviewDialogs.h"
#include "lwdesigner/ui/templates/frmLayers.h"

#include "WaitBounds.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {
using apptest::DesignerApp;

class DialogReaders : public DesignerApp {
protected:
    // A fresh window on the small label, nothing selected.
    frmOUDoc *freshWindow() {
        closeDocuments();
        return openWindow(doctest::makeSampleLabel());
    }
};

// The showing nodes under the node, as a reader walks them.
void collectShowing(QAccessibleInterface *node, QList<QAccessibleInterface *> &nodes) {
    if (!node || node->state().invisible) return;
    nodes << node;
    for (int i = 0; i < node->childCount(); ++i) collectShowing(node->child(i), nodes);
}

QAccessibleInterface *findShowing(QWidget &window, QAccessible::Role role, const QString &name) {
    QList<QAccessibleInterface *> nodes;
    collectShowing(QAccessible::queryAccessibleInterface(&window), nodes);
    for (QAccessibleInterface *node : nodes)
        if (node->role() == role && node->text(QAccessible::Name) == name) return node;
    return nullptr;
}

// The linear and the 2D barcode dialogs' Bar Color and Background are swatch buttons named by
// their captions that tell their colours as descriptions; Space on one opens Choose Color.
TEST_F(DialogReaders, TheBarcodeDialogsColoursAreSwatchButtonsThatTellTheirColours) {
    frmOUDoc *window = freshWindow();
    ASSERT_NE(window, nullptr);
    const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
    QStringList checked;
    int chooserOpened = 0;
    const auto answer = [&](QDialog &dialog) {
        const QString name = dialog.objectName();
        if (name != QLatin1String("frmBarcode") && name != QLatin1String("frmBarcode2d")) {
            dialog.reject();
            return;
        }
        auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        ASSERT_NE(tabs, nullptr);
        for (int page = 0; page < tabs->count(); ++page)
            if (tabs->widget(page)->findChild<QWidget *>(QStringLiteral("picBarcodeForeColor")))
                tabs->setCurrentIndex(page);
        QApplication::processEvents();
        for (const char *caption : {"Bar Color", "Background"}) {
            QAccessibleInterface *swatch =
                findShowing(dialog, QAccessible::Button, QString::fromLatin1(caption));
            ASSERT_NE(swatch, nullptr) << name.toStdString() << ": no button " << caption;
            auto *control = qobject_cast<ucSwatch *>(swatch->object());
            ASSERT_NE(control, nullptr) << name.toStdString() << " " << caption;
            EXPECT_EQ(swatch->text(QAccessible::Description), control->colorCode())
                << name.toStdString() << " " << caption;
            EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << caption;
        }
        // Space on the bar colour picks a colour in Choose Color.
        auto *bars = dialog.findChild<ucSwatch *>(QStringLiteral("picBarcodeForeColor"));
        modDialogs::setColorsDialogRunner([&](frmColors &colors) {
            ++chooserOpened;
            QTest::mouseClick(colors.basicCell(22), Qt::LeftButton); // 0000FF
            QTest::mouseClick(colors.findChild<QWidget *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        bars->setFocus();
        QTest::keyClick(bars, Qt::Key_Space);
        modDialogs::setColorsDialogRunner({});
        EXPECT_EQ(bars->colorCode(), QStringLiteral("#0000FF")) << name.toStdString();
        EXPECT_EQ(findShowing(dialog, QAccessible::Button, QStringLiteral("Bar Color"))
                      ->text(QAccessible::Description),
                  QStringLiteral("#0000FF"));
        checked << name;
        dialog.reject();
    };
    const int count = objects->getNumberOfObjects();
    for (int object = 1; object <= count; ++object) {
        window = freshWindow();
        ASSERT_NE(window, nullptr);
        const auto layer = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
        layer->getObjectItem(object)->setSelected(true);
        layer->setActiveObjectIndex(object);
        modRefreshUIControls::refreshAllControls(main.get(), window);
        runner->addAnswer(answer);
        main->menuEntry(QStringLiteral("EditProperties"))->trigger();
        QApplication::processEvents();
    }
    checked.sort();
    EXPECT_EQ(checked, (QStringList{"frmBarcode", "frmBarcode2d"}));
    EXPECT_EQ(chooserOpened, 2);
}

// Each layer's "Show" cell is heard as "Show", checked while the layer shows; Space in the list
// shows or hides the current layer, and the reader hears the new state.
TEST_F(DialogReaders, TheLayersShowCellsTellTheirStateAndSpaceTogglesIt) {
    frmOUDoc *window = freshWindow();
    ASSERT_NE(window, nullptr);
    frmLayers *layers = frmLayers::showWindow(window->subWindow()->windowTitle());
    ASSERT_NE(layers, nullptr);
    QApplication::processEvents();
    QTableWidget *list = layers->grdLayerList;
    // The cell a reader reads after the list was rebuilt: the window tells a listening reader
    // that the list was reset, and the reader asks again (without a reader the toolkit keeps
    // the interfaces it made before).
    const auto showCell = [&]() -> QAccessibleInterface * {
        if (QAccessibleInterface *before = QAccessible::queryAccessibleInterface(list))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
        if (!table || !table->tableInterface()) return nullptr;
        return table->tableInterface()->cellAt(
            window->editor().getDocLayers()->getCurrentLayerIndex(), 0);
    };
    QAccessibleInterface *cell = showCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Show"));
    EXPECT_TRUE(cell->state().checkable);
    EXPECT_TRUE(cell->state().checked);

    list->setFocus();
    for (const bool shown : {false, true}) {
        QTest::keyClick(list, Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(window->editor().getDocLayers()->getCurrentLayer()->isVisible(), shown);
        cell = showCell();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Show"));
        EXPECT_EQ(bool(cell->state().checked), shown);
        EXPECT_EQ(
            layers->showsVisiblePicture(window->editor().getDocLayers()->getCurrentLayerIndex()),
            shown);
    }
    frmLayers::unloadWindow();
}

// The preview's page count is heard as the number it shows; no length box tells a reader of the
// room between its number and its unit.
TEST_F(DialogReaders, ThePreviewsPageCountIsHeardByItsNumberAndNoBoxByItsGap) {
    frmOUDoc *window = freshWindow();
    ASSERT_NE(window, nullptr);
    QString count, countName;
    runner->addAnswer([&](QDialog &dialog) {
        QApplication::processEvents();
        auto *pages = dialog.findChild<QLabel *>(QStringLiteral("lblPages"));
        ASSERT_NE(pages, nullptr);
        count = pages->text();
        if (QAccessibleInterface *node = QAccessible::queryAccessibleInterface(pages))
            countName = node->text(QAccessible::Name);
        dialog.reject();
    });
    auto document = window->document();
    modPreviewDialogs::showPreviewDialog(document);
    EXPECT_EQ(count, QString::number(document->getPagesToPrint()));
    EXPECT_EQ(countName, count);

    // The Page Setup dialog holds length boxes.
    QStringList heardGaps;
    int gaps = 0;
    runner->addAnswer([&](QDialog &dialog) {
        QApplication::processEvents();
        for (QLabel *gap : dialog.findChildren<QLabel *>(QStringLiteral("lblGap"))) {
            if (!gap->isVisible()) continue;
            ++gaps;
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(gap);
            if (node && !node->state().invisible)
                heardGaps << node->text(QAccessible::Name) + " in " +
                                 gap->parentWidget()->objectName();
        }
        dialog.reject();
    });
    main->menuEntry(QStringLiteral("mnuPageSetup"))->trigger();
    QApplication::processEvents();
    EXPECT_GT(gaps, 0) << "Page Setup showed no length box";
    EXPECT_TRUE(heardGaps.isEmpty()) << heardGaps.join('\n').toStdString();
}

// The About box's link is a Tab stop, heard as a link to the site, and Enter opens it.
TEST_F(DialogReaders, TheAboutBoxsLinkIsATabStopThatEnterOpens) {
    QStringList reached;
    QString role, name;
    runner->addAnswer([&](QDialog &dialog) {
        auto &box = static_cast<frmAbout &>(dialog);
        QApplication::setActiveWindow(&box);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box, lwtest::kStateWaitMs));
        for (int i = 0; i < 10; ++i) {
            QWidget *focus = QApplication::focusWidget();
            if (focus && !reached.contains(focus->objectName())) reached << focus->objectName();
            QTest::keyClick(focus ? focus : &box, Qt::Key_Tab);
        }
        if (QAccessibleInterface *link = QAccessible::queryAccessibleInterface(box.ui.lblWWW)) {
            role = QString::number(link->role());
            name = link->text(QAccessible::Name);
        }
        box.ui.lblWWW->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box.ui.lblWWW, Qt::Key_Return);
        box.reject();
    });
    main->menuEntry(QStringLiteral("HelpAbout"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(reached.contains(QStringLiteral("lblWWW"))) << reached.join(' ').toStdString();
    EXPECT_EQ(role, QString::number(QAccessible::Link));
    EXPECT_EQ(name, QStringLiteral("https://labelwright.org"));
    EXPECT_EQ(opened, QStringList{"https://labelwright.org"});
}

// Ctrl+E and Ctrl+Ins run Edit Database and Add Record from the property band's boxes as from
// the canvas; the boxes keep the keys of the Edit commands on text.
TEST_F(DialogReaders, TheMenusShortcutsReachTheirCommandsFromTheBandsBoxes) {
    frmOUDoc *window = freshWindow();
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
    const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
    objects->getObjectItem(1)->setSelected(true);
    objects->setActiveObjectIndex(1);
    modRefreshUIControls::refreshAllControls(main.get(), window);
    settle();
    struct Case {
        QKeyCombination key;
        const char *dialog;
    };
    const Case cases[] = {{Qt::ControlModifier | Qt::Key_E, "frmDBEditor"},
                          {Qt::ControlModifier | Qt::Key_Insert, "frmRecord"}};
    QWidget *box = lwtest::bandBox(*main, "txtLeftPos");
    QWidget *fontSize = lwtest::bandControl<ucFontSize>(*main, "ucFontSize1")->focusProxy();
    for (QWidget *from : {static_cast<QWidget *>(window->editor().picDoc), box, fontSize})
        for (const Case &c : cases) {
            SCOPED_TRACE(from->objectName().toStdString() + " " + c.dialog);
            ASSERT_TRUE(main->menuEntry(c.dialog == QLatin1String("frmDBEditor")
                                            ? QStringLiteral("mnuDBEditor")
                                            : QStringLiteral("mnuDBAddNewRecord"))
                            ->isEnabled());
            // The runner rejects the dialog that shows, as Esc would.
            const qsizetype before = runner->shownDialogs().size();
            // A dialog shown before took the activation away.
            ASSERT_TRUE(lwtest::waitUntil([&] {
                QApplication::setActiveWindow(main.get());
                return QApplication::activeWindow() == main.get();
            }));
            from->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), from);
            QTest::keyClick(from, c.key.key(), c.key.keyboardModifiers());
            QApplication::processEvents();
            EXPECT_EQ(runner->shownDialogs().mid(before),
                      QStringList{QString::fromLatin1(c.dialog)});
        }
    // Ctrl+A in a box selects the box's text, not every object.
    auto *edit = qobject_cast<QLineEdit *>(box);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->deselect();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), edit->text());
}
} // namespace
