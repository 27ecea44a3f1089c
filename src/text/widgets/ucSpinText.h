// The entry box for a non-negative whole number within a range (a count: copies, labels down,
// digits), stepped with the Up and Down keys, optionally wrapping from one end of the range to the
// other (the two ends count as one point, as 0 and 360 degrees do). What is typed is shown as
// typed; when the box is left or Enter is pressed a text that is not a whole number within the
// range ("2.5", "-1", "12abc", "150" of 0 to 100) is refused: the value the box held comes back
// and the message names what the box takes ("1,000": digits only); an emptied box puts its value
// back without a word. A shortcut pressed while the keyboard is in the box (a button's access key)
// takes the text first the same way, and does not act when the text is refused. Its host reads only
// values the box takes: valueChanged tells of every text that is one, valueTaken only of a value
// the box took (Enter, leaving the box, an Up or Down step) that differs from the one it held, so
// that a host acting on the box acts once.
#pragma once
#include "foundation/clsEventQueue.h"
#include "platform/uiwidgets/AccessKeys.h"
#include "ui_ucSpinText.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

class ucSpinText : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString lbwToolTipText READ lbwToolTipText WRITE setLbwToolTipText)
    Q_PROPERTY(QString lbwAccessKeys READ lbwAccessKeys WRITE setLbwAccessKeys)

public:
    explicit ucSpinText(QWidget *parent = nullptr);
    ~ucSpinText() override;

    QString lbwToolTipText() const;
    void setLbwToolTipText(const QString &text);
    QString lbwAccessKeys() const { return m_accessKeys.keys(); }
    void setLbwAccessKeys(const QString &keys) { m_accessKeys.setKeys(keys); }

    // Shows the value clamped into the range; raises nothing.
    void setCurrentValue(int32_t value);
    // The text's number while it is a whole number within the range, else the value the box
    // holds (held within a range narrowed since): never a text the box would refuse.
    int32_t getCurrentValue() const { return readTextValue(); }
    // What Enter and leaving the box do, for a host that acts while the box has the focus: true
    // when the text is taken, false when it was refused (the held value shown, the user told).
    bool takeText();
    void setMinValue(int32_t value) { m_min = value < 0 ? 0 : value; } // text not re-clamped
    int32_t getMinValue() const { return m_min; }
    void setMaxValue(int32_t value) { m_max = value < 1 ? 1 : value; }
    int32_t getMaxValue() const { return m_max; }
    void setStepValue(int32_t value) { m_step = value > 0 ? value : 1; }
    int32_t getStepValue() const { return m_step; }
    void setAllowSpinOver(bool allow) { m_spinOver = allow; }
    bool isSpinOverAllowed() const { return m_spinOver; }
    // Bounds in either order, a step no wider than the range, the value at the minimum; raises
    // valueChanged once.
    void initializeValues(int32_t minValue, int32_t maxValue, int32_t stepValue, bool spinOver);
    QList<QWidget *> getControls();

signals:
    void valueChanged();
    void valueTaken();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int32_t readTextValue() const;
    // The text's whole number when the box takes it.
    std::optional<int32_t> typedValue() const;
    int32_t clamp(int64_t v) const;
    void showValue(int64_t v);
    void onTextChanged();
    bool onKeyPress(QKeyEvent *event);

    Ui::ucSpinText ui;
    std::shared_ptr<clsEventQueue> m_events;
    AccessKeys m_accessKeys;
    int32_t m_min = 0;
    int32_t m_max = 100;
    int32_t m_step = 1;
    int32_t m_value = 0; // the value the box holds: the last one it took
    bool m_spinOver = false;
};
