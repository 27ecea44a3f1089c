// The Options dialog: nine of the user's preferences (Tip of the Day and Welcome at start-up,
// the language choice shown, undo levels, WYSIWYG text, printing as a bitmap and spooling each
// page, the list size of record pages and the language). It fills its controls from the
// preferences it is given and, after OK, writes them back into the same object; Cancel leaves
// the preferences alone. modDialogs::showOptionsDialog runs it.
#pragma once
#include "ui_frmOptions.h"

#include <QDialog>
#include <memory>

class clsPreferences;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // The help topic of the dialog.
    static constexpr int kHelpContextID = 17;

    explicit frmOptions(QWidget *parent = nullptr);

    bool getExitStatus() const { return m_exitStatus; }
    // Writes the controls into the preferences, when there are any.
    void getObject(const std::shared_ptr<clsPreferences> &preferences) const;
    // Fills the controls from the preferences; none given receives a new preferences object.
    void setObject(std::shared_ptr<clsPreferences> &preferences);

    Ui::frmOptions ui;

private:
    void Form_Load();
    void cmdOk_Click();
    void cmdCancel_Click();
    // The item data of the chosen language; 0 when none is chosen.
    int selectedLanguage() const;

    bool m_exitStatus = false;
};
