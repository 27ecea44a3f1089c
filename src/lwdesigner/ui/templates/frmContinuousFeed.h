// The Continuous Feed Wizard: a label stock turned into one column of labels running down a
// paper of the chosen printer, with no margins or gaps, as many whole labels down as the paper
// holds. Three pages (label size, printer, paper); it works on its own copy of the description
// and hands it back only after Finish.
#pragma once
#include "document/clsTemplateInfo.h"
#include "print/modLBD.h"
#include "ui_frmContinuousFeed.h"

#include <QDialog>
#include <cstdint>

class frmContinuousFeed : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 27;
    explicit frmContinuousFeed(QWidget *parent = nullptr);
    ~frmContinuousFeed() override;

    // A missing description is replaced in the caller's variable by a new one.
    void initializeValuesForContinuousFeed(clsTemplateInfoPtr &templateInfo, int32_t unit,
                                           const QString &printerName);
    // The edited description; none after Cancel.
    clsTemplateInfoPtr getProductInfo() const { return m_templateInfo; }
    bool getExitStatus() const { return m_exitStatus; }
    int32_t getMeasuringUnit() const;
    QString getPrinterName() const { return ui.cboPrinterName->currentText(); }
    int getStep() const { return m_step; }

    // One column down a page of the given size, margins and gaps 0, as many rows as whole
    // (rounded) label heights fit the (rounded) page height; lengths in mils.
    static void applyContinuousFeedLayout(clsTemplateInfo &templateInfo, double labelWidth,
                                          double labelHeight, double pageWidth, double pageHeight);

    void cmdNext_Click();
    void cmdBack_Click();
    void cmdFinish_Click();
    void cmdCancel_Click();

private:
    void showStep(int step);
    void showNoPaperMatch(bool noMatch);
    void setLabelSizeControls(const clsTemplateInfo &templateInfo, int32_t unit);
    double getLabelWidthValue() const { return ui.uctxtLabelWidth->getValue(); }
    double getLabelHeightValue() const { return ui.uctxtLabelHeight->getValue(); }
    int getSelectedPaperNumber() const;
    void updateLabelsDown();
    void loadPaperSizes();
    void loadPrinterNames();

    Ui::frmContinuousFeed ui;
    clsTemplateInfoPtr m_templateInfo;
    modLBD::PrinterObject m_printer;
    int m_step = 0;
    bool m_exitStatus = false;
};
