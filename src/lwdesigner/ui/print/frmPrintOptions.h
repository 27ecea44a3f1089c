// Print Options: how many labels of each kind are printed and where on the sheet printing starts
// (tab "&Copies"), and which printer, paper and print method are used (tab "&Print Setup"). It
// works on the document it is handed: Ok writes the copies, printing order, start position and
// direction into its print options, the per-record quantity into its database settings and the
// printer settings into its printer settings; Cancel writes nothing, except what Auto Select and
// the thermal settings dialog store at once.
#pragma once
#include "foundation/clsEventQueue.h"
#include "ui_frmPrintOptions.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

class clsDocument;

class frmPrintOptions : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 7;
    // Tab modes: both tabs, the Copies tab only, the Print Setup tab only.
    enum TabMode : int32_t { BothTabs = 0, CopiesOnly = 1, PrintSetupOnly = 2 };

    explicit frmPrintOptions(QWidget *parent = nullptr);
    ~frmPrintOptions() override;

    bool getExitStatus() const { return m_exitStatus; }
    std::shared_ptr<clsDocument> getDocument() const { return m_document; }
    // No document: a new one is made and handed back through the argument.
    void setDocument(std::shared_ptr<clsDocument> &document, int32_t tabMode);
    int32_t getTabMode() const { return m_tabMode; }

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdAutoSelect_Click();

    Ui::frmPrintOptions ui;
    std::array<QWidget *, 2> fraTabs{};

private:
    void loadPrintOptions();
    void loadPrinterSettings();
    void savePrintOptions();
    void savePrinterSettings();
    void updateQuantityControls(bool databaseAvailable);
    void enableStartPosition(bool pageBreak);
    void refreshCellSelection();
    void takeOverSelection(int32_t startCell, int32_t endCell);
    void arrangeCopiesTab();

    std::shared_ptr<clsDocument> m_document;
    int32_t m_tabMode = BothTabs;
    bool m_exitStatus = false;
};

namespace modPrintDialogs {
// Runs Print Options on the document in the tab mode; when the user confirms, the document is
// marked as needing to be saved. False without a document, on Cancel and on a failure (reported
// as "showPrintOptionsDialog").
bool showPrintOptionsDialog(std::shared_ptr<clsDocument> &document, int32_t tabMode,
                            QWidget *parent = nullptr);
// The main window's Print Options command: both tabs on the active document.
void install();
} // namespace modPrintDialogs
