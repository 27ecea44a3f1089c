#include "WindowTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <set>

namespace lwtest {
namespace {
using Kind = ShownText::Kind;

// Rows of a list or table read at most: beyond them a view holds records, not captions.
constexpr int kMaxRows = 400;

bool hasLetter(const QString &text) {
    for (const QChar c : text)
        if (c.isLetter()) return true;
    return false;
}

bool taggedDoNotTranslate(const QObject *object) {
    return object && object->property("Tag").toString() == QLatin1String("DNT");
}

// The control or anything holding it inside the window is tagged "DNT".
bool insideDoNotTranslate(const QWidget *widget, const QWidget *window) {
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (taggedDoNotTranslate(w)) return true;
        if (w == window) break;
    }
    return false;
}

// The control's tool tip (or its name for screen readers) names something of the library or of
// the user's data (a property "DNTToolTip", or "DNTAccessibleName", on the control or on a
// control holding it).
bool saysIsData(const QWidget *widget, const QWidget *window, const char *property) {
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(property).toBool()) return true;
        if (w == window) break;
    }
    return false;
}

// The name a form or the code gave the control. While a caption names it, the accessibility
// layer keeps that name aside, to give it back when the caption goes.
QString ownAccessibleName(const QWidget *widget) {
    if (widget->property("lwGivenAccessibleName").isValid())
        return widget->property("lwFormAccessibleName").toString();
    return widget->accessibleName();
}

// A colour's code ("#FF8000") names a colour swatch in every language.
bool isColourCode(const QString &text) {
    static const QRegularExpression code(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return code.match(text).hasMatch();
}

QString nameOf(const QObject *object) {
    const QString name = object->objectName();
    return name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name;
}

// A page of a stacked widget (tab pages included) opens a group of its own inside the group of
// what holds the stack.
QString keyGroupOf(const QWidget *widget, const QWidget *window) {
    QString group = QStringLiteral("/");
    QStringList steps;
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget())
        if (auto *stack = qobject_cast<const QStackedWidget *>(w->parentWidget())) {
            const int page = stack->indexOf(const_cast<QWidget *>(w));
            if (page >= 0)
                steps.prepend(QStringLiteral("%1@%2#%3/")
                                  .arg(nameOf(stack))
                                  .arg(quintptr(stack), 0, 16)
                                  .arg(page));
        }
    return group + steps.join(QString());
}

// Hidden on purpose inside its page or window (not only because its page is not the current
// one): its access key cannot be pressed.
bool hiddenInItsPage(const QWidget *widget, const QWidget *window) {
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (w->isHidden()) return true;
        if (qobject_cast<const QStackedWidget *>(w->parentWidget())) return false;
    }
    return false;
}

class Walker {
public:
    explicit Walker(QWidget *window) : m_window(window) {}

    std::vector<ShownText> walk() {
        add(m_window, m_window->windowTitle(), Kind::Title, QStringLiteral("title"));
        add(m_window, m_window->toolTip(), Kind::ToolTip, QStringLiteral("tooltip"));
        add(m_window, ownAccessibleName(m_window), Kind::Name, QStringLiteral("name"));
        if (auto *menu = qobject_cast<QMenu *>(m_window))
            walkMenu(menu, nameOf(menu), taggedDoNotTranslate(menu));
        walkChildren(m_window);
        return std::move(m_texts);
    }

private:
    void add(const QWidget *widget, const QString &text, Kind kind, const QString &what,
             bool takesKey = false) {
        if (!hasLetter(text)) return;
        ShownText shown;
        shown.text = text;
        shown.kind = kind;
        shown.where =
            nameOf(m_window) + QLatin1Char('/') + nameOf(widget) + QLatin1Char(':') + what;
        // A tool tip and a name are the program's own words, on a protected control too,
        // unless they are said to name data.
        shown.doNotTranslate = kind == Kind::ToolTip ? saysIsData(widget, m_window, "DNTToolTip")
                               : kind == Kind::Name
                                   ? saysIsData(widget, m_window, "DNTAccessibleName")
                                   : insideDoNotTranslate(widget, m_window);
        shown.keyGroup = keyGroupOf(widget, m_window);
        shown.canTakeAccessKey = takesKey && !hiddenInItsPage(widget, m_window);
        m_texts.push_back(shown);
    }

    void addAction(const QAction *action, const QString &group, bool dnt, const QString &where,
                   bool takesKey, bool reachable = true) {
        if (action->isSeparator()) return;
        const bool actionDnt = dnt || taggedDoNotTranslate(action) ||
                               (action->menu() && taggedDoNotTranslate(action->menu()));
        // A menu entry's shortcut follows a tab, written in the names of its keys.
        const QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
        for (const auto &[text, kind] :
             {std::pair{caption, Kind::Caption}, std::pair{action->toolTip(), Kind::ToolTip}}) {
            // A tool tip Qt makes from the caption is the caption again.
            if (kind == Kind::ToolTip && (takesKey || text == QString(caption).remove('&')))
                continue;
            if (!hasLetter(text)) continue;
            ShownText shown;
            shown.text = text;
            shown.kind = kind;
            shown.where = where + QLatin1Char('/') + nameOf(action);
            shown.doNotTranslate = kind != Kind::ToolTip && actionDnt;
            shown.keyGroup = group;
            shown.canTakeAccessKey =
                reachable && takesKey && kind == Kind::Caption && action->isVisible();
            m_texts.push_back(shown);
        }
        // A hidden entry's submenu cannot be opened: its entries' keys cannot be pressed.
        if (QMenu *menu = action->menu())
            walkMenu(menu, where + QLatin1Char('>') + nameOf(menu), actionDnt,
                     reachable && action->isVisible());
    }

    // A menu's entries share a group of their own: a submenu's keys are pressed while only it
    // is open.
    void walkMenu(const QMenu *menu, const QString &where, bool dnt, bool reachable = true) {
        if (!m_menus.insert(menu).second) return;
        const QString group = QStringLiteral("menu:") + where + QLatin1Char('|');
        for (const QAction *action : menu->actions())
            addAction(action, group, dnt, where, true, reachable);
    }

    void walkItems(const QAbstractItemView *view) {
        const QAbstractItemModel *model = view->model();
        if (!model) return;
        const auto *tree = qobject_cast<const QTreeView *>(view);
        const bool headerShown = !tree || !tree->isHeaderHidden();
        if (headerShown)
            for (int c = 0; c < model->columnCount(); ++c)
                add(view, model->headerData(c, Qt::Horizontal).toString(), Kind::Header,
                    QStringLiteral("column %1").arg(c));
        // Columns of names the program keeps as they are (codes, symbols) or of the user's data.
        QSet<int> namesOnly;
        for (const QString &column :
             view->property("DNTColumns").toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            namesOnly.insert(column.trimmed().toInt());
        int rows = 0;
        std::function<void(const QModelIndex &)> walkRows = [&](const QModelIndex &parent) {
            for (int r = 0; r < model->rowCount(parent) && rows < kMaxRows; ++r, ++rows)
                for (int c = 0; c < model->columnCount(parent); ++c) {
                    const QModelIndex index = model->index(r, c, parent);
                    if (namesOnly.contains(c)) {
                        if (c == 0 && tree) walkRows(index);
                        continue;
                    }
                    const QString where = QStringLiteral("item %1,%2").arg(r).arg(c);
                    add(view, index.data(Qt::DisplayRole).toString(), Kind::Item, where);
                    add(view, index.data(Qt::ToolTipRole).toString(), Kind::ToolTip, where);
                    if (c == 0 && tree) walkRows(index);
                }
        };
        walkRows(QModelIndex());
    }

    void walkWidget(QWidget *w) {
        add(w, w->toolTip(), Kind::ToolTip, QStringLiteral("tooltip"));
        if (const QString name = ownAccessibleName(w); !isColourCode(name))
            add(w, name, Kind::Name, QStringLiteral("name"));
        add(w, w->accessibleDescription(), Kind::Name, QStringLiteral("description"));
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            add(w, sub->windowTitle(), Kind::Title, QStringLiteral("title"));
            // Its window menu (restore, move, size, close).
            if (QMenu *menu = sub->systemMenu())
                walkMenu(menu, nameOf(m_window) + QLatin1Char('/') + nameOf(w), false);
        }
        if (auto *dock = qobject_cast<QDockWidget *>(w))
            add(w, dock->windowTitle(), Kind::Title, QStringLiteral("title"));
        if (auto *label = qobject_cast<QLabel *>(w)) {
            add(w, label->text(), Kind::Caption, QStringLiteral("text"), label->buddy() != nullptr);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            auto *tool = qobject_cast<QToolButton *>(w);
            // A toolbar's buttons show their actions, read with the toolbar.
            if (!(tool && tool->defaultAction()))
                add(w, button->text(), Kind::Caption, QStringLiteral("text"), !tool);
            QMenu *menu = tool ? tool->menu() : nullptr;
            if (auto *push = qobject_cast<QPushButton *>(w)) menu = push->menu();
            if (menu)
                walkMenu(menu, nameOf(m_window) + QLatin1Char('/') + nameOf(w),
                         insideDoNotTranslate(w, m_window));
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            add(w, box->title(), Kind::Caption, QStringLiteral("title"), true);
        } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(w, tabs->tabText(i), Kind::Caption, QStringLiteral("tab %1").arg(i), true);
                add(w, tabs->tabToolTip(i), Kind::ToolTip, QStringLiteral("tab %1").arg(i));
            }
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            if (!qobject_cast<QTabWidget *>(w->parentWidget()))
                for (int i = 0; i < bar->count(); ++i) {
                    add(w, bar->tabText(i), Kind::Caption, QStringLiteral("tab %1").arg(i), true);
                    add(w, bar->tabToolTip(i), Kind::ToolTip, QStringLiteral("tab %1").arg(i));
                }
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                add(w, combo->itemText(i), Kind::Item, QStringLiteral("item %1").arg(i));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            // A header is read with its view; a combo box's list with the combo box.
            if (!qobject_cast<QHeaderView *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()))
                walkItems(view);
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // What a text box holds is the user's; only its hint is the program's.
            if (!qobject_cast<QAbstractSpinBox *>(w->parentWidget()) &&
                !qobject_cast<QComboBox *>(w->parentWidget()))
                add(w, edit->placeholderText(), Kind::Hint, QStringLiteral("hint"));
        } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
            add(w, spin->prefix(), Kind::Caption, QStringLiteral("prefix"));
            add(w, spin->suffix(), Kind::Caption, QStringLiteral("suffix"));
            add(w, spin->specialValueText(), Kind::Caption, QStringLiteral("special value"));
        } else if (auto *number = qobject_cast<QDoubleSpinBox *>(w)) {
            add(w, number->prefix(), Kind::Caption, QStringLiteral("prefix"));
            add(w, number->suffix(), Kind::Caption, QStringLiteral("suffix"));
            add(w, number->specialValueText(), Kind::Caption, QStringLiteral("special value"));
        } else if (auto *text = qobject_cast<QTextEdit *>(w)) {
            add(w, text->placeholderText(), Kind::Hint, QStringLiteral("hint"));
            if (text->isReadOnly()) add(w, text->toPlainText(), Kind::Caption, "text");
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            add(w, plain->placeholderText(), Kind::Hint, QStringLiteral("hint"));
            if (plain->isReadOnly()) add(w, plain->toPlainText(), Kind::Caption, "text");
        } else if (auto *status = qobject_cast<QStatusBar *>(w)) {
            add(w, status->currentMessage(), Kind::Caption, QStringLiteral("message"));
        }
        const bool dnt = insideDoNotTranslate(w, m_window);
        const QString where = nameOf(m_window) + QLatin1Char('/') + nameOf(w);
        if (auto *menuBar = qobject_cast<QMenuBar *>(w)) {
            for (const QAction *action : menuBar->actions())
                addAction(action, keyGroupOf(w, m_window), dnt, where, true);
        } else if (auto *toolBar = qobject_cast<QToolBar *>(w)) {
            // Its title names it in the list of toolbars the window offers to show or hide.
            add(w, toolBar->windowTitle(), Kind::Title, QStringLiteral("title"));
            for (const QAction *action : toolBar->actions())
                if (!toolBar->widgetForAction(const_cast<QAction *>(action)) ||
                    qobject_cast<QToolButton *>(
                        toolBar->widgetForAction(const_cast<QAction *>(action))))
                    addAction(action, keyGroupOf(w, m_window), dnt, where, false);
        } else if (w->contextMenuPolicy() == Qt::ActionsContextMenu) {
            for (const QAction *action : w->actions())
                addAction(action, QStringLiteral("menu:") + where + QLatin1Char('|'), dnt, where,
                          true);
        }
    }

    void walkChildren(QWidget *parent) {
        for (QObject *child : parent->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            // Other windows (dialogs, the pop-ups of combo boxes) are not this window's; a
            // document window inside the main window is.
            if (!w || (w->isWindow() && !qobject_cast<QMdiSubWindow *>(w))) continue;
            walkWidget(w);
            walkChildren(w);
        }
    }

    QWidget *m_window;
    std::vector<ShownText> m_texts;
    std::set<const QMenu *> m_menus;
};
} // namespace

std::vector<ShownText> shownTexts(QWidget *window) {
    if (!window) return {};
    return Walker(window).walk();
}

QChar accessKeyOf(const QString &caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&')) continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).toLower();
    }
    return QChar();
}

QString AccessKeyClash::toString() const {
    return QStringLiteral("'%1': %2 (%3) / %4 (%5)")
        .arg(key)
        .arg(first.text, first.where, second.text, second.where);
}

std::vector<AccessKeyClash> accessKeyClashes(const std::vector<ShownText> &texts) {
    std::vector<AccessKeyClash> clashes;
    for (size_t a = 0; a < texts.size(); ++a) {
        if (!texts[a].canTakeAccessKey) continue;
        const QChar key = accessKeyOf(texts[a].text);
        if (key.isNull()) continue;
        for (size_t b = a + 1; b < texts.size(); ++b) {
            if (!texts[b].canTakeAccessKey || accessKeyOf(texts[b].text) != key) continue;
            const QString &ga = texts[a].keyGroup;
            const QString &gb = texts[b].keyGroup;
            if (!ga.startsWith(gb) && !gb.startsWith(ga)) continue;
            clashes.push_back({key, texts[a], texts[b]});
        }
    }
    return clashes;
}
namespace {
// The caption as drawn: the access key's mark left out, "&&" drawn as one "&".
QString drawnCaption(const QString &caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        text += caption.at(i);
    }
    return text;
}

int widestLine(const QFontMetrics &metrics, const QString &text) {
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The columns a label's text inks, of its room (the label's own coordinates): the label drawn
// wider than it stands (by what its text is measured to lack and a few pixels), so that none of
// the text is clipped, then its columns scanned for pixels of the text's colour, set apart from
// the background that row shows at the widened room's right edge. Left-aligned text is counted from
// the room's left edge, text aligned otherwise from its first inked column.
int inkedWidth(QLabel *label, const QRect &room, int measured) {
    const QRect kept = label->geometry();
    label->resize(kept.width() + std::max(0, measured - room.width()) + 8, kept.height());
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The background column: the widened room's last, clear of any frame.
    const int clear = std::min(label->contentsRect().right(), image.width() - 1);
    label->setGeometry(kept);
    const QColor text = label->palette().color(
        label->isEnabled() ? QPalette::Active : QPalette::Disabled, label->foregroundRole());
    int first = -1, last = -1;
    for (int y = std::max(0, room.top()); y <= std::min(room.bottom(), image.height() - 1); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const QRgb back = row[clear];
        // Pixels at least a sixth of the way from the background towards the text's colour.
        const int span = std::abs(qRed(back) - text.red()) + std::abs(qGreen(back) - text.green()) +
                         std::abs(qBlue(back) - text.blue());
        if (span < 48) continue;
        for (int x = std::max(0, room.left()); x < clear; ++x) {
            const int off = std::abs(qRed(row[x]) - qRed(back)) +
                            std::abs(qGreen(row[x]) - qGreen(back)) +
                            std::abs(qBlue(row[x]) - qBlue(back));
            if (6 * off < span) continue;
            first = first < 0 ? x : std::min(first, x);
            last = std::max(last, x);
        }
    }
    if (last < 0) return 0;
    const bool leftAligned =
        QStyle::visualAlignment(label->layoutDirection(), label->alignment()) & Qt::AlignLeft;
    return last + 1 - (leftAligned ? room.left() : first);
}

// The room a caption needs beside it in a button, a check box or an option button.
int buttonFrame(const QAbstractButton *button) {
    QStyle *style = button->style();
    int room = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    if (qobject_cast<const QCheckBox *>(button))
        return room + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
    if (qobject_cast<const QRadioButton *>(button))
        return room + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    if (qobject_cast<const QPushButton *>(button))
        return room + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    return room + 4; // a tool button
}

// A control that paints a box of its own over whatever lies under it.
bool paintsABox(const QWidget *w) {
    return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent) ||
           qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QGroupBox *>(w);
}

// What the user sees of the widget, in its own coordinates: its rectangle as far as what holds
// it shows it and no control laid over it covers it.
QRect seenRect(const QWidget *widget) {
    QRegion seen(widget->rect());
    QPoint offset(0, 0); // of the widget in the one being looked at
    for (const QWidget *w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        offset += w->pos();
        seen &= parent->rect().translated(-offset);
        // Its siblings made after it lie over it.
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(w)) + 1; i < siblings.size();
             ++i) {
            auto *above = qobject_cast<const QWidget *>(siblings.at(i));
            if (above && !above->isWindow() && above->isVisible() && paintsABox(above))
                seen -= above->geometry().translated(-offset);
        }
    }
    return seen.isEmpty() ? QRect() : seen.boundingRect();
}

void measureHeader(const QHeaderView *header, const QString &where, std::vector<CutText> &cut) {
    const QAbstractItemModel *model = header->model();
    if (!model || header->orientation() != Qt::Horizontal) return;
    const QRect seen = seenRect(header);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section)) continue;
        const QString text = model->headerData(section, Qt::Horizontal).toString();
        if (!hasLetter(text)) continue;
        const int left = header->sectionViewportPosition(section);
        // A column scrolled out of sight is reached by scrolling: what shows of it counts.
        if (left >= seen.right() || left + header->sectionSize(section) <= seen.left()) continue;
        const int has = std::min(left + header->sectionSize(section), seen.right() + 1) -
                        std::max(left, seen.left());
        const int needed = header->fontMetrics().horizontalAdvance(text) + 2 * margin;
        if (needed > has + 1)
            cut.push_back({text, where + QStringLiteral(":column %1").arg(section), needed, has});
    }
}

// The captions a table shows in its cells (a grid whose first row is its column captions): the
// cells of the rows in sight, but those of the columns it names in "DNTColumns" (the user's data,
// which a narrow column may show in part), against what shows of their columns.
void measureCells(const QTableView *table, const QString &where, std::vector<CutText> &cut) {
    const QAbstractItemModel *model = table->model();
    if (!model) return;
    QSet<int> data;
    for (const QString &column :
         table->property("DNTColumns").toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
        data.insert(column.trimmed().toInt());
    const QWidget *viewport = table->viewport();
    const QRect seen = seenRect(viewport);
    // The room the view's delegate leaves round a cell's text, each side.
    const int margin =
        table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int row = 0; row < model->rowCount() && row < kMaxRows; ++row) {
        const int top = table->rowViewportPosition(row);
        if (table->isRowHidden(row) || top > seen.bottom() ||
            top + table->rowHeight(row) <= seen.top())
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (data.contains(column) || table->isColumnHidden(column)) continue;
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (!hasLetter(text)) continue;
            const int left = table->columnViewportPosition(column);
            const int has = std::min(left + table->columnWidth(column), seen.right() + 1) -
                            std::max(left, seen.left());
            if (has <= 0) continue;
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : table->font());
            int needed = metrics.horizontalAdvance(text) + 2 * margin;
            if (!index.data(Qt::DecorationRole).isNull()) needed += table->iconSize().width() + 4;
            // A cell that breaks its text into lines has the row's height for them.
            const bool fitsOnLines =
                table->wordWrap() &&
                metrics.boundingRect(QRect(0, 0, has - 2 * margin, 1 << 20), Qt::TextWordWrap, text)
                        .height() <= table->rowHeight(row) &&
                std::ranges::all_of(text.split(QLatin1Char(' ')), [&](const QString &word) {
                    return metrics.horizontalAdvance(word) + 2 * margin <= has + 1;
                });
            if (needed > has + 1 && !fitsOnLines)
                cut.push_back({text, where + QStringLiteral(":item %1,%2").arg(row).arg(column),
                               needed, has});
        }
    }
}

void measureTabs(const QTabBar *bar, const QString &where, std::vector<CutText> &cut) {
    const QRect seen = seenRect(bar);
    for (int i = 0; i < bar->count(); ++i) {
        const QString text = bar->tabText(i);
        if (!hasLetter(text) || !bar->isTabVisible(i)) continue;
        QStyleOptionTab option;
        option.initFrom(bar);
        option.shape = bar->shape();
        const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar);
        const int icon = bar->tabIcon(i).isNull() ? 0 : bar->iconSize().width() + 4;
        const int needed =
            bar->fontMetrics().horizontalAdvance(drawnCaption(text)) + padding + icon;
        // A tab scrolled wholly out of sight is reached with the bar's scroll buttons; of one
        // that shows, what the buttons leave of it.
        QRect tab = bar->tabRect(i).intersected(seen);
        if (tab.isEmpty()) continue;
        for (const QToolButton *button : bar->findChildren<QToolButton *>())
            if (button->isVisible()) {
                const QRect under = button->geometry();
                if (under.left() <= tab.left() && under.right() >= tab.right()) continue;
                if (under.left() > tab.left() && under.left() <= tab.right())
                    tab.setRight(under.left() - 1);
                else if (under.right() >= tab.left() && under.right() < tab.right())
                    tab.setLeft(under.right() + 1);
            }
        const int has = tab.width();
        if (needed > has + 1)
            cut.push_back({text, where + QStringLiteral(":tab %1").arg(i), needed, has});
    }
}

void measureToolBar(QToolBar *bar, const QString &where, std::vector<CutText> &cut) {
    for (QAction *action : bar->actions()) {
        QWidget *control = bar->widgetForAction(action);
        auto *button = qobject_cast<QToolButton *>(control);
        const QString text = action->text().remove(QLatin1Char('&'));
        // An entry the toolbar has no room for waits in its extension menu, out of sight.
        if (control && action->isVisible() && !action->isSeparator() && control->isHidden()) {
            const QString shown = hasLetter(text) ? text : action->toolTip();
            cut.push_back({shown,
                           where + QLatin1Char('/') + nameOf(action) + QStringLiteral(":hidden"),
                           control->sizeHint().width(), 0});
            continue;
        }
        if (!button || !button->isVisible() ||
            button->toolButtonStyle() == Qt::ToolButtonIconOnly || !hasLetter(text))
            continue;
        const int needed = button->fontMetrics().horizontalAdvance(text) + buttonFrame(button);
        const int has = std::min(button->width(), seenRect(button).width());
        if (needed > has + 1)
            cut.push_back({text,
                           where + QLatin1Char('/') + nameOf(action) + QStringLiteral(":text"),
                           needed, has});
    }
}
// The control is part of what is measured: neither a window of its own nor in one opened from
// it (a docked window such as Layers, which lives in the main window, is measured on its own).
bool inWindow(const QWidget *control, const QWidget *window) {
    for (const QWidget *w = control; w && w != window; w = w->parentWidget())
        if (w->isWindow()) return false;
    return true;
}
} // namespace

std::vector<CutText> cutTexts(QWidget *window) {
    std::vector<CutText> cut;
    if (!window) return cut;
    // Laid out as the user sees it once the captions just set have been measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const auto where = [window](const QWidget *w) {
        return nameOf(window) + QLatin1Char('/') + nameOf(w);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!inWindow(w, window) || !w->isVisible()) continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            const QString text = label->text();
            if (!hasLetter(text) || !label->pixmap().isNull() || Qt::mightBeRichText(text) ||
                label->textFormat() == Qt::RichText)
                continue;
            const QRect room =
                label->contentsRect()
                    .adjusted(label->margin(), label->margin(), -label->margin(), -label->margin())
                    .intersected(seenRect(label));
            if (label->wordWrap()) {
                // The lines the label breaks its text into at its width.
                const int needed = label->heightForWidth(label->width());
                if (needed > label->height() + 1)
                    cut.push_back(
                        {text, where(label) + QStringLiteral(":text"), needed, label->height()});
                continue;
            }
            const int needed = widestLine(label->fontMetrics(), drawnCaption(text));
            if (needed > room.width() + 1) {
                cut.push_back({text, where(label) + QStringLiteral(":text"), needed, room.width()});
                continue;
            }
            // The text as drawn can reach past the width measured for it.
            const int inked = inkedWidth(label, room, needed);
            if (inked > room.width())
                cut.push_back({text, where(label) + QStringLiteral(":ink"), inked, room.width()});
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            const QString text = button->text();
            if (!hasLetter(text) || qobject_cast<QToolButton *>(button)) continue;
            const int needed =
                widestLine(button->fontMetrics(), drawnCaption(text)) + buttonFrame(button);
            const int has = std::min(button->width(), seenRect(button).width());
            if (needed > has + 1)
                cut.push_back({text, where(button) + QStringLiteral(":text"), needed, has});
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            const QString title = group->title();
            if (!hasLetter(title)) continue;
            const int needed = group->fontMetrics().horizontalAdvance(drawnCaption(title)) + 16;
            const int has = std::min(group->width(), seenRect(group).width());
            if (needed > has + 1)
                cut.push_back({title, where(group) + QStringLiteral(":title"), needed, has});
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            measureHeader(header, where(header->parentWidget() ? header->parentWidget() : header),
                          cut);
        } else if (auto *table = qobject_cast<QTableView *>(w)) {
            measureCells(table, where(table), cut);
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            const QWidget *named = qobject_cast<QTabWidget *>(w->parentWidget())
                                       ? w->parentWidget()
                                       : static_cast<QWidget *>(bar);
            measureTabs(bar, where(named), cut);
        } else if (auto *toolBar = qobject_cast<QToolBar *>(w)) {
            measureToolBar(toolBar, where(toolBar), cut);
        }
    }
    return cut;
}
} // namespace lwtest
