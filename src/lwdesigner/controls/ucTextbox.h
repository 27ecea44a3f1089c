// The entry box for one length: the value is held in mils and shown in a display unit with one
// to three decimals and the user's decimal separator, kept within a minimum and a maximum,
// stepped with the Up and Down keys; every character typed reaches the text (none is dropped), and
// the text is read as every length box reads it (modLengthText: "0,5" or "0.5", "2 in" or
// "2 inches" in a centimetre box is 5.08 cm). Ctrl+A selects the whole text, and Ctrl+C and
// Ctrl+V copy and replace the whole text as plain text. Text that is no number, names no unit of
// the unit list or is out of range never becomes the value: leaving the box puts back the value
// from before the edit and says why; so does a shortcut pressed while the box holds such a text
// (a button's access key), which then does not act. Change is raised after every change the user
// makes, never by the setters.
#pragma once
#include "foundation/clsEventQueue.h"
#include "modLengthText.h"
#include "ui_ucTextbox.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

class ucTextbox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString lbwToolTipText READ lbwToolTipText WRITE setLbwToolTipText)

public:
    explicit ucTextbox(QWidget *parent = nullptr);
    ~ucTextbox() override;

    QString lbwToolTipText() const;
    void setLbwToolTipText(const QString &text);

    // Bounds rounded to whole mils (halves to even) and taken in either order; the value becomes
    // the minimum.
    void setValues(double minValue, double maxValue, double stepValue, int32_t displayUnit,
                   bool showDisplayUnit);
    void setShowDisplayUnit(bool show);
    bool getShowDisplayUnit() const { return m_showDisplayUnit; }
    // A box that takes a plain number, no length (a factor): the value is the number typed, a
    // unit's name is refused, and the refusals name the range without a unit.
    void setTakesLength(bool takes);
    // The value stays; only its text follows the unit.
    void setDisplayUnit(int32_t unit);
    int32_t getDisplayUnit() const { return m_displayUnit; }
    // Stored as given: no check against the other bound, the value not clamped again.
    void setMinValue(double value) { m_min = value; }
    double getMinValue() const { return m_min; }
    void setMaxValue(double value) { m_max = value; }
    double getMaxValue() const { return m_max; }
    // A step that is not above 0 is stored as 1.
    void setStepValue(double value);
    double getStepValue() const { return m_step; }
    void setTextValue(double mils) { setValue(mils); }
    // Clamped into the range and shown; the full-precision number is kept.
    void setValue(double mils);
    double getValue() const { return m_value; }
    // The text as the box shows it.
    QString getText() const { return ui.txtNumber->text(); }
    QList<QWidget *> getControls();

signals:
    void Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The text in mils, read as every length box reads it (modLengthText); none when it is no
    // length (then reading says why, when given).
    std::optional<double> readTextValue(modLengthText::Reading *reading = nullptr) const;
    // Puts back the value from before the edit; Change when the value shown while typing was
    // another.
    void putBackEditStart();
    void showValue(double mils);
    double clampToRange(double v) const;
    bool isInRange(double v) const { return m_min <= v && v <= m_max; }
    void onTextChanged();
    void onFocusLost();
    // Takes the text as leaving the box does: false when it was refused (the value from before
    // the edit put back, the user told why).
    bool takeText();
    bool onKeyPress(QKeyEvent *event);
    void raiseChange();

    Ui::ucTextbox ui;
    std::shared_ptr<clsEventQueue> m_events;
    double m_value = 0;
    double m_editStart = 0; // the value when the user's edit began
    bool m_typed = false;   // the text was changed by the user since the value was last set
    double m_min = 0;
    double m_max = 50000;
    double m_step = 10;
    int32_t m_displayUnit = 0;
    bool m_showDisplayUnit = false;
    bool m_takesLength = true;
};
