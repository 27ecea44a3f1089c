// A small picture of one sheet of the document's label stock with every cell numbered in the
// order cells are filled; it highlights the run of cells its host hands it and reports the run
// the user drags over (cells counted from 0, the start not after the end). While disabled no cell
// is highlighted and the mouse picks nothing.
#pragma once
#include "ui_ucPageCellSelector.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class clsPageSettings;

class ucPageCellSelector : public QWidget {
    Q_OBJECT
public:
    explicit ucPageCellSelector(QWidget *parent = nullptr);
    ~ucPageCellSelector() override;

    // Kept, not copied; the picture follows at the next redraw.
    void setPageSettings(std::shared_ptr<clsPageSettings> pageSettings);
    void setVerticalMajor(bool verticalMajor);
    void setBackSide(bool backSide);
    // Stores the run and redraws; raises nothing.
    void selectCells(int32_t startCell, int32_t endCell);
    QList<QWidget *> getControls();

    int32_t getStartCell() const { return m_startCell; }
    int32_t getEndCell() const { return m_endCell; }
    bool isVerticalMajor() const { return m_verticalMajor; }
    bool isBackSide() const { return m_backSide; }
    // The cell under a point of the picture (its own pixels); -1 when there is none.
    int32_t findCellAtPoint(double x, double y) const;
    // The picture as last drawn (null before the first redraw).
    QImage shownPicture() const { return m_picture; }
    // Where the picture sits inside the control.
    QRect pictureGeometry() const;

    // The mouse on the picture, in its own pixels (the event handlers call these).
    void pressAt(const QPoint &point);
    void moveTo(const QPoint &point);
    void release();

signals:
    void selectionChanged(int32_t startCell, int32_t endCell);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showCellSelection();
    void fitPicture();

    Ui::ucPageCellSelector ui;
    std::shared_ptr<clsPageSettings> m_pageSettings;
    QImage m_picture;
    int32_t m_startCell = 0;
    int32_t m_endCell = 0;
    int32_t m_anchorCell = -1;
    bool m_verticalMajor = false;
    bool m_backSide = false;
    bool m_shown = false;
};
