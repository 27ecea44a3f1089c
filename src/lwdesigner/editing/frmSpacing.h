// The "Spacing" dialog of Object Spacing: the gap between neighbouring selected objects, shown
// in a unit the user can switch and reported in mils; 100 mils each time it is set up.
#pragma once
#include "ui_frmSpacing.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class clsDocumentSettings;
class DocumentEditor;

class frmSpacing : public QDialog {
    Q_OBJECT
public:
    explicit frmSpacing(QWidget *parent = nullptr);

    // Direction 0 "Horizontal Spacing", any other "Vertical Spacing"; settings none: defaults.
    void initializeUI(int32_t direction, std::shared_ptr<clsDocumentSettings> settings);
    double getSpacing() const { return m_spacing; }
    bool getExitStatus() const { return m_exitStatus; }

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    Ui::frmSpacing ui;

private:
    double m_spacing = 100;
    bool m_exitStatus = false;
};

namespace modDialogs {
// Object Spacing: on OK the selected objects of the window's current layer are spaced by the
// gap along the direction (0 horizontal, any other vertical), and one ModifyLayer undo
// operation is recorded whether or not anything moved; Cancel changes and records nothing.
void showInterspacingDialog(DocumentEditor *editor, int32_t direction);
} // namespace modDialogs
