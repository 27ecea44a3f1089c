// Manage Standard Templates: the groups, categories and products of the standard label-stock
// library on three tabs, the membership of categories in groups and of products in categories,
// and the exchange of products with template files. Every change is written at once.
#pragma once
#include "foundation/clsEventQueue.h"
#include "templates/clsTemplateDBManager.h"
#include "ui_frmStandardTemplateManager.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class frmStandardTemplateManager : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 10;
    explicit frmStandardTemplateManager(QWidget *parent = nullptr);
    ~frmStandardTemplateManager() override;

    void initializeValues();

    // Tabs, combos and lists.
    void sstMasterTable_Click() { refreshUIForTabs(); }
    void cboGroups_Click();
    void cboCategories_Click();
    void lstGroups_Click();
    void lstCategories_Click();
    void lstProducts_Click();
    void lstGroups_DblClick();
    void lstCategories_DblClick();
    void lstProducts_DblClick();
    // Groups and categories.
    void cmdAddGroup_Click();
    void cmdRenameGroup_Click();
    void cmdDuplicateGroup_Click();
    void cmdDeleteGroup_Click();
    void cmdAddCategory_Click();
    void cmdRenameCategory_Click();
    void cmdDuplicateCategory_Click();
    void cmdDeleteCategory_Click();
    void cmdMoveToGroup_Click();
    // Products.
    void cmdAddProduct_Click();
    void cmdEditProduct_Click();
    void cmdDuplicateProduct_Click();
    void cmdDeleteProduct_Click();
    void cmdMoveToCategory_Click();
    void cmdSearch_Click();
    void cmdImport_Click();
    void cmdExport_Click();

private:
    // Box fillers and dispatchers.
    void initializeGroupBox(controls::IListControl *box, const QString &select, bool all,
                            bool unassigned);
    void initializeCategoryBoxWithAllCategories(controls::IListControl *box, const QString &select,
                                                bool all, bool unassigned);
    void fillCategoryBoxForProperGroup(controls::IListControl *box, const QString &select,
                                       const QString &groupEntry);
    void fillProductBoxForProperCategory(controls::IListControl *box, const QString &select,
                                         const QString &categoryEntry);
    QString getSelectedGroupName() const;
    QString getSelectedCategoryName() const;
    // Button states and the Move To controls.
    // With followCombo the combo above the next tab's list shows the list's current item.
    void refreshGroupUIButtons(bool followCombo = true);
    void refreshCategoryUIButtons(bool followCombo = true);
    void refreshProductUIButtons();
    void refreshMoveToGroupButtons();
    void refreshMoveToCategoryButtons();
    void refreshMoveToGroupUI();
    void refreshMoveToCategoryUI();
    void fillMoveToCombo(QComboBox *source, QComboBox *target, const QString &select);
    void refreshUIForTabs();
    void initializeUI();
    // Operations.
    void addGroup(const QString &name);
    void addCategory(const QString &name);
    void duplicateGroup(const QString &name);
    void duplicateCategory(const QString &name);
    bool checkForGroupUpdate(const QString &oldName, const QString &newName);
    bool checkForCategoryUpdate(const QString &oldName, const QString &newName);
    bool updateSelectedGroup(const QString &newName);
    bool updateSelectedCategory(const QString &newName);
    void renameGroup(const QString &newName);
    void renameCategory(const QString &newName);
    void deleteGroups();
    void deleteCategories();
    QString getUniqueCategoryName();
    void runLabelProduct(int mode);
    void deleteProducts();
    void exportSelectedProducts();
    QStringList importTemplateFiles();
    QString categoryForProducts() const;

    Ui::frmStandardTemplateManager ui;
    clsTemplateDBManager m_manager;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    QString m_groupsTag;     // the entry of cboGroups lstCategories was last filled for
    QString m_categoriesTag; // the entry of cboCategories lstProducts was last filled for
};

// The launcher; no command of the designer calls it yet.
void showStandardTemplateManagerDialog(QWidget *parent = nullptr);
