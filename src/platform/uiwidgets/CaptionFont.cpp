/*
 * Takes the font QLabel has now, clears its kerning and sets it for QLabel alone.
 */
#include "CaptionFont.h"

#include <QApplication>
#include <QFont>

namespace ui {
void useUnkernedLabelFont() {
    QFont font = QApplication::font("QLabel");
    font.setKerning(false);
    QApplication::setFont(font, "QLabel");
}
} // namespace ui
