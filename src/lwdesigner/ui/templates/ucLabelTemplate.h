// The label-stock editor: the page (size, margins, labels across and down, gaps, orientation,
// alignment), the label outline (rectangle with corners or ellipse) and the cutouts combined
// with it, each edit written at once into the control's own description and shown in a preview
// of the sheet. Lengths are held in mils and shown in the display unit. Hosted by Page Settings
// and the Label Product dialog; its "Continuous Feed" button runs the wizard on the description.
#pragma once
#include "document/clsTemplateInfo.h"
#include "foundation/clsEventQueue.h"
#include "ui_ucLabelTemplate.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

class ucLabelTemplate : public QWidget {
    Q_OBJECT
public:
    explicit ucLabelTemplate(QWidget *parent = nullptr);
    ~ucLabelTemplate() override;

    // A deep copy into the control's own description (none: a default one); the fields follow
    // only at the next resetUI.
    void setTemplateInfo(const clsTemplateInfo *templateInfo);
    // The control's own description, not a copy.
    clsTemplateInfoPtr getTemplateInfo() const { return m_templateInfo; }
    void setDisplayUnit(int32_t unit) { m_displayUnit = unit; }
    int32_t getDisplayUnit() const { return m_displayUnit; }
    void setDocumentGroup(const QString &group) { m_documentGroup = group; }
    QString getDocumentGroup() const { return m_documentGroup; }
    void setPrinterName(const QString &name) { m_printerName = name; }
    QString getPrinterName() const { return m_printerName; }
    // Every field from the description in the display unit, then the preview.
    void resetUI();
    // One label on one sheet: the counts and the gaps cannot be edited any more.
    void setControlStatesForEnvelope();
    // A layout that can print: page and label sizes above 0, and no more labels across or down
    // than fit on the page after the margin and the separations. Otherwise says which field and
    // its limit, shows the field's tab, puts the focus on it and answers false.
    bool validateLayout();
    QList<QWidget *> getControls();
    // The picture shown last (null before the first one).
    QImage getPreviewPicture() const { return m_preview; }

signals:
    // True while a cutout's name is being edited in the list, false when that edit closes.
    void editModeChanged(bool editing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void displayTemplateInfo();
    void displayPageValues();
    void displayLabelValues();
    void refreshPagePreview();
    void showPreviewPicture();
    void showCornerFields(bool show);
    void applyLength(void (clsTemplateInfo::*setter)(double), const ucTextbox *box);
    void applyOutline(const std::function<void(clsObject &)> &change);
    void cboLabelShape_Click();
    void cmdContinuousFeed_Click();
    void SSTab1_Click(int tab);
    void ucMeasuringUnit1_MeasuringUnitChanged(int32_t unit);

    // ---- Cutouts ----
    void displayCutouts();
    void enableCutoutEditors(bool enable);
    void clearCutoutValues();
    void fillCutoutList();
    void refreshCutoutValues();
    void refreshCutoutButtons();
    void showCutoutCornerFields(bool show);
    int32_t getSelectedCutoutPosition() const;
    clsObjectPtr getSelectedCutout() const;
    void addNewCutoutToList(const QString &name);
    void cloneCurrentCutout();
    bool doesCutoutNameExist(const QString &name) const;
    void renameSelectedCutout(const QString &newName);
    void applyCutout(const std::function<void(clsObject &)> &change);
    void lstCutouts_Click();
    void cmdAdd_Click();
    void cmdClone_Click();
    void cmdRemove_Click();
    void moveCutout(bool up);
    void cboCutoutShape_Click();
    void startRename(QListWidgetItem *item);
    void finishRename();

    Ui::ucLabelTemplate ui;
    clsTemplateInfoPtr m_templateInfo = std::make_shared<clsTemplateInfo>();
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    int32_t m_displayUnit = 0;
    QString m_documentGroup;
    QString m_printerName;
    QImage m_preview;
    int m_renameIndex = -1;
    QString m_renameOldName;
};
