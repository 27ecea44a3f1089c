#include "modAccessibility.h"
#include "ReadOnlyAccessibleText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {
// The property that keeps the name the naming gave, so a later showing may give it again.
constexpr const char *kGivenName = "lwGivenAccessibleName";
// And the name the control had before, which it gets back when nothing names it any more.
constexpr const char *kFormName = "lwFormAccessibleName";
// The widget whose caption names a control that no label names (nameAfter).
constexpr const char *kCaption = "lwAccessibleCaption";
// A part named as its composite's main part is (nameAsComposite).
constexpr const char *kBesideMain = "lwAccessibleBesideMainPart";
// A list of page tabs that announces its new name when its page changes.
constexpr const char *kAnnouncesPage = "lwAccessibleAnnouncesPage";

// A combo box: named by its caption, its current text its value, its list (and the line edit of
// an editable one) its children. It reads its current text through the text interface too (as
// screen readers read a drop-down list's value), the text typed in an editable one included, and
// the item of its list that shows that text is the selected one even while the list is closed.
class AccessibleComboBox : public QAccessibleWidget, public ReadOnlyAccessibleText {
public:
    explicit AccessibleComboBox(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
        followCurrentItem(combo);
    }
    QComboBox *combo() const { return static_cast<QComboBox *>(object()); }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return wholeText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override {
        if (index == 0 && combo()->view()) {
            // A text set while the box's signals were blocked moved no selection.
            selectCurrentItem(combo());
            return QAccessible::queryAccessibleInterface(combo()->view());
        }
        if (index == 1 && combo()->isEditable() && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        if (!child) return -1;
        if (child->object() == combo()->view()) return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view() && combo()->view()->isVisible();
        s.editable = combo()->isEditable();
        s.readOnly = !combo()->isEditable();
        return s;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->view() && combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
        }
    }

    // Text: the current text (an editable box's: the text in its line edit), read only.
    QString wholeText() const override {
        return combo()->isEditable() && combo()->lineEdit() ? combo()->lineEdit()->text()
                                                            : combo()->currentText();
    }

private:
    // The list's selected item follows the current text, and a new current text of a list that
    // cannot be edited is announced as the text it replaces (the toolkit announces the change of
    // value as a change of the list's selection; an editable box's line edit announces its own).
    static void followCurrentItem(QComboBox *combo) {
        if (combo->property(kFollowed).toBool()) return;
        combo->setProperty(kFollowed, true);
        selectCurrentItem(combo);
        combo->setProperty(kAnnounced, combo->currentText());
        QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                         [combo] { selectCurrentItem(combo); });
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo] {
            selectCurrentItem(combo);
            const QString before = combo->property(kAnnounced).toString();
            const QString now = combo->currentText();
            combo->setProperty(kAnnounced, now);
            if (combo->isEditable() || before == now || !QAccessible::isActive()) return;
            QAccessibleTextUpdateEvent event(combo, 0, before, now);
            QAccessible::updateAccessibility(&event);
        });
    }
    // The item showing the current text: the current item, else (an editable box whose text was
    // typed or set) the item of exactly that text, else none.
    static void selectCurrentItem(QComboBox *combo) {
        QAbstractItemView *view = combo->view();
        if (!view || !view->selectionModel() || !combo->model()) return;
        int row = combo->currentIndex();
        if (combo->isEditable() && (row < 0 || combo->itemText(row) != combo->currentText()))
            row = combo->findText(combo->currentText(), Qt::MatchExactly);
        const QModelIndex current =
            combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex());
        if (current.isValid())
            view->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        else
            view->selectionModel()->clearSelection();
    }
    static constexpr const char *kFollowed = "lwAccessibleFollowsCurrentItem";
    static constexpr const char *kAnnounced = "lwAccessibleAnnouncedText";
};

QAccessibleInterface *comboFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new AccessibleComboBox(static_cast<QComboBox *>(object));
    return nullptr;
}

// A widget readers never meet: nothing to say and not showing.
constexpr const char *kHidden = "lwHiddenFromReaders";
class HiddenWidget : public QAccessibleWidget {
public:
    explicit HiddenWidget(QWidget *widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
};

// A widget that acts as a link: pressing it is pressing Enter on it.
constexpr const char *kLink = "lwAccessibleLink";
class LinkWidget : public QAccessibleWidget {
public:
    explicit LinkWidget(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto *label = qobject_cast<const QLabel *>(widget())) return label->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override {
        if (action != pressAction() || !widget()->isEnabled()) return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(widget(), &press);
    }
};

QAccessibleInterface *ownFactory(const QString &, QObject *object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (object->property(kHidden).toBool()) return new HiddenWidget(static_cast<QWidget *>(object));
    if (object->property(kLink).toBool()) return new LinkWidget(static_cast<QWidget *>(object));
    return nullptr;
}

// The widget's interface is made by ownFactory from now on: one the toolkit made already (a
// label tells readers of its text as soon as it is given one) is forgotten.
void useOwnFactory(QWidget *widget, const char *property) {
    static const bool installed = (QAccessible::installFactory(ownFactory), true);
    Q_UNUSED(installed);
    if (!widget) return;
    widget->setProperty(property, true);
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
        made && !dynamic_cast<HiddenWidget *>(made) && !dynamic_cast<LinkWidget *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

bool leadsTo(QWidget *from, const QWidget *to) {
    for (QWidget *w = from; w; w = w->focusProxy())
        if (w == to) return true;
    return false;
}

// A control the user reaches: it takes the focus itself.
bool isControl(const QWidget *widget) {
    return !widget->isWindow() && widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy();
}

// The composites the control is the only reachable part of (a number box and its unit), the
// nearest first: they stand for it. A part beside a composite's main part is not counted.
QList<QWidget *> hostsOf(QWidget *control) {
    QList<QWidget *> hosts;
    const auto counted = [](const QWidget *part) {
        return isControl(part) && !part->property(kBesideMain).toBool();
    };
    for (QWidget *host = control->parentWidget(); host && !host->isWindow();
         host = host->parentWidget()) {
        const QList<QWidget *> parts = host->findChildren<QWidget *>();
        if (std::count_if(parts.begin(), parts.end(), counted) != 1) break;
        hosts << host;
    }
    return hosts;
}

QString captionText(const QObject *caption) {
    if (const auto *label = qobject_cast<const QLabel *>(caption)) return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(caption)) return button->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(caption)) return group->title();
    return {};
}

// The caption that stands for the widget itself: the one given with nameAfter, else that of a
// label of the window whose buddy leads to it.
QString captionOf(QWidget *widget, const QList<QLabel *> &labels) {
    const auto *caption = widget->property(kCaption).value<QObject *>();
    if (caption && !captionText(caption).isEmpty())
        return modAccessibility::captionAsName(captionText(caption));
    for (QLabel *label : labels)
        if (label->buddy() && leadsTo(label->buddy(), widget) && !label->text().isEmpty())
            return modAccessibility::captionAsName(label->text());
    // The label of its row in a form layout.
    if (QWidget *parent = widget->parentWidget()) {
        QList<QFormLayout *> forms = parent->findChildren<QFormLayout *>();
        if (auto *own = qobject_cast<QFormLayout *>(parent->layout())) forms.prepend(own);
        for (QFormLayout *form : forms)
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(widget)))
                if (!label->text().isEmpty()) return modAccessibility::captionAsName(label->text());
    }
    return {};
}

QString ownName(QWidget *widget) {
    return widget->property(kGivenName).isValid() ? QString() : widget->accessibleName();
}

// What names a control over any name of its own: its caption, else the caption or the name of
// a composite that stands for it.
QString standingName(QWidget *control, const QList<QLabel *> &labels) {
    // A part beside the main part of its composite: named as the main part is.
    if (control->property(kBesideMain).toBool()) {
        QWidget *main = control->parentWidget();
        while (main && main->focusProxy()) main = main->focusProxy();
        if (!main || main == control || main->property(kBesideMain).toBool()) return {};
        return standingName(main, labels);
    }
    QString name = captionOf(control, labels);
    for (QWidget *host : hostsOf(control)) {
        if (!name.isEmpty()) break;
        name = captionOf(host, labels);
        if (name.isEmpty()) name = ownName(host);
    }
    return name;
}
} // namespace

namespace {
// While a page is turned, the focus the toolkit moves on the way is not told (see turnPage).
bool g_focusHeld = false;

// Ctrl+Tab and Ctrl+Shift+Tab given to the pages, or the access key of one of their tabs.
bool turnsPage(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Shortcut)
        return qobject_cast<QTabBar *>(watched) && qobject_cast<QTabWidget *>(watched->parent());
    if (event->type() != QEvent::KeyPress || !qobject_cast<QTabWidget *>(watched)) return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           (key->modifiers() & Qt::ControlModifier);
}

// A page turned with the keyboard on a page: the toolkit hides the old page first, which moves
// the keyboard on to the next control outside it (a button under the pages), and only then into
// the new page. A reader is told the control the keyboard ends on alone. Whether the pages (or
// their tabs) took the key (if not, they get it again, as if unfiltered, and it goes on to their
// window).
bool turnPage(QObject *pages, QEvent *event) {
    QWidget *before = QApplication::focusWidget();
    // Straight to the pages, taken unless they leave it (as a key is given to each widget).
    event->setAccepted(true);
    g_focusHeld = true;
    pages->event(event);
    g_focusHeld = false;
    QWidget *after = QApplication::focusWidget();
    if (after && after != before && QAccessible::isActive()) {
        QAccessibleEvent focus(after, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    } else if (auto *tabs = qobject_cast<QTabBar *>(after); tabs && QAccessible::isActive()) {
        // The keyboard stayed on the tabs: the new current tab is heard, as an arrow key's is.
        QAccessibleEvent focus(tabs, QAccessible::Focus);
        focus.setChild(tabs->currentIndex());
        QAccessible::updateAccessibility(&focus);
    }
    return event->isAccepted();
}

void menuClosing();

class NamingFilter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // The keyboard given back by a closing menu (see tellUnlessStray).
        if ((event->type() == QEvent::FocusIn &&
             static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason) ||
            (event->type() == QEvent::Hide && qobject_cast<QMenu *>(watched)))
            menuClosing();
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // A window, or a pane docked into one after it showed (the Layers window).
            if (widget->isWindow() || qobject_cast<QDockWidget *>(widget))
                modAccessibility::nameControls(widget);
        }
        if (!g_focusHeld && turnsPage(watched, event)) return turnPage(watched, event);
        return false;
    }
};

// A caption's access key leads into the control it names: a composite control (a number box
// with its buttons, a colour box with its swatch) takes no focus itself, so the caption leads to
// the part the composite hands its focus to.
void leadCaptionsIntoControls(const QList<QLabel *> &labels) {
    for (QLabel *label : labels) {
        QWidget *buddy = label->buddy();
        if (!buddy || buddy->focusPolicy() != Qt::NoFocus) continue;
        QWidget *part = buddy;
        while (part->focusProxy()) part = part->focusProxy();
        if (part != buddy && part->focusPolicy() != Qt::NoFocus) label->setBuddy(part);
    }
}

// A reader hears a control gain the focus only when it has the keyboard (or sits in the popup,
// a menu, that takes the keys): a list filled while its dialog is made, or any control told of
// while its window is still hidden, would otherwise be heard once for each item it is given.
bool isStrayFocus(const QAccessibleEvent *event) {
    if (event->type() != QAccessible::Focus) return false;
    if (g_focusHeld) return true;
    if (!event->object() || !event->object()->isWidgetType()) return false;
    const auto *widget = static_cast<const QWidget *>(event->object());
    if (widget->hasFocus()) return false;
    const QWidget *popup = QApplication::activePopupWidget();
    return !popup || widget->window() != popup;
}

// A menu closing gives the keyboard back to the control behind it, and only then runs the
// command chosen, which may open a dialog: a reader heard the control behind before the
// dialog's. The focus told while a menu closes waits for the event loop's next turn, and is told
// then only if the keyboard is still there and no dialog has come over its window.
bool g_menuClosing = false;
struct HeldFocus {
    QAccessible::Id id = 0;
    QPointer<QWidget> focused;
};
HeldFocus &heldFocus() {
    static HeldFocus held;
    return held;
}

void tellHeldFocus() {
    g_menuClosing = false;
    const HeldFocus held = std::exchange(heldFocus(), HeldFocus{});
    QAccessibleInterface *face = held.id ? QAccessible::accessibleInterface(held.id) : nullptr;
    if (!face || !face->isValid() || !held.focused || QApplication::focusWidget() != held.focused)
        return;
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != held.focused->window()) return;
    QAccessibleEvent focus(face, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void menuClosing() {
    if (g_menuClosing) return;
    g_menuClosing = true;
    QTimer::singleShot(0, qApp, tellHeldFocus);
}

void tellUnlessStray(QAccessibleEvent *event) {
    if (isStrayFocus(event)) return;
    if (g_menuClosing && event->type() == QAccessible::Focus) {
        if (QAccessibleInterface *face = event->accessibleInterface())
            heldFocus() = {QAccessible::uniqueId(face), QApplication::focusWidget()};
        return;
    }
    // The toolkit's own sending, this handler taken away meanwhile.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tellUnlessStray);
}

QPointer<NamingFilter> &namingFilter() {
    static QPointer<NamingFilter> filter;
    return filter;
}
} // namespace

namespace modAccessibility {
void install() {
    QAccessible::installFactory(comboFactory);
    QAccessible::installUpdateHandler(tellUnlessStray);
    if (!namingFilter() && qApp) {
        namingFilter() = new NamingFilter;
        namingFilter()->setParent(qApp);
        qApp->installEventFilter(namingFilter());
    }
}

void uninstall() {
    QAccessible::removeFactory(comboFactory);
    if (const auto other = QAccessible::installUpdateHandler(nullptr); other != tellUnlessStray)
        QAccessible::installUpdateHandler(other);
    delete namingFilter().data();
}

void orderTabs(const QList<QWidget *> &controls) {
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        QWidget *part = control;
        while (part && part->focusProxy()) part = part->focusProxy();
        if (!part || part->focusPolicy() == Qt::NoFocus) continue;
        if (previous && part != control && control->focusPolicy() == Qt::NoFocus) {
            // The composite itself goes to its place too, with its parts: left where it was
            // made, Tab would reach it (and so its part) out of turn from a control before it
            // in the chain. The toolkit moves only a composite that takes the focus by Tab,
            // and a composite's policy is given to its focus proxy too: both are put back.
            const Qt::FocusPolicy partPolicy = part->focusPolicy();
            control->setFocusPolicy(Qt::TabFocus);
            QWidget::setTabOrder(previous, control);
            control->setFocusPolicy(Qt::NoFocus);
            part->setFocusPolicy(partPolicy);
        }
        if (previous) QWidget::setTabOrder(previous, part);
        previous = part;
    }
}

void hideFromReaders(QWidget *widget) {
    useOwnFactory(widget, kHidden);
}

void actAsLink(QWidget *widget) {
    useOwnFactory(widget, kLink);
}

void nameAsComposite(QWidget *part) {
    if (part) part->setProperty(kBesideMain, true);
}

void nameAfter(QWidget *control, QWidget *caption) {
    if (control) control->setProperty(kCaption, QVariant::fromValue<QObject *>(caption));
}

namespace {
// A button whose caption marks more than one letter as its access key ("&&" marks none).
bool marksSeveralKeys(QWidget *widget) {
    const auto *button = qobject_cast<QAbstractButton *>(widget);
    if (!button) return false;
    const QString caption = button->text();
    int marks = 0;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&') continue;
        if (caption.at(i + 1) != u'&') ++marks;
        ++i;
    }
    return marks > 1;
}
} // namespace

QString captionAsName(const QString &caption) {
    QString name = caption;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name.at(i) == u'&') name.remove(i, 1); // "&&" keeps one
    name = name.trimmed();
    if (name.endsWith(u':')) name.chop(1);
    return name.trimmed();
}

namespace {
// A list of page tabs is named by its current page, which the toolkit reads afresh but does not
// announce: a screen reader kept the first page's name. A new page is announced as a new name.
void announcePageNames(QTabBar *tabs) {
    if (tabs->property(kAnnouncesPage).toBool()) return;
    tabs->setProperty(kAnnouncesPage, true);
    QObject::connect(tabs, &QTabBar::currentChanged, tabs, [tabs] {
        if (!QAccessible::isActive()) return;
        QAccessibleEvent event(tabs, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    });
}
} // namespace

void nameControls(QWidget *root) {
    if (!root) return;
    QWidget *window = root->window();
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    leadCaptionsIntoControls(labels);
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        if (auto *tabs = qobject_cast<QTabBar *>(widget)) announcePageNames(tabs);
        if (!isControl(widget)) continue;
        const bool given = widget->property(kGivenName).isValid();
        // The caption beside the control is what the user sees: it names the control even
        // over a name the control's form gave it, which comes back when the caption goes.
        QString name = standingName(widget, labels);
        if (name.isEmpty()) {
            if (!ownName(widget).isEmpty()) continue;
            const auto *group = qobject_cast<QGroupBox *>(widget->parentWidget());
            const QString groupName = group ? group->title() : QString();
            if (!given) {
                // The name the toolkit finds itself (a button's caption, a label beside it),
                // unless it is only the title of the group the control is in.
                QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
                const QString found = face ? face->text(QAccessible::Name) : QString();
                if (!found.isEmpty() && found != groupName && !marksSeveralKeys(widget)) continue;
            }
            // The toolkit drops only a caption's first access-key mark: a caption that marks
            // several letters names its button without any.
            if (marksSeveralKeys(widget))
                name = captionAsName(qobject_cast<QAbstractButton *>(widget)->text());
            // Else what its tip says it is, else its group's title.
            if (name.isEmpty()) name = captionAsName(widget->toolTip());
            if (name.isEmpty()) name = captionAsName(groupName);
        }
        if (name.isEmpty()) {
            if (given) {
                widget->setAccessibleName(widget->property(kFormName).toString());
                widget->setProperty(kGivenName, QVariant());
                widget->setProperty(kFormName, QVariant());
            }
            continue;
        }
        if (!given) widget->setProperty(kFormName, widget->accessibleName());
        widget->setProperty(kGivenName, name);
        if (widget->accessibleName() != name) widget->setAccessibleName(name);
    }
    // The line edit of an editable drop-down list is named as its list is: a reader meets no
    // unnamed text inside it.
    for (QWidget *widget : widgets) {
        auto *combo = qobject_cast<QComboBox *>(widget);
        QLineEdit *edit = combo ? combo->lineEdit() : nullptr;
        QAccessibleInterface *face = edit ? QAccessible::queryAccessibleInterface(combo) : nullptr;
        const QString name = face ? face->text(QAccessible::Name) : QString();
        if (name.isEmpty()) continue;
        // Given here, in the language of the list's name: no form translates it again.
        edit->setProperty(kGivenName, name);
        edit->setProperty(kFormName, QString());
        if (edit->accessibleName() != name) edit->setAccessibleName(name);
    }
}
} // namespace modAccessibility
