// lwdesigner/ui/templates/LayersGrid.h: a grid of the Layers window that tells screen readers its
// current cell only while it has the keyboard.
#pragma once
#include <QTableWidget>

// The Layers window fills and marks its grids again after every change on the canvas, and the
// toolkit tells each new current cell of a table to screen readers as the focus, whether the
// table has the keyboard or not: a reader heard the grid's cells at every selection the user made
// on the canvas. The grid keeps its current cell all the same; only the telling waits for the
// keyboard.
class LayersGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override {
        if (hasFocus())
            QTableWidget::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous); // the same, untold
    }
};
