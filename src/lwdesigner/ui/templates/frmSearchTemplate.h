// Find Template: label stocks of the library looked up by product and category name (words in
// order, anywhere in the name), label width and height (in inches, whatever unit is shown) and
// labels across and down; the matching category and product pairs are listed, the chosen one
// previewed and handed back.
#pragma once
#include "foundation/clsEventQueue.h"
#include "templates/clsTemplateDBManager.h"
#include "ui_frmSearchTemplate.h"

#include <QDialog>
#include <QImage>
#include <memory>

class frmSearchTemplate : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 2;
    explicit frmSearchTemplate(QWidget *parent = nullptr);
    ~frmSearchTemplate() override;

    bool getExitStatus() const { return m_exitStatus; }
    void setProductName(const QString &name) { m_productName = name; }
    QString getProductName() const { return m_productName; }
    void setCategoryName(const QString &name) { m_categoryName = name; }
    QString getCategoryName() const { return m_categoryName; }
    void setTemplateBase(int32_t base) { m_manager.setTemplateBase(base); }
    void listUnassigned(bool flag) { m_listUnassigned = flag; }
    // The name criteria: the pattern of the text while its box is ticked, else "%".
    QString getProduct() const;
    QString getCategory() const;
    // The size criteria in inches, written with a point whatever the user's locale.
    QString getLabelWidthCriterion() const;
    QString getLabelHeightCriterion() const;
    QImage getPreviewPicture() const { return m_preview; }

    // Trimmed, inner blanks and both ends made "%": "  shipping  label " -> "%shipping%%label%".
    static QString getSearchPattern(const QString &text);
    // Mils as inches in general format, up to 15 significant digits, "." as separator.
    static QString formatInches(double mils);
    // The pattern of the text with every "%" typed made a single-character wild card as "_" is:
    // the catalogue's query returns these names among others; nameMatches keeps the right ones.
    static QString getWidenedPattern(const QString &text);
    // The name holds the typed words in order, each as typed ("%" and "_" literally), in any
    // case.
    static bool nameMatches(const QString &name, const QString &typed);
    // How far a label's size may lie from the one shown in the box (in the unit) and still be
    // found: half of the last decimal shown, at least one mil ("2.63" in: 5 mils).
    static double sizeTolerance(const QString &shown, int32_t unit);

    void cmdSearch_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isAnyCriteriaSpecified() const;
    // Drops the rows whose names or label sizes do not meet the criteria as typed and shown.
    void keepMatchingRows();
    void setNamesFromListItem(const QTreeWidgetItem *item);
    void previewLabelLayout(const clsTemplateInfo *templateInfo);
    void sortByColumn(int column);
    void setDefaultButton(QPushButton *button);

    Ui::frmSearchTemplate ui;
    clsTemplateDBManager m_manager;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    QString m_productName;
    QString m_categoryName;
    bool m_exitStatus = false;
    bool m_listUnassigned = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QImage m_preview;
};
