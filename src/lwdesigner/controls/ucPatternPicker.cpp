/*
 * Shows a list of pictures and translates between its zero-based index and a subclass's codes by
 * way of one-based positions. Setting a value and rebuilding the list hold the event lock, while a
 * user's pick reaches raisePicked. Reading the value with nothing selected first selects the
 * default, so a read can change what the list shows.
 */
#include "ucPatternPicker.h"

#include "foundation/clsEventLock.h"
#include "ui_ucPatternPicker.h"

#include <QIcon>
#include <QResizeEvent>

ucPatternPicker::ucPatternPicker(QWidget *parent, const QString &listName, const QString &toolTip,
                                 std::vector<Entry> entries, int minimumWidth)
    : QWidget(parent), ui(std::make_unique<Ui::ucPatternPicker>()), m_entries(std::move(entries)) {
    ui->setupUi(this);
    ui->imgcboPattern->setObjectName(listName);
    ui->imgcboPattern->setToolTip(toolTip);
    ui->imgcboPattern->setAccessibleName(toolTip.isEmpty() ? QStringLiteral("Gradient Type")
                                                           : toolTip);
    // The first picture sets the icon size for the whole list, so there must be at least one
    // entry.
    ui->imgcboPattern->setIconSize(m_entries.front().picture.size());
    setFocusProxy(ui->imgcboPattern);
    const int listHeight = ui->imgcboPattern->sizeHint().height();
    ui->imgcboPattern->setGeometry(0, 0, std::max(width(), minimumWidth), listHeight);
    setMinimumWidth(minimumWidth);
    setFixedHeight(listHeight);
    buildList();
    // activated comes from the user's choice, not from setCurrentIndex, and also when the same
    // entry is picked again.
    connect(ui->imgcboPattern, &QComboBox::activated, this, [this] {
        if (!m_queue->areEventsLocked()) raisePicked(getValue());
    });
}

ucPatternPicker::~ucPatternPicker() = default;

QComboBox *ucPatternPicker::list() const {
    return ui->imgcboPattern;
}

QList<QWidget *> ucPatternPicker::getControls() const {
    return {ui->imgcboPattern};
}

void ucPatternPicker::buildList() {
    clsEventLock lock(m_queue);
    QComboBox *combo = ui->imgcboPattern;
    combo->clear();
    for (const Entry &e : m_entries) {
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(e.picture), QIcon::Normal);
        // Without a picture of its own for the selected state, Qt would tint the highlighted one.
        icon.addPixmap(QPixmap::fromImage(e.picture), QIcon::Selected);
        combo->addItem(icon, m_showText ? QString::fromLatin1(e.caption) : QString());
    }
    // Adding to an empty list selects its first entry; this undoes that, so getValue falls back to
    // the default.
    combo->setCurrentIndex(-1);
}

void ucPatternPicker::setValue(int code) {
    clsEventLock lock(m_queue);
    // With the mapping of the base class code 3 gives position 4, index 3; a code outside the list
    // keeps the selection.
    const int position = codeToPosition(code);
    if (position >= 1 && position <= ui->imgcboPattern->count())
        ui->imgcboPattern->setCurrentIndex(position - 1);
}

int ucPatternPicker::getValue() {
    if (ui->imgcboPattern->currentIndex() < 0) {
        setValue(defaultCode());
        if (returnsDefaultAtOnce()) return defaultCode();
        if (ui->imgcboPattern->currentIndex() < 0) return 0;
    }
    return positionToCode(ui->imgcboPattern->currentIndex() + 1);
}

void ucPatternPicker::setShowText(bool show) {
    if (show == m_showText) return;
    m_showText = show;
    // The rebuild drops the selection, so a value set before is lost.
    buildList();
}

void ucPatternPicker::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The minimum width and the list's height are kept by the widget's own limits.
    ui->imgcboPattern->setGeometry(0, 0, width(), height());
}
