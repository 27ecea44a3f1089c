// Manage Custom Templates: the products of the custom label-stock library, with a preview of
// the current one; Add, Edit and Duplicate through the Label Product dialog, Delete, and
// export to and import from template files. Close only hides the dialog.
#pragma once
#include "foundation/clsEventQueue.h"
#include "templates/clsTemplateDBManager.h"
#include "ui_frmCustomTemplateManager.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class frmCustomTemplateManager : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 10;
    explicit frmCustomTemplateManager(QWidget *parent = nullptr);
    ~frmCustomTemplateManager() override;

    // The custom library, its products listed with the first one selected and previewed.
    void initializeValues();

    void cmdAddProduct_Click();
    void cmdEditProduct_Click();
    void cmdDuplicateProduct_Click();
    void cmdDeleteProduct_Click();
    void cmdImport_Click();
    void cmdExport_Click();
    void cmdClose_Click();
    void lstProducts_Click();

private:
    void fillBoxWithCustomProducts(const QString &productName);
    void previewLabelLayout(const clsTemplateInfo *templateInfo);
    void previewCurrentProduct();
    void addProduct();
    void editProduct();
    void duplicateProduct();
    void deleteProducts();
    void exportSelectedProducts();
    void importProducts();
    QStringList importTemplateFiles();
    void refreshProductUIButtons();
    // Runs the Label Product dialog prepared by the step; on OK the list is refilled with the
    // stored product selected and previewed.
    template <class Prepare> void runLabelProduct(Prepare prepare, const char *procedure);

    Ui::frmCustomTemplateManager ui;
    clsTemplateDBManager m_manager;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
};

// The launcher of File > Manage Custom Templates.
void showCustomTemplateManagerDialog(QWidget *parent = nullptr);
