#include "modL10Forms.h"

#include "QtListControl.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modUtilities.h"
#include "text/modL10.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <utility>

namespace modL10 {
namespace {
QString tr(const QString &text) {
    return localizeString(text);
}

// A caption whose English word means another thing elsewhere ("&Edit", the menu and the button
// that edits a record) names its sense in the control's property "L10Context"; the store keeps
// that sense's translation under the key "caption|sense", the plain caption's row serving
// when it has none.
QString trFor(const QWidget *w, const QString &text) {
    const QString sense = w->property("L10Context").toString();
    if (sense.isEmpty() || text.isEmpty()) return tr(text);
    const QString key = text + QLatin1Char('|') + sense;
    QString translated = findL10String(key);
    if (translated.isEmpty()) return tr(text);
    return translated.replace(QStringLiteral("{\\n}"), QStringLiteral("\r\n"));
}

// A tool tip that names data (an identifier's description from its table) is said so by the
// property "DNTToolTip" of its control or of the user control holding it.
void translateToolTip(QWidget *w) {
    for (const QWidget *holder = w; holder; holder = holder->parentWidget()) {
        if (holder->property("DNTToolTip").toBool()) return;
        if (holder->isWindow()) break;
    }
    w->setToolTip(tr(w->toolTip()));
}

// The names of screen readers. The naming of the accessibility layer keeps a name the form gave
// under its own property while a caption names the control; that caption is translated already.
constexpr const char *kGivenName = "lwGivenAccessibleName";
constexpr const char *kFormName = "lwFormAccessibleName";
// The name as it was translated, so that a window translated again leaves it alone.
constexpr const char *kTranslatedName = "lbwTranslatedAccessibleName";
constexpr const char *kTranslatedFormName = "lbwTranslatedFormAccessibleName";

bool nameIsData(const QWidget *w) {
    for (const QWidget *holder = w; holder; holder = holder->parentWidget()) {
        if (holder->property("DNTAccessibleName").toBool()) return true;
        if (holder->isWindow()) break;
    }
    return false;
}

// A colour's code ("#FF8000") names a colour swatch in every language.
bool isColourCode(const QString &name) {
    static const QRegularExpression code(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return code.match(name).hasMatch();
}

void translateAccessibleName(QWidget *w) {
    if (nameIsData(w) || isColourCode(w->accessibleName())) return;
    if (w->property(kGivenName).isValid()) {
        const QString formName = w->property(kFormName).toString();
        if (formName.isEmpty() || w->property(kTranslatedFormName).toString() == formName) return;
        const QString translated = tr(formName);
        w->setProperty(kFormName, translated);
        w->setProperty(kTranslatedFormName, translated);
        return;
    }
    const QString name = w->accessibleName();
    if (name.isEmpty() || w->property(kTranslatedName).toString() == name) return;
    const QString translated = tr(name);
    if (translated != name) w->setAccessibleName(translated);
    w->setProperty(kTranslatedName, translated);
}

// The control and every part of it: names are given to inner parts too (a number box's text).
void translateAccessibleNames(QWidget *w) {
    translateAccessibleName(w);
    for (QWidget *part : w->findChildren<QWidget *>())
        if (!part->isWindow()) translateAccessibleName(part);
}

// The caption as Qt shows it for an action without a tool tip of its own: without its access
// key mark and its ellipsis.
QString strippedCaption(const QString &caption) {
    QString text = caption;
    text.remove(QStringLiteral("..."));
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('&')) text.remove(i, 1);
    return text.trimmed();
}

// An action's caption, and its tool tip when it has one of its own, translated once. A tool tip
// of its own stays as it was when the caption changes; Qt's own follows the caption.
void translateAction(QAction *action) {
    if (action->property(kTranslatedProperty).toBool()) return;
    const QString toolTip = action->toolTip();
    const QString caption = action->text();
    action->setText(tr(caption));
    const bool ownToolTip =
        toolTip != strippedCaption(caption) ||
        (action->toolTip() == toolTip && toolTip != strippedCaption(action->text()));
    if (ownToolTip && !toolTip.isEmpty()) action->setToolTip(tr(toolTip));
    action->setProperty(kTranslatedProperty, true);
}

// A menu or menu entry tagged "DNT" keeps its text, and a menu so tagged its entries too.
void translateMenuActions(const QList<QAction *> &actions) {
    for (QAction *action : actions) {
        QMenu *menu = action->menu();
        if (isDoNotTranslate(action) || (menu && isDoNotTranslate(menu))) continue;
        translateAction(action);
        if (menu) {
            menu->setTitle(action->text());
            translateMenuActions(menu->actions());
        }
    }
}

// Controls that hold other controls of the same window: frames, tab controls and the plain
// layout widgets. Every other control is one control, whose inner widgets are its own.
bool isContainer(const QWidget *w, const QString &type) {
    static const QStringList layoutClasses = {"QWidget",     "QFrame",      "QStackedWidget",
                                              "QScrollArea", "QSplitter",   "QDialogButtonBox",
                                              "QToolBox",    "QMainWindow", "QDialog"};
    if (type.startsWith(QLatin1String("uc"))) return false; // translated through its own controls
    // A toolbar holds its buttons (translated with it) and may hold controls of the window.
    return type == QLatin1String("frame") || type == QLatin1String("sstab") ||
           type == QLatin1String("toolbar") ||
           layoutClasses.contains(QString::fromLatin1(w->metaObject()->className()));
}

void collect(QWidget *container, QList<QWidget *> &controls) {
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow()) continue;
        // The tab bar of a tab control belongs to it; a toolbar's buttons show its actions.
        if (qobject_cast<QTabWidget *>(container) && qobject_cast<QTabBar *>(w)) continue;
        if (qobject_cast<QToolBar *>(container) && qobject_cast<QToolButton *>(w)) continue;
        controls << w;
        if (isContainer(w, getControlTypeName(w))) collect(w, controls);
    }
}

void translateListOrCombo(QtListControl list) {
    const QString kept = tr(list.text());
    for (int i = 0; i < list.listCount(); ++i) list.setList(i, tr(list.list(i)));
    modUtilities::setComboText(&list, kept);
}

void translateControl(QWidget *w, const QString &type) {
    if (type == "label") {
        auto *label = qobject_cast<QLabel *>(w);
        if (label) label->setText(trFor(w, label->text()));
        translateToolTip(w);
    } else if (type == "commandbutton" || type == "checkbox" || type == "optionbutton") {
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(trFor(w, button->text()));
        translateToolTip(w);
    } else if (type == "frame") {
        if (auto *box = qobject_cast<QGroupBox *>(w)) box->setTitle(tr(box->title()));
        translateToolTip(w);
    } else if (type == "textbox") {
        if (auto *edit = qobject_cast<QLineEdit *>(w)) edit->setText(tr(edit->text()));
        if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
            edit->setPlainText(tr(edit->toPlainText()));
        translateToolTip(w);
    } else if (type == "image" || type == "picturebox" || type == "slider" || type == "treeview" ||
               type == "richtextbox") {
        translateToolTip(w);
    } else if (type == "combobox" || type == "listbox") {
        if (auto *combo = qobject_cast<QComboBox *>(w)) translateListOrCombo(QtListControl(combo));
        if (auto *list = qobject_cast<QListWidget *>(w)) translateListOrCombo(QtListControl(list));
        translateToolTip(w);
    } else if (type == "sstab") {
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < tabs->count(); ++i) tabs->setTabText(i, tr(tabs->tabText(i)));
        translateToolTip(w);
    } else if (type == "tabstrip") {
        if (auto *bar = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < bar->count(); ++i) {
                bar->setTabText(i, tr(bar->tabText(i)));
                bar->setTabToolTip(i, tr(bar->tabToolTip(i)));
            }
        translateToolTip(w);
    } else if (type == "menu") {
        if (auto *menu = qobject_cast<QMenu *>(w)) menu->setTitle(tr(menu->title()));
        translateMenuActions(w->actions());
    } else if (type == "toolbar") {
        for (QAction *action : w->actions()) translateAction(action);
        // The title names the toolbar where the window lists its toolbars.
        w->setWindowTitle(tr(w->windowTitle()));
        translateToolTip(w);
    } else if (type == "listview") {
        if (auto *tree = qobject_cast<QTreeWidget *>(w))
            if (QTreeWidgetItem *header = tree->headerItem())
                for (int i = 0; i < header->columnCount(); ++i)
                    header->setText(i, tr(header->text(i)));
        translateToolTip(w);
    } else if (type == "statusbar") {
        for (QLabel *panel : w->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            panel->setText(tr(panel->text()));
            panel->setToolTip(tr(panel->toolTip()));
        }
        translateToolTip(w);
    } else if (type == "hscrollbar" || type == "vscrollbar" || type == "progressbar") {
    } else if (auto *table = qobject_cast<QTableWidget *>(w)) {
        // Its column captions; its cells are the data it shows.
        for (int i = 0; i < table->columnCount(); ++i)
            if (QTableWidgetItem *header = table->horizontalHeaderItem(i))
                header->setText(tr(header->text()));
        localizeUserControl(w);
    } else {
        localizeUserControl(w);
    }
}

// A protected control keeps what it holds (names, numbers, the user's data), and a protected
// user control the texts of its controls; their tool tips are the program's own words.
void translateToolTipsOnly(QWidget *w) {
    translateToolTip(w);
    if (getControlTypeName(w).startsWith(QLatin1String("uc")))
        for (QWidget *inner : getControls(w)) translateToolTip(inner);
}
} // namespace

QString getControlTypeName(const QObject *control) {
    const QVariant declared = control->property("ControlType");
    if (declared.isValid()) return declared.toString().toLower();
    if (qobject_cast<const QMenuBar *>(control) || qobject_cast<const QMenu *>(control))
        return "menu";
    if (qobject_cast<const QLabel *>(control)) return "label";
    if (qobject_cast<const QCheckBox *>(control)) return "checkbox";
    if (qobject_cast<const QRadioButton *>(control)) return "optionbutton";
    if (qobject_cast<const QAbstractButton *>(control)) return "commandbutton";
    if (qobject_cast<const QGroupBox *>(control)) return "frame";
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control))
        return "textbox";
    if (qobject_cast<const QTextEdit *>(control)) return "richtextbox";
    if (qobject_cast<const QComboBox *>(control)) return "combobox";
    if (qobject_cast<const QListWidget *>(control)) return "listbox";
    if (qobject_cast<const QTabWidget *>(control)) return "sstab";
    if (qobject_cast<const QTabBar *>(control)) return "tabstrip";
    if (qobject_cast<const QToolBar *>(control)) return "toolbar";
    if (qobject_cast<const QTreeWidget *>(control)) return "listview";
    if (qobject_cast<const QTreeView *>(control)) return "treeview";
    if (qobject_cast<const QStatusBar *>(control)) return "statusbar";
    if (qobject_cast<const QSlider *>(control)) return "slider";
    if (qobject_cast<const QProgressBar *>(control)) return "progressbar";
    if (auto *bar = qobject_cast<const QScrollBar *>(control))
        return bar->orientation() == Qt::Horizontal ? "hscrollbar" : "vscrollbar";
    return QString::fromLatin1(control->metaObject()->className()).toLower();
}

QList<QWidget *> getControls(QWidget *container) {
    QList<QWidget *> controls;
    if (container) collect(container, controls);
    return controls;
}

bool isDoNotTranslate(const QObject *control) {
    return control->property("Tag").toString() == QLatin1String("DNT");
}

void localizeControls(const QList<QWidget *> &controls) {
    if (!isL10Active()) return;
    for (QWidget *w : controls) {
        if (!w) continue;
        // A protected control's name is the program's own words.
        translateAccessibleNames(w);
        if (isDoNotTranslate(w))
            translateToolTipsOnly(w);
        else
            translateControl(w, getControlTypeName(w));
    }
}

void localizeUserControl(QWidget *control) {
    if (!control) return;
    if (getControlTypeName(control).startsWith(QLatin1String("uc")))
        localizeControls(getControls(control));
    translateToolTip(control);
}

void setAccessibleName(QWidget *control, const QString &english) {
    if (!control) return;
    const QString name = english.isEmpty() || !isL10Active() ? english : tr(english);
    control->setAccessibleName(name);
    control->setProperty(kTranslatedName, name);
}

void localizeAction(QAction *action) {
    if (isL10Active() && action && !isDoNotTranslate(action)) translateAction(action);
}

void fitMinimumSizeToLayout(QWidget *form) {
    QLayout *layout = form ? form->layout() : nullptr;
    if (!layout) return;
    // The layouts of pages not on screen keep what they measured before their captions changed.
    for (QLayout *inner : form->findChildren<QLayout *>()) inner->invalidate();
    form->setMinimumSize(form->minimumSize().expandedTo(layout->minimumSize()));
}

void localizeForm(QWidget *form) {
    clsMousePointer pointer;
    pointer.showWaitingState();
    if (isL10Active() && form) {
        form->setWindowTitle(tr(form->windowTitle()));
        translateAccessibleName(form);
        localizeControls(getControls(form));
        // Captions longer than the English ones widen the window rather than being cut.
        if (!form->minimumSize().isNull()) fitMinimumSizeToLayout(form);
    }
    pointer.restorePreviousState();
}

void fillLanguageList(QComboBox *list) {
    if (!list) return;
    static constexpr std::pair<int, const char16_t *> kLanguages[] = {{English, u"English"},
                                                                      {French, u"Fran\u00e7ais"},
                                                                      {Spanish, u"Espa\u00f1ol"},
                                                                      {Dutch, u"Nederlands"}};
    list->clear();
    for (const auto &[language, name] : kLanguages)
        list->addItem(QString::fromUtf16(name), language);
}
} // namespace modL10
