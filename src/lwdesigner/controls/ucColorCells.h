// The strip of 39 colour cells docked on the main window: a press with the left button (or Space
// or Enter on the cell) picks the foreground colour, with any other button (or Shift with Space
// or Enter) the background colour.
#pragma once
#include "ucSwatch.h"

#include <QWidget>
#include <array>
#include <cstdint>

class ucColorCells : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellCount = 39;
    // The cells' colours from left to right, as 0xBBGGRR.
    static const std::array<int32_t, kCellCount> kCellColors;

    explicit ucColorCells(QWidget *parent = nullptr);

    QList<QWidget *> getControls() const;
    ucSwatch *cell(int index) const { return lblColorCells.at(index); }

signals:
    void colorPicked(int32_t color, bool foregroundColor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<ucSwatch *, kCellCount> lblColorCells{};
};
