// The Print dialog: the document's printer, the pages, the records and the quantity to print and
// the first label cell, edited in the document's own settings as the user goes. Print checks the
// request (pages, page range, records, quantities, in that order, each refusal a message with the
// dialog left open) and runs it in the print progress window.
#pragma once
#include "ui_frmPrint.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class clsDocument;
class clsEventQueue;

class frmPrint : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 9;

    explicit frmPrint(QWidget *parent = nullptr);
    ~frmPrint() override;

    bool isDocumentPrinted() const { return m_printed; }
    bool isDocumentModified() const { return m_modified; }
    void showRecordSelectionButton(bool show);
    // No document: a new one is made.
    void setDocument(std::shared_ptr<clsDocument> document);

    void cmdPrint_Click();
    void cmdCancel_Click();
    void cmdPrintSetup_Click();
    void cmdNumberOfCopies_Click();
    void cmdDBRecordSelection_Click();
    void chkAllPages_Click();
    void optDBQuantity_Click();
    void optFixedQuantity_Click();
    void cboQuantityField_Validate();
    void ucSpinText_Copies_Validate();
    void ucSpinText_StartPrintingAt_Validate();

    // The printer-type name shown for a printer-type code.
    static QString printerTypeName(int32_t code);

    Ui::frmPrint ui;
    // The controls by their names (the form's own).
    QGroupBox *fraPrinter = nullptr, *fraPages = nullptr, *fraRecords = nullptr,
              *fraQuantity = nullptr, *fraPrintAsGraphics = nullptr;
    QWidget *fraRecordRange = nullptr, *fraNoFieldsPresentNote = nullptr,
            *fraStartPosition = nullptr;
    QLabel *lblPrinter = nullptr, *lblType = nullptr, *lblPort = nullptr, *lblPages = nullptr,
           *lblRecordsNote = nullptr;
    QCheckBox *chkAllPages = nullptr;
    ucSpinText *ucSpinText_StartPage = nullptr, *ucSpinText_EndPage = nullptr,
               *ucSpinText_Copies = nullptr, *ucSpinText_StartPrintingAt = nullptr;
    QLineEdit *txtSelectedRecords = nullptr;
    QPushButton *cmdDBRecordSelection = nullptr, *cmdPrintSetup = nullptr,
                *cmdNumberOfCopies = nullptr, *cmdPrint = nullptr, *cmdCancel = nullptr;
    QRadioButton *optFixedQuantity = nullptr, *optDBQuantity = nullptr;
    QComboBox *cboQuantityField = nullptr;

private:
    void writeValuesToUI();
    void writeValuesToPrinterUI();
    void writeValuesToPageUI(int32_t firstPage, int32_t lastPage);
    void writeValuestoRecordsUI();
    void writeValuesToCopiesUI();
    void enableQuantityControls(bool enable);
    void enableStartPosition(bool enable);
    void commitSettingsChange(bool synchronize);
    void setStartPosition(int32_t start);
    int32_t getStartPosition() const;
    void showRecordsSection();
    bool isBitmapNoteNeeded() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::shared_ptr<clsDocument> m_document;
    std::shared_ptr<clsEventQueue> m_events;
    bool m_printed = false;
    bool m_modified = false;
};

namespace modPrintDialogs {
// Runs the Print dialog on the document (the record selection button shown or not): true when a
// print run was started; modified tells whether a print setting was changed. Either marks the
// document as needing to be saved.
bool showPrintDialog(const std::shared_ptr<clsDocument> &document, bool recordButton,
                     bool &modified, QWidget *owner = nullptr);
// File > Print of the main window, the Print commands of the preview and the record dialogs, and
// the preview's page rendering through the print progress window.
void installPrinting();
// All of those taken back: the record dialogs print at once, the preview renders without the
// progress window and opens no Print dialog.
void uninstallPrinting();
} // namespace modPrintDialogs
