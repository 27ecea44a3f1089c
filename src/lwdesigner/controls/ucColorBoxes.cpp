#include "ucColorBoxes.h"

#include "foundation/clsEventLock.h"
#include "graphics/modColorGraphics.h"
#include "modLengthText.h"
#include "platform/vb/VbNumber.h"
#include "ui_ucColorBoxes.h"

#include <QKeyEvent>
#include <QTimer>

using namespace modColorGraphics;

namespace {
QString wholeNumberText(double value) {
    return vb::numberToText(vb::roundHalfEven(value));
}

// The box holds digits only (its keys are filtered); an empty box reads as 0.
double readBox(const QLineEdit *box) {
    return modLengthText::readNumber(box->text()).value;
}

void clampBox(QLineEdit *box, double max) {
    const double n = readBox(box);
    if (n < 0)
        box->setText(QStringLiteral("0"));
    else if (n > max)
        box->setText(wholeNumberText(max));
}

int32_t colorOf(double r, double g, double b) {
    const auto byte = [](double c) { return int32_t(vb::roundHalfEven(c * 255)); };
    return byte(r) | byte(g) << 8 | byte(b) << 16;
}
} // namespace

ucColorBoxes::ucColorBoxes(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::ucColorBoxes>()) {
    ui->setupUi(this);
    txtRGB = {ui->txtRGB_0, ui->txtRGB_1, ui->txtRGB_2};
    txtHSV = {ui->txtHSV_0, ui->txtHSV_1, ui->txtHSV_2};
    txtCMYK = {ui->txtCMYK_0, ui->txtCMYK_1, ui->txtCMYK_2, ui->txtCMYK_3};
    const auto wire = [this](QLineEdit *box, void (ucColorBoxes::*handler)()) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, handler);
    };
    for (QLineEdit *box : txtRGB) wire(box, &ucColorBoxes::processTextRGBChange);
    for (QLineEdit *box : txtHSV) wire(box, &ucColorBoxes::processTextHSVChange);
    for (QLineEdit *box : txtCMYK) wire(box, &ucColorBoxes::processTextCMYKChange);
    connect(ui->ucHexBox1, &ucHexBox::colorChanged, this, &ucColorBoxes::processTextHexChange);
    setColor(120, 0.8, 0.8);
}

ucColorBoxes::~ucColorBoxes() = default;

ucHexBox *ucColorBoxes::hexBox() const {
    return ui->ucHexBox1;
}

void ucColorBoxes::getColor(double &h, double &s, double &v) const {
    h = m_hue;
    s = m_saturation;
    v = m_value;
}

void ucColorBoxes::setColor(double h, double s, double v) {
    clsEventLock raiseLock(m_raiseQueue);
    clsEventLock fillLock(m_fillQueue);
    m_hue = h;
    m_saturation = s;
    m_value = v;
    double r = 0, g = 0, b = 0, c = 0, m = 0, y = 0, k = 0;
    convertHSVToRGB(h, s, v, r, g, b);
    convertRGBToCMYK(r, g, b, c, m, y, k);
    writeRGB(r, g, b);
    writeHex(r, g, b);
    writeCMYK(c, m, y, k);
    writeHSV();
}

QList<QWidget *> ucColorBoxes::getControls() const {
    QList<QWidget *> controls;
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) controls << child;
    return controls;
}

void ucColorBoxes::writeRGB(double r, double g, double b) {
    const double values[] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        txtRGB[i]->setText(wholeNumberText(values[i] * 255));
        clampBox(txtRGB[i], 255);
    }
}

void ucColorBoxes::writeHSV() {
    // Black's hue of -1 is written "-1" and clamped to 0.
    txtHSV[0]->setText(wholeNumberText(m_hue));
    txtHSV[1]->setText(wholeNumberText(m_saturation * 100));
    txtHSV[2]->setText(wholeNumberText(m_value * 100));
    const double max[] = {360, 100, 100};
    for (int i = 0; i < 3; ++i) clampBox(txtHSV[i], max[i]);
}

void ucColorBoxes::writeCMYK(double c, double m, double y, double k) {
    const double values[] = {c, m, y, k};
    for (int i = 0; i < 4; ++i) {
        txtCMYK[i]->setText(wholeNumberText(values[i] * 100));
        clampBox(txtCMYK[i], 100);
    }
}

void ucColorBoxes::writeHex(double r, double g, double b) {
    ui->ucHexBox1->setColor(colorOf(r, g, b));
}

void ucColorBoxes::raiseColorChanged() {
    if (!m_raiseQueue->areEventsLocked()) emit colorChanged(m_hue, m_saturation, m_value);
}

void ucColorBoxes::processTextRGBChange() {
    if (m_fillQueue->areEventsLocked()) return;
    clsEventLock lock(m_fillQueue);
    for (QLineEdit *box : txtRGB) clampBox(box, 255);
    const double r = readBox(txtRGB[0]) / 255, g = readBox(txtRGB[1]) / 255,
                 b = readBox(txtRGB[2]) / 255;
    double c = 0, m = 0, y = 0, k = 0;
    convertRGBToHSV(r, g, b, m_hue, m_saturation, m_value);
    convertRGBToCMYK(r, g, b, c, m, y, k);
    writeHSV();
    writeHex(r, g, b);
    writeCMYK(c, m, y, k);
    raiseColorChanged();
}

void ucColorBoxes::processTextHSVChange() {
    if (m_fillQueue->areEventsLocked()) return;
    clsEventLock lock(m_fillQueue);
    const double max[] = {360, 100, 100};
    for (int i = 0; i < 3; ++i) clampBox(txtHSV[i], max[i]);
    m_hue = readBox(txtHSV[0]);
    m_saturation = readBox(txtHSV[1]) / 100;
    m_value = readBox(txtHSV[2]) / 100;
    double r = 0, g = 0, b = 0, c = 0, m = 0, y = 0, k = 0;
    convertHSVToRGB(m_hue, m_saturation, m_value, r, g, b);
    convertRGBToCMYK(r, g, b, c, m, y, k);
    writeRGB(r, g, b);
    writeHex(r, g, b);
    writeCMYK(c, m, y, k);
    raiseColorChanged();
}

void ucColorBoxes::processTextHexChange() {
    if (m_fillQueue->areEventsLocked()) return;
    clsEventLock lock(m_fillQueue);
    double r = 0, g = 0, b = 0, c = 0, m = 0, y = 0, k = 0;
    getNormalizedRGB(ui->ucHexBox1->getColor(), r, g, b);
    convertRGBToHSV(r, g, b, m_hue, m_saturation, m_value);
    convertRGBToCMYK(r, g, b, c, m, y, k);
    writeRGB(r, g, b);
    writeHSV();
    writeCMYK(c, m, y, k);
    raiseColorChanged();
}

void ucColorBoxes::processTextCMYKChange() {
    if (m_fillQueue->areEventsLocked()) return;
    clsEventLock lock(m_fillQueue);
    for (QLineEdit *box : txtCMYK) clampBox(box, 100);
    double r = 0, g = 0, b = 0;
    convertCMYKToRGB(readBox(txtCMYK[0]) / 100, readBox(txtCMYK[1]) / 100,
                     readBox(txtCMYK[2]) / 100, readBox(txtCMYK[3]) / 100, r, g, b);
    convertRGBToHSV(r, g, b, m_hue, m_saturation, m_value);
    writeRGB(r, g, b);
    writeHex(r, g, b);
    writeHSV();
    raiseColorChanged();
}

bool ucColorBoxes::eventFilter(QObject *watched, QEvent *event) {
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // Digits only, as the platform's digits-only edit style lets through.
        const QString text = static_cast<QKeyEvent *>(event)->text();
        for (const QChar c : text)
            if (c.isPrint() && !(c >= u'0' && c <= u'9')) return true;
    } else if (event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return false;
}
