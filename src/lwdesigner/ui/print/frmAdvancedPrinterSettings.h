// The EPL2 thermal printer's job options: speed, darkness, print mode, page mode, orientation,
// cutter, tap to print, top-of-form backup and the gap between labels, each list setting being
// the position of its entry. The dialog keeps no settings object: setObject shows one, getObject
// writes the controls into the one given. A list that shows no entry (the stored code is outside
// it) leaves that setting of the object as it was.
#pragma once
#include "ui_frmAdvancedPrinterSettings.h"

#include "foundation/clsEventQueue.h"

#include <QDialog>
#include <memory>

class clsAdvancedPrinterSettings;

class frmAdvancedPrinterSettings : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 29;

    explicit frmAdvancedPrinterSettings(QWidget *parent = nullptr);
    ~frmAdvancedPrinterSettings() override;

    bool getExitStatus() const { return m_exitStatus; }
    // Nothing for no object.
    void getObject(clsAdvancedPrinterSettings *settings);
    // No object: a new one with the default options is made and handed back through settings.
    void setObject(std::shared_ptr<clsAdvancedPrinterSettings> &settings);

    void cmdOk_Click();
    void cmdCancel_Click();

    Ui::frmAdvancedPrinterSettings ui;

private:
    void updateControlsFromObject(const clsAdvancedPrinterSettings &settings);
    void updateObjectFromControls(clsAdvancedPrinterSettings &settings);
    void enableGapWidth();

    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    bool m_exitStatus = false;
};
