// The "Database Settings" dialog: where a document's variable data comes from. The kind of data
// source, its address (a file, an ODBC data source name or a connection string), the user name
// and password of the kinds that log on, and the linked table. It edits its own copy of the
// document's settings, which shares the document's connection, and hands the copy back only when
// OK succeeds; a successful OK also keeps the address and the table as the preferences new
// documents start with. Its actions create a new database file, edit a connection string, test
// the address, show the data and describe a text file's format.
#pragma once
#include "ui_frmDBSettings.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class clsDBAddress;
class clsDBSettings;
class clsDocument;
class clsEventQueue;

class frmDBSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmDBSettings(QWidget *parent = nullptr);
    ~frmDBSettings() override;

    // The dialog's copy of the settings, shown; nothing for none.
    void setDBSettings(clsDBSettings *settings, bool documentLinkedWithDB);
    bool getExitStatus() const { return m_exitStatus; }
    // The working settings themselves.
    clsDBSettings *getDBSettings() const { return m_settings.get(); }

    // The database editor that View Data and New open on a document of their own; without one
    // View Data is disabled and a new database is shown without it.
    using DBEditorLauncher = std::function<void(const std::shared_ptr<clsDocument> &)>;
    static void setDBEditorLauncher(DBEditorLauncher launcher);

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdBrowse_Click(int32_t kind);
    void cmdNewDatabase_Click();
    void cmdBuild_Click();
    void cmdDSNAdmin_Click();
    void cmdTestConnection_Click();
    void cmdView_Click();
    void cmdDefineTextFormat_Click();
    // The tab control's change from the previous tab to the current one.
    void SSTab1_Click(int previousTab);

    // The kind chosen in the list; 0 without a valid choice.
    int32_t getSelectedDataSourceType() const;
    // The page read into the address: kind, settings, credentials and flags.
    void writePageToDBAddress(clsDBAddress &address);
    bool isDataSourceValid();
    // The page of the kind (0 to 10) that shows now.
    int32_t getShownPage() const { return m_shownPage; }

    Ui::frmDBSettings ui;

private:
    void showSettings(clsDBSettings &settings);
    void showDBAddress(const clsDBAddress &address);
    void showAccount(const clsDBAddress &address);
    void showConnectionSettings(const clsDBAddress &address);
    void selectDataSourceType(int32_t kind);
    void resetDataSourcePages(int32_t kind);
    void showDataSourcePage(int32_t kind);
    void updateNewDatabaseButton(int32_t kind);
    void updateAuthenticationTab(int32_t kind, int32_t fileType);
    void updateTableSourceTab(int32_t kind);
    int32_t getSelectedFileType(int32_t kind) const;
    QString getConnectionSettingsFromPage(int32_t kind) const;
    void fillLinkedTableList(clsDBSettings &settings);
    void showNoTablePresentMessageInTableTab(bool show);
    void saveSettingsAsPreferences();
    bool createNewDatabaseDocument(const QString &path);
    void viewData();
    bool enterTableSourceTab();
    void showCurrentTab(int tab);

    // The checks of the kinds; each shows its message and sends the user to the file box.
    bool validFileDataSource(int32_t kind, const QString &procedure);
    bool validSampleDataSource();
    bool validTextDataSource();
    void failFileCheck(QLineEdit *box);

    QLineEdit *fileBox(int32_t kind) const;
    QComboBox *fileTypeBox(int32_t kind) const;
    QString browseForDataSourceFile(const QString &text);

    std::unique_ptr<clsDBSettings> m_settings;
    std::unique_ptr<clsDBAddress> m_initialAddress;
    QString m_initialLinkedTable;
    bool m_documentLinkedWithDB = false;
    bool m_exitStatus = false;
    std::shared_ptr<clsEventQueue> m_events;
    int32_t m_shownPage = 0;
    int m_currentTab = 0;
};
