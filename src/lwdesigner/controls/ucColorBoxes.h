// The numeric half of the colour dialog: one colour in RGB, HSV and CMYK number boxes and a
// hexadecimal box. Typing in a group rewrites the others and raises colorChanged in HSV.
#pragma once
#include "foundation/clsEventQueue.h"

#include <QWidget>
#include <array>
#include <memory>

namespace Ui {
class ucColorBoxes;
}
class QLineEdit;
class ucHexBox;

class ucColorBoxes : public QWidget {
    Q_OBJECT
public:
    explicit ucColorBoxes(QWidget *parent = nullptr);
    ~ucColorBoxes() override;

    // Hue in degrees (-1 for black), saturation and value 0 to 1.
    void getColor(double &h, double &s, double &v) const;
    void setColor(double h, double s, double v); // raises nothing
    QList<QWidget *> getControls() const;

    // The control arrays: red, green, blue; hue, saturation, value; cyan, magenta, yellow, black.
    std::array<QLineEdit *, 3> txtRGB{};
    std::array<QLineEdit *, 3> txtHSV{};
    std::array<QLineEdit *, 4> txtCMYK{};
    ucHexBox *hexBox() const;

signals:
    void colorChanged(double h, double s, double v);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void writeRGB(double r, double g, double b);
    void writeHSV();
    void writeCMYK(double c, double m, double y, double k);
    void writeHex(double r, double g, double b);
    void processTextRGBChange();
    void processTextHSVChange();
    void processTextHexChange();
    void processTextCMYKChange();
    void raiseColorChanged();

    std::unique_ptr<Ui::ucColorBoxes> ui;
    std::shared_ptr<clsEventQueue> m_raiseQueue = std::make_shared<clsEventQueue>();
    std::shared_ptr<clsEventQueue> m_fillQueue = std::make_shared<clsEventQueue>();
    double m_hue = 0, m_saturation = 0, m_value = 0;
};
