// Create New Document: a template group, a label stock in the chooser (or a customised copy of
// one), the unit its sizes are shown in and whether the document has two sides. Create makes a
// new document window through the designer's document windows and remembers the choices in the
// preferences.
#pragma once
#include "document/clsTemplateInfo.h"
#include "foundation/clsEventQueue.h"
#include "templates/clsTemplateDBManager.h"
#include "ui_frmNewScratchDocument.h"

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <memory>

class frmNewScratchDocument : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1;
    explicit frmNewScratchDocument(QWidget *parent = nullptr);
    ~frmNewScratchDocument() override;

    void initializeUI(const QString &group, const QString &category, const QString &product);
    bool getExitStatus() const { return m_exitStatus; }
    // The label stock the new document will get.
    const clsTemplateInfo &getCurrentTemplate() const { return *m_currentTemplate; }
    QString getCurrentGroup() const { return m_currentGroup; }
    int32_t getTemplateBase() const { return m_manager.getTemplateBase(); }
    QImage getPreviewPicture() const { return m_preview; }

    void cmdCreate_Click();
    void cmdCancel_Click();
    void cmdCustomize_Click();

private:
    void initializeControls(const QString &group, const QString &category, const QString &product);
    void setUIForDocument(const QString &group);
    void setDBDataForUI(const QString &category, const QString &product);
    void setTemplateDataToUI(const clsTemplateInfo *templateInfo);
    void showTemplatePreview(const clsTemplateInfo *templateInfo);
    void updateLabelSizeCaptions();
    void savePreferences();
    void selectGroup(const QString &group);
    int selectedGroupIndex() const { return ui.lstDocumentGroup->currentRow(); }
    QString selectedGroupText() const;
    void lstDocumentGroup_Click();
    void ucLabelDB_labelSelectionChanged(const QString &category, const clsTemplateInfoPtr &info);
    void ucLabelDB_groupChanged(const QString &group);
    bool createDocument();

    Ui::frmNewScratchDocument ui;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    clsTemplateDBManager m_manager;
    QString m_currentGroup;
    QStringList m_categoryNames;
    QStringList m_productNames;
    clsTemplateInfoPtr m_currentTemplate = std::make_shared<clsTemplateInfo>();
    bool m_exitStatus = false;
    QImage m_preview;
};
