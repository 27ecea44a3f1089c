// Page Settings: the document's label stock edited on a copy in the label-template editor; the
// launcher takes the copy and the printer chosen in the continuous-feed wizard only after OK.
#pragma once
#include "document/clsPageSettings.h"
#include "ui_frmPageSettings.h"

#include <QDialog>
#include <memory>

class clsDocument;

class frmPageSettings : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 6;
    explicit frmPageSettings(QWidget *parent = nullptr);
    ~frmPageSettings() override;

    bool getExitStatus() const { return m_exitStatus; }
    // A copy of the given settings (none: default ones), shown at once.
    void setPageSetting(const clsPageSettings *pageSettings);
    std::shared_ptr<clsPageSettings> getPageSettings() const { return m_pageSettings; }
    // The document whose display unit and printer the dialog starts from (none: a new one).
    void setDocumentData(std::shared_ptr<clsDocument> document);
    QString getPrinterName() const;
    ucLabelTemplate *templateEditor() const { return ui.ucTemplate; }

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdDefault_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void displayPageSettings(const clsPageSettings *pageSettings);
    void ucTemplate_editModeChanged(bool editing);

    Ui::frmPageSettings ui;
    std::shared_ptr<clsPageSettings> m_pageSettings;
    std::shared_ptr<clsDocument> m_document;
    bool m_exitStatus = false;
    bool m_cancelEnabled = true;
};
