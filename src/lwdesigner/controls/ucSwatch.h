// A colour swatch that is a button: Tab reaches it, Space or Enter does what a click with the
// left button does (Shift with them what a click with the right button does), it shows a focus
// frame, and screen readers meet a push button that tells its colour's code ("#0000FF") as its
// name when it has no other, else as its description. Its colour is its palette's Window colour.
#pragma once
#include <QLabel>
#include <QList>
#include <QObject>

class ucSwatch : public QLabel {
    Q_OBJECT
public:
    explicit ucSwatch(QWidget *parent = nullptr);

    // The code of the colour it shows: "#RRGGBB".
    QString colorCode() const;

signals:
    // A click ended on the swatch, with the button that made it (the keys click as the mouse).
    void clicked(Qt::MouseButton button);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// Swatches laid out as a grid of rows of the number of columns, read left to right: the arrow
// keys, Home and End move the focus among them, and Tab stops at one of them only, the one the
// focus was last on (or the current one given).
class ucSwatchGrid : public QObject {
    Q_OBJECT
public:
    ucSwatchGrid(const QList<ucSwatch *> &cells, int columns, QObject *parent);
    // The cell Tab stops at.
    void setCurrent(int index);
    int current() const { return m_current; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<ucSwatch *> m_cells;
    int m_columns;
    int m_current = 0;
};
