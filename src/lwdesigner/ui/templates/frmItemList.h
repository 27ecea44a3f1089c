// The template list picker: the products of one label-stock library (the standard one until
// setTemplateBase says otherwise), one to be picked with OK or a double click.
#pragma once
#include "templates/clsTemplateDBManager.h"
#include "ui_frmItemList.h"

#include <QDialog>
#include <cstdint>

class frmItemList : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 15;
    explicit frmItemList(QWidget *parent = nullptr);
    ~frmItemList() override;

    void setTemplateBase(int32_t templateBase) { m_manager.setTemplateBase(templateBase); }
    bool getExitStatus() const { return m_exitStatus; }
    // The selected product; empty when the list is empty.
    QString getListItemName() const;
    // The caption as given; all products of the library, the first selected.
    void initializeUIForProducts(const QString &caption);

    void cmdOk_Click();
    void cmdCancel_Click();

private:
    Ui::frmItemList ui;
    clsTemplateDBManager m_manager;
    bool m_exitStatus = false;
};

// The picker behind "Copy Data From...": true with the picked name when one was picked.
bool showItemListDialog(QString &productName, int32_t templateBase, QWidget *parent = nullptr);
