/*
 * Shows the sheet picture that clsPageSettings draws, and turns mouse positions on it into a run
 * of cells. Setters, enabling and the first showing lead to showCellSelection, which fetches a new
 * picture and has fitPicture centre it in the frame. A press fixes the anchor cell, moves stretch
 * the run from it and the release clears it.
 */
#include "ucPageCellSelector.h"

#include "document/clsPageSettings.h"
#include "modLabelCells.h"

#include <QEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {
constexpr int kPictureInset = 20; // 300 twips each way
}

ucPageCellSelector::ucPageCellSelector(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    // The mouse and resize events go to these child widgets, not to this control, so they are
    // caught in eventFilter.
    ui.imgPagePreview->installEventFilter(this);
    ui.fraCellSelector->installEventFilter(this);
}

ucPageCellSelector::~ucPageCellSelector() = default;

void ucPageCellSelector::setPageSettings(std::shared_ptr<clsPageSettings> pageSettings) {
    m_pageSettings = std::move(pageSettings);
}

void ucPageCellSelector::setVerticalMajor(bool verticalMajor) {
    m_verticalMajor = verticalMajor;
    showCellSelection();
}

void ucPageCellSelector::setBackSide(bool backSide) {
    m_backSide = backSide;
    showCellSelection();
}

void ucPageCellSelector::selectCells(int32_t startCell, int32_t endCell) {
    m_startCell = startCell;
    m_endCell = endCell;
    showCellSelection();
}

QList<QWidget *> ucPageCellSelector::getControls() {
    return {ui.fraCellSelector, ui.imgPagePreview};
}

void ucPageCellSelector::showCellSelection() {
    if (!m_pageSettings) return;
    const bool enabled = isEnabled();
    // While disabled -1 is passed for both ends, but the stored run stays and is highlighted again
    // once enabled.
    const QImage picture = m_pageSettings->generatePagePreview(
        true, enabled ? m_startCell : -1, enabled ? m_endCell : -1, m_verticalMajor, m_backSide);
    if (picture.isNull()) return;
    m_picture = picture;
    ui.imgPagePreview->setPixmap(QPixmap::fromImage(m_picture));
    fitPicture();
}

// The largest size of the picture's shape that fits the frame less the inset, centred in it.
void ucPageCellSelector::fitPicture() {
    if (m_picture.isNull()) return;
    const QSize box = ui.fraCellSelector->size();
    // At least one pixel remains: a frame 30 wide would otherwise leave 30 - 40 = -10.
    const QSize room(std::max(1, box.width() - 2 * kPictureInset),
                     std::max(1, box.height() - 2 * kPictureInset));
    const QSize fitted = m_picture.size().scaled(room, Qt::KeepAspectRatio);
    ui.imgPagePreview->setGeometry((box.width() - fitted.width()) / 2,
                                   (box.height() - fitted.height()) / 2, fitted.width(),
                                   fitted.height());
}

QRect ucPageCellSelector::pictureGeometry() const {
    // The picture's geometry is relative to the frame, so the frame's own position is added.
    return ui.imgPagePreview->geometry().translated(ui.fraCellSelector->pos());
}

int32_t ucPageCellSelector::findCellAtPoint(double x, double y) const {
    return modLabelCells::findCellAtPoint(m_pageSettings.get(), x, y, ui.imgPagePreview->width(),
                                          ui.imgPagePreview->height(), m_verticalMajor, m_backSide);
}

void ucPageCellSelector::pressAt(const QPoint &point) {
    if (!isEnabled()) return;
    // A press beside the cells stores -1, which makes moveTo ignore the rest of that drag.
    m_anchorCell = findCellAtPoint(point.x(), point.y());
    if (m_anchorCell < 0) return;
    m_startCell = m_endCell = m_anchorCell;
    // Nothing is redrawn here; the highlight follows when the host hands the run back through
    // selectCells.
    emit selectionChanged(m_startCell, m_endCell);
}

void ucPageCellSelector::moveTo(const QPoint &point) {
    if (!isEnabled() || m_anchorCell < 0) return;
    const int32_t cell = findCellAtPoint(point.x(), point.y());
    if (cell < 0) return;
    // The anchor may become either end: from cell 5, dragging to 2 gives 2 to 5, and on to 8 gives
    // 5 to 8.
    m_startCell = std::min(m_anchorCell, cell);
    m_endCell = std::max(m_anchorCell, cell);
    emit selectionChanged(m_startCell, m_endCell);
}

void ucPageCellSelector::release() {
    m_anchorCell = -1;
}

bool ucPageCellSelector::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui.fraCellSelector && event->type() == QEvent::Resize) fitPicture();
    if (watched == ui.imgPagePreview) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        case QEvent::MouseMove:
            moveTo(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            release();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ucPageCellSelector::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Disabling in the middle of a drag ends it, so enabling again does not resume it.
        if (!isEnabled()) m_anchorCell = -1;
        showCellSelection();
    }
}

void ucPageCellSelector::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Later showings keep the picture already drawn.
    if (m_shown) return;
    m_shown = true;
    showCellSelection();
}
