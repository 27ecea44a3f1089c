// "2D Barcode": the property dialog of the 2D barcode object (PDF417 or Data Matrix ECC200).
// "&Data" chooses where the data comes from (fixed, database fields, counter, prompt), "Code
// &Type" the symbology and its options, "&Color" the bar and background colours, "Di&mensions"
// the box, the angle and the module geometry. The lists write into the working copy as they are
// picked; OK reads every control into the working copy and encodes the data there before the
// edited object takes it, so a refused OK or a Cancel leaves the edited object as it was.
#pragma once
#include "lwdesigner/dialogs/objects/PropertyDialog.h"
#include "ui_frmBarcode2d.h"

#include <array>

class clsBarcode2d;
class QGroupBox;

class frmBarcode2d : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 66;
    static constexpr int32_t kObjectType = 16;

    explicit frmBarcode2d(QWidget *parent = nullptr);
    ~frmBarcode2d() override;

    // The swatches' colours (RGB with red in the low byte).
    int32_t foreColor() const { return m_foreColor; }
    int32_t backColor() const { return m_backColor; }

protected:
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;
    void cmdOk_Click() override;
    void cmdApply_Click() override;

private:
    std::shared_ptr<clsBarcode2d> getWorkingBarcode() const;
    void writeBarcode2dToUI(clsBarcode2d &barcode);
    void readBarcode2dFromUI(clsBarcode2d &barcode);
    void readBarcode2dProperties(clsBarcode2d &barcode);
    void writeSizeSettingsToUI(clsBarcode2d &barcode);
    void readSizeSettingsFromUI(clsBarcode2d &barcode);
    void updateSizeControlStates(const clsBarcode2d &barcode);
    void writeSymbologyOptionsToUI(clsBarcode2d &barcode);
    void writeEccLevelToUI(clsBarcode2d &barcode);
    void writeBackColorToUI(const clsBarcode2d &barcode);
    void updateBackColorVisibility();
    void showCodeTypeFrames(int32_t codeType);
    void setSwatch(ucSwatch *swatch, int32_t &held, int32_t color);
    int32_t selectedCodeType() const;
    bool isValidData();
    bool crossesLabelEdge() const;
    bool isValidFixedData();
    void refreshAfterValidation();

    void lstDataSource_Click();
    void lstSymbology_Click();
    void cboEccLevel_Click();
    void optModuleSize_Click();

    Ui::frmBarcode2d ui;
    // The frames of the sources and of the symbologies, by source and by code type.
    std::array<QGroupBox *, 4> fraData{};
    std::array<QGroupBox *, 2> fraSymbologyDescription{}, fraSymbologyOptions{};

    int32_t m_foreColor = 0;
    int32_t m_backColor = 0xFFFFFF;
    int32_t m_previousDataSource = 0;
    int32_t m_previousCodeType = 0;
};
