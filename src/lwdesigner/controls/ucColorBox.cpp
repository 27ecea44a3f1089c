/*
 * Holds one colour in two views, a hexadecimal box and a swatch, with m_color as the value
 * getColor returns. Typing in the box reaches the swatch through colorChanged; the setters and the
 * dialog write both views under m_queue, which keeps the box's signal from setting the swatch a
 * second time.
 */
#include "ucColorBox.h"

#include "foundation/clsEventLock.h"
#include "graphics/modColorGraphics.h"
#include "modDialogsColors.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/uiwidgets/modAccessibility.h"
#include "ucSwatch.h"
#include "ui_ucColorBox.h"

#include <QMouseEvent>

ucColorBox::ucColorBox(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::ucColorBox>()) {
    ui->setupUi(this);
    setFocusProxy(ui->ucHexBox1);
    // The swatch is named as the field is (its caption), not as a control of its own.
    modAccessibility::nameAsComposite(ui->lblColor);
    setSwatch(0);
    ui->lblColor->installEventFilter(this);
    connect(ui->ucHexBox1, &ucHexBox::colorChanged, this, [this](int32_t color) {
        if (!m_queue->areEventsLocked()) setSwatch(color);
    });
}

ucColorBox::~ucColorBox() = default;

ucHexBox *ucColorBox::hexBox() const {
    return ui->ucHexBox1;
}
ucSwatch *ucColorBox::swatch() const {
    return ui->lblColor;
}

void ucColorBox::setLbwHexColor(QString hexColor) {
    // The text may come with a number sign, which is removed before the conversion: #FF8000 goes
    // on as FF8000.
    setHexColor(hexColor.remove(u'#'));
}

void ucColorBox::setHexColor(const QString &hexColor) {
    clsEventLock lock(m_queue);
    setSwatch(modColorGraphics::convertHexToColor(hexColor));
    ui->ucHexBox1->setHexColor(hexColor);
}

QString ucColorBox::getHexColor() const {
    // Read from the box and not worked out from m_color, so it is the box that decides the form of
    // the text.
    return ui->ucHexBox1->getHexColor();
}

void ucColorBox::setColor(int32_t color) {
    clsEventLock lock(m_queue);
    setSwatch(color);
    ui->ucHexBox1->setColor(color);
}

QList<QWidget *> ucColorBox::getControls() const {
    return {ui->ucHexBox1, ui->lblColor};
}

void ucColorBox::setSwatch(int32_t color) {
    m_color = color;
    // The palette is copied and only its Window colour replaced, so the swatch keeps its other
    // colours.
    QPalette palette = ui->lblColor->palette();
    palette.setColor(QPalette::Window, gdi::toQColor(gdi::ColorRef(color)));
    ui->lblColor->setPalette(palette);
}

void ucColorBox::lblColor_Click() {
    clsEventLock lock(m_queue);
    // The dialog starts from the current colour. setSwatch stores the result in m_color, which the
    // next line relies on, so the two must stay in this order.
    setSwatch(modDialogs::showColorsDialog(m_color));
    ui->ucHexBox1->setColor(m_color);
}

bool ucColorBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->lblColor && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && isEnabled()) {
        lblColor_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
