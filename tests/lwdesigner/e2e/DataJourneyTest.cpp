// A user's way from a new label to records printed from a CSV file, with real X keys and clicks
// only: Welcome's new document; Database Settings linking the file; Insert > Text > From
// Database with a field put into the text from Insert DB Field; File > Print, whose record
// choice filters the records in the Filter and Sort dialog and keeps records 1-10 of those left;
// printed on the built-in PDF printer. pdftotext and pdfinfo read the PDF file.
#include "DesignerFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <set>

namespace {
QString runReader(const QString &program, const QStringList &arguments) {
    QProcess reader;
    reader.start(program, arguments);
    if (!reader.waitForFinished(lwtest::kProgramWaitMs)) return QString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

class DataJourney : public Designer {
protected:
    // Keys to whatever has the focus now, without moving the X focus first: an in-place editor
    // of a grid closes when its window is focused again. At a user's pace, a key at a time:
    // whether the grids' editors take keys that come faster than a person types is not what
    // these tests ask.
    void type(const QStringList &keys) {
        for (const QString &key : keys) {
            ASSERT_FALSE(xdotool({"key", key}).isNull()) << key.toStdString();
            userPause(300);
        }
    }

    // Insert > Text > From Database..., each menu waited for before its entry's key; the dialog
    // it opens once it has the keyboard.
    QString insertTextFromDatabase(const QString &window) {
        if (!openMenuFor(window, "alt+i", "Rectangle...")) return QString();
        press(window, {"t"});
        if (control("", "menu item", "From Database...").isEmpty()) return QString();
        press(window, {"b"});
        return focusedWindow("^Text From Database$");
    }

    // After the start: a new document on the catalogue's first stock, made from Welcome; the
    // main window's title.
    void newDocumentFromWelcome(QString &window) {
        ASSERT_FALSE(waitForWindow("^Labelwright$").isEmpty()) << designer.readAll().toStdString();
        const QString welcome = waitForWindow("^Welcome!$");
        ASSERT_FALSE(welcome.isEmpty());
        press(welcome, {"Return"});
        const QString newDocument = focusedWindow("^Create New Document$");
        ASSERT_FALSE(newDocument.isEmpty()) << designer.readAll().toStdString();
        press(newDocument, {"Return"});
        ASSERT_TRUE(waitUntilGone("^Create New Document$"));
        ASSERT_NO_FATAL_FAILURE(dismiss("^Tip of the Day$", "Escape"));
        window = waitForWindow("^Labelwright - \\[.+ - 1\\]$");
        ASSERT_FALSE(window.isEmpty()) << designer.readAll().toStdString();
    }

    // Database Settings opened with Ctrl+D, the text file chosen in the kind list and its name
    // typed; the dialog's title.
    void typeTextFileInSettings(const QString &window, const QString &csv, QString &settings) {
        press(window, {"ctrl+d"});
        settings = waitForWindow("^Database Settings$");
        ASSERT_FALSE(settings.isEmpty()) << designer.readAll().toStdString();
        press(settings, {"alt+s", "Down", "Down", "Down", "alt+f"});
        ASSERT_FALSE(xdotool({"type", "--delay", "20", csv}).isNull());
    }

    // A UTF-8 text file of the home described by its schema.ini section, linked to a new document
    // through Database Settings in the C locale (whose general form of dates is month/day/year)
    // and opened in the Database Editor with Ctrl+E; the file's path and the editor's title.
    void openTextFileInDatabaseEditor(const QString &name, const QString &text,
                                      const QByteArray &schemaKeys, QString &csv, QString &editor) {
        csv = home.path() + "/" + name;
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        QFile schema(home.path() + "/schema.ini");
        ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
        schema.write("[" + name.toUtf8() + "]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n" +
                     "CharacterSet=65001\r\n" + schemaKeys);
        schema.close();
        const QByteArray locale = qgetenv("LC_ALL");
        qputenv("LC_ALL", "C");
        start({});
        if (locale.isNull())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", locale);
        QString window;
        ASSERT_NO_FATAL_FAILURE(newDocumentFromWelcome(window));
        QString settings;
        ASSERT_NO_FATAL_FAILURE(typeTextFileInSettings(window, csv, settings));
        press(settings, {"Return"});
        ASSERT_TRUE(waitUntilGone("^Database Settings$")) << designer.readAll().toStdString();
        press(window, {"ctrl+e"});
        editor = waitForWindow("^Database Editor - ");
        ASSERT_FALSE(editor.isEmpty()) << designer.readAll().toStdString();
    }

    // The lines of a text file, without their line ends.
    static QStringList fileLines(const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // What the program's message box shows, as a screen reader reads it out: every showing node
    // of the box, "[role] name" a line; empty when no box came in time.
    QString messageBoxTexts() {
        QString seen;
        return lwtest::pollUntil(
                   [&] {
                       seen = probe({"--window", "^Labelwright$", "--dump"});
                       return seen.contains(QLatin1String("[label]"));
                   },
                   kWaitMs, 200)
                   ? seen
                   : QString();
    }

    // The PDF files the built-in printer wrote into the home, once one is there and complete.
    QStringList waitForPdf() {
        QStringList pdfs;
        lwtest::pollUntil(
            [&] {
                pdfs = QDir(home.path()).entryList({"*.pdf"}, QDir::Files);
                if (pdfs.isEmpty()) return false;
                QFile file(home.path() + "/" + pdfs.first());
                return file.open(QIODevice::ReadOnly) && file.readAll().contains("%%EOF");
            },
            lwtest::kProgramWaitMs, 200);
        return pdfs;
    }
};

// 25 members, every third of Lima, the others of Oslo: the filter keeps the 17 of Oslo, and
// records 1-10 of those are members 1, 2, 4, 5, 7, 8, 10, 11, 13 and 14.
TEST_F(DataJourney, ACsvFileLinkedFilteredAndChosenPrintsExactlyTheChosenRecords) {
    const QString csv = home.path() + "/members.csv";
    std::set<QString> expected;
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Name,City\r\n");
        int kept = 0;
        for (int i = 1; i <= 25; ++i) {
            const QString name = QStringLiteral("Member%1").arg(i, 2, 10, QLatin1Char('0'));
            const bool oslo = i % 3 != 0;
            file.write((name + (oslo ? ",Oslo\r\n" : ",Lima\r\n")).toUtf8());
            if (oslo && ++kept <= 10) expected.insert(name);
        }
        QFile schema(home.path() + "/schema.ini");
        ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
        schema.write("[members.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n");
    }

    // A new document on the catalogue's first stock, made from Welcome.
    start({});
    QString window;
    ASSERT_NO_FATAL_FAILURE(newDocumentFromWelcome(window));

    // Database Settings: down the kind list from the sample database to the text file.
    QString settings;
    ASSERT_NO_FATAL_FAILURE(typeTextFileInSettings(window, csv, settings));
    press(settings, {"Return"});
    ASSERT_TRUE(waitUntilGone("^Database Settings$")) << designer.readAll().toStdString();

    // Insert > Text > From Database: "To " typed, then the first field (Name) inserted.
    const QString fieldText = insertTextFromDatabase(window);
    ASSERT_FALSE(fieldText.isEmpty()) << designer.readAll().toStdString();
    ASSERT_FALSE(xdotool({"type", "--delay", "20", "To "}).isNull());
    type({"alt+i"});
    const QString insertField = focusedWindow("^Insert DB Field$");
    ASSERT_FALSE(insertField.isEmpty()) << designer.readAll().toStdString();
    press(insertField, {"Return"});
    ASSERT_TRUE(waitUntilGone("^Insert DB Field$"));
    // The editor is named by the caption above it; it holds the field inserted.
    EXPECT_EQ(textBecomes("^Text From Database$", "text",
                          "Enter text and to add a database field, click on Insert DB Field",
                          "To <<Name>>"),
              "To <<Name>>");
    click("^Text From Database$", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Text From Database$"));

    // File > Print; its Select... button opens the record choice, and that one the filter.
    press(window, {"ctrl+p"});
    const QString print = waitForWindow("^Print - ");
    ASSERT_FALSE(print.isEmpty()) << designer.readAll().toStdString();
    press(print, {"alt+l"});
    const QString records = focusedWindow("^Select Database Records For Printing$");
    ASSERT_FALSE(records.isEmpty()) << designer.readAll().toStdString();
    press(records, {"alt+i"});
    const QString filter = focusedWindow("^Filter and Sort ");
    ASSERT_FALSE(filter.isEmpty()) << designer.readAll().toStdString();
    // Filter Records checked; Tab to the grid, whose selected cell is the first field name;
    // Space opens its list: City, then Matches, then the value, each Tab to the next cell.
    press(filter, {"alt+f"});
    // The grid takes Tab once Filter Records is checked.
    ASSERT_TRUE(eventually([&] {
        return statesOf("^Filter and Sort ", "check box", "Filter Records").contains("checked");
    }));
    type({"Tab", "space", "c", "Tab", "m", "Tab"});
    ASSERT_FALSE(xdotool({"type", "--delay", "30", "Oslo"}).isNull());
    type({"Tab", "Escape"});
    click("^Filter and Sort ", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Filter and Sort ")) << designer.readAll().toStdString();

    // Records 1-10 typed over the whole range of the 17 left, then Ok.
    click("^Select Database Records For Printing$", "text", "Records");
    type({"ctrl+a"});
    ASSERT_FALSE(xdotool({"type", "--delay", "30", "1-10"}).isNull());
    type({"Return"});
    click("^Select Database Records For Printing$", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Select Database Records For Printing$"));
    press(print, {"Return"}); // Print, on the built-in PDF printer
    ASSERT_TRUE(waitUntilGone("^Print - ")) << designer.readAll().toStdString();
    const QStringList pdfs = waitForPdf();
    ASSERT_EQ(pdfs.size(), 1) << designer.readAll().toStdString();

    // Exit without saving the document.
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(window, "alt+f", "Exit", "x"));
    ASSERT_NO_FATAL_FAILURE(dismiss("^Confirmation$", "alt+n"));
    ASSERT_TRUE(designer.waitForFinished(kWaitMs)) << designer.readAll().toStdString();
    EXPECT_EQ(designer.exitCode(), 0) << designer.readAll().toStdString();

    const QString pdf = home.path() + "/" + pdfs.first();
    const QString printed = runReader("pdftotext", {pdf, "-"});
    std::set<QString> names;
    int labels = 0;
    for (auto it = QRegularExpression(QStringLiteral("To (Member\\d\\d)")).globalMatch(printed);
         it.hasNext(); ++labels)
        names.insert(it.next().captured(1));
    EXPECT_EQ(names, expected) << printed.toStdString();
    EXPECT_EQ(labels, 10) << "one label a record";
    EXPECT_EQ(printed.count(QStringLiteral("Member")), 10) << printed.toStdString();
    EXPECT_TRUE(runReader("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
}
} // namespace

namespace {
// A UTF-8 CSV file of accented names, with no schema.ini, linked through Database Settings and
// described in Text File Format (the header ticked, the character set as proposed): every label
// prints its name as written, never the names read as another character set.
TEST_F(DataJourney, AUtf8FileDescribedInTextFileFormatPrintsItsNamesAsWritten) {
    const QString csv = home.path() + "/people.csv";
    const QStringList names = {QStringLiteral("Zoë Ørsted"), QStringLiteral("Håkon Ødegård"),
                               QStringLiteral("Çelik Şahin"), QStringLiteral("Anna Müller")};
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Name,City\r\n");
        for (const QString &name : names) file.write((name + ",Oslo\r\n").toUtf8());
    }

    start({});
    QString window;
    ASSERT_NO_FATAL_FAILURE(newDocumentFromWelcome(window));

    // Database Settings: the text file, then its format through "Text File Format...".
    QString settings;
    ASSERT_NO_FATAL_FAILURE(typeTextFileInSettings(window, csv, settings));
    type({"Tab", "Tab", "space"}); // past Browse... to Text File Format...
    const QString format = focusedWindow("^Text File Format$");
    ASSERT_FALSE(format.isEmpty()) << designer.readAll().toStdString();
    press(format, {"alt+h", "Return"}); // First Line Is A Header, then Ok
    ASSERT_TRUE(waitUntilGone("^Text File Format$")) << designer.readAll().toStdString();
    press(settings, {"shift+Tab", "shift+Tab", "Return"}); // from the file name box: Ok
    ASSERT_TRUE(waitUntilGone("^Database Settings$")) << designer.readAll().toStdString();
    {
        QFile schema(home.path() + "/schema.ini");
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        EXPECT_TRUE(schema.readAll().contains("CharacterSet=65001"));
    }

    // A text of the name from the database, then File > Print on the built-in PDF printer.
    const QString fieldText = insertTextFromDatabase(window);
    ASSERT_FALSE(fieldText.isEmpty()) << designer.readAll().toStdString();
    ASSERT_FALSE(xdotool({"type", "--delay", "20", "To "}).isNull());
    type({"alt+i"});
    const QString insertField = focusedWindow("^Insert DB Field$");
    ASSERT_FALSE(insertField.isEmpty()) << designer.readAll().toStdString();
    press(insertField, {"Return"});
    ASSERT_TRUE(waitUntilGone("^Insert DB Field$"));
    click("^Text From Database$", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Text From Database$"));
    press(window, {"ctrl+p"});
    const QString print = waitForWindow("^Print - ");
    ASSERT_FALSE(print.isEmpty()) << designer.readAll().toStdString();
    press(print, {"Return"});
    ASSERT_TRUE(waitUntilGone("^Print - ")) << designer.readAll().toStdString();
    const QStringList pdfs = waitForPdf();
    ASSERT_EQ(pdfs.size(), 1) << designer.readAll().toStdString();

    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(window, "alt+f", "Exit", "x"));
    ASSERT_NO_FATAL_FAILURE(dismiss("^Confirmation$", "alt+n"));
    ASSERT_TRUE(designer.waitForFinished(kWaitMs)) << designer.readAll().toStdString();

    const QString printed = runReader("pdftotext", {home.path() + "/" + pdfs.first(), "-"});
    for (const QString &name : names)
        EXPECT_TRUE(printed.contains("To " + name)) << name.toStdString() << " in\n"
                                                    << printed.toStdString();
}
} // namespace

namespace {
// A date of a UTF-8 text file of accented names, linked through Database Settings, edited in the
// Database Editor as a user edits it: the cell clicked where it shows, its date typed over in the
// general form and Return. The file then holds that date, and every other value as it was.
TEST_F(DataJourney, ADateTypedInTheDatabaseEditorIsStoredAsTyped) {
    QString csv, editor;
    ASSERT_NO_FATAL_FAILURE(openTextFileInDatabaseEditor(
        "born.csv", "Name,Born\r\nZoë Ørsted,1957-06-12\r\nHåkon Ødegård,1964-11-23\r\n", {}, csv,
        editor));
    // Edit Database: the records, each date in the general form; Zoë's clicked and typed over.
    EXPECT_FALSE(control("^Database Editor - ", "table cell", "11/23/1964").isEmpty());
    click("^Database Editor - ", "table cell", "06/12/1957"); // the keys below come after it
    type({"ctrl+a"});
    ASSERT_FALSE(xdotool({"type", "--delay", "30", "06/13/1957"}).isNull());
    type({"Return"});
    EXPECT_FALSE(control("^Database Editor - ", "table cell", "06/13/1957").isEmpty())
        << designer.readAll().toStdString();
    // Return opened the next cell's editor: Escape leaves it; Tab goes on to the buttons under
    // the grid, where Escape closes the window (in the grid it only leaves an editor).
    type({"Escape", "Tab", "Escape"});
    ASSERT_TRUE(waitUntilGone("^Database Editor - ")) << designer.readAll().toStdString();

    const QStringList lines = fileLines(csv);
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "Name,Born");
    // Zoë's date as typed, Håkon's record as it was (a name may be written between quotes).
    EXPECT_TRUE(
        lines[1].contains(QRegularExpression(QStringLiteral("^\"?Zoë Ørsted\"?,1957-06-13$"))))
        << lines[1].toStdString();
    EXPECT_TRUE(
        lines[2].contains(QRegularExpression(QStringLiteral("^\"?Håkon Ødegård\"?,1964-11-23$"))))
        << lines[2].toStdString();
}

// A text file of accented names with a whole-number and a date field, in the Database Editor:
// "1.5" typed into a guest count is refused with the reason and the file keeps the count (the
// cell once kept "15"); its Filter & Sort refuses a day February does not have, naming the row,
// the field, the value and the date form under its own first line.
TEST_F(DataJourney, TheDatabaseEditorRefusesAFractionAndAnImpossibleDateSayingWhy) {
    QString csv, editor;
    ASSERT_NO_FATAL_FAILURE(openTextFileInDatabaseEditor(
        "visits.csv",
        "Name,Guests,Born\r\nZoë Ørsted,2,1957-06-12\r\nHåkon Ødegård,3,1964-11-23\r\n",
        "Col1=Name Text Width 30\r\nCol2=Guests Integer\r\nCol3=Born DateTime\r\n", csv, editor));
    click("^Database Editor - ", "table cell", "2"); // the keys below come after it
    type({"ctrl+a"});
    ASSERT_FALSE(xdotool({"type", "--delay", "30", "1.5"}).isNull());
    type({"Return"});
    const QString refused = messageBoxTexts();
    EXPECT_TRUE(refused.contains(
        "\"1.5\" is not a whole number: the field Guests takes whole numbers only."))
        << refused.toStdString();
    ASSERT_NO_FATAL_FAILURE(dismiss("^Labelwright$", "Return"));
    EXPECT_FALSE(control("^Database Editor - ", "table cell", "2").isEmpty())
        << "the cell shows the count kept";
    type({"Escape"});

    // Filter & Sort: Filter Records, the grid's first field name; Born, On and the day typed.
    press(editor, {"alt+i"});
    const QString filter = focusedWindow("^Filter and Sort ");
    ASSERT_FALSE(filter.isEmpty()) << designer.readAll().toStdString();
    press(filter, {"alt+f"});
    // The grid takes Tab once Filter Records is checked.
    ASSERT_TRUE(eventually([&] {
        return statesOf("^Filter and Sort ", "check box", "Filter Records").contains("checked");
    }));
    type({"Tab", "space", "b", "Tab", "o", "Tab"});
    ASSERT_FALSE(xdotool({"type", "--delay", "30", "2/30/1960"}).isNull());
    type({"Tab", "Escape"});
    click("^Filter and Sort ", "push button", "Ok");
    const QString invalid = messageBoxTexts();
    EXPECT_TRUE(invalid.contains("Either one or more of the fields are not present"))
        << invalid.toStdString();
    EXPECT_TRUE(
        invalid.contains("Row 1: \"2/30/1960\" is not a date: type the field Born as mm/dd/yyyy."))
        << invalid.toStdString();
    ASSERT_NO_FATAL_FAILURE(dismiss("^Labelwright$", "Return"));
    EXPECT_FALSE(waitForWindow("^Filter and Sort ").isEmpty()) << "the dialog stays open";
    click("^Filter and Sort ", "push button", "Cancel");
    ASSERT_TRUE(waitUntilGone("^Filter and Sort ")) << designer.readAll().toStdString();
    press(editor, {"Escape"});
    ASSERT_TRUE(waitUntilGone("^Database Editor - ")) << designer.readAll().toStdString();

    const QStringList lines = fileLines(csv);
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[1].contains(QRegularExpression(QStringLiteral("^\"?Zoë Ørsted\"?,2,"))))
        << lines[1].toStdString();
}
} // namespace
