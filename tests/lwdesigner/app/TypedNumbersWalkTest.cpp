// Every box of every window that holds a number, found by walking the windows rather than listed:
// the windows every command opens, the dialogs' dialogs, the launchers, the band, the Layers
// window, the preview and the record and filter windows; line edits, spin boxes and editable
// lists alike. Into each box a table of texts is typed with real keys sent to the widget that has
// the keyboard, in English and in French, and the keyboard leaves it with Tab and Shift+Tab in
// turn. Each box shows exactly what was typed while typing (a key filter that drops a character
// changes the number) or refuses the key with a message, and on leaving shows the number it
// took, or refuses the text with one message and shows the value it held. A box found tomorrow
// is covered the day it is added.
#include "DesignerWindows.h"
#include "TestSupport.h"

#include "lwdesigner/controls/modLengthText.h"
#include "text/modL10.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <cmath>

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
            const auto *combo = qobject_cast<QComboBox *>(box->parentWidget());
            if (combo && !combo->isEditable()) continue;
            if (!numberShown(box->text())) continue;
            boxes.emplace_back(box);
        }
        return boxes;
    }

    // Types the text into the box with the keyboard in it, key by key, then Tab. What the box
    // showed before Tab, and how many messages came while typing.
    void typeAndLeave(QLineEdit *box, const QString &text, QString &whileTyping, size_t &toldTyping,
                      Qt::Key leave) {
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
        // A box that refuses a key while it is typed shows a message box, which takes the keys
        // after it: typing stops there.
        for (const QChar c : text) {
            if (messages->shown().size() != before) break;
            QTest::sendKeyEvent(QTest::Click, focus(),
                                c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode()))
                                                  : Qt::Key_unknown,
                                QString(c), {});
        }
        whileTyping = box->text();
        toldTyping = messages->shown().size() - before;
        QTest::keyClick(focus(), leave,
                        leave == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
    }

    // What is wrong with the box's answer to one text; empty when nothing is.
    // named: the words a box's own list shows for some values ("Hairline" for 0).
    static QString faultOf(const QString &typed, const QString &held, const QString &whileTyping,
                           const QString &after, size_t told, size_t toldTyping,
                           const QStringList &named) {
        if (whileTyping != typed && toldTyping == 0)
            return QStringLiteral("shows \"%1\" while typing, without a word").arg(whileTyping);
        if (told > 1) return QStringLiteral("told %1 times").arg(told);
        // Refused while typing: the box keeps the text it showed then, the refused key left out.
        if (toldTyping == 1) {
            if (after != whileTyping && after != held)
                return QStringLiteral("refused a key, but shows \"%1\", not \"%2\"")
                    .arg(after, whileTyping);
            return {};
        }
        const std::optional<double> was = numberShown(held), now = numberShown(after);
        if (told == 1) {
            // A list ("1,000": records 1 and 000) keeps the parts it reads and names the rest.
            const QStringList parts = typed.split(u','), kept = after.split(u',');
            const bool partsTaken =
                !after.isEmpty() && std::all_of(kept.begin(), kept.end(), [&](const QString &k) {
                    return parts.contains(k);
                });
            if (after != held && now != was && !partsTaken)
                return QStringLiteral("refused, but shows \"%1\", not the \"%2\" it held")
                    .arg(after, held);
            return {};
        }
        // An emptied box gets its value back, or holds what was typed: nothing (a barcode's data).
        if (typed.trimmed().isEmpty()) {
            if (after != held && now != was && !after.trimmed().isEmpty())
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
        if (!now && named.contains(after)) return {};
        if (!now) return QStringLiteral("shows \"%1\", no number, without a word").arg(after);
        // The number shown, as exactly as the box shows numbers; never 0 for another.
        const double tolerance = 0.5 * std::pow(10.0, -decimalsOf(after)) + 1e-9;
        if (std::abs(*now - wanted.value) <= tolerance && !(wanted.value != 0 && *now == 0))
            return {};
        return QStringLiteral("shows \"%1\" without a word").arg(after);
    }

    QStringList faults;
};

TEST_P(TypedNumbersWalk, EveryNumberBoxTakesWhatIsTypedOrRefusesItNamingWhatItTakes) {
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
            QStringList named;
            if (const auto *combo = qobject_cast<QComboBox *>(box->parentWidget()))
                for (int i = 0; i < combo->count(); ++i) named << combo->itemText(i);
            int n = 0;
            for (const char *text : kTyped) {
                if (!box || !box->isVisible() || !box->isEnabled()) break;
                // The keyboard leaves forwards and backwards, in turn.
                const Qt::Key leave = n++ % 2 ? Qt::Key_Backtab : Qt::Key_Tab;
                const QString typed = QString::fromUtf8(text);
                const QString held = box->text();
                const size_t before = messages->shown().size();
                QString whileTyping;
                size_t toldTyping = 0;
                typeAndLeave(box, typed, whileTyping, toldTyping, leave);
                if (!box) break;
                const QString fault = faultOf(typed, held, whileTyping, box->text(),
                                              messages->shown().size() - before, toldTyping, named);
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

INSTANTIATE_TEST_SUITE_P(Languages, TypedNumbersWalk,
                         ::testing::Values(modL10::English, modL10::French),
                         [](const ::testing::TestParamInfo<int> &language) {
                             return modL10::getLanguageName(language.param).toStdString();
                         });
} // namespace
