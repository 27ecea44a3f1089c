// The settings of one serial counter: number system, start, step, bounds, direction, repeat
// count, digit count and padding, prefix and suffix, and whether the start advances after
// printing. Shows the start as it will print, lists the first ten values on request, and checks
// start, minimum, maximum and digit count against each other before its host accepts them
// (a warning the user may pass). The panel writes into the settings object its host hands it.
#pragma once
#include "foundation/clsEventQueue.h"

#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>

class clsSerializedData;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ucHyperlink;
class ucSpinText;

class ucSerializedData : public QWidget {
    Q_OBJECT
public:
    explicit ucSerializedData(QWidget *parent = nullptr);
    ~ucSerializedData() override;

    void setEnabled(bool enabled);
    // Keeps the object (not a copy) and shows it; getSerializedData writes the controls into it.
    void setSerializedData(clsSerializedData *settings);
    clsSerializedData *getSerializedData();
    QString getCaption() const;
    // True when the values pass the checks, or the user chooses to go on with them.
    bool proceedWithData();
    QList<QWidget *> getControls();

    int32_t readNumberSystemFromUI() const;
    void writeNumberSystemToUI(int32_t code);
    void setMax(const QString &v);
    QString getMax() const;
    void setMin(const QString &v);
    QString getMin() const;
    void setStart(const QString &v);
    QString getStart() const;
    void setStep(const QString &v);
    QString getStep() const;
    void setPrefix(const QString &v);
    QString getPrefix() const;
    void setSuffix(const QString &v);
    QString getSuffix() const;
    void setRepeatValue(int32_t count);
    int32_t getRepeatCount() const;
    void setDigits(int32_t count);
    int32_t getDigits() const;
    void setUpdateStart(bool flag);
    QString getUpdateStart() const;

    // The check lines (each ending in CR LF) for the values shown; empty when all pass.
    QString checkValues() const;
    void showFirstTen();

    static QString getDefaultMin(int32_t numberSystem);
    static QString getDefaultMax(int32_t numberSystem);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void writeValuesToUI(const clsSerializedData &settings);
    void readValuesFromUI(clsSerializedData &settings) const;
    void updatePreview();
    // The character as the box shows it: a letter in the case its number system counts with.
    QChar checkForKeys(QChar key) const;
    void resetValuesForNumberSystem();
    void limitToDigits(QLineEdit *box);
    void applyDigitLimits();
    // Leaving the start or a bound: a value of the number system's characters, no longer than the
    // digit count, is taken; anything else is refused naming what the counter takes, the value
    // the box held put back. False when refused.
    bool takeCounterValue(QLineEdit *box);
    // The values the start and bound boxes hold: what they showed when last taken or set.
    void holdCounterValues();
    void enableControls(bool enabled);
    // Leaving the step box: a whole number from 0 to the largest step is taken, anything else
    // refused naming the range, the step held put back (an emptied box silently). False when
    // refused.
    bool txtStep_LostFocus();
    void boundLostFocus(QLineEdit *box, bool maximum);

    std::unique_ptr<clsSerializedData> m_own;
    clsSerializedData *m_settings = nullptr;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    QString m_step; // the step the box holds, as it shows it
    std::map<const QLineEdit *, QString> m_held;

    QLineEdit *txtPrefix, *txtSuffix, *txtStart, *txtStep, *txtMinimum, *txtMaximum;
    ucSpinText *ucSpinText_Repeat, *ucSpinText_Digits;
    QCheckBox *chkUpdateStart;
    QComboBox *cboNumberSystem, *cboDirection, *cboPadding;
    QLabel *lblPreview;
    QPushButton *cmdFirstTen;
    ucHyperlink *ucHyperlink1, *ucHyperlink2;
};
