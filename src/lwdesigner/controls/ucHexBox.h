// A colour as "#" and six hexadecimal digits, red first (RRGGBB stands for 0xBBGGRR), which the
// user may type or paste; the hexadecimal box of the colour boxes and of the colour field. What
// is typed stays as typed; each whole colour typed is raised at once, and on leaving the box (or
// Enter, a shortcut, a click elsewhere) a text that is no colour is refused naming what the box
// takes, the colour from before the edit put back (an emptied box puts it back silently).
#pragma once
#include "foundation/clsEventQueue.h"
#include "platform/uiwidgets/AccessKeys.h"

#include <QWidget>
#include <cstdint>
#include <memory>

namespace Ui {
class ucHexBox;
}
class QLineEdit;

class ucHexBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString lbwHexColor READ getHexColor WRITE setHexColor)
    Q_PROPERTY(QString lbwAccessKeys READ lbwAccessKeys WRITE setLbwAccessKeys)
    Q_PROPERTY(int lbwBorderStyle READ lbwBorderStyle WRITE setLbwBorderStyle)
public:
    explicit ucHexBox(QWidget *parent = nullptr);
    ~ucHexBox() override;

    QString lbwAccessKeys() const { return m_accessKeys.keys(); }
    void setLbwAccessKeys(const QString &keys) { m_accessKeys.setKeys(keys); }
    // 0 no border and flat, 1 a single border.
    int lbwBorderStyle() const { return m_borderStyle; }
    void setLbwBorderStyle(int style);

    // Shows the digits (with or without "#") when they are a colour; raises nothing.
    void setHexColor(const QString &hexColor);
    // The colour the box holds, as six upper-case digits without "#".
    QString getHexColor() const;
    void setColor(int32_t color); // raises nothing
    int32_t getColor() const;
    QList<QWidget *> getControls() const;

    // Takes the text: "#" and six upper-case digits when it is a colour; false when it was
    // refused.
    bool validate();
    QLineEdit *textBox() const;

signals:
    void colorChanged(int32_t color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDigits(const QString &digits);
    void txtHexRGB_Change();

    std::unique_ptr<Ui::ucHexBox> ui;
    std::shared_ptr<clsEventQueue> m_queue = std::make_shared<clsEventQueue>();
    // Alt with one of the keys moves the focus to the control's working part (its focus proxy).
    AccessKeys m_accessKeys{this, this};
    int m_borderStyle = 0;
    int32_t m_color = 0; // the colour the box holds: the last whole colour typed or set
    int32_t m_held = 0;  // the colour from before the edit
    bool m_editing = false;
};
