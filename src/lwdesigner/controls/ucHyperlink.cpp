#include "ucHyperlink.h"

#include "platform/ui/HelpService.h"
#include "text/modL10.h"
#include "text/widgets/modL10Forms.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <limits>

namespace {
// The face: 10 x 10 pixels, a white question mark on grey (128, 128, 128), or on the given colour.
QImage questionMarkPicture(const QColor &ground = QColor(128, 128, 128)) {
    QImage face(10, 10, QImage::Format_RGB32);
    face.fill(ground);
    static const char *const rows[10] = {
        "..........", "...####...", "..##..##..", "......##..", ".....##...",
        "....##....", "....##....", "..........", "....##....", "..........",
    };
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (rows[y][x] == '#') face.setPixel(x, y, qRgb(255, 255, 255));
    return face;
}

// A caption as it reads: without its access-key mark, its markup or a closing colon.
QString readCaption(QString text, bool rich) {
    if (rich) text = QTextDocumentFragment::fromHtml(text).toPlainText();
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) ++i;
        plain += text.at(i);
    }
    plain = plain.simplified();
    while (plain.endsWith(QLatin1Char(':'))) plain = plain.chopped(1).trimmed();
    return plain;
}

// The caption of a label or a button as it reads; empty for another control.
QString captionOf(const QWidget *w) {
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return readCaption(label->text(), label->textFormat() == Qt::RichText ||
                                              (label->textFormat() == Qt::AutoText &&
                                               Qt::mightBeRichText(label->text())));
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return readCaption(button->text(), false);
    return {};
}

// What the link shows in: its window, or while it is hidden the outermost of its hidden holders
// (a page not turned to), laid out as it will show, so that a reader walking the hidden controls
// hears the name the link has when it shows.
const QWidget *showingRoot(const QWidget *link) {
    const QWidget *root = link->window();
    for (const QWidget *w = link; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden()) root = w;
    if (root->isVisible()) return root;
    QList<QWidget *> held = root->findChildren<QWidget *>();
    held.prepend(const_cast<QWidget *>(root));
    for (QWidget *w : held)
        if (w->layout()) w->layout()->activate();
    return root;
}

// The caption the link stands beside: of the labels and buttons shown with it on its row (across
// its middle) whose captions have words, the nearest one left of it; empty when there is none.
QString besideCaption(const QWidget *link) {
    const QWidget *root = showingRoot(link);
    if (root != link && !link->isVisibleTo(root)) return {};
    const QRect at(root == link ? QPoint(0, 0) : link->mapTo(root, QPoint(0, 0)), link->size());
    const int middle = at.center().y();
    QString caption;
    int nearest = std::numeric_limits<int>::max();
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        if (w == link || link->isAncestorOf(w) || !w->isVisibleTo(root)) continue;
        const QString text = captionOf(w);
        // A unit ("%") or a sign ("...") names nothing.
        if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); })) continue;
        const QRect r(w->mapTo(root, QPoint(0, 0)), w->size());
        const int gap = at.left() - (r.right() + 1);
        if (r.top() > middle || r.bottom() < middle || gap < -1 || gap >= nearest) continue;
        nearest = gap;
        caption = text;
    }
    return caption;
}

// A link to its help page, named by the caption it stands beside in the user's language ("Help:
// Double Sided"), or by that of the control it is said to help with; by its page's title (the
// pages are English) when it has no caption, "Help" without either.
class AccessibleHyperlink : public QAccessibleWidget {
public:
    explicit AccessibleHyperlink(ucHyperlink *link) : QAccessibleWidget(link, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        const auto *link = static_cast<ucHyperlink *>(widget());
        QString subject =
            link->captionControl() ? captionOf(link->captionControl()) : besideCaption(link);
        if (subject.isEmpty()) subject = ui::contextHelpTitle(link->lbwContextID());
        return subject.isEmpty() ? modL10::localizeString(QStringLiteral("Help"))
                                 : modL10::localizeText(QStringLiteral("Help: {%s}"), subject);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override {
        if (action == pressAction())
            ui::showContextHelp(static_cast<ucHyperlink *>(widget())->lbwContextID());
    }
};

QAccessibleInterface *hyperlinkFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("ucHyperlink") && object && object->isWidgetType())
        return new AccessibleHyperlink(static_cast<ucHyperlink *>(object));
    return nullptr;
}
} // namespace

ucHyperlink::ucHyperlink(QWidget *parent) : QWidget(parent) {
    static const bool installed = (QAccessible::installFactory(hyperlinkFactory), true);
    Q_UNUSED(installed);
    ui.setupUi(this);
    setFocusPolicy(Qt::StrongFocus);
    ui.lblHelpContext->setAttribute(Qt::WA_TranslucentBackground);
    ui.lblHelpContext->installEventFilter(this);
    setCursor(Qt::PointingHandCursor);
    ui.lblHelpContext->setCursor(Qt::PointingHandCursor);
}

QList<QWidget *> ucHyperlink::getControls() {
    return modL10::getControls(this);
}

void ucHyperlink::paintEvent(QPaintEvent *) {
    static const QImage face = questionMarkPicture();
    QPainter painter(this);
    painter.drawImage(
        0, 0, hasFocus() ? questionMarkPicture(palette().color(QPalette::Highlight)) : face);
}

void ucHyperlink::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    const bool pressing = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!pressing || (event->modifiers() & ~Qt::KeypadModifier) || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    ui::showContextHelp(m_contextId);
}

void ucHyperlink::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    update();
}

void ucHyperlink::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}

bool ucHyperlink::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui.lblHelpContext && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            ui.lblHelpContext->rect().contains(mouse->position().toPoint())) {
            ui::showContextHelp(m_contextId);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
