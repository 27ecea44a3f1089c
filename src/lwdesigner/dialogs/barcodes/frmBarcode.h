// "Barcode Properties": the linear barcode's dialog. "&Data" says where the data comes from
// (fixed, database, counter or prompt) and holds one fixed-data editor per symbology; "Code
// &Type" the symbology, check digit, Code 128 code set and EAN/UPC add-on; "&Human Readable" the
// readable text; "&Color" the bar and background colours; "Di&mensions" box, angle and bars.
// Every source's settings are kept in their own editor and all are written back; the source
// chosen tells the barcode which to use. OK and Apply first check the data.
#pragma once
#include "lwdesigner/dialogs/objects/PropertyDialog.h"
#include "ui_frmBarcode.h"

#include <array>

class clsBarcode;

class frmBarcode : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 53;
    static constexpr int32_t kObjectType = 7;

    explicit frmBarcode(QWidget *parent = nullptr);
    ~frmBarcode() override;

    // The fixed data as typed in the editor of the code type ("" for any other value).
    QString readFixedDataFromUI(int32_t codeType) const;

protected:
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) override;
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) override;
    void savePreferences() override;
    void cmdOk_Click() override;
    void cmdApply_Click() override;

private:
    // The control arrays of the fixed-data frames, by code type, from the form's controls.
    void collectFixedDataFrames();

    std::shared_ptr<clsBarcode> getWorkingBarcode() const;
    void writeBarcodeToUI(const std::shared_ptr<clsBarcode> &barcode);
    void readBarcodeFromUI(const std::shared_ptr<clsBarcode> &barcode);
    void readBarcodeProperties(clsBarcode &barcode);

    // Data page.
    void writeFixedDataToUI(const clsBarcode &barcode, const QString &data);
    void updateCheckDigitLabel(const clsBarcode *barcode);
    void updateUcc128UsageNote();
    bool isValidDataPage();
    bool isValidFixedData();
    static bool isEncodable(const clsBarcode &barcode, const QString &typed);
    bool crossesLabelEdge() const;
    void lstDataSource_Click();
    // Shows the code type's fixed-data frame, on the page of its group of symbologies.
    void showFixedDataFrame(int32_t codeType);
    void fixedData_textChanged();
    // Groups the number as the symbol carries it; a number the grouping would change (too many
    // digits, a wrong check digit, a group too long) is refused with its message instead and
    // kept as typed: false.
    bool standardNumber_Validate(ucFilteredText *editor);
    // The data entry of code type 12.
    void writeUcc128DataToGrid(const QString &data);
    QString readUcc128DataFromGrid() const;
    bool noUcc128DataSpecified() const;
    bool isSufficientUcc128DataSpecified() const;

    // Code type page.
    void lstSymbology_Click();
    void showSymbologyInfo(int32_t codeType);
    int32_t selectedCodeType() const;
    void writeExtensionTypeToUI(const clsBarcode &barcode);
    int32_t getExtensionTypeFromUI(const clsBarcode &barcode) const;
    void updateExtensionNotes(const clsBarcode &barcode);
    void writeCode128CodeSetToUI(const clsBarcode &barcode);
    void readCode128CodeSetFromUI(clsBarcode &barcode);

    // Readable text, colours, dimensions.
    void writeHRTextPropertiesToUI(const clsBarcode &barcode, bool useDefaults);
    void refreshTextControls(const clsBarcode &barcode, bool useDefaults);
    void updateIncludeCheckDigitAvailability(const clsBarcode &barcode);
    void updateShowCheckDigitAvailability(const clsBarcode &barcode);
    void updateShowStartStopBitAvailability(const clsBarcode &barcode);
    void updateTextStyleAvailability(const clsBarcode &barcode);
    void updateTextPlacementAvailability(const clsBarcode &barcode);
    void updateTextAlignmentAvailability(const clsBarcode &barcode);
    void writeBarRatioToUI(const clsBarcode *barcode);
    double getBarRatioFromUI() const;
    void writeBarWidthToUI(const clsBarcode &barcode);
    void updateBarWidthState(const clsBarcode &barcode);
    void updateDimensionAvailability(const clsBarcode &barcode);
    void writeDimensionsToUI(const clsBarcode &barcode);
    void writeBackColorToUI(const clsBarcode &barcode);
    void updateBackColorVisibility();
    void setPictureColor(ucSwatch *picture, int32_t color);
    int32_t pictureColor(const ucSwatch *picture) const;
    void pickColor(ucSwatch *picture);
    void updatePreview();
    bool locked() const { return m_events && m_events->areEventsLocked(); }

    Ui::frmBarcode ui;
    int32_t m_previousCodeType = -1;
    int m_previousDataSource = -1;

    // The control arrays: the data frames by source; the fixed-data frames, their labels and
    // editors by code type (an editor of the other kind, or none, is null).
    std::array<QGroupBox *, 4> fraData{};
    std::array<QWidget *, 19> fraFixedData{};
    std::array<QLabel *, 19> lblCheckDigit{};
    std::array<QLabel *, 19> lblExtNote{};
    std::array<QLabel *, 19> lblChkNote{};
    std::array<ucFilteredText *, 19> filteredEditor{};
    std::array<ucSCBox *, 19> scEditor{};
};
