// "Insert DB Field": the fields of the document's linked table that suit the caller, the ones
// shown as text or the ones that can hold a picture (character fields, then binary ones), one
// of which the user picks and inserts. Database Settings may link another data source first; the
// list then shows its fields. Insert (or a double click) and Cancel hide the dialog; the
// launcher reads the exit status and the chosen field.
#pragma once
#include "foundation/clsEventQueue.h"
#include "ui_frmInsertDBField.h"

#include <QDialog>
#include <memory>

class clsDBSettings;
class clsDocument;

class frmInsertDBField : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 69;

    explicit frmInsertDBField(QWidget *parent = nullptr);

    // Keeps the document (when one is given) and the kind of fields, and lists them.
    void setControlData(const std::shared_ptr<clsDocument> &document, bool imageFieldsOnly);
    std::shared_ptr<clsDocument> getDocument() const { return m_document; }
    bool getExitStatus() const { return m_exitStatus; }
    // The selected field's name; "" when none is selected.
    QString getSelectedField() const;

    QListWidget *fieldList() const { return ui.lstFields; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fillFieldList(clsDBSettings *settings);
    void updateInsertButton();
    void cmdInsert_Click();
    void cmdCancel_Click();
    void cmdDatabaseSettings_Click();
    clsDBSettings *settings() const;

    std::shared_ptr<clsDocument> m_document;
    bool m_imageFieldsOnly = false;
    bool m_exitStatus = false;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();

    Ui::frmInsertDBField ui;
};
