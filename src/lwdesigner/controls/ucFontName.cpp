#include "ucFontName.h"

#include "foundation/clsEventLock.h"
#include "objects/modFontNames.h"
#include "text/widgets/QtListControl.h"
#include "ui_ucFontName.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr int kMinimumWidth = 150, kMinimumHeight = 21; // 2250 and 315 twips
}

ucFontName::ucFontName(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::ucFontName>()) {
    ui->setupUi(this);
    QComboBox *box = ui->cboFontName;
    box->setCompleter(nullptr);
    box->setAccessibleName(QStringLiteral("Font name"));
    setLbwToolTipText(QStringLiteral("Select the font name"));
    // The box has the focus and hands keys and focus changes to its line edit.
    box->installEventFilter(this);
    // The box itself picks an entry matching the text when editing ends; the control's own
    // handlers decide what a typed text stands for.
    QObject::disconnect(box->lineEdit(), SIGNAL(editingFinished()), box, nullptr);
    setFocusProxy(box);
    // One line high, as its neighbours in a band or a dialog, however tall the room it is given.
    setMinimumWidth(kMinimumWidth);
    setFixedHeight(std::max(kMinimumHeight, box->sizeHint().height()));
    connect(box, &QComboBox::activated, this, [this] { cboFontName_Click(); });
    initializeFontNames();
}

ucFontName::~ucFontName() = default;

QComboBox *ucFontName::box() const {
    return ui->cboFontName;
}
bool ucFontName::isBoxEnabled() const {
    return ui->cboFontName->isEnabled();
}
void ucFontName::setBoxEnabled(bool enabled) {
    ui->cboFontName->setEnabled(enabled);
}
QString ucFontName::lbwToolTipText() const {
    return ui->cboFontName->toolTip();
}
void ucFontName::setLbwToolTipText(const QString &text) {
    ui->cboFontName->setToolTip(text);
}
QList<QWidget *> ucFontName::getControls() const {
    return {ui->cboFontName};
}

void ucFontName::initializeFontNames() {
    clsEventLock lock(m_queue);
    QComboBox *box = ui->cboFontName;
    QtListControl list(box);
    modFontNames::fillFontNameList(&list);
    if (box->count() == 0) return;
    // The box keeps its names sorted, whatever the case.
    QStringList names;
    for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(0);
}

void ucFontName::setFontName(const QString &name) {
    if (m_queue->areEventsLocked()) return;
    clsEventLock lock(m_queue);
    m_fontName = name;
    ui->cboFontName->setEditText(name);
}

QString ucFontName::isFontPresent(const QString &text) const {
    if (text.isEmpty()) return {};
    const QComboBox *box = ui->cboFontName;
    for (int i = 0; i < box->count(); ++i) {
        const QString entry = box->itemText(i);
        if (entry.left(text.length()).compare(text, Qt::CaseInsensitive) == 0) return entry;
    }
    return {};
}

void ucFontName::cboFontName_Click() {
    if (m_queue->areEventsLocked()) return;
    const QString text = ui->cboFontName->currentText();
    setFontName(text);
    clsEventLock lock(m_queue);
    emit FontNameChanged(text);
}

void ucFontName::cboFontName_LostFocus() {
    const QString found = isFontPresent(ui->cboFontName->currentText());
    if (!found.isEmpty() && found != m_fontName) {
        setFontName(found);
        emit FontNameChanged(found);
    } else {
        clsEventLock lock(m_queue);
        ui->cboFontName->setEditText(m_fontName);
    }
}

bool ucFontName::eventFilter(QObject *watched, QEvent *event) {
    if (watched != ui->cboFontName) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Esc takes back an edit under way; with none it goes on to the window (a dialog
        // closes as Cancel).
        if (key == Qt::Key_Escape && ui->cboFontName->currentText() != m_fontName) {
            setFontName(getFontName());
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cboFontName_LostFocus();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            cboFontName_LostFocus();
    }
    return false;
}

void ucFontName::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    ui->cboFontName->setGeometry(0, 0, width(), height());
}
