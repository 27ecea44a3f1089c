// Export Templates: which of the given products are written out, under which file names, into
// which folder. It writes nothing itself: on Export it checks the folder and the file names of
// the checked rows and hands back the chosen names with their full paths, in the same order.
#pragma once
#include "ui_frmExportTemplates.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class frmExportTemplates : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 14;
    explicit frmExportTemplates(QWidget *parent = nullptr);
    ~frmExportTemplates() override;

    bool getExitStatus() const { return m_exitStatus; }
    std::optional<QStringList> getSelectedTemplates() const;
    std::optional<QStringList> getDestinationFiles() const;
    void initializeUI(const QStringList &templateNames);

    void cmdBrowse_Click();
    void cmdExport_Click();
    void cmdCancel_Click();
    // The end of an in-place edit of a row's file name: reserved characters are dropped.
    void lsvTemplate_AfterLabelEdit(QTreeWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillTemplateList(const QStringList &templateNames);
    bool dataValidation();
    void resetDirectoryPath();
    void refreshExportButton();
    void setDefaultButtons(bool on);

    Ui::frmExportTemplates ui;
    QList<QTreeWidgetItem *> m_chosenRows;
    bool m_exitStatus = false;
    bool m_filling = false;
};

// The launcher: on Export the names become the chosen ones and their paths are returned;
// none on Cancel (the names stay as they were).
std::optional<QStringList> showExportTemplatesDialog(QStringList &templateNames,
                                                     QWidget *parent = nullptr);
