// The strip of 39 colour cells docked on the main window: a press with the left button picks
// the foreground colour, with any other button the background colour.
#pragma once
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;

class ucColorCells : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellCount = 39;
    // The cells' colours from left to right, as 0xBBGGRR.
    static const std::array<int32_t, kCellCount> kCellColors;

    explicit ucColorCells(QWidget *parent = nullptr);

    QList<QWidget *> getControls() const;
    QLabel *cell(int index) const { return lblColorCells.at(index); }

signals:
    void colorPicked(int32_t color, bool foregroundColor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QLabel *, kCellCount> lblColorCells{};
};
