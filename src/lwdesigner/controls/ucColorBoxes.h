// The numeric half of the colour dialog: one colour in RGB, HSV and CMYK number boxes and a
// hexadecimal box. Typing whole numbers of a box's range in a group rewrites the others and
// raises colorChanged in HSV; any other text changes nothing and is refused when the box is left
// (or Enter, a shortcut or a click elsewhere takes it), the colour from before the edit put back.
#pragma once
#include "foundation/clsEventQueue.h"

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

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
    std::vector<QLineEdit *> allBoxes() const;
    double maxOf(const QLineEdit *box) const;
    // Whether every box of the box's group holds a whole number of its range.
    bool groupHoldsNumbers(const QLineEdit *box) const;
    // The colour from before the user's edit, held at its first keystroke.
    void beginEdit();
    // Takes the box's text as leaving it does: false when refused (the colour from before the
    // edit shown again, the user told why; an emptied box silently).
    bool takeBox(QLineEdit *box);

    std::unique_ptr<Ui::ucColorBoxes> ui;
    std::shared_ptr<clsEventQueue> m_raiseQueue = std::make_shared<clsEventQueue>();
    std::shared_ptr<clsEventQueue> m_fillQueue = std::make_shared<clsEventQueue>();
    double m_hue = 0, m_saturation = 0, m_value = 0;
    bool m_editing = false;
    std::array<double, 3> m_held{}; // hue, saturation and value from before the edit
    // The boxes' texts as a whole colour last showed them, and that colour: a refused edit brings
    // back the texts from before it (a colour of several CMYK texts, any C under K 100, comes
    // back as it was shown, not as its RGB converts back).
    void rememberShown();
    std::vector<QString> m_shownTexts, m_heldTexts;
    std::array<double, 3> m_shownColor{};
};
