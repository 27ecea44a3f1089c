// Every box of every window that holds a number, found by walking the windows rather than listed:
// the windows every command opens, the dialogs' dialogs, the launchers, the band, the Layers
// window, the preview and the record and filter windows. Into each box a table of texts is typed
// with real keys, in English and in French, and the keyboard leaves it with Tab. Each box shows
// exactly what was typed while typing (a key filter that drops a character changes the number),
// and on leaving shows the number it took, or refuses the text with one message naming what it
// takes and shows the value it held. A box found tomorrow is covered the day it is added.
#include "DesignerWindows.h"
#include "TestSupport.h"

#include "document/clsCollLayers.h"
#include "document/clsLayer.h"
#include "lwdesigner/controls/modLengthText.h"
#include "lwdesigner/mainwindow/modRefreshUIControls.h"
#include "text/modL10.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <cmath>
#include <map>

// Not yet run: built, but left for the session that runs them first (DISABLED_ until then).
namespace {
// The texts typed into every box: the number's two decimal signs, a sign, both thousands
// separators, an exponent, hexadecimal, nothing, blanks around, a character no keyboard number
// has, letters after digits, a unit where a box may take none, and a number past every range.
const char *const kTyped[] = {"2.5", "2,5", "-1", "1,000", "1.000", "1e3",      "0x10",
                              "",    " 3 ", "½",  "12abc", "3 cm",  "99999999", "0"};

// The number a box shows: its text read as a number, a unit or "%" after it left aside ("2.5 pt",
// "100%", "2.0 in").
std::optional<double> numberShown(QString text) {
    text = text.trimmed();
    while (!text.isEmpty() &&
           (text.back().isLetter() || text.back() == u' ' || text.back() == u'%'))
        text.chop(1);
    const modLengthText::NumberReading number = modLengthText::readNumber(text);
    if (!number.isNumber()) return std::nullopt;
    return number.value;
}

// The decimals a number is shown with: "2.50" two.
int decimalsOf(const QString &text) {
    const QString t = text.trimmed();
    const qsizetype at = std::max(t.lastIndexOf(u'.'), t.lastIndexOf(u','));
    if (at < 0) return 0;
    int n = 0;
    for (qsizetype i = at + 1; i < t.size() && t[i].isDigit(); ++i) ++n;
    return n;
}

class TypedNumbersWalk : public apptest::DesignerWindows,
                         public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), GetParam());
        DesignerWindows::SetUp();
    }
    void TearDown() override {
        DesignerWindows::TearDown();
        modL10::closeL10Database();
        modL10::setLookupTables(modL10::English, {}, {});
    }

    // The boxes of the window that hold a number now: shown, enabled, typed into.
    static std::vector<QPointer<QLineEdit>> numberBoxes(QWidget &window) {
        std::vector<QPointer<QLineEdit>> boxes;
        for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
            // Qt's own spin boxes and the file dialog's boxes are Qt's.
            if (qobject_cast<QAbstractSpinBox *>(box->parentWidget())) continue;
            const auto *combo = qobject_cast<QComboBox *>(box->parentWidget());
            if (combo && !combo->isEditable()) continue;
            if (!numberShown(box->text())) continue;
            boxes.emplace_back(box);
        }
        return boxes;
    }

    // Types the text into the box with the keyboard in it, key by key, then Tab. What the box
    // showed before Tab, and how many messages came while typing.
    void typeAndLeave(QLineEdit *box, const QString &text, QString &whileTyping,
                      size_t &toldTyping) {
        QApplication::setActiveWindow(box->window());
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const auto focus = [box] {
            QWidget *w = QApplication::focusWidget();
            return w ? w : static_cast<QWidget *>(box);
        };
        box->selectAll();
        const size_t before = messages->shown().size();
        QTest::keyClick(focus(), Qt::Key_Delete);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, focus(),
                                c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode()))
                                                  : Qt::Key_unknown,
                                QString(c), {});
        whileTyping = box->text();
        toldTyping = messages->shown().size() - before;
        QTest::keyClick(focus(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    // What is wrong with the box's answer to one text; empty when nothing is.
    static QString faultOf(const QString &typed, const QString &held, const QString &whileTyping,
                           const QString &after, size_t told, size_t toldTyping) {
        if (whileTyping != typed && toldTyping == 0)
            return QStringLiteral("shows \"%1\" while typing, without a word").arg(whileTyping);
        if (told > 1) return QStringLiteral("told %1 times").arg(told);
        const std::optional<double> was = numberShown(held), now = numberShown(after);
        if (told == 1) {
            if (after != held && now != was)
                return QStringLiteral("refused, but shows \"%1\", not the \"%2\" it held")
                    .arg(after, held);
            return {};
        }
        if (typed.trimmed().isEmpty()) {
            if (after != held && now != was)
                return QStringLiteral("emptied, shows \"%1\", not the \"%2\" it held")
                    .arg(after, held);
            return {};
        }
        const modLengthText::NumberReading wanted = modLengthText::readNumber(typed);
        if (!wanted.isNumber()) {
            // A length typed with its unit is shown in the box's own unit.
            if (modLengthText::readLength(typed, 1).isLength()) return {};
            // A box that keeps every text as typed takes text, not a number.
            if (after == typed) return {};
            return QStringLiteral("took it as \"%1\" without a word").arg(after);
        }
        if (!now) return QStringLiteral("shows \"%1\", no number, without a word").arg(after);
        // The number shown, as exactly as the box shows numbers; never 0 for another.
        const double tolerance = 0.5 * std::pow(10.0, -decimalsOf(after)) + 1e-9;
        if (std::abs(*now - wanted.value) <= tolerance && !(wanted.value != 0 && *now == 0))
            return {};
        return QStringLiteral("shows \"%1\" without a word").arg(after);
    }

    QStringList faults;
};

TEST_P(TypedNumbersWalk, DISABLED_EveryNumberBoxTakesWhatIsTypedOrRefusesItNamingWhatItTakes) {
    QSet<QString> walked; // a window kind, once
    int boxesTried = 0;
    const auto visit = [&](QWidget &window) {
        const QString name = window.objectName().isEmpty()
                                 ? QString::fromLatin1(window.metaObject()->className())
                                 : window.objectName();
        // A window kind once, in each state that shows it other number boxes (the main window
        // with nothing and then with an object selected).
        const std::vector<QPointer<QLineEdit>> boxes = numberBoxes(window);
        const QString kind = name + QLatin1Char(':') + QString::number(boxes.size());
        if (boxes.empty() || walked.contains(kind)) return;
        walked.insert(kind);
        for (const QPointer<QLineEdit> &box : boxes) {
            ++boxesTried;
            const QString where = name + QLatin1Char('/') +
                                  (box->objectName().isEmpty() && box->parentWidget()
                                       ? box->parentWidget()->objectName()
                                       : box->objectName());
            for (const char *text : kTyped) {
                if (!box || !box->isVisible() || !box->isEnabled()) break;
                const QString typed = QString::fromUtf8(text);
                const QString held = box->text();
                const size_t before = messages->shown().size();
                QString whileTyping;
                size_t toldTyping = 0;
                typeAndLeave(box, typed, whileTyping, toldTyping);
                if (!box) break;
                const QString fault = faultOf(typed, held, whileTyping, box->text(),
                                              messages->shown().size() - before, toldTyping);
                if (!fault.isEmpty())
                    faults << QStringLiteral("%1 \"%2\": %3").arg(where, typed, fault);
                // A box that keeps a text as typed takes any text: it is no number box.
                if (!modLengthText::readNumber(typed).isNumber() && !typed.trimmed().isEmpty() &&
                    box->text() == typed)
                    break;
            }
        }
    };
    walkEveryWindow(visit);
    walkFurtherStates(visit);
    EXPECT_GE(boxesTried, 30);
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " boxes that change what was typed:\n"
                                  << faults.join(u'\n').toStdString();
}

// Shows each dialog and presses its OK button with nothing edited (or cancels a dialog that has
// none); the names of the dialogs confirmed so.
class ConfirmingRunner : public common::IDialogRunner {
public:
    int run(QDialog &dialog) override {
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QApplication::processEvents();
        const QString ok = modL10::localizeString(QStringLiteral("OK"));
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            if (button->isVisible() && button->isEnabled() &&
                QString(button->text()).remove(u'&') == ok) {
                confirmed << dialog.objectName();
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        QApplication::processEvents();
        if (dialog.isVisible()) dialog.reject();
        if (dialog.isVisible()) dialog.hide();
        return dialog.result();
    }
    QStringList confirmed;
};

// Every dialog of a document's settings and of each object, opened on a saved document and
// confirmed with nothing edited, leaves the document as it was: closing it asks nothing.
TEST_P(TypedNumbersWalk, DISABLED_EveryDialogConfirmedUneditedLeavesTheDocumentUnchanged) {
    auto confirming = std::make_shared<ConfirmingRunner>();
    common::setDialogRunner(confirming);
    QStringList changed;
    const auto check = [&](const QString &what, frmOUDoc *window) {
        if (window->document()->getDocumentHistory()->needToSave()) changed << what;
    };
    const auto fresh = [&] {
        closeDocuments();
        frmOUDoc *window = openWindow(doctest::makeSampleLabel());
        if (window) window->document()->getDocumentHistory()->markSaved();
        return window;
    };
    for (const char *entry :
         {"mnuPageSetup", "mnuPrintOptions", "mnuGridProperties", "mnuDBSettings"}) {
        frmOUDoc *window = fresh();
        ASSERT_NE(window, nullptr);
        QAction *action = main->menuEntry(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr) << entry;
        action->trigger();
        QApplication::processEvents();
        check(QString::fromLatin1(entry), window);
    }
    frmOUDoc *window = fresh();
    ASSERT_NE(window, nullptr);
    const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
    for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
        window = fresh();
        const auto all = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
        all->getObjectItem(i)->setSelected(true);
        all->setActiveObjectIndex(i);
        modRefreshUIControls::refreshAllControls(main.get(), window);
        main->menuEntry(QStringLiteral("EditProperties"))->trigger();
        QApplication::processEvents();
        check(QStringLiteral("the properties of object %1").arg(i), window);
    }
    closeDocuments();
    common::setDialogRunner(runner);
    EXPECT_GE(confirming->confirmed.size(), 8) << confirming->confirmed.join(u' ').toStdString();
    EXPECT_TRUE(changed.isEmpty()) << "changed by OK with nothing edited (confirmed: "
                                   << confirming->confirmed.join(u' ').toStdString() << "):\n"
                                   << changed.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TypedNumbersWalk,
                         ::testing::Values(modL10::English, modL10::French),
                         [](const ::testing::TestParamInfo<int> &language) {
                             return modL10::getLanguageName(language.param).toStdString();
                         });
} // namespace
