#include "ucColorCells.h"

#include "graphics/modColor.h"
#include "graphics/modColorGraphics.h"
#include "platform/gdi/GdiObjects.h"
#include "text/modL10.h"
#include "ucSwatch.h"

#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int32_t rgbHex(uint32_t rrggbb) {
    return int32_t(((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16));
}
// Cell size and step: 255 and 225 twips, so neighbours overlap by 30 twips (2 pixels).
constexpr int kCellPixels = 17;
constexpr int kStepPixels = 15;
} // namespace

// From black through the reds, yellows, greens, cyans, blues and magentas back to white
// (RRGGBB; cell 21 is 00CCFF and cell 22 0066FF, there is no 0099FF).
const std::array<int32_t, ucColorCells::kCellCount> ucColorCells::kCellColors = {
    rgbHex(0x000000), rgbHex(0x330000), rgbHex(0x660000), rgbHex(0x990000), rgbHex(0xCC0000),
    rgbHex(0xFF0000), rgbHex(0xFF3300), rgbHex(0xFF6600), rgbHex(0xFF9900), rgbHex(0xFFCC00),
    rgbHex(0xFFFF00), rgbHex(0xCCFF00), rgbHex(0x99FF00), rgbHex(0x66FF00), rgbHex(0x33FF00),
    rgbHex(0x00FF00), rgbHex(0x00FF33), rgbHex(0x00FF66), rgbHex(0x00FF99), rgbHex(0x00FFCC),
    rgbHex(0x00FFFF), rgbHex(0x00CCFF), rgbHex(0x0066FF), rgbHex(0x0033FF), rgbHex(0x0000FF),
    rgbHex(0x3300FF), rgbHex(0x6600FF), rgbHex(0x9900FF), rgbHex(0xCC00FF), rgbHex(0xFF00FF),
    rgbHex(0xFF00CC), rgbHex(0xFF0099), rgbHex(0xFF0066), rgbHex(0xFF0033), rgbHex(0xFF3333),
    rgbHex(0xFF6666), rgbHex(0xFF9999), rgbHex(0xFFCCCC), rgbHex(0xFFFFFF),
};

ucColorCells::ucColorCells(QWidget *parent) : QWidget(parent) {
    static const QString description =
        QStringLiteral("Left click, Space or Enter: foreground color; right click, Shift+Space or "
                       "Shift+Enter: background color");
    for (int k = 0; k < kCellCount; ++k) {
        auto *cell = new ucSwatch(this);
        cell->setObjectName(QStringLiteral("lblColorCells_%1").arg(k));
        cell->setGeometry(k * kStepPixels, 0, kCellPixels, kCellPixels);
        // Its own role: a toolbar holding the strip gives its children the Button role.
        cell->setBackgroundRole(QPalette::Window);
        QPalette palette = cell->palette();
        palette.setColor(QPalette::Window, gdi::toQColor(gdi::ColorRef(kCellColors[k])));
        cell->setPalette(palette);
        cell->setToolTip(
            QStringLiteral("Left click to set foreground and right click to set background color"));
        cell->setAccessibleName(u'#' + modColorGraphics::convertColorToHex(kCellColors[k]));
        // The keys do what the clicks do: a reader tells both.
        cell->setAccessibleDescription(modL10::localizeString(description));
        cell->installEventFilter(this);
        lblColorCells[k] = cell;
    }
    // One row: Left and Right go from cell to cell, Tab stops at one of them.
    new ucSwatchGrid(QList<ucSwatch *>(lblColorCells.begin(), lblColorCells.end()), kCellCount,
                     this);
    setFixedSize((kCellCount - 1) * kStepPixels + kCellPixels, kCellPixels);
}

QList<QWidget *> ucColorCells::getControls() const {
    return QList<QWidget *>(lblColorCells.begin(), lblColorCells.end());
}

bool ucColorCells::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int k = 0; k < kCellCount; ++k) {
            if (watched != lblColorCells[k]) continue;
            const bool left = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
            emit colorPicked(modColor::replaceReservedColor(kCellColors[k]), left);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
