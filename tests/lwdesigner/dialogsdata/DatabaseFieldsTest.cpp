// Choosing database fields against real data files made here, a SQLite database and a CSV file
// with its schema.ini: Insert DB Field and its launcher, the database field source panel, the
// field check of the database picture dialog, and a database text made through its dialog that
// lwprint merges with each record.
#include "DataSourceFiles.h"
#include "TestSupport.h"
#include "WaitBounds.h"

#include "database/clsDBAddress.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/dialogs/data/frmDBSettings.h"
#include "lwdesigner/dialogs/data/frmInsertDBField.h"
#include "lwdesigner/dialogs/data/modDialogsData.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/editors/ucSelectDBField.h"
#include "objects/clsDBField.h"
#include "objects/clsDBPicture.h"
#include "objects/clsText.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "samples/modSampleDocuments.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
constexpr int kYes = 6;

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// "people.mdb", a SQLite file: People (Name, City text, Born date, Photo binary) with Ann of
// Oslo, Bob of Rome and Cy of Lima; Counts (N integer, Born date), which holds nothing that can
// give a picture; Blobs (Photo binary), which holds nothing shown as text.
QString makeSqlite(const QString &folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("people.mdb"));
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("f"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        for (const char *statement :
             {"create table People (Name text, City text, Born date, Photo blob)",
              "insert into People values ('Ann', 'Oslo', '1990-01-02', x'89504E47')",
              "insert into People values ('Bob', 'Rome', '1985-03-04', x'89504E47')",
              "insert into People values ('Cy', 'Lima', '1970-05-06', x'89504E47')",
              "create table Counts (N integer, Born date)", "insert into Counts values (1, null)",
              "create table Blobs (Photo blob)", "insert into Blobs values (x'00')"})
            ok = ok && q.exec(QString::fromLatin1(statement));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("f"));
    return ok ? path : QString();
}

// "people.csv" (Name, City, Born) and "parts.csv" (Code, Name) with their sections of schema.ini.
QString makeCsv(const QString &folder) {
    const QDir dir(folder);
    writeFile(dir.filePath("people.csv"),
              "Name,City,Born\r\nAnn,Oslo,1990-01-02\r\nBob,Rome,1985-03-04\r\n"
              "Cy,Lima,1970-05-06\r\n");
    writeFile(dir.filePath("parts.csv"), "Code,Name\r\nA1,Bolt\r\n");
    writeFile(dir.filePath("schema.ini"),
              "[people.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\nCharacterSet=ANSI\r\n"
              "DateTimeFormat=yyyy-mm-dd\r\nCol1=Name Text Width 20\r\nCol2=City Text Width 20\r\n"
              "Col3=Born Date\r\n"
              "[parts.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\nCharacterSet=ANSI\r\n"
              "Col1=Code Text Width 10\r\nCol2=Name Text Width 20\r\n");
    return dir.filePath("people.csv");
}

QStringList items(const QListWidget *list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
}

QString selected(const QListWidget *list) {
    const auto chosen = list->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

void pick(QListWidget *list, const QString &name) {
    const auto found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->setCurrentItem(found.first());
}

class DatabaseFields : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        modSampleDocuments::registerClasses();
        clsDocumentDBSettings::install();
        ASSERT_TRUE(modMisc::createPreferences());
        ui::setMessageService(messages);
        common::setDialogRunner(runner);
        ui::setContextHelp([this](int topic) { helpAsked.push_back(topic); });
        modPropertyDialogs::registerPropertyDialogs();
        sqlite = makeSqlite(folder.path());
        ASSERT_FALSE(sqlite.isEmpty());
        QDir(folder.path()).mkdir("text");
        csv = makeCsv(folder.filePath("text"));
    }
    void TearDown() override {
        modPropertyDialogs::releaseDialogs();
        modPropertyEditor::setProvider(nullptr);
        ucSelectDBField::setInsertDBFieldLauncher(nullptr);
        ucSelectDBField::setDBSettingsLauncher(nullptr);
        ui::setContextHelp(nullptr);
        common::setDialogRunner(nullptr);
        ui::setMessageService(nullptr);
        modMisc::releasePreferences();
    }

    static clsDBSettings *settingsOf(const std::shared_ptr<clsDocument> &document) {
        return std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings())
            ->getSettings();
    }
    // A document of three labels a page, linked to the table of the data file (kind 1 SQLite,
    // kind 3 text file).
    std::shared_ptr<clsDocument> linkedDocument(int kind, const QString &file,
                                                const QString &table) {
        modSampleDocuments::Stock stock;
        stock.rows = 3;
        stock.columns = 1;
        stock.labelHeight = 1500;
        auto document = modSampleDocuments::makeDocument(stock, QString());
        if (kind < 0) return document;
        clsDBAddress address;
        address.setDataSourceType(kind);
        address.setConnectionSettings(file);
        settingsOf(document)->setDBAddress(&address);
        EXPECT_TRUE(settingsOf(document)->linkToTable(table));
        return document;
    }
    std::shared_ptr<clsDocument> sqliteDocument(const QString &table = "People") {
        return linkedDocument(1, sqlite, table);
    }
    std::shared_ptr<clsDocument> csvDocument() { return linkedDocument(3, csv, "people.csv"); }
    // The next Insert DB Field shown: the field chosen and Insert pressed ("" cancels).
    void answerInsert(const QString &field) {
        runner->addAnswer([field](QDialog &d) {
            auto &dialog = dynamic_cast<frmInsertDBField &>(d);
            if (field.isEmpty()) {
                d.findChild<QAbstractButton *>("cmdCancel")->click();
                return;
            }
            pick(dialog.fieldList(), field);
            d.findChild<QAbstractButton *>("cmdInsert")->click();
        });
    }
    // The next Database Settings shown links the text file.
    void answerSettingsWithText(const QString &file) {
        runner->addAnswer([this, file](QDialog &d) {
            auto &dialog = dynamic_cast<frmDBSettings &>(d);
            dialog.ui.cboDataSourceType->setCurrentIndex(dialog.ui.cboDataSourceType->findData(3));
            dialog.ui.txtFileName3->setText(file);
            messages->queueAnswer(kYes);
            dialog.cmdOk_Click();
        });
    }
    QStringList texts() const {
        QStringList list;
        for (const auto &shown : messages->shown()) list << shown.title + ": " + shown.text;
        return list;
    }

    QTemporaryDir folder;
    QString sqlite, csv;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
    std::shared_ptr<common::ScriptedDialogRunner> runner =
        std::make_shared<common::ScriptedDialogRunner>();
    std::vector<int> helpAsked;
};

// The fields each data file offers for text and for pictures, in the table's order, with the
// first one selected; with none of the kind asked for, the label says so and Insert is off.
TEST_F(DatabaseFields, InsertDBFieldListsTheFieldsOfTheKindAskedFor) {
    struct Case {
        const char *name;
        std::function<std::shared_ptr<clsDocument>()> document;
        bool pictures;
        QStringList fields;
        QString label;
    };
    const QString select = QStringLiteral("Select a field:");
    const Case cases[] = {
        {"SQLite, text", [&] { return sqliteDocument(); }, false, {"Name", "City", "Born"}, select},
        {"SQLite, pictures",
         [&] { return sqliteDocument(); },
         true,
         {"Name", "City", "Photo"},
         select},
        {"CSV, text", [&] { return csvDocument(); }, false, {"Name", "City", "Born"}, select},
        {"CSV, pictures", [&] { return csvDocument(); }, true, {"Name", "City"}, select},
        {"a table without text fields",
         [&] { return sqliteDocument("Blobs"); },
         false,
         {},
         "No data fields present"},
        {"a table without picture fields",
         [&] { return sqliteDocument("Counts"); },
         true,
         {},
         "No image data/path fields present"},
        {"no data source",
         [&] { return linkedDocument(-1, {}, {}); },
         false,
         {},
         "No data fields present"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmInsertDBField dialog;
        dialog.setControlData(c.document(), c.pictures);
        EXPECT_EQ(items(dialog.fieldList()), c.fields);
        EXPECT_EQ(selected(dialog.fieldList()), c.fields.value(0));
        EXPECT_EQ(dialog.findChild<QLabel *>("lblSelectField")->text(), c.label);
        EXPECT_EQ(dialog.findChild<QAbstractButton *>("cmdInsert")->isEnabled(),
                  !c.fields.isEmpty());
        EXPECT_EQ(dialog.getSelectedField(), c.fields.value(0));
        // Each entry carries its field's data type: only Photo's is binary.
        for (int i = 0; i < dialog.fieldList()->count(); ++i) {
            const QListWidgetItem *entry = dialog.fieldList()->item(i);
            EXPECT_EQ(modDBDataTypes::isBinaryDataType(entry->data(Qt::UserRole).toInt()),
                      entry->text() == "Photo")
                << entry->text().toStdString();
        }
    }
}

// The launcher hands back the chosen field as a tag after Insert or a double click, nothing
// after Cancel, the close box, or without a document; Help opens topic 69.
TEST_F(DatabaseFields, TheLauncherAnswersTheChosenFieldAsATag) {
    const auto document = csvDocument();
    answerInsert("City");
    EXPECT_EQ(modDialogs::showInsertDBFieldDialog(document, false), "<<City>>");
    runner->addAnswer([](QDialog &d) {
        auto *list = dynamic_cast<frmInsertDBField &>(d).fieldList();
        pick(list, "Born");
        emit list->itemDoubleClicked(list->currentItem());
    });
    EXPECT_EQ(modDialogs::showInsertDBFieldDialog(document, false), "<<Born>>");
    answerInsert("");
    EXPECT_EQ(modDialogs::showInsertDBFieldDialog(document, false), "");
    runner->addAnswer([](QDialog &d) {
        d.findChild<QAbstractButton *>("cmdHelp")->click();
        QTest::keyClick(&d, Qt::Key_F1);
        d.close();
    });
    EXPECT_EQ(modDialogs::showInsertDBFieldDialog(document, true), "");
    EXPECT_EQ(helpAsked, std::vector<int>({69, 69}));
    const int shown = runner->shownDialogs().size();
    EXPECT_EQ(modDialogs::showInsertDBFieldDialog(nullptr, false), "");
    EXPECT_EQ(runner->shownDialogs().size(), shown);
}

// Database Settings from Insert DB Field: the fields of the newly linked file, the first one
// selected; Cancel there keeps the list.
TEST_F(DatabaseFields, InsertDBFieldListsTheNewDataSourceAfterDatabaseSettings) {
    const auto document = sqliteDocument();
    frmInsertDBField dialog;
    dialog.setControlData(document, true);
    pick(dialog.fieldList(), "Photo");
    runner->addAnswer([](QDialog &d) { d.close(); });
    dialog.findChild<QAbstractButton *>("cmdDatabaseSettings")->click();
    EXPECT_EQ(items(dialog.fieldList()), QStringList({"Name", "City", "Photo"}));
    EXPECT_EQ(selected(dialog.fieldList()), "Photo");
    answerSettingsWithText(csv);
    dialog.findChild<QAbstractButton *>("cmdDatabaseSettings")->click();
    EXPECT_EQ(settingsOf(document)->getDBAddress()->getDataSourceType(), 3);
    EXPECT_EQ(items(dialog.fieldList()), QStringList({"Name", "City"}));
    EXPECT_EQ(selected(dialog.fieldList()), "Name");
}

// The panel primed with each kind of database text on each data file: the way it chooses, the
// field it selects and the text it hands back.
TEST_F(DatabaseFields, ThePanelChoosesTheWayFromTheTextAndHandsItBack) {
    struct Case {
        const char *name;
        int category;
        QString text;
        int way;
        QString field; // selected in the single-field way
        QString result;
    };
    const Case cases[] = {
        {"one field of the table", 0, "<<City>>", 0, "City", "<<City>>"},
        {"one field the table lacks", 0, "<<Town>>", 0, "Name", "<<Name>>"},
        {"words and two fields", 0, "From <<Name>> of <<City>>", 1, "Name",
         "From <<Name>> of <<City>>"},
        {"one field after a blank", 0, " <<City>>", 1, "Name", " <<City>>"},
        {"no text", 0, "", 0, "Name", "<<Name>>"},
        {"the empty tag", 0, "<<>>", 0, "Name", "<<Name>>"},
        {"a path built of a field", 1, "/pictures/<<Name>>.png", 1, "Name",
         "/pictures/<<Name>>.png"},
    };
    for (const auto &[source, document] :
         {std::pair{"SQLite", sqliteDocument()}, std::pair{"CSV", csvDocument()}}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(source) + ": " + c.name);
            ucSelectDBField panel;
            auto held = document;
            panel.setControlData(held, c.category, c.text);
            EXPECT_EQ(panel.lbwFieldSource(), c.way);
            EXPECT_EQ(panel.findChild<QGroupBox *>("fraFieldSource_0")->isVisibleTo(&panel),
                      c.way == 0);
            EXPECT_EQ(selected(panel.fieldList()), c.field);
            EXPECT_EQ(panel.getDBText(), c.result);
            EXPECT_EQ(panel.getDBText(), c.result); // reading changes nothing
        }
    }
    // Picture fields of each file, text fields of the SQLite table without any.
    ucSelectDBField panel;
    auto document = sqliteDocument();
    panel.setControlData(document, 1, "<<Photo>>");
    EXPECT_EQ(items(panel.fieldList()), QStringList({"Name", "City", "Photo"}));
    EXPECT_EQ(panel.getDBText(), "<<Photo>>");
    document = csvDocument();
    panel.setControlData(document, 1, "");
    EXPECT_EQ(items(panel.fieldList()), QStringList({"Name", "City"}));
    document = sqliteDocument("Counts");
    panel.setControlData(document, 1, "");
    EXPECT_TRUE(items(panel.fieldList()).isEmpty());
    EXPECT_EQ(panel.findChild<QGroupBox *>("fraFieldSource_0")->title(),
              "No image data/path fields present");
    document = sqliteDocument("Blobs");
    panel.setControlData(document, 0, "");
    EXPECT_EQ(panel.findChild<QGroupBox *>("fraFieldSource_0")->title(), "No data fields present");
    EXPECT_EQ(panel.getDBText(), ""); // no field to choose: no tag of an empty name
}

// Without a data source nothing is listed, but the text comes back as the host gave it (the
// track or picture keeps its fields while the file is away); a missing document is made.
TEST_F(DatabaseFields, WithoutADataSourceThePanelKeepsTheHostsText) {
    for (const QString text : {"<<City>>", "No. <<Code>>", ""}) {
        SCOPED_TRACE(text.toStdString());
        ucSelectDBField panel;
        std::shared_ptr<clsDocument> none;
        panel.setControlData(none, 0, text);
        ASSERT_TRUE(none);
        EXPECT_EQ(panel.getDocument(), none);
        EXPECT_TRUE(items(panel.fieldList()).isEmpty());
        EXPECT_EQ(panel.findChild<QGroupBox *>("fraFieldSource_0")->title(),
                  "Select a database fie&ld");
        EXPECT_EQ(panel.getDBText(), text);
        EXPECT_EQ(panel.lbwFieldSource(), text.isEmpty() ? 0 : 1);
    }
    // A data file that is gone counts as no data source.
    auto document = linkedDocument(1, folder.filePath("gone.mdb"), "People");
    ucSelectDBField panel;
    panel.setControlData(document, 0, "<<Name>>");
    EXPECT_EQ(panel.getDBText(), "<<Name>>");
}

// Insert DB Field from the panel puts the tag at the caret of the combined text, in place of the
// selection; a cancelled choice changes nothing; the field kind asked for is the panel's.
TEST_F(DatabaseFields, ThePanelInsertsTheChosenTagAtTheCaret) {
    auto document = sqliteDocument();
    ucSelectDBField panel;
    panel.setControlData(document, 1, "/img/.png");
    auto *box = panel.textBox()->box();
    box->setSelStart(5);
    bool pictures = false;
    runner->addAnswer([&](QDialog &d) {
        auto &dialog = dynamic_cast<frmInsertDBField &>(d);
        pictures = items(dialog.fieldList()).contains("Photo");
        pick(dialog.fieldList(), "Name");
        d.findChild<QAbstractButton *>("cmdInsert")->click();
    });
    panel.findChild<QAbstractButton *>("cmdInsertDBField")->click();
    EXPECT_TRUE(pictures);
    EXPECT_EQ(panel.getDBText(), "/img/<<Name>>.png");
    EXPECT_EQ(box->SelStart(), 13);
    EXPECT_EQ(box->SelLength(), 0);
    box->setSelStart(0);
    box->setSelLength(4); // "/img"
    answerInsert("City");
    panel.findChild<QAbstractButton *>("cmdInsertDBField")->click();
    EXPECT_EQ(panel.getDBText(), "<<City>>/<<Name>>.png");
    answerInsert("");
    panel.findChild<QAbstractButton *>("cmdInsertDBField")->click();
    EXPECT_EQ(panel.getDBText(), "<<City>>/<<Name>>.png");
    // Hidden unless the host allows special characters.
    EXPECT_FALSE(panel.findChild<QWidget *>("cmdInsertSpecialChar")->isVisibleTo(&panel));
    panel.setLbwIsSCAllowed(true);
    EXPECT_TRUE(panel.findChild<QWidget *>("cmdInsertSpecialChar")->isVisibleTo(&panel));
}

// Tags in the combined text are units: a click inside selects the tag, Backspace after it and
// Delete before it remove it whole; with Shift only one character goes.
TEST_F(DatabaseFields, TagsInTheCombinedTextSelectAndDeleteWhole) {
    auto document = sqliteDocument();
    ucSelectDBField panel;
    panel.resize(500, 300);
    panel.show();
    const QString text = "A<<Name>>B";
    struct Case {
        const char *name;
        int caret;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString result;
    };
    const Case cases[] = {
        {"Backspace after the tag", 9, Qt::Key_Backspace, Qt::NoModifier, "AB"},
        {"Delete before the tag", 1, Qt::Key_Delete, Qt::NoModifier, "AB"},
        {"Backspace after a letter", 10, Qt::Key_Backspace, Qt::NoModifier, "A<<Name>>"},
        {"Shift+Backspace after the tag", 9, Qt::Key_Backspace, Qt::ShiftModifier, "A<<Name>B"},
    };
    RichTextEdit *edit = panel.textBox();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        panel.setControlData(document, 0, text);
        edit->box()->setSelStart(c.caret);
        QTest::keyClick(edit, c.key, c.modifiers);
        EXPECT_EQ(panel.getDBText(), c.result);
    }
    panel.setControlData(document, 0, text);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->caretRect(4).center());
    EXPECT_EQ(edit->box()->SelStart(), 1);
    EXPECT_EQ(edit->box()->SelText(), "<<Name>>");
}

// Pasting into the combined text: a picture is refused with the embedded-object message and
// leaves nothing behind; formatted text comes in one format.
TEST_F(DatabaseFields, PastingIntoTheCombinedTextKeepsOnlyPlainText) {
    auto document = sqliteDocument();
    ucSelectDBField panel;
    panel.setControlData(document, 0, "AB <<Name>>");
    RichTextEdit *edit = panel.textBox();
    edit->box()->setSelStart(2);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    auto *image = new QMimeData;
    image->setImageData(picture);
    QApplication::clipboard()->setMimeData(image);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(panel.getDBText(), "AB <<Name>>");
    EXPECT_TRUE(edit->embeddedObjects().isEmpty());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown().front().text.startsWith(
        "Labelwright does not support OLE objects to be pasted as a text."))
        << messages->shown().front().text.toStdString();
    auto *rich = new QMimeData;
    rich->setData("text/rtf",
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 x\\b y\\b0 z}");
    rich->setText("xyz");
    QApplication::clipboard()->setMimeData(rich);
    edit->box()->setSelStart(2);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(panel.getDBText(), "ABxyz <<Name>>");
    edit->box()->setSelStart(0);
    edit->box()->setSelLength(int(panel.getDBText().size()));
    EXPECT_TRUE(edit->box()->SelBold().has_value()); // one format: bold or not, never mixed
    EXPECT_EQ(messages->shown().size(), 1u);
}

// Database Settings from the panel: the selected field stays when the new table has it, else
// the first field is selected; the way and the combined text stay as they were.
TEST_F(DatabaseFields, ThePanelKeepsTheSelectedFieldAcrossDatabaseSettings) {
    auto document = sqliteDocument();
    ucSelectDBField panel;
    panel.setControlData(document, 0, "<<City>>");
    answerSettingsWithText(csv);
    panel.findChild<QAbstractButton *>("cmdDatabaseSettings")->click();
    EXPECT_EQ(items(panel.fieldList()), QStringList({"Name", "City", "Born"}));
    EXPECT_EQ(selected(panel.fieldList()), "City");
    answerSettingsWithText(QDir(folder.filePath("text")).filePath("parts.csv"));
    panel.findChild<QAbstractButton *>("cmdDatabaseSettings")->click();
    EXPECT_EQ(items(panel.fieldList()), QStringList({"Code", "Name"}));
    EXPECT_EQ(selected(panel.fieldList()), "Code");
    EXPECT_EQ(panel.getDBText(), "<<Code>>");
    EXPECT_EQ(panel.lbwFieldSource(), 0);
}

// Captions: the options are built from the host's captions, blanks giving "data".
TEST_F(DatabaseFields, TheOptionCaptionsAreBuiltFromTheHostsWords) {
    ucSelectDBField panel;
    auto *single = panel.findChild<QRadioButton *>("optFieldSource_0");
    auto *combined = panel.findChild<QRadioButton *>("optFieldSource_1");
    EXPECT_EQ(single->text(), "&Obtain data from a sin&gle database field");
    panel.setLbwSFDataCaption("track data");
    panel.setLbwMFDataCaption("complete image path");
    EXPECT_EQ(single->text(), "&Obtain track data from a sin&gle database field");
    EXPECT_EQ(combined->text(),
              "&Build complete image path by combining text and one or more database fields");
    panel.setLbwSFDataCaption("   ");
    panel.setLbwMFDataCaption("");
    EXPECT_EQ(panel.lbwSFDataCaption(), "data");
    EXPECT_EQ(panel.lbwMFDataCaption(), "data");
    EXPECT_EQ(combined->text(), "&Build data by combining text and one or more database fields");
    // A click on an option shows its page.
    combined->click();
    EXPECT_EQ(panel.lbwFieldSource(), 1);
    EXPECT_TRUE(panel.findChild<QGroupBox *>("fraFieldSource_1")->isVisibleTo(&panel));
    EXPECT_FALSE(panel.findChild<QGroupBox *>("fraFieldSource_0")->isVisibleTo(&panel));
    panel.setLbwShowOptions(false);
    EXPECT_FALSE(panel.findChild<QWidget *>("fraOptions")->isVisibleTo(&panel));
    panel.setEnabledPanel(false);
    EXPECT_FALSE(panel.fieldList()->isEnabled());
    EXPECT_FALSE(panel.textBox()->isEnabled());
}

// The database picture's field check, by OK and by Apply, on the SQLite table whose Photo is
// binary: no field at all is refused, a binary field only stands alone, a path built of text
// fields is taken, and the text is stored without the blanks around it.
TEST_F(DatabaseFields, TheDatabasePictureChecksItsFieldsBeforeOkAndApply) {
    const QString noField = "No Field Present: No field is present in the merged fields section.";
    struct Case {
        const char *name;
        int way;
        QString entry; // the field picked, or the combined text typed
        QString refusal;
        QString stored;
    };
    const Case cases[] = {
        {"one binary field", 0, "Photo", "", "<<Photo>>"},
        {"a path of text fields", 1, " /img/<<Name>>-<<City>>.png\r\n", "",
         "/img/<<Name>>-<<City>>.png"},
        {"the binary field and text", 1, "<<Photo>>.png", "binary", ""},
        {"the binary field and another", 1, "<<Photo>><<Name>>", "binary", ""},
        {"no field", 1, "picture.png", noField, ""},
        {"an empty tag", 1, "<<>>", noField, ""},
    };
    for (const char *button : {"cmdOK", "cmdApply"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(button) + ": " + c.name);
            messages->clear();
            const auto document = sqliteDocument();
            auto object = modClasses::createObject(9);
            auto picture = std::dynamic_pointer_cast<clsDBPicture>(object->getObjectData());
            picture->setDBText("<<Name>>");
            document->getDesigns()
                ->getCurrentDesign()
                ->getCurrentLayers()
                ->getCurrentLayer()
                ->getObjects()
                ->addObjectAtPosition(1, object);
            bool closedByButton = false;
            runner->addAnswer([&](QDialog &d) {
                auto *panel = d.findChild<ucSelectDBField *>("ucSelectDBField1");
                EXPECT_EQ(selected(panel->fieldList()), "Name");
                if (c.way == 0) {
                    pick(panel->fieldList(), c.entry);
                } else {
                    d.findChild<QRadioButton *>("optFieldSource_1")->click();
                    panel->textBox()->box()->setText(c.entry);
                }
                d.findChild<QAbstractButton *>(button)->click();
                closedByButton = !d.isVisible();
                if (d.isVisible()) d.close();
            });
            modPropertyOpeners::editObjectProperties(document, object,
                                                     modChangeRecords::propertyDialogRecords());
            const bool accepted = c.refusal.isEmpty();
            picture = std::dynamic_pointer_cast<clsDBPicture>(object->getObjectData());
            EXPECT_EQ(picture->getDBText(), accepted ? c.stored : QString("<<Name>>"));
            EXPECT_EQ(closedByButton, accepted && QString(button) == "cmdOK");
            if (accepted) {
                EXPECT_TRUE(messages->shown().empty()) << texts().join('\n').toStdString();
            } else {
                ASSERT_EQ(messages->shown().size(), 1u);
                EXPECT_TRUE(texts().first().contains(c.refusal)) << texts().first().toStdString();
            }
        }
    }
}

// A database text typed and filled with fields through its dialog (Insert DB Field at the
// caret), inserted into a document linked to each data file, prints each record on its label.
TEST_F(DatabaseFields, ADatabaseTextMadeThroughItsDialogPrintsEveryRecord) {
    for (const auto &[source, document] :
         {std::pair{"SQLite", sqliteDocument()}, std::pair{"CSV", csvDocument()}}) {
        SCOPED_TRACE(source);
        auto object = modClasses::createObject(8);
        bool okWasOff = false;
        runner->addAnswer([&](QDialog &d) {
            auto *editor = d.findChild<QWidget *>("rtfFont");
            okWasOff = !d.findChild<QWidget *>("cmdOk")->isEnabled();
            editor->setFocus();
            QTest::keyClicks(editor, "Name:  from ");
            auto *box = d.findChild<RichTextEdit *>("rtfFont")->box();
            box->setSelStart(6);
            answerInsert("Name");
            d.findChild<QAbstractButton *>("cmdInsertDBField")->click();
            box->setSelStart(box->Text().size());
            answerInsert("City");
            d.findChild<QAbstractButton *>("cmdInsertDBField")->click();
            d.findChild<QAbstractButton *>("cmdOk")->click();
        });
        ASSERT_TRUE(modPropertyOpeners::insertObject(document, object,
                                                     modChangeRecords::propertyDialogRecords()));
        EXPECT_TRUE(okWasOff);
        const auto field = std::dynamic_pointer_cast<clsDBField>(object->getObjectData());
        EXPECT_EQ(field->getTextProperties().getTextStr().trimmed(),
                  "Name: <<Name>> from <<City>>");
        const QString path = folder.filePath(QString("dbtext-%1.lbw").arg(source));
        ASSERT_TRUE(modSampleDocuments::writeDocument(document, path));
        QString output;
        const QString printed = datafiles::printedText(path, &output);
        for (const char *line :
             {"Name: Ann from Oslo", "Name: Bob from Rome", "Name: Cy from Lima"})
            EXPECT_TRUE(printed.contains(line)) << line << " in\n"
                                                << printed.toStdString() << output.toStdString();
    }
}

// After Insert DB Field (reached with its access key) the typing goes on in the text after the
// tag: a letter lands there, not on the button, and Return does not close the dialog.
TEST_F(DatabaseFields, AfterInsertDBFieldTheTypingGoesOnInTheTextAfterTheTag) {
    auto document = sqliteDocument();
    auto object = modClasses::createObject(8);
    QString typed;
    bool stillOpen = false;
    runner->addAnswer([&](QDialog &d) {
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d, lwtest::kStateWaitMs));
        auto *editor = d.findChild<QWidget *>("rtfFont");
        editor->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "To ");
        answerInsert("Name");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        // The access key clicks the button a moment later, as it shows it pressed.
        lwtest::waitUntil([&] { return runner->shownDialogs().size() >= 2; }, lwtest::kStateWaitMs);
        ASSERT_EQ(runner->shownDialogs().size(), 2);
        // The text has the focus again (it was left on the button, or on no widget at all).
        ASSERT_EQ(QApplication::focusWidget(), editor);
        QTest::keyClicks(QApplication::focusWidget(), "!");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        stillOpen = d.isVisible();
        typed = d.findChild<RichTextEdit *>("rtfFont")->box()->Text();
        d.findChild<QAbstractButton *>("cmdOk")->click();
    });
    ASSERT_TRUE(modPropertyOpeners::insertObject(document, object,
                                                 modChangeRecords::propertyDialogRecords()));
    EXPECT_EQ(typed.trimmed(), "To <<Name>>!");
    EXPECT_TRUE(stillOpen);
}
} // namespace

namespace {
// The help of Insert DB Field and of the two database dialogs, the picture dialog's two help
// links among them.
TEST_F(DatabaseFields, TheHelpTopicsOfTheDatabaseDialogsExist) {
    for (const int topic : {58, 69, 71, 151, 152})
        EXPECT_TRUE(
            QFile::exists(lwtest::sourceDir() + QString("/data/Data/Help/%1.html").arg(topic)))
            << topic;
    const auto document = sqliteDocument();
    auto object = modClasses::createObject(9);
    runner->addAnswer([](QDialog &d) {
        d.show();
        for (const char *link : {"ucHyperlink1", "ucHyperlink2"}) {
            // The "Image" page's own links (the picture panel has a link of the same name).
            auto *page = d.findChild<QWidget *>("ucSelectDBField1")->parentWidget();
            auto *label =
                page->findChild<QWidget *>(link, Qt::FindDirectChildrenOnly)->findChild<QLabel *>();
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
        }
        d.close();
    });
    modPropertyOpeners::editObjectProperties(document, object,
                                             modChangeRecords::propertyDialogRecords());
    EXPECT_EQ(helpAsked, std::vector<int>({151, 152}));
}

// Also the pictures for review: with LW_SCREENSHOT_DIR set (tools/screenshots) Insert DB Field
// and both ways of the field panel on the SQLite table are saved there.
TEST_F(DatabaseFields, TheDialogsShowTheFieldsOfTheTable) {
    const QString shots = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    auto document = sqliteDocument();
    frmInsertDBField dialog;
    dialog.setControlData(document, false);
    dialog.show();
    dialog.adjustSize();
    const QImage list = dialog.grab().toImage();
    dialog.hide();
    ucSelectDBField panel;
    panel.setLbwSFDataCaption("image data or complete image path");
    panel.setLbwMFDataCaption("complete image path");
    // Filled before it is shown, as a dialog fills it: the text shows from its first line.
    panel.setControlData(document, 1, "/pictures/<<Name>>-<<City>>.png");
    panel.show();
    panel.adjustSize();
    QCoreApplication::processEvents();
    const QImage combined = panel.grab().toImage();
    const QImage typed = panel.textBox()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < typed.height(); ++y)
        for (int x = 2; x < typed.width() - 2; ++x) dark += qGray(typed.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20);
    panel.setControlData(document, 1, "<<Photo>>");
    const QImage single = panel.grab().toImage();
    panel.hide();
    EXPECT_NE(single, combined);
    EXPECT_FALSE(list.isNull());
    if (shots.isEmpty()) return;
    EXPECT_TRUE(list.save(shots + "/frmInsertDBField.png"));
    EXPECT_TRUE(single.save(shots + "/ucSelectDBField-single.png"));
    EXPECT_TRUE(combined.save(shots + "/ucSelectDBField-combined.png"));
}
} // namespace

namespace {
// Insert DB Field from the database text's dialog offers the text fields and puts the tag in
// place of the selected text; a cancelled choice changes nothing.
TEST_F(DatabaseFields, TheDatabaseTextPutsTheChosenTagInPlaceOfTheSelection) {
    const auto document = sqliteDocument();
    auto object = modClasses::createObject(8);
    QStringList offered;
    runner->addAnswer([&](QDialog &d) {
        auto *editor = d.findChild<RichTextEdit *>("rtfFont");
        editor->setFocus();
        QTest::keyClicks(editor, "Dear you,");
        editor->box()->setSelStart(5);
        editor->box()->setSelLength(3);
        runner->addAnswer([&](QDialog &chooser) {
            auto &dialog = dynamic_cast<frmInsertDBField &>(chooser);
            offered = items(dialog.fieldList());
            pick(dialog.fieldList(), "Name");
            chooser.findChild<QAbstractButton *>("cmdInsert")->click();
        });
        d.findChild<QAbstractButton *>("cmdInsertDBField")->click();
        EXPECT_EQ(editor->box()->SelStart(), 13);
        answerInsert("");
        d.findChild<QAbstractButton *>("cmdInsertDBField")->click();
        d.findChild<QAbstractButton *>("cmdOk")->click();
    });
    ASSERT_TRUE(modPropertyOpeners::insertObject(document, object,
                                                 modChangeRecords::propertyDialogRecords()));
    EXPECT_EQ(offered, QStringList({"Name", "City", "Born"}));
    const auto field = std::dynamic_pointer_cast<clsDBField>(object->getObjectData());
    EXPECT_EQ(field->getTextProperties().getTextStr().trimmed(), "Dear <<Name>>,");
}
} // namespace
