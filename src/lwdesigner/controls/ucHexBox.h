// A colour as "#" and six hexadecimal digits, red first (RRGGBB stands for 0xBBGGRR), which the
// user may type or paste; the hexadecimal box of the colour boxes and of the colour field.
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

    // Shows the digits (with or without "#"); raises nothing.
    void setHexColor(const QString &hexColor);
    // The reading of the text: without "#", at most six characters.
    QString getHexColor() const;
    void setColor(int32_t color); // raises nothing
    int32_t getColor() const;
    QList<QWidget *> getControls() const;

    // Rewrites the text as "#" and six upper-case digits of the colour it reads as; false when
    // it cannot (the focus then stays).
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
};
