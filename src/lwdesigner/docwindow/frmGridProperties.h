// The "Grid Properties" dialog: shows, size, colour and style of a document's grid. OK checks
// the size and stores the values as the preferences for new documents; Apply puts them on the
// document window it was opened for at once; Cancel leaves what was applied.
#pragma once
#include "ui_frmGridProperties.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class clsGridSettings;
class DocumentEditor;

class frmGridProperties : public QDialog {
    Q_OBJECT
public:
    explicit frmGridProperties(QWidget *parent = nullptr);
    // The document window Apply puts the values on; none: Apply does nothing.
    void setDocumentWindow(DocumentEditor *editor) { m_editor = editor; }

    // Settings none: a new default grid is made into the caller's variable.
    void setUIData(std::shared_ptr<clsGridSettings> &settings, int32_t displayUnit);
    std::shared_ptr<clsGridSettings> getGridSettings() const;
    bool getExitStatus() const { return m_exitStatus; }

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdApply_Click();
    void cmdHelp_Click();

    Ui::frmGridProperties ui;

private:
    void writeValuesToUI(const clsGridSettings &settings, int32_t displayUnit);
    void readValuesFromUI(clsGridSettings &settings) const;
    void savePreferences();

    bool m_exitStatus = false;
    DocumentEditor *m_editor = nullptr;
};

namespace modDialogs {
// Opens the dialog for the window; on OK its grid becomes the document's and the window is
// repainted.
void showGridPropertiesDialog(DocumentEditor *editor);
} // namespace modDialogs
