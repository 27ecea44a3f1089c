// The "Add Field" dialog: the formats and data types each kind of data source offers, the size
// box of the sized types, the name check, and the field made in data sources of several kinds
// (SQLite files and an ODBC data source name read back with the sqlite3 program, a CSV file's
// schema.ini, a dBase table), a refused field leaving the dialog open.
#include "DataSourceFiles.h"
#include "RecordDialogsSupport.h"

#include "database/clsDBAddress.h"
#include "database/clsDBConnection.h"
#include "database/clsField.h"
#include "lwdesigner/dialogs/data/frmAddFields.h"
#include "lwdesigner/dialogs/data/modDialogsRecords.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace recordtest;

namespace {
QStringList items(const QComboBox *box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
    return list;
}

void choose(QComboBox *box, const QString &text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

using AddField = RecordDialogs;

// What each kind of data source offers: Excel no binary formats and one type for text and
// dates, Access Unicode texts, ODBC every format and type, a kind that supports nothing no
// format at all (and Add says the type is invalid). The size box shows for sized types only.
TEST_F(AddField, EachKindOfDataSourceOffersItsOwnFormatsAndTypes) {
    const QStringList all{"Text",       "Number",     "Boolean",     "Date/Time",
                          "Image Data", "Image Path", "Binary Data", "Barcode"};
    struct KindCase {
        int kind;
        QStringList formats;
        QStringList text, dates;
    };
    const KindCase cases[] = {
        {2,
         {"Text", "Number", "Boolean", "Date/Time", "Image Path", "Barcode"},
         {"VarChar"},
         {"DBTimeStamp"}},
        {1, all, {"VarWChar", "LongVarWChar"}, {"Date"}},
        {8,
         all,
         {"Char", "VarChar", "LongVarChar", "WChar", "VarWChar", "LongVarWChar", "BSTR"},
         {"Date", "DBDate", "DBTime", "DBTimeStamp", "FileTime"}},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.kind);
        frmAddFields dialog;
        dialog.initializeAdd("People", c.kind);
        EXPECT_EQ(dialog.windowTitle(), "Add field to People");
        EXPECT_EQ(dialog.ui.txtFieldName->selectedText(), "New Field");
        EXPECT_EQ(items(dialog.ui.cboFieldFormat), c.formats);
        EXPECT_EQ(items(dialog.ui.cboFieldType), c.text);
        EXPECT_EQ(dialog.ui.lblFormatDescription->text(),
                  "A text string, such as a name, address, or phone number.");
        choose(dialog.ui.cboFieldFormat, "Date/Time");
        EXPECT_EQ(items(dialog.ui.cboFieldType), c.dates);
        EXPECT_EQ(dialog.ui.lblFormatDescription->text(), "A date or time value.");
    }

    frmAddFields dialog;
    dialog.initializeAdd("People", 8);
    struct TypeCase {
        QString format, type;
        bool sized;
    };
    const TypeCase types[] = {{"Text", "VarWChar", true},   {"Text", "LongVarWChar", false},
                              {"Number", "Integer", false}, {"Image Data", "VarBinary", true},
                              {"Barcode", "Double", false}, {"Text", "BSTR", true}};
    for (const TypeCase &t : types) {
        SCOPED_TRACE(t.type.toStdString());
        choose(dialog.ui.cboFieldFormat, t.format);
        choose(dialog.ui.cboFieldType, t.type);
        EXPECT_EQ(dialog.ui.ucstFieldSize->isVisibleTo(&dialog), t.sized);
        EXPECT_EQ(dialog.ui.lblFieldSize->isVisibleTo(&dialog), t.sized);
    }
    EXPECT_EQ(dialog.ui.lblTypeDescription->text(), "A null terminated Unicode character string.");
    choose(dialog.ui.cboFieldFormat, "Date/Time");
    EXPECT_TRUE(dialog.ui.lblTypeDescription->text().startsWith("A date value such as "));
    EXPECT_FALSE(dialog.ui.lblTypeDescription->text().contains("%s"));

    // A name of blanks cannot be added.
    dialog.ui.txtFieldName->setText("   ");
    EXPECT_FALSE(dialog.ui.cmdAdd->isEnabled());
    dialog.ui.txtFieldName->setText(" Weight ");
    EXPECT_TRUE(dialog.ui.cmdAdd->isEnabled());
    EXPECT_EQ(dialog.getFieldName(), "Weight");

    // Nothing to offer: no format, and Add refuses.
    frmAddFields none;
    none.initializeAdd("People", 6);
    EXPECT_TRUE(items(none.ui.cboFieldFormat).isEmpty());
    int created = 0;
    none.setFieldCreator(
        [&](const QString &, const QString &, int32_t, int32_t) { return ++created > 0; });
    none.cmdAdd_Click();
    EXPECT_EQ(shownTexts(), QStringList{"Invalid field type."});
    EXPECT_EQ(created, 0);
}

// Add makes the field in the data source: a sized text with its size, a number with the size
// left over from a text type (not used); the field is there afterwards as the data source
// describes it. A field the data source refuses shows its own text and the dialog stays open;
// without a table the launcher only says that a table must be chosen.
TEST_F(AddField, AddMakesTheFieldInEachKindOfDataSource) {
    datafiles::useOwnOdbcConfiguration();
    const QString sqliteFile = folder.filePath("people.mdb");
    ASSERT_TRUE(datafiles::makeSqlite(sqliteFile));
    const QString odbcFile = folder.filePath("odbc.sqlite");
    ASSERT_TRUE(datafiles::makeSqlite(odbcFile));
    const QString dsn = QStringLiteral("LwAddField%1").arg(QCoreApplication::applicationPid());
    datafiles::addSqliteDataSource(dsn, odbcFile);
    QDir(folder.path()).mkdir("text");
    const QString csv = datafiles::makeCsv(folder.filePath("text"));
    QDir(folder.path()).mkdir("dbase");
    const QString dbf = datafiles::makeDbf(folder.filePath("dbase"));

    struct KindCase {
        const char *name;
        int kind;
        QString settings, table;
        QString textType;
        std::function<QString()> readBack; // how the data source describes the table now
        QString described;
    };
    const auto pragma = [](const QString &file) {
        return
            [file] { return sqlite(file, "select name, type from pragma_table_info('People');"); };
    };
    const KindCase cases[] = {
        {"SQLite file", 1, sqliteFile, "People", "VarWChar", pragma(sqliteFile),
         "NAME|TEXT\nCITY|TEXT\nNOTE|VARCHAR(40)\nWEIGHT|INTEGER"},
        {"ODBC data source name", 8, dsn, "People", "VarChar", pragma(odbcFile),
         "NAME|TEXT\nCITY|TEXT\nNOTE|VARCHAR(40)\nWEIGHT|INTEGER"},
        // Text files and dBase tables keep their structure: the refusal is shown and the
        // description stays as it was.
        {"CSV file", 3, csv, "people.csv", "VarChar",
         [&] {
             QFile ini(folder.filePath("text/schema.ini"));
             return ini.open(QIODevice::ReadOnly) ? QString::fromLatin1(ini.readAll()) : QString();
         },
         "[PEOPLE.CSV]\r\nCOLNAMEHEADER=TRUE\r\nFORMAT=CSVDELIMITED\r\nCHARACTERSET=ANSI\r\n"
         "COL1=NAME TEXT WIDTH 20\r\nCOL2=CITY TEXT WIDTH 20\r\n"},
        {"dBase table", 4, dbf, "people", "VarChar",
         [&] {
             clsDBSettings again;
             clsDBAddress address;
             address.setDataSourceType(4);
             address.setConnectionSettings("2\t" + dbf);
             again.setDBAddress(&address);
             const auto connection = again.getDBConnection();
             QStringList fields;
             for (const char *name : {"NAME", "Note", "Weight"})
                 if (const auto field =
                         connection ? connection->getFieldObjectFromTable(name, "people") : nullptr)
                     fields << QString("%1|%2|%3")
                                   .arg(field->getFieldName())
                                   .arg(field->getFieldType())
                                   .arg(field->getFieldSize());
             return fields.join('\n');
         },
         "NAME|200|12"},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        clsDBSettings settings;
        clsDBAddress address;
        address.setDataSourceType(c.kind);
        address.setConnectionSettings(c.settings);
        settings.setDBAddress(&address);
        const auto connection = settings.getDBConnection();
        ASSERT_TRUE(connection) << settings.readErrorMessage().toStdString();
        const auto add = [&](const QString &name, const QString &format, const QString &type,
                             int size, bool added) {
            runner->addAnswer([=, this](QDialog &d) {
                auto &dialog = dynamic_cast<frmAddFields &>(d);
                QSignalSpy finished(&dialog, &QDialog::finished);
                dialog.ui.txtFieldName->setText(name);
                choose(dialog.ui.cboFieldFormat, "Text");
                choose(dialog.ui.cboFieldType, c.textType);
                dialog.ui.ucstFieldSize->setCurrentValue(size);
                choose(dialog.ui.cboFieldFormat, format);
                choose(dialog.ui.cboFieldType, type);
                dialog.ui.cmdAdd->click();
                EXPECT_EQ(finished.count(), added ? 1 : 0) << shownTexts().join('\n').toStdString();
                if (!added) dialog.ui.cmdCancel->click();
            });
            modDialogs::promptForField(c.kind, c.table,
                                       modDialogsRecords::fieldCreatorFor(connection));
        };
        if (c.kind == 3 || c.kind == 4) {
            add(" Note ", "Text", c.textType, 40, false);
            EXPECT_EQ(shownTexts(),
                      QStringList{"The structure of this data source cannot be changed."});
            EXPECT_EQ(c.readBack().toUpper(), c.described);
            continue;
        }
        add(" Note ", "Text", c.textType, 40, true);
        add("Weight", "Number", "Integer", 40, true);
        EXPECT_TRUE(messages->shown().empty()) << shownTexts().join('\n').toStdString();
        add("Note", "Text", c.textType, 10, false); // there already
        EXPECT_EQ(messages->shown().size(), 1u);
        EXPECT_TRUE(shownTexts().join(' ').contains("Note"))
            << shownTexts().join(' ').toStdString();
        EXPECT_EQ(c.readBack().toUpper(), c.described);
    }

    messages->clear();
    modDialogs::promptForField(1, "", nullptr);
    EXPECT_EQ(shownTexts(), QStringList{"A table must be selected before adding fields."});
    EXPECT_EQ(runner->shownDialogs().size(), 8);
}
} // namespace
