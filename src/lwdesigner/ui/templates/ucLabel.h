// The label-stock chooser: a category and a product of one template group of the library (the
// custom library for the group "Custom Templates", which shows no category row and no Find), or
// a product found with Find Template; every new choice is reported with the product's
// description.
#pragma once
#include "document/clsTemplateInfo.h"
#include "foundation/clsEventQueue.h"
#include "templates/clsTemplateDBManager.h"
#include "ui_ucLabel.h"

#include <QWidget>
#include <memory>

class ucLabel : public QWidget {
    Q_OBJECT
public:
    explicit ucLabel(QWidget *parent = nullptr);
    ~ucLabel() override;

    void setChooserEnabled(bool enabled) { setControlsEnabled(enabled); }
    // Fills both combos for the group and selects the category and product (the first of each
    // when not there); reports the choice once.
    void initializeUI(const QString &group, const QString &category, const QString &product);
    void setDocumentGroup(const QString &name) { m_group = name; }
    QString getDocumentGroup() const { return m_group; }
    void setCategoryName(const QString &name) { m_category = name; }
    QString getCategoryName() const { return m_category; }
    void setProductName(const QString &name) { m_product = name; }
    QString getProductName() const { return m_product; }
    QList<QWidget *> getControls();

    void cmdFind_Click();

signals:
    // The category ("" for "All Products"), the product's description (none when the library in
    // use does not hold it) and whether that library holds it.
    void labelSelectionChanged(const QString &category, clsTemplateInfoPtr templateInfo,
                               bool editable);
    // Find moved the choice into another template group.
    void groupChanged(const QString &group);

private:
    void setControlsEnabled(bool enabled);
    void storeSelection(const QString &group, const QString &category, const QString &product);
    void raiseSelection(const QString &category, const QString &product);
    void fillProductBox(const QString &product);
    void cboCategory_Click();
    void cboProduct_Click();

    Ui::ucLabel ui;
    clsTemplateDBManager m_manager;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    QString m_group;
    QString m_category;
    QString m_product;
};
