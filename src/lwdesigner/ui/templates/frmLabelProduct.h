// Label Product: one label-stock product of the library edited by name and layout. The mode is
// the OK button's caption: "Add" (a new product, or a duplicate), "Update" (a stored product,
// perhaps renamed) or "Ok" (customising the stock of a new document, stored as a custom
// template only when asked). Names are checked before anything is stored.
#pragma once
#include "document/clsTemplateInfo.h"
#include "templates/clsTemplateDBManager.h"
#include "ui_frmLabelProduct.h"

#include <QDialog>
#include <cstdint>

class frmLabelProduct : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 11;
    explicit frmLabelProduct(QWidget *parent = nullptr);
    ~frmLabelProduct() override;

    bool getExitStatus() const { return m_exitStatus; }
    bool isAddToCustomChecked() const { return ui.chkAddToCustom->isChecked(); }
    // The typed name; the custom library's first stock by its English name when its name in the
    // language is kept.
    QString getProductName() const;
    void initializeValuesForAdd(int32_t templateBase, const QString &categoryName);
    void initializeValuesForEdit(const QString &productName, int32_t templateBase);
    void initializeValuesForDuplication(const QString &productName, int32_t templateBase,
                                        const QString &categoryName);
    // Nothing happens without a description.
    void initializeValuesForCustomize(const clsTemplateInfo *templateInfo, int32_t templateBase);
    // A copy of the edited layout under the typed name.
    clsTemplateInfoPtr getProductInfo() const;

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdCopyDataFrom_Click();

private:
    void loadProductData(const clsTemplateInfo *templateInfo);
    void setDialogMode(const QString &caption);
    bool addNewProduct();
    bool updateExistingProduct(const QString &storedName);
    bool proceedToAddNewProduct(const QString &name);
    void focusName();

    Ui::frmLabelProduct ui;
    clsTemplateDBManager m_manager;
    QString m_storedName;
    QString m_categoryName;
    bool m_exitStatus = false;
};
