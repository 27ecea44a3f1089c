// The Database Settings dialog on data files of every kind made here: the pages and their tabs,
// the checks of each page, Test Connection, the entry into the Table Source tab, OK with its
// questions, and the launcher that writes the settings into the document, which then prints
// its records through lwprint. Its actions: New (with the file it replaces put back on every
// failure), Build, Admin, View Data and Help.
#include "DataSourceFiles.h"

#include "database/clsDBConnection.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDataSourceOleODBC.h"
#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "lwdesigner/dialogs/data/frmConnectionString.h"
#include "lwdesigner/dialogs/data/frmDBSettings.h"
#include "lwdesigner/dialogs/data/modDialogsDBSettings.h"
#include "lwdesigner/dialogs/data/modDialogsData.h"
#include "lwdesigner/shell/modCommands.h"
#include "platform/ado/OdbcAdministration.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "samples/modSampleDocuments.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
constexpr int kAnswerYes = 6;
constexpr int kNo = 7;
const QString kInvalid = QStringLiteral("Please enter a valid data source.");
const QString kSucceeded = QStringLiteral("Test connection succeeded.");
const QString kChangeSettings = QStringLiteral("You are about to change the database settings.");

QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void selectKind(frmDBSettings &dialog, int kind) {
    dialog.ui.cboDataSourceType->setCurrentIndex(dialog.ui.cboDataSourceType->findData(kind));
}

QStringList comboItems(const QComboBox *box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
    return list;
}

class DBSettingsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        datafiles::useOwnOdbcConfiguration();
        modSampleDocuments::registerClasses();
        clsDocumentDBSettings::install();
        ASSERT_TRUE(modMisc::createPreferences());
        modMisc::getPreferences()->setWorkingDirectory(folder.path());
        ui::setMessageService(messages);
        setFileDialogService(files);
        common::setDialogRunner(runner);
        ui::setContextHelp([this](int topic) { helpAsked.push_back(topic); });
        // The sample database where the program keeps it.
        QDir().mkpath(modFilePaths::getDatabasesFolder());
        QFile::remove(modFilePaths::getSampleDBPath());
        ASSERT_TRUE(datafiles::makeSqlite(modFilePaths::getSampleDBPath()));
    }
    void TearDown() override {
        frmDBSettings::setDBEditorLauncher(nullptr);
        modDataSourceOleODBC::setAdministrator(nullptr);
        modDataSourceOleODBC::setDataLinkEditor(nullptr);
        ui::setContextHelp(nullptr);
        common::setDialogRunner(nullptr);
        setFileDialogService(nullptr);
        ui::setMessageService(nullptr);
        modMisc::releasePreferences();
    }

    // A document of one label a page whose text merges the fields.
    std::shared_ptr<clsDocument> labelDocument(const QString &text) {
        modSampleDocuments::Stock stock;
        stock.rows = 3;
        stock.columns = 1;
        stock.labelHeight = 1500;
        auto document = modSampleDocuments::makeDocument(stock, QString());
        modSampleDocuments::addText(*document, text, 12, 100, 100, 2400, 400);
        return document;
    }
    clsDBSettings *settingsOf(const std::shared_ptr<clsDocument> &document) {
        return std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings())
            ->getSettings();
    }
    QStringList texts() const {
        QStringList list;
        for (const auto &shown : messages->shown()) list << shown.text;
        return list;
    }
    void answer(std::function<void(frmDBSettings &)> action) {
        runner->addAnswer(
            [action = std::move(action)](QDialog &d) { action(dynamic_cast<frmDBSettings &>(d)); });
    }

    QTemporaryDir folder;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
    std::shared_ptr<ScriptedFileDialogService> files =
        std::make_shared<ScriptedFileDialogService>();
    std::shared_ptr<common::ScriptedDialogRunner> runner =
        std::make_shared<common::ScriptedDialogRunner>();
    std::vector<int> helpAsked;
};

// One data file of each kind, linked through the dialog the way a user does it: the page of the
// kind with its tabs, an empty file name refused, Test Connection where the kind logs on, the
// tables in the Table Source tab, OK with the question a linked document asks; the document
// then holds the address and prints the records of the file.
TEST_F(DBSettingsDialog, EveryKindOfDataFileLinksTheDocumentAndPrintsItsRecords) {
    const QString sqlite = folder.filePath("people.mdb");
    ASSERT_TRUE(datafiles::makeSqlite(sqlite));
    const QString jet = folder.filePath("jet.mdb");
    ASSERT_TRUE(datafiles::makeAccess(jet));
    QDir(folder.path()).mkdir("text");
    const QString csv = datafiles::makeCsv(folder.filePath("text"));
    QDir(folder.path()).mkdir("dbase");
    const QString dbf = datafiles::makeDbf(folder.filePath("dbase"));
    const QString xls = datafiles::makeWorkbook(folder.path());
    const QString odbcFile = folder.filePath("odbc.sqlite");
    ASSERT_TRUE(datafiles::makeSqlite(odbcFile));
    const QString dsn = QStringLiteral("LwDialog%1").arg(QCoreApplication::applicationPid());
    datafiles::addSqliteDataSource(dsn, odbcFile);

    struct KindCase {
        const char *name;
        int kind;
        std::function<void(frmDBSettings &)> fill; // the page as the user fills it
        bool checksFile;
        bool authentication, tableSource;
        QString settings; // what the document's address holds afterwards
        QString table;
        QStringList tables; // in the Table Source tab
        QString text;       // of the label
        QStringList printed;
    };
    const QStringList people{"Ann Oslo", "Bob Rome", "Cy Lima"};
    const KindCase cases[] = {
        {"SQLite database",
         1,
         [&](frmDBSettings &d) { d.ui.txtFileName1->setText(sqlite); },
         true,
         true,
         true,
         sqlite,
         "People",
         {"People"},
         "<<Name>> <<City>>",
         people},
        {"Access file",
         1,
         [&](frmDBSettings &d) { d.ui.txtFileName1->setText(" " + jet + " "); },
         true,
         true,
         true,
         jet,
         "People",
         {"People"},
         "<<Name>> <<City>>",
         people},
        {"Excel workbook",
         2,
         [&](frmDBSettings &d) { d.ui.txtFileName2->setText(xls); },
         true,
         false,
         true,
         "5\t" + xls,
         "Products$",
         {"Products$", "Price List$"},
         "<<Name>> <<Code>>",
         {"Bolt A-1", "Nut 17", "Gear D-4"}},
        {"CSV file with schema.ini",
         3,
         [&](frmDBSettings &d) { d.ui.txtFileName3->setText(csv); },
         true,
         false,
         false,
         csv,
         "people.csv",
         {},
         "<<Name>> <<City>>",
         people},
        {"dBase table",
         4,
         [&](frmDBSettings &d) { d.ui.txtFileName4->setText(dbf); },
         true,
         false,
         false,
         "2\t" + dbf,
         "people",
         {},
         "<<NAME>> <<CITY>>",
         people},
        {"ODBC data source name",
         8,
         [&](frmDBSettings &d) {
             d.ui.cboODBCDataSource->setCurrentIndex(d.ui.cboODBCDataSource->findText(dsn));
         },
         false,
         true,
         true,
         dsn,
         "People",
         {"People"},
         "<<Name>> <<City>>",
         people},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        auto document = labelDocument(c.text);
        ASSERT_TRUE(document->isLinkedWithDB());
        answer([&](frmDBSettings &d) {
            EXPECT_EQ(d.ui.SSTab1->currentIndex(), 0);
            selectKind(d, c.kind);
            EXPECT_EQ(d.ui.stkDataSource->currentIndex(), c.kind);
            EXPECT_EQ(d.ui.SSTab1->isTabEnabled(1), c.authentication);
            EXPECT_EQ(d.ui.SSTab1->isTabEnabled(2), c.tableSource);
            EXPECT_EQ(d.ui.cmdNewDatabase->isVisibleTo(&d), c.kind == 1);
            if (c.checksFile) {
                d.cmdOk_Click(); // nothing typed yet
                EXPECT_EQ(texts().value(0), kInvalid);
                EXPECT_FALSE(d.getExitStatus());
                messages->clear();
            }
            c.fill(d);
            const clsDBAddress before = *d.getDBSettings()->getDBAddress();
            if (c.authentication) {
                d.cmdTestConnection_Click();
                EXPECT_EQ(texts(), QStringList{kSucceeded});
                EXPECT_TRUE(d.getDBSettings()->getDBAddress()->isSameAs(before));
                messages->clear();
            }
            if (c.tableSource) {
                d.ui.SSTab1->setCurrentIndex(2);
                EXPECT_EQ(d.ui.SSTab1->currentIndex(), 2);
                EXPECT_EQ(comboItems(d.ui.cboLinkedTable), c.tables);
                d.ui.cboLinkedTable->setCurrentIndex(d.ui.cboLinkedTable->findText(c.table));
                EXPECT_TRUE(messages->shown().empty()) << texts().join('\n').toStdString();
            }
            messages->queueAnswer(kAnswerYes);
            d.cmdOk_Click();
            EXPECT_TRUE(d.getExitStatus()) << texts().join('\n').toStdString();
            ASSERT_FALSE(messages->shown().empty());
            EXPECT_TRUE(messages->shown().back().text.startsWith(kChangeSettings));
        });
        EXPECT_TRUE(modDialogs::showDBSettingsDialog(document));
        clsDBSettings *settings = settingsOf(document);
        EXPECT_EQ(settings->getDBAddress()->getDataSourceType(), c.kind);
        EXPECT_EQ(settings->getDBAddress()->getConnectionSettings(), c.settings);
        EXPECT_EQ(settings->getLinkedTable().toLower(), c.table.toLower());
        EXPECT_TRUE(document->getDocumentHistory()->needToSave());
        // The preferences new documents start with.
        EXPECT_EQ(modMisc::getPreferences()->getLinkedTable(), settings->getLinkedTable());

        // The document as saved prints the records of its data source.
        const QString path = folder.filePath(QStringLiteral("linked%1.lbw").arg(c.kind));
        ASSERT_TRUE(modSampleDocuments::writeDocument(document, path));
        QString output;
        const QString printed = datafiles::printedText(path, &output);
        for (const QString &line : c.printed)
            EXPECT_TRUE(printed.contains(line)) << line.toStdString() << " in\n"
                                                << printed.toStdString() << output.toStdString();
    }
}

// The checks of the pages: names trimmed, extensions in any case, FoxPro's file type, kinds
// without a file; each failure shows its message and brings the Data Source tab to the front.
TEST_F(DBSettingsDialog, EachPageChecksItsFileAndSendsTheUserBackToIt) {
    const QString upper = folder.filePath("UPPER.MDB");
    ASSERT_TRUE(datafiles::makeSqlite(upper));
    const QString backup = folder.filePath("people.mdb.bak");
    ASSERT_TRUE(QFile::copy(upper, backup));
    QDir(folder.path()).mkdir("dbase");
    const QString dbf = datafiles::makeDbf(folder.filePath("dbase"));
    const QString csv = datafiles::makeCsv(folder.path());
    struct CheckCase {
        int kind;
        QString file;
        int foxproType; // -1: not a FoxPro page
        bool valid;
    };
    const CheckCase cases[] = {
        {1, "  " + upper + "  ", -1, true},
        {1, backup, -1, true}, // a SQLite file of any name: its first bytes choose the backend
        {1, csv, -1, false},   // neither ".mdb" nor SQLite
        {1, "", -1, false},
        {1, folder.path(), -1, false}, // a folder
        {2, upper, -1, false},
        {3, upper, -1, true}, // a text file of any extension
        {3, folder.filePath("missing.csv"), -1, false},
        {4, dbf, -1, true},
        {5, dbf, 0, false}, // a free table while the page asks for a database container
        {5, dbf, 1, true},
        {7, csv, -1, false},
        {9, csv, -1, false},
        {8, "", -1, true},
        {10, "", -1, true},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 file %2").arg(c.kind).arg(c.file).toStdString());
        messages->clear();
        frmDBSettings dialog;
        selectKind(dialog, c.kind);
        if (c.foxproType >= 0) dialog.ui.cboFoxproFileType->setCurrentIndex(c.foxproType);
        auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("txtFileName%1").arg(c.kind));
        if (box) box->setText(c.file);
        dialog.ui.SSTab1->setCurrentIndex(1);
        EXPECT_EQ(dialog.isDataSourceValid(), c.valid);
        EXPECT_EQ(messages->shown().empty(), c.valid);
        if (!c.valid) {
            EXPECT_EQ(texts(), QStringList{kInvalid});
            EXPECT_EQ(messages->shown()[0].title, "Database Settings");
            EXPECT_EQ(dialog.ui.SSTab1->currentIndex(), 0);
            if (box) {
                EXPECT_EQ(box->selectedText(), box->text());
            }
        }
        if (box) {
            EXPECT_EQ(box->text(), c.file.trimmed());
        }
    }

    // The sample database is checked where the program keeps it.
    messages->clear();
    frmDBSettings dialog;
    EXPECT_TRUE(dialog.isDataSourceValid());
    QFile::remove(modFilePaths::getSampleDBPath());
    EXPECT_FALSE(dialog.isDataSourceValid());
    EXPECT_EQ(texts(), QStringList{"The sample database file is missing."});
}

// Browse starts in the folder of the named file (else the working folder), offers the kind's
// files and takes only an existing file; a FoxPro table chosen so switches the page's file type,
// after which the page passes its check.
TEST_F(DBSettingsDialog, BrowseTakesAnExistingFileAndSetsFoxProsFileType) {
    QDir(folder.path()).mkdir("tables");
    const QString dbf = datafiles::makeDbf(folder.filePath("tables"));
    frmDBSettings dialog;
    selectKind(dialog, 5);
    ASSERT_EQ(dialog.ui.cboFoxproFileType->currentIndex(), 0);
    dialog.ui.txtFileName5->setText(dbf);
    EXPECT_FALSE(dialog.isDataSourceValid());
    EXPECT_TRUE(dialog.ui.SSTab1->isTabEnabled(2));
    messages->clear();

    files->queueSelection(folder.filePath("tables"), "nothing.dbf");
    files->queueOk(); // refused: no such file
    files->queueSelection(folder.filePath("tables"), "people.dbf");
    files->queueOk();
    dialog.cmdBrowse_Click(5);
    ASSERT_EQ(files->runs().size(), 1u);
    const auto &run = files->runs()[0];
    EXPECT_EQ(run.request.title, "Select file data source...");
    EXPECT_EQ(run.request.startFolder, folder.filePath("tables"));
    ASSERT_EQ(run.request.filters.size(), 3u);
    EXPECT_EQ(run.request.filters[2].second, "*.dbf");
    EXPECT_EQ(run.okAnswers, (std::vector<int>{1, 0}));
    EXPECT_EQ(dialog.ui.txtFileName5->text(), dbf);
    EXPECT_EQ(dialog.ui.cboFoxproFileType->currentIndex(), 1);
    EXPECT_FALSE(dialog.ui.SSTab1->isTabEnabled(1));
    EXPECT_FALSE(dialog.ui.SSTab1->isTabEnabled(2));
    EXPECT_TRUE(dialog.isDataSourceValid());
    EXPECT_EQ(modMisc::getPreferences()->getWorkingDirectory(), folder.filePath("tables"));

    // Cancel keeps the text; an empty box starts in the working folder.
    selectKind(dialog, 1);
    files->queueCancel();
    dialog.cmdBrowse_Click(1);
    EXPECT_EQ(dialog.ui.txtFileName1->text(), "");
    EXPECT_EQ(files->runs().back().request.startFolder, folder.filePath("tables"));
    EXPECT_EQ(files->runs().back().request.filters.size(), 1u);
}

// Which tabs each kind and file type allows, and the New button of the Access kinds.
TEST_F(DBSettingsDialog, TheKindAndFileTypeEnableTheTabs) {
    frmDBSettings dialog;
    struct TabCase {
        int kind;
        QComboBox *fileType;
        int index;
        bool authentication, tableSource, newButton;
    };
    const TabCase cases[] = {
        {0, nullptr, 0, false, true, true},
        {1, nullptr, 0, true, true, true},
        {2, dialog.ui.cboExcelFileType, 0, false, false, false},
        {2, dialog.ui.cboExcelFileType, 1, false, false, false},
        {2, dialog.ui.cboExcelFileType, 2, false, true, false},
        {2, dialog.ui.cboExcelFileType, 5, false, true, false},
        {3, nullptr, 0, false, false, false},
        {4, dialog.ui.cboDbaseFileType, 2, false, false, false},
        {5, dialog.ui.cboFoxproFileType, 0, true, true, false},
        {5, dialog.ui.cboFoxproFileType, 1, false, false, false},
        {7, nullptr, 0, true, true, false},
        {8, nullptr, 0, true, true, false},
        {9, nullptr, 0, true, true, false},
        {10, nullptr, 0, true, true, false},
    };
    for (const TabCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 type %2").arg(c.kind).arg(c.index).toStdString());
        selectKind(dialog, c.kind);
        if (c.fileType) c.fileType->setCurrentIndex(c.index);
        EXPECT_EQ(dialog.ui.SSTab1->isTabEnabled(1), c.authentication);
        EXPECT_EQ(dialog.ui.SSTab1->isTabEnabled(2), c.tableSource);
        EXPECT_EQ(dialog.ui.cmdNewDatabase->isVisibleTo(&dialog), c.newButton);
    }
    // The kind list offers every kind but 6, named, the sample database first.
    EXPECT_EQ(dialog.ui.cboDataSourceType->count(), 10);
    EXPECT_EQ(dialog.ui.cboDataSourceType->findData(6), -1);
    EXPECT_EQ(dialog.ui.cboDataSourceType->itemText(0), "Sample Database");
    EXPECT_EQ(dialog.ui.cboExcelFileType->count(), 6);
    EXPECT_EQ(dialog.ui.cboExcelFileType->itemText(3), "Excel 95/7.0");
}

// Settings shown as they were given: each kind's page, the versions of Excel and dBase from
// their settings, the credentials, the flags; settings of the unused kind 6 show its empty page
// while the list keeps the sample database.
TEST_F(DBSettingsDialog, TheGivenSettingsAreShownOnTheirPage) {
    clsDBSettings settings;
    auto show = [&](int kind, const QString &text) {
        clsDBAddress address;
        address.setDataSourceType(kind);
        address.setConnectionSettings(text);
        address.setUserID("ann");
        address.setUserPassword("secret");
        address.setIsReadOnly(true);
        settings.setDBAddress(&address);
        auto dialog = std::make_unique<frmDBSettings>();
        dialog->setDBSettings(&settings, false);
        return dialog;
    };
    auto excel = show(2, "3\t/data/book.xls");
    EXPECT_EQ(excel->ui.cboDataSourceType->currentData().toInt(), 2);
    EXPECT_EQ(excel->ui.cboExcelFileType->currentIndex(), 3);
    EXPECT_EQ(excel->ui.txtFileName2->text(), "/data/book.xls");
    EXPECT_TRUE(excel->ui.chkReadOnly->isChecked());
    EXPECT_EQ(excel->ui.txtUserID->text(), "ann");
    EXPECT_EQ(excel->ui.txtUserPassword->echoMode(), QLineEdit::Password);

    auto dbase = show(4, "/data/t.dbf");
    EXPECT_EQ(dbase->ui.cboDbaseFileType->currentIndex(), 0);
    EXPECT_EQ(dbase->ui.txtFileName4->text(), "/data/t.dbf");

    auto foxpro = show(5, "/data/t.DBF");
    EXPECT_EQ(foxpro->ui.cboFoxproFileType->currentIndex(), 1);
    EXPECT_FALSE(foxpro->ui.SSTab1->isTabEnabled(1));

    auto string = show(10, "Driver={SQLite3};Database=/x");
    EXPECT_EQ(string->ui.txtConnectionString->text(), "Driver={SQLite3};Database=/x");

    auto unused = show(6, "whatever");
    EXPECT_EQ(unused->ui.stkDataSource->currentIndex(), 6);
    EXPECT_EQ(unused->ui.cboDataSourceType->currentData().toInt(), 0);
    // OK stores the kind of the list: the sample database.
    unused->cmdOk_Click();
    EXPECT_TRUE(unused->getExitStatus());
    EXPECT_EQ(unused->getDBSettings()->getDBAddress()->getDataSourceType(), 0);
    EXPECT_EQ(unused->getDBSettings()->getDBAddress()->getUserID(), "");
}

// OK on a document with database-linked objects: the same address and table are accepted
// without a question; a path in other letter case is another
// address and asks; No leaves the dialog open with the address as it was, and a following
// Cancel leaves the document's settings alone.
TEST_F(DBSettingsDialog, OkAsksBeforeItChangesTheLinkOfALinkedDocument) {
    const QString path = folder.filePath("people.mdb");
    ASSERT_TRUE(datafiles::makeSqlite(path));
    auto document = labelDocument("<<Name>>");
    clsDBSettings *settings = settingsOf(document);
    {
        clsDBAddress address;
        address.setDataSourceType(1);
        address.setConnectionSettings(path);
        settings->setDBAddress(&address);
        ASSERT_TRUE(settings->linkToTable("People"));
    }
    ASSERT_TRUE(document->isLinkedWithDB());
    {
        frmDBSettings dialog;
        dialog.setDBSettings(settings, true);
        EXPECT_EQ(dialog.ui.txtFileName1->text(), path);
        dialog.cmdOk_Click();
        EXPECT_TRUE(dialog.getExitStatus());
        EXPECT_TRUE(messages->shown().empty());
    }
    const QString other = folder.filePath("PEOPLE.mdb");
    ASSERT_TRUE(QFile::copy(path, other));
    answer([&](frmDBSettings &d) {
        d.ui.txtFileName1->setText(other);
        messages->queueAnswer(kNo);
        d.cmdOk_Click();
        EXPECT_FALSE(d.getExitStatus());
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_TRUE(messages->shown()[0].text.startsWith(kChangeSettings));
        EXPECT_EQ(d.getDBSettings()->getDBAddress()->getConnectionSettings(), path);
        EXPECT_EQ(d.ui.txtFileName1->text(), other);
        d.cmdCancel_Click();
    });
    EXPECT_FALSE(modDialogs::showDBSettingsDialog(document));
    EXPECT_EQ(settings->getDBAddress()->getConnectionSettings(), path);
    EXPECT_FALSE(document->getDocumentHistory()->needToSave());

    // A document without linked objects takes any address that connects, without a question.
    messages->clear();
    auto plain = labelDocument("no fields");
    answer([&](frmDBSettings &d) {
        selectKind(d, 1);
        d.ui.txtFileName1->setText(other);
        d.cmdOk_Click();
    });
    EXPECT_TRUE(modDialogs::showDBSettingsDialog(plain));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(settingsOf(plain)->getDBAddress()->getConnectionSettings(), other);
    // New documents start with the accepted address and table.
    const auto kept =
        std::dynamic_pointer_cast<clsDBAddress>(modMisc::getPreferences()->getDBAddress());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getConnectionSettings(), other);
    EXPECT_EQ(modMisc::getPreferences()->getLinkedTable(), "People");
}

// Addresses that do not connect: Test Connection and the Table Source tab show the error and
// leave the working address as it was; OK shows it and stays open.
TEST_F(DBSettingsDialog, AnAddressThatDoesNotConnectChangesNothing) {
    frmDBSettings dialog;
    const clsDBAddress before = *dialog.getDBSettings()->getDBAddress();
    selectKind(dialog, 8);
    dialog.ui.cboODBCDataSource->setEditable(true);
    dialog.ui.cboODBCDataSource->setEditText("NoSuchSource");
    dialog.cmdTestConnection_Click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith("Test connnection failed.\r\n\r\n"))
        << messages->shown()[0].text.toStdString();
    EXPECT_TRUE(dialog.getDBSettings()->getDBAddress()->isSameAs(before));

    messages->clear();
    dialog.ui.SSTab1->setCurrentIndex(1);
    dialog.ui.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(dialog.ui.SSTab1->currentIndex(), 1); // back where the user came from
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(dialog.getDBSettings()->getDBAddress()->isSameAs(before));

    messages->clear();
    selectKind(dialog, 10);
    dialog.ui.txtConnectionString->setText("Driver={No Such Driver};Database=x");
    dialog.cmdOk_Click();
    EXPECT_FALSE(dialog.getExitStatus());
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(dialog.getDBSettings()->getDBAddress()->isSameAs(before));
}

// A connection string typed on the page of kind 10 connects like any other address.
TEST_F(DBSettingsDialog, AConnectionStringListsItsTablesAndItsPartsInTheEditor) {
    const QString path = folder.filePath("string.sqlite");
    ASSERT_TRUE(datafiles::makeSqlite(path));
    modDialogsData::install();
    frmDBSettings dialog;
    selectKind(dialog, 10);
    const QString typed = "Driver={SQLite3};Database=" + path;
    // Build: the editor lists the parts; Cancel leaves the box, OK takes the edited string.
    dialog.ui.txtConnectionString->setText("Driver=x");
    runner->addAnswer([&](QDialog &d) {
        auto &editor = dynamic_cast<frmConnectionString &>(d);
        EXPECT_EQ(editor.ui.grdParts->rowCount(), 1);
        editor.ui.txtConnectionString->setPlainText(typed);
        editor.reject();
    });
    dialog.cmdBuild_Click();
    EXPECT_EQ(dialog.ui.txtConnectionString->text(), "Driver=x");
    runner->addAnswer([&](QDialog &d) {
        auto &editor = dynamic_cast<frmConnectionString &>(d);
        editor.ui.txtConnectionString->setPlainText(typed);
        ASSERT_EQ(editor.ui.grdParts->rowCount(), 2);
        EXPECT_EQ(editor.ui.grdParts->item(0, 0)->text(), "Driver");
        EXPECT_EQ(editor.ui.grdParts->item(0, 1)->text(), "{SQLite3}");
        EXPECT_EQ(editor.ui.grdParts->item(1, 1)->text(), path);
        editor.ui.cmdOk->click();
    });
    dialog.cmdBuild_Click();
    EXPECT_EQ(dialog.ui.txtConnectionString->text(), typed);
    dialog.ui.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(dialog.ui.SSTab1->currentIndex(), 2) << texts().join('\n').toStdString();
    EXPECT_EQ(comboItems(dialog.ui.cboLinkedTable), QStringList{"People"});
    dialog.cmdOk_Click();
    EXPECT_TRUE(dialog.getExitStatus()) << texts().join('\n').toStdString();
    EXPECT_EQ(dialog.getDBSettings()->getDBAddress()->getConnectionSettings(), typed);
}

TEST_F(DBSettingsDialog, ConnectionStringsSplitIntoTheirParts) {
    using Parts = std::vector<std::pair<QString, QString>>;
    const std::pair<QString, Parts> cases[] = {
        {"", {}},
        {"DSN=a", {{"DSN", "a"}}},
        {" Driver = {x; y} ;;Database=\"c;d\"; Trusted",
         {{"Driver", "{x; y}"}, {"Database", "\"c;d\""}, {"Trusted", ""}}},
        {"Data Source='a;b';Mode=1;", {{"Data Source", "'a;b'"}, {"Mode", "1"}}},
    };
    for (const auto &[text, parts] : cases)
        EXPECT_EQ(frmConnectionString::splitConnectionString(text), parts) << text.toStdString();
}

// Text File Format: the page's file is checked first; the format dialog then edits the folder's
// schema.ini (Cancel leaves it byte for byte) and OK of the settings reads the file anew by it.
TEST_F(DBSettingsDialog, TextFileFormatEditsTheSchemaTheTextSourceThenReads) {
    const QString csv = datafiles::makeCsv(folder.path());
    const QString schema = folder.filePath("schema.ini");
    const QByteArray before = bytesOf(schema);
    frmDBSettings dialog;
    selectKind(dialog, 3);
    dialog.ui.txtFileName3->setText(folder.filePath("missing.csv"));
    dialog.cmdDefineTextFormat_Click();
    EXPECT_EQ(texts(), QStringList{kInvalid});
    EXPECT_TRUE(runner->shownDialogs().isEmpty());

    dialog.ui.txtFileName3->setText(csv);
    runner->addAnswer([](QDialog &format) {
        format.findChild<QCheckBox *>("chkColumnHeaderPresent")->click();
        format.findChild<QPushButton *>("cmdCancel")->click();
    });
    dialog.cmdDefineTextFormat_Click();
    EXPECT_EQ(runner->shownDialogs(), QStringList{"frmDefineTextFormat"});
    EXPECT_EQ(bytesOf(schema), before);

    // The header line becomes a record once the format says there is none.
    runner->addAnswer([](QDialog &format) {
        auto *headers = format.findChild<QCheckBox *>("chkColumnHeaderPresent");
        ASSERT_TRUE(headers->isChecked());
        headers->click();
        format.findChild<QPushButton *>("cmdOk")->click();
    });
    dialog.cmdDefineTextFormat_Click();
    EXPECT_NE(bytesOf(schema), before);
    EXPECT_EQ(texts(), QStringList{kInvalid}); // nothing more
    dialog.cmdOk_Click();
    ASSERT_TRUE(dialog.getExitStatus()) << texts().join('\n').toStdString();
    EXPECT_EQ(dialog.getDBSettings()->getNumOfRecordsForPrinting(), 4);
}

// Admin: the data source names are read again from the driver manager after the administrator
// added one; the name shown before stays selected.
TEST_F(DBSettingsDialog, AdminReadsTheDataSourceNamesAgain) {
    const QString database = folder.filePath("admin.sqlite");
    ASSERT_TRUE(datafiles::makeSqlite(database));
    const QString first = QStringLiteral("LwAdminA%1").arg(QCoreApplication::applicationPid());
    const QString added = QStringLiteral("LwAdminB%1").arg(QCoreApplication::applicationPid());
    datafiles::addSqliteDataSource(first, database);
    frmDBSettings dialog;
    ASSERT_TRUE(comboItems(dialog.ui.cboODBCDataSource).contains(first));
    EXPECT_FALSE(comboItems(dialog.ui.cboODBCDataSource).contains(added));
    dialog.ui.cboODBCDataSource->setCurrentIndex(dialog.ui.cboODBCDataSource->findText(first));
    modDataSourceOleODBC::setAdministrator([&](quintptr) {
        QString error;
        return ado::odbc::writeDataSource(added, "SQLite3", {{"Database", database}}, false, error);
    });
    dialog.cmdDSNAdmin_Click();
    EXPECT_TRUE(comboItems(dialog.ui.cboODBCDataSource).contains(added));
    EXPECT_EQ(dialog.ui.cboODBCDataSource->currentText(), first);
}

// View Data opens the database editor on a document of its own holding the page's address,
// only for a page that passes its check; Help opens topic 4.
TEST_F(DBSettingsDialog, ViewDataOpensTheEditorOnThePagesAddress) {
    const QString path = folder.filePath("people.mdb");
    ASSERT_TRUE(datafiles::makeSqlite(path));
    {
        frmDBSettings without;
        EXPECT_FALSE(without.ui.cmdView->isEnabled()); // no editor in this program
    }
    std::vector<QString> opened;
    frmDBSettings::setDBEditorLauncher([&](const std::shared_ptr<clsDocument> &document) {
        auto *settings = settingsOf(document);
        opened.push_back(settings->getDBAddress()->getConnectionSettings() + "|" +
                         settings->getLinkedTable());
    });
    frmDBSettings dialog;
    EXPECT_TRUE(dialog.ui.cmdView->isEnabled());
    selectKind(dialog, 1);
    dialog.ui.txtFileName1->setText(folder.filePath("missing.mdb"));
    dialog.cmdView_Click();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(texts(), QStringList{kInvalid});
    dialog.ui.txtFileName1->setText(path);
    dialog.cmdView_Click();
    EXPECT_EQ(opened, std::vector<QString>{path + "|People"});
    // The working settings keep the address they had.
    EXPECT_EQ(dialog.getDBSettings()->getDBAddress()->getDataSourceType(), 0);

    dialog.cmdHelp_Click();
    EXPECT_EQ(helpAsked, std::vector<int>{4});
}

// New makes an empty database where the user chose and shows it on the Access page with its
// (empty) table list; a file of that name is replaced. Cancel in the save dialog does nothing.
TEST_F(DBSettingsDialog, NewMakesAnEmptyDatabaseInPlaceOfTheChosenFile) {
    frmDBSettings dialog;
    files->queueSaveCancel();
    dialog.cmdNewDatabase_Click();
    EXPECT_EQ(dialog.getSelectedDataSourceType(), 0);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    const QString path = folder.filePath("fresh.mdb");
    ASSERT_TRUE(datafiles::makeSqlite(path));
    files->queueSave(folder.filePath("fresh.txt"), 1);
    dialog.cmdNewDatabase_Click();
    EXPECT_TRUE(messages->shown().empty()) << texts().join('\n').toStdString();
    EXPECT_EQ(dialog.getSelectedDataSourceType(), 1);
    EXPECT_EQ(dialog.getShownPage(), 1);
    EXPECT_EQ(dialog.ui.txtFileName1->text(), path);
    EXPECT_EQ(dialog.ui.cboLinkedTable->count(), 0);
    EXPECT_FALSE(dialog.ui.lblNoTables->isHidden());
    EXPECT_EQ(dialog.ui.lblNoTables->text(), "There are no tables present in the database.");
    EXPECT_TRUE(bytesOf(path).startsWith("SQLite format 3"));
    // The old People table is gone: the file is the new, empty database.
    clsDBConnection connection;
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(path);
    ASSERT_TRUE(connection.openConnection(address));
    EXPECT_FALSE(connection.containsTables());
    connection.closeConnection();
    // The working settings are not changed until OK.
    EXPECT_EQ(dialog.getDBSettings()->getDBAddress()->getDataSourceType(), 0);
}

// The effective capabilities of this thread without the two that let root ignore file
// permissions, as an ordinary user runs the designer; put back when the object goes.
class WithoutFileOverride {
public:
    WithoutFileOverride() {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_ok = syscall(SYS_capget, &m_header, m_saved) == 0;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ok = m_ok && syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~WithoutFileOverride() {
        if (m_ok) syscall(SYS_capset, &m_header, m_saved);
    }
    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = false;
};

// New on a file that is replaced, made to fail for real after the file was removed: the new
// database cannot be made (its journal's name is taken by a folder), or it is made but cannot be
// opened (the folder gives new files no permissions, as an ordinary user meets it). Each time
// the user's file is back as it was.
TEST_F(DBSettingsDialog, NewPutsTheReplacedFileBackWhenTheNewDatabaseFails) {
    // Cannot be made.
    {
        const QString path = folder.filePath("kept.mdb");
        ASSERT_TRUE(datafiles::makeSqlite(path));
        const QByteArray before = bytesOf(path);
        ASSERT_TRUE(QDir(folder.path()).mkdir("kept.mdb-journal"));
        frmDBSettings dialog;
        files->queueSave(path, 1);
        dialog.cmdNewDatabase_Click();
        EXPECT_EQ(bytesOf(path), before);
        ASSERT_EQ(messages->shown().size(), 1u); // the database error
        EXPECT_EQ(dialog.getSelectedDataSourceType(), 0);
    }
    // Made, but it cannot be opened.
    messages->clear();
    const QString locked = folder.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString path = locked + "/kept.mdb";
    ASSERT_TRUE(datafiles::makeSqlite(path));
    const QByteArray before = bytesOf(path);
    ASSERT_EQ(QProcess::execute("setfacl", {"-d", "-m", "u::---,g::---,o::---", locked}), 0);
    {
        WithoutFileOverride ordinaryUser;
        ASSERT_TRUE(ordinaryUser.ok());
        frmDBSettings dialog;
        files->queueSave(path, 1);
        dialog.cmdNewDatabase_Click();
        EXPECT_EQ(dialog.getSelectedDataSourceType(), 0);
    }
    EXPECT_EQ(texts(),
              QStringList{"An unknown error occurred while creating the new Access file."});
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList{"kept.mdb"});
}

// Installing adds the editor of connection strings (the main window's command that opens the
// dialog on the active document is the editing library's: its tests drive it).
TEST_F(DBSettingsDialog, InstallingAddsTheConnectionStringEditor) {
    modDialogsData::install();
    QString text = "DSN=a";
    runner->addAnswer([](QDialog &d) {
        auto &editor = dynamic_cast<frmConnectionString &>(d);
        editor.ui.txtConnectionString->setPlainText("DSN=b");
        editor.ui.cmdOk->click();
    });
    EXPECT_TRUE(modDataSourceOleODBC::showOleDBPrompt(0, text));
    EXPECT_EQ(text, "DSN=b");
    EXPECT_FALSE(modDialogs::showDBSettingsDialog(nullptr));
}
} // namespace
