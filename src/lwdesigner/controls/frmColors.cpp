/*
 * Holds one new colour that the cells, the old colour's swatch, the plane and the boxes can all
 * set. A click sets the colour as an exact number and then converts it to hue, saturation and
 * value for the two pickers; a change in one picker goes to the other picker and, rounded to
 * bytes, to the new colour. Custom colours change in m_customColors while the dialog is open and
 * reach the preferences on OK alone. The constructor ends with Form_Load, so a colour set by the
 * caller afterwards replaces the starting one.
 */
#include "frmColors.h"

#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "graphics/modColor.h"
#include "graphics/modColorGraphics.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/HelpService.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"
#include "text/widgets/modL10Forms.h"
#include "ucColorBoxes.h"
#include "ucColorPlane.h"
#include "ucSwatch.h"
#include "ui_frmColors.h"

#include <QMouseEvent>

namespace {
// Swaps red and blue, since colours are held as 0xBBGGRR: rgbHex(0xFF8000) gives 0x0080FF.
constexpr int32_t rgbHex(uint32_t rrggbb) {
    return int32_t(((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16));
}
// Cells of 255 twips in steps of 300 (17 and 20 pixels); the marks are 300 twips square.
constexpr int kCell = 17, kStep = 20, kMark = 21;
constexpr int kColumns = 8;

// The remainder gives the column and the quotient the row: index 10 is column 2 of row 1, placed
// at x 42, y 22.
ucSwatch *makeCell(QWidget *parent, const QString &name, int index) {
    auto *cell = new ucSwatch(parent);
    cell->setObjectName(name);
    cell->setGeometry(2 + (index % kColumns) * kStep, 2 + (index / kColumns) * kStep, kCell, kCell);
    return cell;
}

// A cell of the grids is named by its colour's code; a swatch with a caption tells the code as
// its description.
void paintCell(QLabel *cell, int32_t color, bool namedByColour = true) {
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Window, gdi::toQColor(gdi::ColorRef(color)));
    cell->setPalette(palette);
    if (namedByColour) cell->setAccessibleName(u'#' + modColorGraphics::convertColorToHex(color));
}

QFrame *makeMark(QWidget *parent, const QString &name) {
    auto *mark = new QFrame(parent);
    mark->setObjectName(name);
    mark->setFrameShape(QFrame::Box);
    mark->setLineWidth(1);
    mark->setFixedSize(kMark, kMark);
    QPalette palette = mark->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    mark->setPalette(palette);
    // The mark lies over the cell it frames, so clicks have to pass through it to the cell.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    return mark;
}

// The mark is 21 pixels wide and the cell 17, so 2 pixels less each way centres it. Both must have
// the same parent, as the position is taken over unchanged.
void moveMarkTo(QFrame *mark, const QLabel *cell) {
    mark->move(cell->x() - 2, cell->y() - 2);
    mark->raise();
}
} // namespace

// Six rows of eight, top to bottom (RRGGBB); row 6, column 3 is 804040.
const std::array<int32_t, frmColors::kBasicCount> frmColors::kBasicColors = {
    rgbHex(0xFFFFFF), rgbHex(0xFFC0C0), rgbHex(0xFFE0C0), rgbHex(0xFFFFC0), rgbHex(0xC0FFC0),
    rgbHex(0xC0FFFF), rgbHex(0xC0C0FF), rgbHex(0xFFC0FF), rgbHex(0xE0E0E0), rgbHex(0xFF8080),
    rgbHex(0xFFC080), rgbHex(0xFFFF80), rgbHex(0x80FF80), rgbHex(0x80FFFF), rgbHex(0x8080FF),
    rgbHex(0xFF80FF), rgbHex(0xC0C0C0), rgbHex(0xFF0000), rgbHex(0xFF8000), rgbHex(0xFFFF00),
    rgbHex(0x00FF00), rgbHex(0x00FFFF), rgbHex(0x0000FF), rgbHex(0xFF00FF), rgbHex(0x808080),
    rgbHex(0xC00000), rgbHex(0xC04000), rgbHex(0xC0C000), rgbHex(0x00C000), rgbHex(0x00C0C0),
    rgbHex(0x0000C0), rgbHex(0xC000C0), rgbHex(0x404040), rgbHex(0x800000), rgbHex(0x804000),
    rgbHex(0x808000), rgbHex(0x008000), rgbHex(0x008080), rgbHex(0x000080), rgbHex(0x800080),
    rgbHex(0x000000), rgbHex(0x400000), rgbHex(0x804040), rgbHex(0x404000), rgbHex(0x004000),
    rgbHex(0x004040), rgbHex(0x000040), rgbHex(0x400040),
};

frmColors::frmColors(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmColors>()) {
    ui->setupUi(this);
    // The width is 8 * 20 + 3 = 163 pixels; a mark round the last column runs from 140 to 161 and
    // so still fits.
    ui->fraBasicColors->setFixedSize(kColumns * kStep + 3, 6 * kStep + 3);
    ui->fraCustomColors->setFixedSize(kColumns * kStep + 3, 2 * kStep + 3);
    for (int i = 0; i < kBasicCount; ++i) {
        lblBasicColors[i] =
            makeCell(ui->fraBasicColors, QStringLiteral("lblBasicColors_%1").arg(i), i);
        paintCell(lblBasicColors[i], kBasicColors[i]);
        lblBasicColors[i]->installEventFilter(this);
    }
    // The built-in colours fill the slots first and stay when Form_Load gets no preferences.
    int32_t builtIn[kCustomCount] = {};
    modColor::initializeCustomColors(builtIn);
    for (int i = 0; i < kCustomCount; ++i) {
        lblCustomColors[i] =
            makeCell(ui->fraCustomColors, QStringLiteral("lblCustomColors_%1").arg(i), i);
        setCustomCell(i, builtIn[i]);
        lblCustomColors[i]->installEventFilter(this);
    }
    basicGrid = new ucSwatchGrid(QList<ucSwatch *>(lblBasicColors.begin(), lblBasicColors.end()),
                                 kColumns, this);
    customGrid = new ucSwatchGrid(QList<ucSwatch *>(lblCustomColors.begin(), lblCustomColors.end()),
                                  kColumns, this);
    // Tab reads the window: the basic colours, the custom colours and the buttons under them
    // (the cells, made here, come before the form's controls), then the colour boxes on the
    // right, then Ok, Cancel and Help.
    QWidget *previous = lblCustomColors[kCustomCount - 1];
    for (QWidget *next :
         std::initializer_list<QWidget *>{ui->cmdCustomColors, ui->lblOldColor, ui->ucColorBoxes1,
                                          ui->cmdOK, ui->cmdCancel, ui->cmdHelp}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    shpRectangle = makeMark(ui->fraBasicColors, QStringLiteral("shpRectangle"));
    shpRect = makeMark(ui->fraCustomColors, QStringLiteral("shpRect"));
    // The marks and grids must exist by now, because markBasic and markCustom use both.
    markBasic(kBasicCount - 1);
    markCustom(0);
    ui->lblOldColor->installEventFilter(this);
    ui->lblNewColor->setFocusPolicy(Qt::NoFocus);

    // The pickers hand each other h, s and v rather than the rounded m_newColor: a grey in RGB has
    // no hue left, so a trip through it would lose the hue the user had set.
    connect(ui->ucColorBoxes1, &ucColorBoxes::colorChanged, this,
            [this](double h, double s, double v) {
                ui->ucColorPlane1->setColor(h, s, v);
                paintNewColor(h, s, v);
            });
    connect(ui->ucColorPlane1, &ucColorPlane::colorChanged, this,
            [this](double h, double s, double v) {
                ui->ucColorBoxes1->setColor(h, s, v);
                paintNewColor(h, s, v);
            });
    connect(ui->cmdCustomColors, &QPushButton::clicked, this, [this] { cmdCustomColors_Click(); });
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmColors::reject);
    connect(ui->cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    Form_Load();
}

frmColors::~frmColors() = default;

ucColorPlane *frmColors::colorPlane() const {
    return ui->ucColorPlane1;
}
ucColorBoxes *frmColors::colorBoxes() const {
    return ui->ucColorBoxes1;
}

// Gives both pickers and the new colour one starting value, then copies it to the old colour, so
// the two swatches agree until the caller sets a colour.
void frmColors::Form_Load() {
    m_exitStatus = false;
    ui->ucColorBoxes1->setColor(120, 0.5, 0.8);
    ui->ucColorPlane1->setColor(120, 0.5, 0.8);
    paintNewColor(120, 0.5, 0.8);
    m_oldColor = m_newColor;
    paintCell(ui->lblOldColor, m_oldColor, false);
    if (const auto preferences = modMisc::getPreferences())
        for (int i = 0; i < kCustomCount; ++i) setCustomCell(i, preferences->getCustomColor(i));
    modL10::localizeForm(this);
}

// Takes 0xBBGGRR and resets the old colour too, so it belongs before the dialog is shown. The new
// colour keeps the exact number given, not one converted to HSV and back.
void frmColors::setColorInRGBLong(int32_t color) {
    m_oldColor = color;
    paintCell(ui->lblOldColor, color, false);
    setNewColor(color);
    showColor(color);
}

// Brings the two pickers to the colour; setting m_newColor is left to the caller, as the click
// handlers do just before.
void frmColors::showColor(int32_t color) {
    double r = 0, g = 0, b = 0, h = 0, s = 0, v = 0;
    modColorGraphics::getNormalizedRGB(color, r, g, b);
    modColorGraphics::convertRGBToHSV(r, g, b, h, s, v);
    ui->ucColorBoxes1->setColor(h, s, v);
    ui->ucColorPlane1->setColor(h, s, v);
}

void frmColors::paintNewColor(double h, double s, double v) {
    double r = 0, g = 0, b = 0;
    modColorGraphics::convertHSVToRGB(h, s, v, r, g, b);
    // Takes a part from 0 to 1 to a byte, halves going to the even number: 0.5 gives 127.5 and so
    // 128. Red then goes in the lowest byte.
    const auto byte = [](double c) { return int32_t(vb::roundHalfEven(c * 255)); };
    setNewColor(byte(r) | byte(g) << 8 | byte(b) << 16);
}

// All later changes of m_newColor go through here, which keeps the swatch equal to what
// getColorInRGBLong returns.
void frmColors::setNewColor(int32_t color) {
    m_newColor = color;
    paintCell(ui->lblNewColor, color);
}

void frmColors::setCustomCell(int slot, int32_t color) {
    m_customColors[slot] = color;
    // Slots may hold one colour alike: each is named by its number, its code told as the
    // description.
    QLabel *cell = lblCustomColors[slot];
    paintCell(cell, color, false);
    // The property is set along with the name, so a cell is named once, at its first call from the
    // constructor; later calls change only the colour. Slot 0 is named with number 1.
    if (!cell->property("DNTAccessibleName").toBool()) {
        cell->setProperty("DNTAccessibleName", true);
        cell->setAccessibleName(
            modL10::localizeString(QStringLiteral("Custom Color {%s}"), {slot + 1}));
    }
}

// Moves the index, the grid's current cell and the frame together; the new colour is left alone.
// The index must be from 0 to 47, as it is not checked.
void frmColors::markBasic(int index) {
    m_markedBasic = index;
    basicGrid->setCurrent(index);
    moveMarkTo(shpRectangle, lblBasicColors[index]);
}

void frmColors::markCustom(int slot) {
    m_markedCustom = slot;
    customGrid->setCurrent(slot);
    moveMarkTo(shpRect, lblCustomColors[slot]);
}

// After slot 15 is filled m_currentSlot stands at 16; reading it here wraps it to 0, so use this
// instead of the field before indexing.
int frmColors::readCurrentSlot() {
    if (m_currentSlot > kCustomCount - 1) m_currentSlot = 0;
    return m_currentSlot;
}

void frmColors::lblBasicColors_Click(int index) {
    markBasic(index);
    setNewColor(kBasicColors[index]);
    showColor(m_newColor);
}

// Besides picking the colour, this makes the clicked slot the one that cmdCustomColors_Click
// overwrites next.
void frmColors::lblCustomColors_Click(int slot) {
    markCustom(slot);
    setNewColor(m_customColors[slot]);
    showColor(m_newColor);
    m_currentSlot = slot;
}

// Stores the new colour in the current slot and marks the slot after it, the next to be filled.
// With slot 15 current, the colour goes there, the mark moves to 0 and m_currentSlot becomes 16
// until the next read wraps it.
void frmColors::cmdCustomColors_Click() {
    const int slot = readCurrentSlot();
    markCustom(slot + 1 > kCustomCount - 1 ? 0 : slot + 1);
    setCustomCell(slot, m_newColor);
    m_currentSlot = slot + 1;
}

void frmColors::cmdOK_Click() {
    m_exitStatus = true;
    // The only place that writes the custom colours back; after a cancel the preferences keep
    // their former ones.
    if (const auto preferences = modMisc::getPreferences())
        for (int i = 0; i < kCustomCount; ++i) preferences->setCustomColor(i, m_customColors[i]);
    hide();
    setResult(QDialog::Accepted);
    done(QDialog::Accepted);
}

// Clears the status, since a dialog shown again after an OK would otherwise still report true when
// cancelled.
void frmColors::reject() {
    m_exitStatus = false;
    QDialog::reject();
}

// Turns left-button releases on the watched swatches into clicks. The type is tested before the
// cast, which holds only for a mouse event, and returning true keeps the release from the swatch
// itself.
bool frmColors::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, event);
    // Brings back the colour the dialog was opened on; the two marks stay where they are.
    if (watched == ui->lblOldColor) {
        setNewColor(m_oldColor);
        showColor(m_oldColor);
        return true;
    }
    for (int i = 0; i < kBasicCount; ++i)
        if (watched == lblBasicColors[i]) {
            lblBasicColors_Click(i);
            return true;
        }
    for (int i = 0; i < kCustomCount; ++i)
        if (watched == lblCustomColors[i]) {
            lblCustomColors_Click(i);
            return true;
        }
    return QDialog::eventFilter(watched, event);
}
