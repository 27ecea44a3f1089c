#include "ucDrawWidth.h"

#include "foundation/clsEventLock.h"
#include "foundation/modDefaults.h"
#include "foundation/modMeasurements.h"
#include "foundation/modNumericHandler.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"
#include "text/modMessages.h"
#include "ui_ucDrawWidth.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {
constexpr int kPoints = 4;        // the length unit code of points
constexpr double kMaxPoints = 72; // 1000 mils
constexpr int kMinimumWidth = 67; // 1000 twips
} // namespace

ucDrawWidth::ucDrawWidth(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::ucDrawWidth>()) {
    ui->setupUi(this);
    QComboBox *box = ui->cboDrawWidth;
    box->setCompleter(nullptr);
    box->setToolTip(QStringLiteral("Line Width"));
    box->setAccessibleName(QStringLiteral("Line Width"));
    // The thinnest line is named in the user's language; like any word it reads as 0 points.
    box->addItem(pointsText(0), 0);
    for (const char *entry :
         {"0.25 pt", "0.5 pt", "0.75 pt", "1 pt", "2 pt", "4 pt", "8 pt", "16 pt"})
        box->addItem(QString::fromLatin1(entry), 0);
    box->setCurrentIndex(-1);
    box->setEditText(pointsText(0));
    // The box has the focus and hands keys and focus changes to its line edit.
    box->installEventFilter(this);
    // The box itself picks an entry matching the text when editing ends; the control's own
    // handlers decide what a typed text stands for.
    QObject::disconnect(box->lineEdit(), SIGNAL(editingFinished()), box, nullptr);
    setFocusProxy(box);
    // As wide as its longest entry ("Hairline") needs, beside the arrow.
    setMinimumWidth(std::max(kMinimumWidth, box->sizeHint().width()));
    setFixedHeight(box->sizeHint().height());
    connect(box, &QComboBox::activated, this, [this] { cboDrawWidth_Validate(); });
    // As the hosting form reads a width it does not set: the preferred one.
    setDrawWidth(modDefaults::getDefaultDrawWidth());
}

ucDrawWidth::~ucDrawWidth() = default;

QComboBox *ucDrawWidth::box() const {
    return ui->cboDrawWidth;
}

QList<QWidget *> ucDrawWidth::getControls() const {
    return {ui->cboDrawWidth};
}

double ucDrawWidth::readPoints(const QString &text) {
    return vb::val(text);
}

QString ucDrawWidth::pointsText(double points) {
    if (points > 0)
        return vb::numberToText(vb::roundHalfEven(points * 100) / 100) + QStringLiteral(" pt");
    return modL10::localizeString(QStringLiteral("Hairline"));
}

double ucDrawWidth::getDrawWidth() const {
    return modMeasurements::convertToMils(kPoints, readPoints(ui->cboDrawWidth->currentText()));
}

void ucDrawWidth::setDrawWidth(double mils) {
    clsEventLock lock(m_queue);
    const double points = modMeasurements::convertFromMils(mils, kPoints);
    QComboBox *box = ui->cboDrawWidth;
    if (points == readPoints(box->currentText())) return;
    const QString before = box->currentText();
    box->setEditText(pointsText(points));
    if (!cboDrawWidth_Validate()) box->setEditText(before);
}

bool ucDrawWidth::cboDrawWidth_Validate() {
    QComboBox *box = ui->cboDrawWidth;
    const double points = readPoints(box->currentText());
    if (points < 0 || points > kMaxPoints) return false;
    box->setEditText(pointsText(points));
    if (!m_queue->areEventsLocked()) emit drawWidthChanged(getDrawWidth());
    return true;
}

bool ucDrawWidth::eventFilter(QObject *watched, QEvent *event) {
    if (watched != ui->cboDrawWidth) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!cboDrawWidth_Validate()) modMessages::showInvalidWidthMsg();
            return true;
        }
        if (key->key() == Qt::Key_Backspace) return false;
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint()) return false;
        return !modNumericHandler::isNumericKeyCode(text.at(0).unicode());
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        // The platform's validation as the focus moves on: a refused width keeps the focus.
        if (!cboDrawWidth_Validate()) {
            QTimer::singleShot(0, ui->cboDrawWidth, [box = ui->cboDrawWidth] { box->setFocus(); });
            return false;
        }
        clsEventLock lock(m_queue);
        cboDrawWidth_Validate();
    }
    return false;
}

void ucDrawWidth::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    ui->cboDrawWidth->setGeometry(0, 0, width(), height());
}
