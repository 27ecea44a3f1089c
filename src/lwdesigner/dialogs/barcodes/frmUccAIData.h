// "UCC/EAN 128 Data": one element of UCC/EAN-128 data, an application identifier (AI) and its
// data. The data box takes only the AI's characters and length, a lot or decimal AI carries its
// one digit (computed for a lot, typed for a decimal place), an AI ending in a data check digit
// shows it computed, and OK composes "(" AI ")" data check.
#pragma once
#include "ui_frmUccAIData.h"

#include <QDialog>
#include <QString>
#include <memory>

class clsEventQueue;
class clsUccAIRow;

class frmUccAIData : public QDialog {
    Q_OBJECT
public:
    // Opens on the preferred AI with an empty data box.
    explicit frmUccAIData(QWidget *parent = nullptr);
    ~frmUccAIData() override;

    void setExitStatus(bool status) { m_exitStatus = status; }
    bool getExitStatus() const { return m_exitStatus; }
    void setEventQueue(std::shared_ptr<clsEventQueue> queue) { m_eventQueue = std::move(queue); }
    std::shared_ptr<clsEventQueue> getEventQueue() const { return m_eventQueue; }
    // Keeps the element text and shows it (nothing is shown for "" or more than 255 characters).
    void setBarcodeData(const QString &element);
    // The element given, or after OK the element composed.
    QString getBarcodeData() const { return m_barcodeData; }
    void setAISpec(std::shared_ptr<clsUccAIRow> spec) { m_aiSpec = std::move(spec); }
    std::shared_ptr<clsUccAIRow> getAISpec() const { return m_aiSpec; }
    // The table's row of the AI (none when the table has no such AI); nothing without a table.
    void updateAISpecForAI(const QString &ai);

    // The dialog's checks of the data: an empty box or data shorter than the AI's minimum is
    // refused with its message.
    bool isValidUcc128Data();

    void cmdAIBrowse_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    Ui::frmUccAIData ui;

private:
    void initializeDialogData();
    void writeBarcodeDataToUI(const QString &element);
    void readBarcodeDataFromUI();
    void writeAISpecToUI();
    void writeApplicationIdentifierToUI();
    void writeDataFormatToUI();
    void showLotOrDecimal(bool visible);
    void updateLotNumber();
    void updateDataCheckChar();
    void setUcc128LotOrDecimalText(const QString &text);
    // Takes the typed decimal place or refuses it naming the identifier's range (the digit it
    // held comes back); false when refused. An emptied box gets its digit back without a word.
    bool txtLotOrDecimal_Validate();
    void ucftUcc128_textChanged();

    std::shared_ptr<clsEventQueue> m_eventQueue;
    std::shared_ptr<clsUccAIRow> m_aiSpec;
    QString m_barcodeData;
    bool m_exitStatus = false;
    QString m_heldDigit;         // the lot or decimal digit the box last took
    bool m_digitRefused = false; // a refusal in this turn of the event loop: OK does not act
};
