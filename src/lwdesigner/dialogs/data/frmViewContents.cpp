/*
 * Sets up the whole viewer window in the constructor, with lengths given in twips and turned into
 * whole pixels; initializeUI then supplies the title and text, and calling it again replaces both.
 */
#include "frmViewContents.h"

#include "text/widgets/modL10Forms.h"

namespace {
// Integer division drops any remainder, but the lengths used here are multiples of 15: 4500 gives
// 300 pixels, 105 gives 7, and 1125 by 345 gives 75 by 23.
constexpr int kTwipsPerPixel = 15;
constexpr int kMinimumSide = 4500 / kTwipsPerPixel;
constexpr int kMargin = 105 / kTwipsPerPixel;   // around the box and the button
constexpr int kButtonGap = 90 / kTwipsPerPixel; // between the box and the button
} // namespace

frmViewContents::frmViewContents(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(kMinimumSide, kMinimumSide);
    ui.layoutForm->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    ui.layoutForm->setSpacing(kButtonGap);
    ui.cmdClose->setMinimumSize(1125 / kTwipsPerPixel, 345 / kTwipsPerPixel);
    connect(ui.cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    modL10::localizeForm(this);
}

void frmViewContents::initializeUI(const QString &caption, const QString &contents) {
    setWindowTitle(caption);
    ui.rtfContents->setText(contents);
}
