#include "ucDrawWidth.h"

#include "foundation/clsEventLock.h"
#include "foundation/modDefaults.h"
#include "foundation/modMeasurements.h"
#include "lwdesigner/controls/modLengthText.h"
#include "platform/uiwidgets/ShortcutTaking.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"
#include "text/modMessages.h"
#include "ui_ucDrawWidth.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr int kPoints = 4;        // the length unit code of points
constexpr double kMaxPoints = 72; // 1000 mils
constexpr double kMaxMils = 1000;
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
    for (const double points : {0.25, 0.5, 0.75, 1.0, 2.0, 4.0, 8.0, 16.0})
        box->addItem(pointsText(points), 0);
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
    // Every way out of the box but leaving it (a shortcut, a toolbar button, a menu, the
    // window's close) takes the typed width first, or refuses it and does not act.
    common::takeBeforeShortcuts(this, [this] { return cboDrawWidth_Validate(); });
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

QString ucDrawWidth::pointsText(double points) {
    const double rounded = vb::roundHalfEven(points * 100) / 100;
    if (rounded > 0)
        return vb::numberToText(rounded).replace(u'.', modLengthText::decimalSeparator()) +
               QStringLiteral(" pt");
    return modL10::localizeString(QStringLiteral("Hairline"));
}

double ucDrawWidth::getDrawWidth() const {
    return m_mils;
}

void ucDrawWidth::showHeldWidth() {
    ui->cboDrawWidth->setEditText(pointsText(modMeasurements::convertFromMils(m_mils, kPoints)));
}

void ucDrawWidth::setDrawWidth(double mils) {
    clsEventLock lock(m_queue);
    if (!(mils <= kMaxMils)) return; // refused: the box keeps its width
    // A width written as no hundredth of a point is a hairline.
    m_mils =
        pointsText(modMeasurements::convertFromMils(mils, kPoints)) == pointsText(0) ? 0 : mils;
    showHeldWidth();
}

bool ucDrawWidth::cboDrawWidth_Validate() {
    QComboBox *box = ui->cboDrawWidth;
    const QString typed = box->currentText().trimmed();
    // The text as the box wrote it changes nothing; an emptied box takes its width back.
    if (typed == pointsText(modMeasurements::convertFromMils(m_mils, kPoints)) || typed.isEmpty()) {
        showHeldWidth();
        return true;
    }
    double mils = 0;
    if (typed.compare(pointsText(0), Qt::CaseInsensitive) != 0 &&
        typed.compare(QStringLiteral("Hairline"), Qt::CaseInsensitive) != 0) {
        const modLengthText::Reading reading = modLengthText::readLength(typed, kPoints);
        const bool inRange = reading.isLength() && reading.mils >= 0 && reading.mils <= kMaxMils;
        if (!inRange) {
            showHeldWidth();
            if (!reading.isLength())
                modLengthText::showRefusal(typed, reading, kPoints);
            else
                modMessages::showLengthOutOfRangeMsg(typed, QStringLiteral("0"),
                                                     QString::number(kMaxPoints),
                                                     modMeasurements::getUnitAbbreviation(kPoints));
            return false;
        }
        mils = reading.mils;
    }
    const bool changed = mils != m_mils;
    m_mils = mils;
    showHeldWidth();
    if (changed && !m_queue->areEventsLocked()) emit drawWidthChanged(m_mils);
    return true;
}

bool ucDrawWidth::eventFilter(QObject *watched, QEvent *event) {
    if (watched != ui->cboDrawWidth) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cboDrawWidth_Validate();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        cboDrawWidth_Validate();
    }
    return false;
}

void ucDrawWidth::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    ui->cboDrawWidth->setGeometry(0, 0, width(), height());
}
