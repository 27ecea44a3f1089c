// What the Date and Time dialogs share, control for control: a preset list of patterns written
// with the moment the dialog opened, "Customi&ze" to type a pattern of one's own, a formula
// (now, now plus or minus an adjustment in a unit), a live preview, and the text's look and
// place on "&Properties" (in inches). The clock is clsSystemData's, so tests may set it.
#pragma once
#include "DialogFrame.h"
#include "PropertyDialog.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class ucSpinText;
class ucTextProperties;
class clsText;
class clsSystemData;

class DateTimeDialog : public PropertyDialog {
    Q_OBJECT
public:
    // What differs between the two dialogs besides their forms.
    struct Kind {
        int32_t objectType;
        int helpContext;
        QStringList unitCodes; // stored codes, in the order of the unit list
        QStringList presets;   // patterns
        bool doNotTranslate;
    };
    // The controls of the dialog's form, which names them after the object ("cboDateFormat").
    struct Controls {
        DialogFrame frame;
        QComboBox *cboFormat;
        QCheckBox *chkCustomFormat;
        QLineEdit *txtFormat;
        QCheckBox *chkCapitalize; // none: the object has no capitals setting
        QComboBox *cboFormula;
        ucSpinText *ucSpinText_Adjustment;
        QComboBox *cboAdjustmentUnit;
        QLabel *lblPreviewValue;
        ucTextProperties *ucTextProperties1;
    };

    // The stored settings of one object, as the controls show them.
    struct Values {
        QString formatString;
        int32_t custom = 0;
        bool capitals = false;
        int32_t formula = 0;
        int32_t adjustment = 0;
        QString unit;
    };
    // The pattern of a preset number; preset 0's outside the list.
    QString getFormatString(int preset) const;

protected:
    DateTimeDialog(const Kind &kind, QWidget *parent);
    // Called by the derived constructor once its form is set up: connects the controls, fills
    // the preset list (which needs generate) and localises the form, with the change handlers
    // held off.
    void initialize(const Controls &controls);

    virtual bool readData(const std::shared_ptr<ILabelObject> &object, Values &values) const = 0;
    virtual void writeData(const std::shared_ptr<ILabelObject> &object,
                           const Values &values) const = 0;
    virtual clsText *textOf(const std::shared_ptr<ILabelObject> &object) const = 0;
    // The text the values give at the moment read.
    virtual QString generate(const Values &values, const clsSystemData &now) const = 0;

    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;
    void savePreferences() override;

private:
    Values valuesFromUI(const Values &stored) const;
    void fillFormatList();
    void selectFormat(const QString &pattern);
    void enableCustomFormat(bool custom);
    void showAdjustmentControls(int32_t formula);
    void selectAdjustmentUnit(const QString &code);
    void refreshPreview();
    void cboFormat_Click();
    void chkCustomFormat_Click();

    Kind m_kind;
    QComboBox *cboFormat = nullptr;
    QCheckBox *chkCustomFormat = nullptr;
    QLineEdit *txtFormat = nullptr;
    QCheckBox *chkCapitalize = nullptr;
    QComboBox *cboFormula = nullptr;
    ucSpinText *ucSpinText_Adjustment = nullptr;
    QComboBox *cboAdjustmentUnit = nullptr;
    QLabel *lblPreviewValue = nullptr;
    ucTextProperties *ucTextProperties1 = nullptr;
    DialogFrame m_frame{};
};
