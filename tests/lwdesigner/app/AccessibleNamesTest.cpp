// What a screen reader meets in the designer's windows besides what the walk of every window
// checks in each of them (WindowTranslationsTest): signs, units and panels heard by what they are,
// Tab going round a window as it is laid out, and the controls readers named found by role and
// caption, their text boxes read and set through the text interface.
#include "DesignerAppFixture.h"
#include "WindowAccessibility.h"

#include "database/clsDBAddress.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsCollLayers.h"
#include "document/clsLayer.h"
#include "document/widgets/modPasswordDialogs.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/dbeditor/frmDBFilter.h"
#include "lwdesigner/dbeditor/modDialogsDBEditor.h"
#include "lwdesigner/dialogs/barcodes/frmInsertCharacterCode.h"
#include "lwdesigner/dialogs/barcodes/modDialogsBarcodes.h"
#include "lwdesigner/dialogs/data/modDialogsDBSettings.h"
#include "lwdesigner/dialogs/data/modDialogsData.h"
#include "lwdesigner/dialogs/objects/frmSymbols.h"
#include "lwdesigner/editors/RichTextEdit.h"
#include "lwdesigner/editors/ucRTF.h"
#include "lwdesigner/shell/frmTooltip.h"
#include "lwdesigner/shell/modDialogsOptions.h"
#include "lwdesigner/ui/print/frmPrint.h"
#include "lwdesigner/ui/print/frmPrintOptions.h"
#include "lwdesigner/ui/print/modPreviewDialogs.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "samples/modSampleDocuments.h"

#include "WaitBounds.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {
using apptest::DesignerApp;

class AccessibleNames : public DesignerApp {
protected:
    // A fresh window on the small label with the object at the index (from 1) selected.
    frmOUDoc *windowWithSelected(int object) {
        closeDocuments();
        frmOUDoc *window = openWindow(doctest::makeSampleLabel());
        if (!window) return nullptr;
        const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
        if (object > 0 && object <= objects->getNumberOfObjects()) {
            objects->getObjectItem(object)->setSelected(true);
            objects->setActiveObjectIndex(object);
        }
        modRefreshUIControls::refreshAllControls(main.get(), window);
        return window;
    }
};

// Every name the window gives, as a reader walks it: "role name" of each showing node.
void collectNames(QAccessibleInterface *node, QStringList &names) {
    if (!node || node->state().invisible) return;
    names << QString::number(node->role()) + ' ' + node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i) collectNames(node->child(i), names);
}

// Controls that show a sign, a cut word or a unit's abbreviation, and a panel that shows the
// window's title, are heard by what they are and do.
TEST_F(AccessibleNames, SignsUnitsAndPanelsAreHeardByWhatTheyAreAndDo) {
    const struct Named {
        const char *window;
        QAccessible::Role role;
        const char *name;
    } named[] = {
        {"frmDBEditor", QAccessible::Button, "Add Table"},
        {"frmDBEditor", QAccessible::Button, "Rename Table"},
        {"frmDBEditor", QAccessible::Button, "Delete Table"},
        {"frmDBEditor", QAccessible::Button, "Hide Tables"},
        {"frmDBEditor", QAccessible::Button, "Previous Page"},
        {"frmDBEditor", QAccessible::Button, "Next Page"},
        {"frmDBFilter", QAccessible::Grouping, "Specify Conditions"},
        // The width and height boxes show "in".
        {"frmRectangle", QAccessible::StaticText, "inches"},
    };
    QMap<QString, QStringList> heard; // window -> "role name" of its nodes
    const auto listen = [&](QDialog &dialog) {
        QApplication::processEvents();
        collectNames(QAccessible::queryAccessibleInterface(&dialog), heard[dialog.objectName()]);
    };
    common::setDialogRunner(runner);
    // The database editor of the label, the Filter & Sort dialog, the rectangle's properties.
    frmOUDoc *window = windowWithSelected(2);
    ASSERT_NE(window, nullptr);
    runner->addAnswer(listen);
    modDialogs::showDBEditorDialog(window->document());
    {
        frmDBFilter filter;
        filter.show();
        listen(filter);
    }
    runner->addAnswer(listen);
    main->menuEntry(QStringLiteral("EditProperties"))->trigger();
    QApplication::processEvents();

    for (const Named &n : named) {
        const QString node = QString::number(n.role) + ' ' + QString::fromLatin1(n.name);
        EXPECT_TRUE(heard.value(n.window).contains(node))
            << n.window << ": no " << node.toStdString() << " in\n"
            << heard.value(n.window).join('\n').toStdString();
    }
    // No button of these windows is heard as a sign, no node as "Unit", no panel as the title
    // of the window it lies in.
    for (auto it = heard.cbegin(); it != heard.cend(); ++it) {
        ASSERT_FALSE(it.value().isEmpty()) << it.key().toStdString() << " was not shown";
        for (const QString &node : it.value().mid(1)) {
            const QString name = node.section(' ', 1);
            const bool button = node.startsWith(QString::number(QAccessible::Button) + ' ');
            const bool sign = button && !name.isEmpty() &&
                              std::none_of(name.begin(), name.end(),
                                           [](QChar c) { return c.isLetterOrNumber(); });
            EXPECT_FALSE(sign || name == QLatin1String("Unit") ||
                         (name == QLatin1String("Filter & Sort") &&
                          node.startsWith(QString::number(QAccessible::Grouping) + ' ')))
                << it.key().toStdString() << ": " << node.toStdString();
        }
    }
}
// Where a control lies in its window.
QRect placeIn(const QWidget *window, const QWidget *control) {
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// Whether Tab from one control to the next reads on as a page does: down to a later line,
// right along the line, or over to the top of the next column on the right.
bool readsOn(const QRect &from, const QRect &to) {
    const bool below = to.top() >= from.bottom() - 3;
    const bool sameLine = to.top() <= from.bottom() && to.bottom() >= from.top();
    const bool rightAlong = sameLine && to.left() > from.left();
    const bool nextColumn = to.left() >= from.right() - 3;
    return below || rightAlong || nextColumn;
}

// Tip of the Day, Print Options, Database Settings, Choose Color and Insert DB Field, tabbed
// through once round: Tab comes back to where it started through every control Shift+Tab
// reaches, and from the control at the top left every step reads on as the window is laid out.
TEST_F(AccessibleNames, TabFollowsTheLayoutTopToBottomAndLeftToRight) {
    QMap<QString, QStringList> faults;
    QMap<QString, int> stops;
    QMap<QString, QStringList> reachedNames;
    const auto tabThrough = [&](QDialog &dialog) {
        const QString name = dialog.objectName();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs))
            << name.toStdString();
        // The first control of the chain that Tab reaches.
        QWidget *first = nullptr;
        for (QWidget *w = dialog.nextInFocusChain(); w && w != &dialog; w = w->nextInFocusChain())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                !w->focusProxy() && w->window() == &dialog) {
                first = w;
                break;
            }
        ASSERT_NE(first, nullptr) << name.toStdString();
        // The controls Tab, or Shift+Tab, goes to from the first, once round.
        QWidget *last = nullptr; // where the round ended
        const auto round = [&](Qt::Key key, bool &closed) {
            first->setFocus(Qt::TabFocusReason);
            QList<QWidget *> reached{first};
            closed = false;
            for (int i = 0; i < 200; ++i) {
                QWidget *focus = QApplication::focusWidget();
                if (!focus) break;
                QTest::keyClick(focus, key);
                QWidget *next = QApplication::focusWidget();
                closed = next == first;
                last = next;
                if (next == first || !next || reached.contains(next)) break;
                reached << next;
            }
            return reached;
        };
        bool closedBack = false, closed = false;
        const QList<QWidget *> backward = round(Qt::Key_Backtab, closedBack);
        QList<QWidget *> reached = round(Qt::Key_Tab, closed);
        QWidget *endedOn = last;
        stops[name] = int(reached.size());
        for (QWidget *w : reached) reachedNames[name] << w->objectName();
        const auto told = [&](QWidget *w) {
            const QRect r = placeIn(&dialog, w);
            return QStringLiteral("%1 (%2,%3 %4x%5)")
                .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                               : w->objectName())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        };
        // Tab comes round to where it started, through every control Shift+Tab reaches.
        if (!closed)
            faults[name] << "Tab does not come back to " + told(first) + " but goes to " +
                                (endedOn ? told(endedOn) : QStringLiteral("nothing"));
        for (QWidget *w : backward)
            if (!reached.contains(w)) faults[name] << "Tab never reaches " + told(w);
        // The round read from the control at the top left, where a page begins.
        const auto topLeft = std::min_element(
            reached.begin(), reached.end(), [&](const QWidget *a, const QWidget *b) {
                // Controls of one line may stand a few pixels apart.
                const QRect p = placeIn(&dialog, a), q = placeIn(&dialog, b);
                return std::abs(p.top() - q.top()) <= 4 ? p.left() < q.left() : p.top() < q.top();
            });
        std::rotate(reached.begin(), topLeft, reached.end());
        for (qsizetype i = 1; i < reached.size(); ++i)
            if (!readsOn(placeIn(&dialog, reached[i - 1]), placeIn(&dialog, reached[i])))
                faults[name] << told(reached[i - 1]) + " -> " + told(reached[i]);
        if (!faults.value(name).isEmpty()) {
            QStringList order;
            for (QWidget *w : reached) order << told(w);
            faults[name] << "the round: " + order.join(", ");
        }
        dialog.reject();
    };
    common::setDialogRunner(runner);
    frmOUDoc *window = windowWithSelected(0);
    ASSERT_NE(window, nullptr);
    runner->addAnswer(tabThrough);
    frmTooltip::showTooltipDialog(nullptr);
    runner->addAnswer(tabThrough);
    auto document = window->document();
    modPrintDialogs::showPrintOptionsDialog(document, 0);
    runner->addAnswer(tabThrough);
    modDialogs::showDBSettingsDialog(document);
    runner->addAnswer(tabThrough);
    modDialogs::showColorsDialog(0x123456);
    runner->addAnswer(tabThrough);
    modDialogs::showInsertDBFieldDialog(document, false);

    for (const char *dialog :
         {"frmTooltip", "frmPrintOptions", "frmDBSettings", "frmColors", "frmInsertDBField"}) {
        EXPECT_GE(stops.value(dialog), 3) << dialog;
        // The tab bar, the first option and the "?" beside a check box are Tab stops too.
        if (qstrcmp(dialog, "frmPrintOptions") == 0) {
            for (const char *stop : {"qt_tabwidget_tabbar", "optFixedQuantity", "txtSpin",
                                     "ucHyperlinkCopiesThenItem"}) {
                EXPECT_TRUE(reachedNames.value(dialog).contains(QLatin1String(stop))) << stop;
            }
        }
        EXPECT_TRUE(faults.value(dialog).isEmpty())
            << dialog << ":\n"
            << faults.value(dialog).join('\n').toStdString();
    }
}
} // namespace

namespace {
using apptest::findControl;

// Words typed as a keyboard types them, one key event a character (any script).
void typeWords(QWidget *widget, const QString &words) {
    for (const QChar c : words) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

struct Reached {
    QString dialog;
    QAccessible::Role role;
    QString name;
};

// The controls the readers named, in the dialogs a user opens: found by role and the caption
// beside them; the text boxes read what was typed and take what they are given.
TEST_F(AccessibleNames, TheControlsReadersMetAreFoundByRoleAndCaption) {
    const std::vector<Reached> expected = {
        {"frmText", QAccessible::EditableText, "Text"},
        {"frmBarcode", QAccessible::List, "Data Source"},
        {"frmBarcode", QAccessible::List, "Symbology"},
        {"frmBarcode", QAccessible::EditableText, "Data"},
        {"frmNewScratchDocument", QAccessible::ComboBox, "Category"},
        {"frmNewScratchDocument", QAccessible::ComboBox, "Product"},
        {"frmNewScratchDocument", QAccessible::List, "Select Template"},
        {"frmPrint", QAccessible::EditableText, "Number of Copies"},
        {"frmPrint", QAccessible::EditableText, "Start Position"},
        {"frmPrint", QAccessible::EditableText, "Records"},
        // The list of fields the copies are read from, named by its option button.
        {"frmPrint", QAccessible::ComboBox, "Read from Database Field"},
        {"frmPrintOptions", QAccessible::ComboBox, "Read from Database Field"},
    };
    // The fixture's scripted runner answers each dialog.
    common::setDialogRunner(runner);
    QStringList found;
    const auto answer = [&](QDialog &dialog) {
        for (const Reached &r : expected) {
            if (r.dialog != dialog.objectName()) continue;
            // Every tab page, until the control shows.
            QAccessibleInterface *control = nullptr;
            auto *tabs = dialog.findChild<QTabWidget *>();
            for (int page = 0; !control && page < (tabs ? tabs->count() : 1); ++page) {
                if (tabs) tabs->setCurrentIndex(page);
                QApplication::processEvents();
                control =
                    findControl(QAccessible::queryAccessibleInterface(&dialog), r.role, r.name);
            }
            if (!control) continue;
            found << r.dialog + ": " + r.name;
            if (r.role != QAccessible::EditableText || r.dialog == "frmPrint") continue;
            // Typed words read back through the text interface; words given through it are
            // what the box then holds.
            auto *editor = qobject_cast<RichTextEdit *>(control->object());
            ASSERT_NE(editor, nullptr) << r.name.toStdString();
            ASSERT_NE(control->textInterface(), nullptr);
            ASSERT_NE(control->editableTextInterface(), nullptr);
            editor->setFocus();
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            typeWords(editor, QStringLiteral("Grüße"));
            EXPECT_EQ(control->textInterface()->text(0, -1), QStringLiteral("Grüße"));
            EXPECT_EQ(control->textInterface()->characterCount(), 5);
            EXPECT_EQ(control->textInterface()->cursorPosition(), 5);
            control->editableTextInterface()->replaceText(0, 2, QStringLiteral("Ä"));
            EXPECT_EQ(editor->box()->Text(), QStringLiteral("Äüße"));
            control->editableTextInterface()->insertText(4, QStringLiteral(" Ω"));
            EXPECT_EQ(control->textInterface()->text(0, -1), QStringLiteral("Äüße Ω"));
            control->textInterface()->setSelection(0, 1, 3);
            EXPECT_EQ(editor->box()->SelText(), QStringLiteral("üß"));
        }
    };
    // The text, the Code 128 symbol (each opened by its properties command), Create New Document
    // and Print.
    frmOUDoc *window = windowWithSelected(0);
    ASSERT_NE(window, nullptr);
    const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
    for (int object = 1; object <= objects->getNumberOfObjects(); ++object) {
        window = windowWithSelected(object);
        ASSERT_NE(window, nullptr);
        runner->addAnswer(answer);
        main->menuEntry(QStringLiteral("EditProperties"))->trigger();
        QApplication::processEvents();
    }
    runner->addAnswer(answer);
    modTemplateDialogs::showNewDocumentDialog();
    // Print on a sheet whose text takes a field of a small database: its records are shown.
    const QString database = temp.filePath("people.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "people");
        db.setDatabaseName(database);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("create table People (Name text)"));
        ASSERT_TRUE(query.exec("insert into People values ('Zoë'), ('Åsa')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("people");
    modSampleDocuments::Stock stock;
    auto sheet = modSampleDocuments::makeDocument(stock, spooler::kPdfPrinterName);
    modSampleDocuments::addText(*sheet, "<<Name>>", 12, 100, 100, 3000, 400);
    auto *settings =
        std::dynamic_pointer_cast<clsDocumentDBSettings>(sheet->getDBSettings())->getSettings();
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(database);
    settings->setDBAddress(&address);
    settings->linkToTable("People");
    runner->addAnswer(answer);
    bool modified = false;
    modPrintDialogs::showPrintDialog(sheet, true, modified);
    runner->addAnswer(answer);
    modPrintDialogs::showPrintOptionsDialog(sheet, 0);

    QStringList wanted;
    for (const Reached &r : expected) wanted << r.dialog + ": " + r.name;
    found.removeDuplicates();
    found.sort();
    wanted.sort();
    EXPECT_EQ(found, wanted);
}
} // namespace
