/*
 * Shows one colour as RGB, HSV, CMYK and hexadecimal at once and lets the user type in each form.
 * The colour is held as hue in degrees with saturation and value from 0 to 1; a typed number
 * updates it, rewrites the other groups and raises colorChanged. m_fillQueue is locked during
 * these writes, or each setText would start the handler of its own group. beginEdit keeps the
 * colour from before the first keystroke, and takeBox ends the edit by accepting the number or
 * bringing that colour back.
 */
#include "ucColorBoxes.h"

#include "foundation/clsEventLock.h"
#include "graphics/modColorGraphics.h"
#include "modLengthText.h"
#include "platform/uiwidgets/ShortcutTaking.h"
#include "platform/vb/VbNumber.h"
#include "ui_ucColorBoxes.h"

#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace modColorGraphics;

namespace {
// A half goes to the even neighbour: 0.5 of 255 is 127.5 and is written as 128.
QString wholeNumberText(double value) {
    return vb::numberToText(vb::roundHalfEven(value));
}

// The box's whole number from 0 to max; none while it holds anything else (a number being
// typed over, "2.5", "256", an emptied box).
std::optional<double> boxValue(const QLineEdit *box, double max) {
    const modLengthText::NumberReading reading = modLengthText::readNumber(box->text());
    if (!reading.isNumber() || reading.value != std::floor(reading.value) || reading.value < 0 ||
        reading.value > max)
        return std::nullopt;
    return reading.value;
}

// A box of a group that holds numbers only (groupHoldsNumbers).
double readBox(const QLineEdit *box) {
    // 360 is the largest limit of the boxes, so it turns away nothing that groupHoldsNumbers has
    // accepted with the box's own limit. The callers must make that check first, or an unfinished
    // text would count as 0.
    return boxValue(box, 360).value_or(0);
}

// A number the boxes were written with (black's hue is written "-1") held within 0 to max.
void clampBox(QLineEdit *box, double max) {
    const modLengthText::NumberReading written = modLengthText::readNumber(box->text());
    const double n = written.isNumber() ? written.value : 0;
    if (n < 0)
        box->setText(QStringLiteral("0"));
    else if (n > max)
        box->setText(wholeNumberText(max));
}

// Packs the channels with red in the lowest byte: 1, 0.5 and 0 become 255, 128 and 0, which gives
// 0x0080FF.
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
    // A shortcut, a click elsewhere or the window's close takes the typed number first.
    for (QLineEdit *box : allBoxes())
        common::takeBeforeShortcuts(box, [this, box] { return takeBox(box); });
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
    m_editing = false;
    clsEventLock raiseLock(m_raiseQueue);
    clsEventLock fillLock(m_fillQueue);
    // The exact values are kept, not read back from the rounded boxes, so getColor returns what
    // was set, including a hue of -1 that the box shows as 0.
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
    rememberShown();
}

QList<QWidget *> ucColorBoxes::getControls() const {
    QList<QWidget *> controls;
    // Direct children only, so the inner parts of the hexadecimal box are not listed on their own.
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
    // Callers hold m_fillQueue, so a colorChanged from this write stops at the first line of
    // processTextHexChange.
    ui->ucHexBox1->setColor(colorOf(r, g, b));
}

void ucColorBoxes::raiseColorChanged() {
    if (!m_raiseQueue->areEventsLocked()) emit colorChanged(m_hue, m_saturation, m_value);
}

std::vector<QLineEdit *> ucColorBoxes::allBoxes() const {
    // rememberShown stores the texts in this order and takeBox puts them back by position, so the
    // order has to be the same for both.
    std::vector<QLineEdit *> boxes(txtRGB.begin(), txtRGB.end());
    boxes.insert(boxes.end(), txtHSV.begin(), txtHSV.end());
    boxes.insert(boxes.end(), txtCMYK.begin(), txtCMYK.end());
    return boxes;
}

double ucColorBoxes::maxOf(const QLineEdit *box) const {
    if (std::find(txtRGB.begin(), txtRGB.end(), box) != txtRGB.end()) return 255;
    return box == txtHSV[0] ? 360 : 100;
}

bool ucColorBoxes::groupHoldsNumbers(const QLineEdit *box) const {
    const auto all = [this](const auto &group) {
        // The test is whether a value is present, not what it is, so a box holding 0 counts as a
        // number.
        return std::all_of(group.begin(), group.end(),
                           [this](const QLineEdit *b) { return boxValue(b, maxOf(b)); });
    };
    if (std::find(txtRGB.begin(), txtRGB.end(), box) != txtRGB.end()) return all(txtRGB);
    if (std::find(txtHSV.begin(), txtHSV.end(), box) != txtHSV.end()) return all(txtHSV);
    return all(txtCMYK);
}

// Runs at each change of a text but records only at the first one of an edit. The texts are kept
// beside the colour because different CMYK mixes can give the same colour, so working the boxes
// out again may not return the numbers that stood there. They are kept only if they belong to the
// colour held.
void ucColorBoxes::beginEdit() {
    if (m_editing) return;
    m_editing = true;
    m_held = {m_hue, m_saturation, m_value};
    m_heldTexts.clear();
    if (m_shownColor == m_held) m_heldTexts = m_shownTexts;
}

void ucColorBoxes::rememberShown() {
    m_shownTexts.clear();
    for (const QLineEdit *box : allBoxes()) m_shownTexts.push_back(box->text());
    m_shownColor = {m_hue, m_saturation, m_value};
}

bool ucColorBoxes::takeBox(QLineEdit *box) {
    // Copied because a refusal rewrites the box, and the return value below still depends on what
    // was typed.
    const QString typed = box->text();
    const double max = maxOf(box);
    // Refused: the colour from before the edit comes back in every box before the user is told
    // why (an emptied box says nothing).
    const std::optional<double> taken = modLengthText::takeNumber(
        typed, 0, max, true, QStringLiteral("0"), QString::number(max, 'f', 0), [this] {
            // Read before setColor, which clears m_editing.
            const bool edited = m_editing;
            const std::array<double, 3> held =
                edited ? m_held : std::array<double, 3>{m_hue, m_saturation, m_value};
            setColor(held[0], held[1], held[2]);
            if (!edited) return;
            const std::vector<QLineEdit *> boxes = allBoxes();
            // The locks inside setColor are released by now; without this one each setText would
            // begin a new edit.
            clsEventLock lock(m_fillQueue);
            for (size_t i = 0; i < boxes.size() && i < m_heldTexts.size(); ++i)
                boxes[i]->setText(m_heldTexts[i]);
            rememberShown();
            // The host may have followed the typing: on the way to 256, the texts 2 and 25 were
            // valid and raised their colours. setColor raises nothing, so the return to the old
            // colour is announced here.
            raiseColorChanged();
        });
    m_editing = false;
    // An emptied box counts as settled and returns true; false is left for a text that was
    // refused.
    if (!taken) return typed.trimmed().isEmpty();
    // " 3 " and "007" show as the number taken.
    const QString shown = wholeNumberText(*taken);
    if (box->text() != shown) {
        clsEventLock lock(m_fillQueue);
        box->setText(shown);
    }
    rememberShown();
    return true;
}

void ucColorBoxes::processTextRGBChange() {
    if (m_fillQueue->areEventsLocked()) return;
    beginEdit();
    // A colour is read only from numbers the boxes take: a text being typed over ("2.5", "256",
    // an emptied box) changes nothing until it is one, and is refused when the box is left.
    if (!groupHoldsNumbers(txtRGB[0])) return;
    // From here the other groups are rewritten. The RGB boxes are left alone, since the user is
    // typing in one of them and a new text would move the cursor.
    clsEventLock lock(m_fillQueue);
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
    beginEdit();
    if (!groupHoldsNumbers(txtHSV[0])) return;
    clsEventLock lock(m_fillQueue);
    // Taken directly from the boxes and not by way of RGB, which has no hue for a grey: a hue of
    // 200 with saturation 0 stays 200.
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

// The hexadecimal box reports a colour, not a text in progress, so there is no edit to begin and
// the new texts are remembered at once.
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
    rememberShown();
    raiseColorChanged();
}

void ucColorBoxes::processTextCMYKChange() {
    if (m_fillQueue->areEventsLocked()) return;
    beginEdit();
    if (!groupHoldsNumbers(txtCMYK[0])) return;
    clsEventLock lock(m_fillQueue);
    double r = 0, g = 0, b = 0;
    // Percentages become fractions, 40 giving 0.4. The colour is stored as HSV by way of RGB,
    // while the CMYK boxes keep the mix as typed.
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
    // Every character typed stays as typed: the number is read as it is typed and taken on
    // Enter or leaving the box, where a text that is no whole number of the box's range is
    // refused naming the range ("2.5" was 25, "256" 255).
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // A refusal swallows the key, so Enter does not go on to the dialog's default button;
        // after an accepted number it passes through.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return !takeBox(box);
    } else if (event->type() == QEvent::FocusIn) {
        // Selected once the event loop runs again, because the mouse press that brings the focus
        // would otherwise set the cursor afterwards and undo it. With the box as context, the call
        // is dropped if the box is gone.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
        takeBox(box);
    }
    return false;
}
