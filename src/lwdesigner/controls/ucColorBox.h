// A colour field: the hexadecimal box with a swatch beside it; clicking the swatch, or Space or
// Enter on it (it is a button Tab reaches after the box), picks the colour in the colour dialog.
// Screen readers hear the swatch under the field's name, its colour's code as its description.
// Raises nothing: hosts read getColor when they need it.
#pragma once
#include "foundation/clsEventQueue.h"
#include "platform/uiwidgets/AccessKeys.h"

#include <QWidget>
#include <cstdint>
#include <memory>

namespace Ui {
class ucColorBox;
}
class ucHexBox;
class ucSwatch;

class ucColorBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString lbwHexColor READ getHexColor WRITE setLbwHexColor)
    Q_PROPERTY(QString lbwAccessKeys READ lbwAccessKeys WRITE setLbwAccessKeys)
public:
    explicit ucColorBox(QWidget *parent = nullptr);
    ~ucColorBox() override;

    QString lbwAccessKeys() const { return m_accessKeys.keys(); }
    void setLbwAccessKeys(const QString &keys) { m_accessKeys.setKeys(keys); }
    void setLbwHexColor(QString hexColor);

    void setHexColor(const QString &hexColor); // six hexadecimal digits
    QString getHexColor() const;
    void setColor(int32_t color);
    int32_t getColor() const { return m_color; }
    QList<QWidget *> getControls() const;

    ucHexBox *hexBox() const;
    ucSwatch *swatch() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setSwatch(int32_t color);
    void lblColor_Click();

    std::unique_ptr<Ui::ucColorBox> ui;
    std::shared_ptr<clsEventQueue> m_queue = std::make_shared<clsEventQueue>();
    // Alt with one of the keys moves the focus to the control's working part (its focus proxy).
    AccessKeys m_accessKeys{this, this};
    int32_t m_color = 0;
};
