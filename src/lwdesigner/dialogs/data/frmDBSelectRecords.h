// "Select Database Records For Printing": the filter, sort order and records a document linked
// to a data source prints with, chosen on the record range selector. Ok keeps the choice in the
// document's database settings; Print prints at once with it and leaves the document's own
// choice as it was; Cancel and the close box keep nothing.
#pragma once
#include "ui_frmDBSelectRecords.h"

#include <QDialog>
#include <memory>

class clsDocument;
class clsDBSettings;

class frmDBSelectRecords : public QDialog {
    Q_OBJECT
public:
    explicit frmDBSelectRecords(QWidget *parent = nullptr);
    // Without a document a new empty one is made and handed back.
    void setDocument(std::shared_ptr<clsDocument> &document);
    void showPrintButton(bool show);
    // Ok, or a print from the dialog that modified the document.
    bool getExitStatus() const { return m_accepted || m_documentModified; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void cmdHelp_Click();

    Ui::frmDBSelectRecords ui;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadRecordSelection(clsDBSettings *settings);
    void saveRecordSelection(clsDBSettings *settings);
    clsDBSettings *settings() const;

    std::shared_ptr<clsDocument> m_document;
    bool m_accepted = false;
    bool m_documentModified = false;
    bool m_activated = false;
    bool m_loading = false;
};
