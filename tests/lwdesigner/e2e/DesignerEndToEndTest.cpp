// lwdesigner started as a user starts it, on a private Xvfb server (it picks a free display
// itself) and driven with real X key presses and clicks through xdotool, its controls found by
// role and accessible name through AT-SPI: the main window with Welcome and
// Tip of the Day, Welcome's new-document choice, a sample document's window behind the splash
// window, a start stopped at the installation check ending with status 1, Help > About, File
// > Save As into a file named in the save dialog, Database > Database Settings linking a document
// to a CSV file (printed afterwards by lwprint), and File > Exit with status 0 and "lbw.ini"
// written; a rectangle and a text drawn with real mouse drags, moved with the arrow keys (a held
// arrow is one undo step) and undone from the toolbar, then saved; a document made from Welcome
// on a stock of the catalogue, a text drawn on it, saved and opened again; the copies typed in
// File > Print Options saved with the document; the access keys of number boxes' captions in the
// prompted text and ellipse dialogs. Every wait is bounded; the server and the program
// are stopped on every path.
#include "DesignerFixture.h"
#include "TestSupport.h"

#include "document/clsUnicodeData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST_F(Designer, StartsWithTipOfTheDayShowsAboutByKeysAndExitsWritingItsPreferences) {
    start({});
    const QString mainWindow = waitForWindow("^Labelwright$");
    ASSERT_FALSE(mainWindow.isEmpty()) << designer.readAll().toStdString();
    ASSERT_NO_FATAL_FAILURE(dismiss("^Welcome!$", "Escape")); // Cancel
    ASSERT_NO_FATAL_FAILURE(dismiss("^Tip of the Day$", "Escape"));

    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(mainWindow, "alt+h", "About Labelwright...", "a"));
    ASSERT_NO_FATAL_FAILURE(dismiss("^Labelwright 2.0$", "Escape"));

    exitThroughFileMenu(mainWindow);
    // Tip of the Day counted the tip it showed.
    QFile store(home.path() + "/Data/User Data/lbw.conf");
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_TRUE(store.readAll().contains("tip%20count=1"));
}

// Welcome's first choice opens Create New Document on the stock of the catalogue; cancelling it
// makes nothing, so Welcome comes back while it is switched on, and Cancel there goes on to Tip
// of the Day.
TEST_F(Designer, WelcomesWithANewDocumentChoiceAndComesBackWhenNothingWasMade) {
    start({});
    const QString mainWindow = waitForWindow("^Labelwright$");
    ASSERT_FALSE(mainWindow.isEmpty()) << designer.readAll().toStdString();
    const QString welcome = waitForWindow("^Welcome!$");
    ASSERT_FALSE(welcome.isEmpty());
    press(welcome, {"Return"}); // Next, "Create New Document" chosen
    const QString newDocument = waitForWindow("^Create New Document$");
    ASSERT_FALSE(newDocument.isEmpty()) << designer.readAll().toStdString();
    press(newDocument, {"Escape"});
    ASSERT_TRUE(waitUntilGone("^Create New Document$"));
    ASSERT_NO_FATAL_FAILURE(dismiss("^Welcome!$", "Escape"));
    ASSERT_NO_FATAL_FAILURE(dismiss("^Tip of the Day$", "Escape"));
    exitThroughFileMenu(mainWindow);
}

TEST_F(Designer, StartedWithASampleDocumentShowsThatDocumentsWindow) {
    const QString sample = samplePath();
    ASSERT_TRUE(QFile::exists(sample)) << sample.toStdString();
    start({sample});
    // A maximized document window puts its title into the main window's: the file's name.
    const QString mainWindow = waitForWindow("^Labelwright - \\[Address Labels\\.lbw\\]$");
    ASSERT_FALSE(mainWindow.isEmpty()) << designer.readAll().toStdString();
    ASSERT_NO_FATAL_FAILURE(dismiss("^Tip of the Day$", "Return")); // Ok
    // The document opened is the first of the recent documents.
    EXPECT_EQ(recentDocuments().value(0), QFileInfo(sample).canonicalFilePath());
    exitThroughFileMenu(mainWindow);
}

// The splash window (borderless, without a caption of its own: the program's name) shows first and
// stays for its ticks, while the start-up runs ahead behind it; then the main window shows with the
// document named on the command line, and the splash window goes.
TEST_F(Designer, ShowsItsSplashWindowForItsTicksThenTheMainWindowWithTheSample) {
    const QString sample = samplePath();
    ASSERT_TRUE(QFile::exists(sample)) << sample.toStdString();
    const QString mainTitle = "Labelwright - [Address Labels.lbw]";
    // One look at the screen: the titles of the windows shown (the program names the splash
    // window, which has no caption of its own).
    const QStringList look = {"search", "--onlyvisible", "--name", "", "getwindowname", "%@"};
    QElapsedTimer clock;
    clock.start();
    start({sample});
    qint64 splashSeen = -1, mainSeen = -1;
    while (mainSeen < 0 && clock.elapsed() < kWaitMs) {
        const QStringList titles = xdotool(look, 5000).split(QLatin1Char('\n'));
        if (titles.contains(mainTitle)) mainSeen = clock.elapsed();
        if (titles.contains("lwdesigner") && splashSeen < 0) splashSeen = clock.elapsed();
    }
    ASSERT_GE(mainSeen, 0) << designer.readAll().toStdString();
    // Seen before the main window or with it: a look at the screen takes as long as a loaded
    // machine makes it, so how long the splash window stayed is not told by when the looks saw
    // it (its ticks are counted in StartupShutdown, on a clock the test drives).
    ASSERT_GE(splashSeen, 0);
    EXPECT_LE(splashSeen, mainSeen);
    // The splash window goes (looked for among the titles listed: xdotool's search by name does
    // not find it).
    EXPECT_TRUE(lwtest::pollUntil(
        [&] { return !xdotool(look, 5000).split(QLatin1Char('\n')).contains("lwdesigner"); },
        kWaitMs, 100));
    const QString mainWindow = waitForWindow("^Labelwright - \\[Address Labels\\.lbw\\]$");
    ASSERT_NO_FATAL_FAILURE(dismiss("^Tip of the Day$", "Return"));
    exitThroughFileMenu(mainWindow);
}

// A file the installation needs is missing (a folder stands in its place): the check says so,
// and answered No, the start-up stops without a main window and the program ends with status 1,
// whether the question is answered at once or after the splash window's ticks are over (the
// splash window then closes when the question is answered, and closing the last window must not
// turn the status into 0).
TEST_F(Designer, AStartStoppedAtTheInstallationCheckEndsWithStatusOne) {
    for (const int readingMs : {0, 700}) {
        SCOPED_TRACE(readingMs);
        QFile::remove(home.path() + "/Data/User Data/lbw.ini");
        ASSERT_TRUE(QDir().mkpath(home.path() + "/Data/Program Data/lbw.mdb"));
        start({});
        // The identifier table that could not be read is reported first, then the check asks.
        ASSERT_NO_FATAL_FAILURE(dismiss("^Labelwright$", "Escape"));
        const QString question = waitForWindow("^Problem With Installation$");
        ASSERT_FALSE(question.isEmpty());
        userPause(readingMs); // the splash window's ticks go on while the question is read
        ASSERT_NO_FATAL_FAILURE(press(question, {"Escape"}));
        ASSERT_TRUE(designer.waitForFinished(kWaitMs)) << designer.readAll().toStdString();
        EXPECT_EQ(designer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(designer.exitCode(), 1) << designer.readAll().toStdString();
        // The preferences read were written back all the same.
        EXPECT_TRUE(QFile::exists(home.path() + "/Data/User Data/lbw.ini"));
    }
}

TEST_F(Designer, SaveAsWritesTheDocumentUnderTheTypedNameAndListsItAsRecent) {
    // The window is captioned by its file's name, and by the new one once saved under it.
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Sheet.lbw", mainWindow));
    EXPECT_EQ(recentDocuments().value(0),
              QFileInfo(home.path() + "/Sheet.lbw").canonicalFilePath());

    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(mainWindow, "alt+f", "Save As...", "a"));
    const QString dialog = waitForWindow("^Save file as\\.\\.\\.$");
    ASSERT_FALSE(dialog.isEmpty());
    // The name box has the focus; a name without extension takes the document filter's.
    const QString saved = home.path() + "/Copy of sheet";
    ASSERT_FALSE(xdotool({"windowfocus", "--sync", dialog}).isNull());
    ASSERT_FALSE(xdotool({"type", "--delay", "20", saved}).isNull());
    press(dialog, {"Return"});
    ASSERT_TRUE(waitUntilGone("^Save file as\\.\\.\\.$"));
    EXPECT_EQ(waitForWindow("^Labelwright - \\[Copy of sheet\\.lbw\\]$"), mainWindow);
    exitThroughFileMenu(mainWindow);

    QFile written(saved + ".lbw");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The compressed document container: its tag, 0x06162004 little-endian.
    EXPECT_EQ(written.read(4), QByteArray("\x04\x20\x16\x06", 4));
    QFile recent(home.path() + "/Data/User Data/res.lbi");
    ASSERT_TRUE(recent.open(QIODevice::ReadOnly));
    const QByteArray lines = recent.readAll();
    EXPECT_TRUE(
        lines.startsWith(QFile::encodeName(QFileInfo(saved + ".lbw").canonicalFilePath()) + "\r\n"))
        << lines.toStdString();
}

TEST_F(Designer, DatabaseSettingsLinkTheDocumentToATextFileWhoseRecordsThenPrint) {
    const QString sheet = home.path() + "/Sheet.lbw";
    // A CSV file with the sample's fields, described by its schema.ini.
    const QString csv = home.path() + "/people.csv";
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("FirstName,LastName,Address,City,State,PostalCode,Phone\r\n"
                   "Zora,Quill,1 Main St,Oslo,NO,0150,(200) 555-0101\r\n"
                   "Yves,Pell,2 Long Rd,Lima,PE,15001,(200) 555-0102\r\n");
        QFile schema(home.path() + "/schema.ini");
        ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
        schema.write("[people.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n");
    }
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(sheet, mainWindow));

    press(mainWindow, {"ctrl+d"});
    const QString settings = waitForWindow("^Database Settings$");
    ASSERT_FALSE(settings.isEmpty()) << designer.readAll().toStdString();
    // From the sample database down the kind list to the text file, then its name.
    press(settings, {"alt+s", "Down", "Down", "Down", "alt+f"});
    ASSERT_FALSE(xdotool({"type", "--delay", "20", csv}).isNull());
    press(settings, {"Return"}); // Ok
    // The document's fields are linked: the change is asked about.
    const QString question = waitForWindow("^Labelwright$");
    ASSERT_FALSE(question.isEmpty()) << designer.readAll().toStdString();
    press(question, {"alt+y"});
    ASSERT_TRUE(waitUntilGone("^Database Settings$"));
    ASSERT_NO_FATAL_FAILURE(saveWithKeys(mainWindow, sheet));
    exitThroughFileMenu(mainWindow);

    // The saved document prints the records of the CSV file.
    for (const QString &old : QDir(home.path()).entryList({"Sheet*.pdf"}, QDir::Files))
        QFile::remove(home.path() + "/" + old);
    QProcess print;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LABELWRIGHT_HOME", home.path());
    environment.insert("LABELWRIGHT_PDF_DIR", home.path());
    environment.insert("CUPS_SERVER", home.path() + "/no-print-server/cups.sock");
    environment.remove("DISPLAY");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    print.setProcessEnvironment(environment);
    print.setProcessChannelMode(QProcess::MergedChannels);
    print.start(QFileInfo(lwtest::buildPath(LW_DESIGNER)).absolutePath() + "/lwprint", {sheet});
    ASSERT_TRUE(print.waitForFinished(lwtest::kProgramWaitMs));
    const QString output = QString::fromLocal8Bit(print.readAll());
    const QStringList pdfs = QDir(home.path()).entryList({"Sheet*.pdf"}, QDir::Files);
    ASSERT_FALSE(pdfs.isEmpty()) << output.toStdString();
    QProcess text;
    text.start("pdftotext", {home.path() + "/" + pdfs.first(), "-"});
    ASSERT_TRUE(text.waitForFinished(lwtest::kProgramWaitMs));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Zora Quill")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Yves Pell")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("555-1000")) << "no sample customer";
}
} // namespace

namespace {
struct SavedBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SavedBox &) const = default;
};

// The boxes of the objects of one kind ("Rectangle", "Text") in a saved document, in file order.
QList<SavedBox> boxesOf(const QString &document, const QString &kind) {
    QList<SavedBox> boxes;
    const QRegularExpression pattern(
        QStringLiteral("<%1>\\s*<\\w+>\\s*<X>(-?\\d+)</X>\\s*<Y>(-?\\d+)</Y>\\s*"
                       "<Width>(\\d+)</Width>\\s*<Height>(\\d+)</Height>")
            .arg(kind));
    for (auto it = pattern.globalMatch(document); it.hasNext();) {
        const auto match = it.next();
        boxes.append({match.captured(1).toInt(), match.captured(2).toInt(),
                      match.captured(3).toInt(), match.captured(4).toInt()});
    }
    return boxes;
}
} // namespace

// The toolbox's tools and the toolbar's buttons found by role and name; places on the canvas from
// its top left corner.
TEST_F(Designer, DrawsARectangleAndATextMovesThemWithTheArrowKeysUndoesAndSaves) {
    const QString original = home.path() + "/Sheet.lbw";
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(original, mainWindow));
    // Both drawn from the same left edge: the same mils.
    chooseTool("Rectangle");
    dragOnCanvas({215, 20}, {335, 100});
    chooseTool("Text");
    dragOnCanvas({215, 140}, {375, 220});
    // The drawn text asks for its words in the Text dialog.
    ASSERT_NO_FATAL_FAILURE(typeIntoTextDialog(QStringLiteral("Hello")));
    chooseTool("Pointer");

    // The rectangle: a held Right (one step), one more Right (another), both undone.
    clickOnScreen(onCanvas({275, 60}));
    ASSERT_NO_FATAL_FAILURE(holdKey("Right"));
    press(mainWindow, {"Right"});
    click("^Labelwright", "push button", "Undo");
    click("^Labelwright", "push button", "Undo");

    // Then three presses of Down, three steps that stay.
    clickOnScreen(onCanvas({275, 60}));
    press(mainWindow, {"Down", "Down", "Down"});
    // The text, taken by a marquee round its top left corner: two presses of Left.
    dragOnCanvas({200, 125}, {230, 155});
    press(mainWindow, {"Left", "Left"}); // taken before the menu's keys of Save As below

    const QString saved = home.path() + "/Drawn";
    saveAs(mainWindow, saved);
    exitThroughFileMenu(mainWindow);

    clsUnicodeData before, file;
    ASSERT_TRUE(before.readFromFile(original));
    ASSERT_TRUE(file.readFromFile(saved + ".lbw"));
    const QString text = file.getOriginalData();
    // The sample's objects and the two drawn; no rectangle nor plain text in the sample.
    EXPECT_EQ(text.count(QStringLiteral("<ObjectType>")),
              before.getOriginalData().count(QStringLiteral("<ObjectType>")) + 2);
    // The boxes the sample did not have: the drawn rectangle and text.
    const auto added = [&](const QString &kind) {
        QList<SavedBox> boxes = boxesOf(text, kind);
        for (const SavedBox &old : boxesOf(before.getOriginalData(), kind))
            for (qsizetype i = 0; i < boxes.size(); ++i)
                if (boxes[i] == old) {
                    boxes.removeAt(i);
                    break;
                }
        return boxes;
    };
    const auto rectangles = added(QStringLiteral("Rectangle"));
    const auto texts = added(QStringLiteral("Text"));
    ASSERT_EQ(rectangles.size(), 1);
    ASSERT_EQ(texts.size(), 1);
    const SavedBox box = rectangles.first(), label = texts.first();
    // The held Right and the single Right are undone; the text's two Left steps stay.
    EXPECT_EQ(box.x, label.x + 20);
    // Drawn 80 pixels apart; the rectangle's three Down steps (30 mils) keep it above.
    EXPECT_LT(box.y + box.height, label.y);
    // 120 x 80 pixels drawn.
    EXPECT_NEAR(double(box.width) / box.height, 1.5, 0.05);
}

// Welcome's first choice makes a document on a stock of the catalogue; a text is drawn on it,
// the document saved under a typed name and opened again, with the text in it.
TEST_F(Designer, WelcomeMakesADocumentOnAStockWhichIsDrawnOnSavedAndOpenedAgain) {
    start({});
    const QString mainWindow = waitForWindow("^Labelwright$");
    ASSERT_FALSE(mainWindow.isEmpty()) << designer.readAll().toStdString();
    const QString welcome = waitForWindow("^Welcome!$");
    ASSERT_FALSE(welcome.isEmpty());
    press(welcome, {"Return"}); // Next, "Create New Document" chosen
    // The stock list filled and its first stock chosen before the dialog takes the keyboard.
    const QString newDocument = focusedWindow("^Create New Document$");
    ASSERT_FALSE(newDocument.isEmpty()) << designer.readAll().toStdString();
    press(newDocument, {"Return"}); // Create
    ASSERT_TRUE(waitUntilGone("^Create New Document$"));
    ASSERT_TRUE(waitUntilGone("^Welcome!$"));
    ASSERT_NO_FATAL_FAILURE(dismiss("^Tip of the Day$", "Escape"));
    const QString window = waitForWindow("^Labelwright - \\[.+ - 1\\]$");
    ASSERT_FALSE(window.isEmpty()) << designer.readAll().toStdString();

    chooseTool("Text");
    dragOnCanvas({315, 240}, {475, 300});
    ASSERT_NO_FATAL_FAILURE(typeIntoTextDialog(QStringLiteral("Journey")));
    chooseTool("Pointer");

    const QString saved = home.path() + "/Journey";
    saveAs(window, saved);
    exitThroughFileMenu(window);

    start({saved + ".lbw"});
    const QString reopened = waitForWindow("^Labelwright - \\[Journey\\.lbw\\]$");
    ASSERT_FALSE(reopened.isEmpty()) << designer.readAll().toStdString();
    ASSERT_NO_FATAL_FAILURE(dismiss("^Tip of the Day$", "Escape"));
    exitThroughFileMenu(reopened);

    clsUnicodeData file;
    ASSERT_TRUE(file.readFromFile(saved + ".lbw"));
    const QString text = file.getOriginalData();
    // The drawn text, where it was drawn: 50 and 58 pixels into the label at 99 %, in mils.
    const QList<SavedBox> texts = boxesOf(text, QStringLiteral("Text"));
    ASSERT_EQ(texts.size(), 1) << text.toStdString();
    EXPECT_NEAR(texts.first().x, 50 / 0.99 / 96 * 1000, 30);
    EXPECT_NEAR(texts.first().y, 58 / 0.99 / 96 * 1000, 30);
    EXPECT_TRUE(text.contains(QStringLiteral("Journey")));
}

namespace {
// File > Print Options (Ctrl+T) on a sheet: Esc keeps nothing; the copies typed and Ok are saved
// with the document.
TEST_F(Designer, PrintOptionsKeepTheCopiesTypedWithTheDocument) {
    const QString sheet = home.path() + "/Sheet.lbw";
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(sheet, mainWindow));

    press(mainWindow, {"ctrl+t"});
    ASSERT_NO_FATAL_FAILURE(dismiss("^Print Options$", "Escape"));
    press(mainWindow, {"ctrl+t"});
    const QString options = waitForWindow("^Print Options$");
    ASSERT_FALSE(options.isEmpty()) << designer.readAll().toStdString();
    // A click in the copies box, then the sample's one copy becomes 12.
    click("^Print Options$", "text", "Number of Copies");
    press(options, {"End", "BackSpace", "1", "2"});
    EXPECT_EQ(textBecomes("^Print Options$", "text", "Number of Copies", "12"), "12");
    click("^Print Options$", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Print Options$"));
    ASSERT_NO_FATAL_FAILURE(saveWithKeys(mainWindow, sheet));
    exitThroughFileMenu(mainWindow);

    clsUnicodeData before, after;
    ASSERT_TRUE(before.readFromFile(samplePath()));
    ASSERT_TRUE(after.readFromFile(sheet));
    const QRegularExpression copies(QStringLiteral("<PrintOptions>.*<Copies>(\\d+)</Copies>"),
                                    QRegularExpression::DotMatchesEverythingOption);
    EXPECT_EQ(copies.match(before.getOriginalData()).captured(1), QStringLiteral("1"));
    EXPECT_EQ(copies.match(after.getOriginalData()).captured(1), QStringLiteral("12"));
}

// The access key of a number box's caption takes the caret into that box, away from the box
// the user was typing in, in the dialogs Insert opens: what is typed next is the box's value,
// which the dialog keeps after Ok and shows when opened again.
TEST_F(Designer, TheAccessKeyOfANumberBoxsCaptionTakesTheTypingThere) {
    struct Case {
        QStringList insert;   // the keys of Insert's menu after Alt+I
        QString submenuEntry; // an entry of the menu the first key opens, when it opens one
        QString title;        // the dialog's
        QString shape;        // a radio button clicked first, when any
        QString typingIn;     // the box the user types in first, which keeps its text
        QString key, box;     // the access key and the number box of its caption
    };
    const Case cases[] = {
        {{"t", "p"},
         "Prompt At Print-Time...",
         "^Prompt For Text At Print-Time$",
         "",
         "Field Identifier",
         "alt+e",
         "Ask Every"},
        {{"e"}, "", "^Ellipse Properties$", "Pie", "Start angle", "alt+r", "Inside Radius"},
    };
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Keys.lbw", mainWindow));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // Insert's menu, then each entry's key once the menu it is in shows it.
        ASSERT_TRUE(openMenuFor(mainWindow, "alt+i", "Rectangle..."));
        for (qsizetype k = 0; k < c.insert.size(); ++k) {
            press(mainWindow, {c.insert[k]});
            if (k + 1 < c.insert.size()) {
                ASSERT_FALSE(control("", "menu item", c.submenuEntry).isEmpty())
                    << c.submenuEntry.toStdString();
            }
        }
        QString dialog = waitForWindow(c.title);
        ASSERT_FALSE(dialog.isEmpty()) << designer.readAll().toStdString();
        if (!c.shape.isEmpty()) click(c.title, "radio button", c.shape);
        const QString typed = textOf(c.title, "text", c.typingIn);
        click(c.title, "text", c.typingIn);
        press(dialog, {c.key, "ctrl+a", "4"});
        EXPECT_EQ(textBecomes(c.title, "text", c.box, "4"), "4");
        EXPECT_EQ(textOf(c.title, "text", c.typingIn), typed);
        click(c.title, "push button", "Ok");
        ASSERT_TRUE(waitUntilGone(c.title));

        // Edit > Properties of the object just inserted, which is the one selected.
        ASSERT_NO_FATAL_FAILURE(chooseFromMenu(mainWindow, "alt+e", "Properties...", "e"));
        dialog = waitForWindow(c.title);
        ASSERT_FALSE(dialog.isEmpty());
        EXPECT_EQ(textOf(c.title, "text", c.box), "4");
        press(dialog, {"Escape"});
        ASSERT_TRUE(waitUntilGone(c.title));
    }
    ASSERT_NO_FATAL_FAILURE(saveWithKeys(mainWindow, home.path() + "/Keys.lbw"));
    exitThroughFileMenu(mainWindow);
}

// Insert > Line: with the caret in the colour box, Alt+W (Draw Width) takes the typing to the
// width, which the saved line keeps (4 points, 55.56 mils) with its colour untouched.
TEST_F(Designer, TheDrawWidthAccessKeyTakesTheTypingToTheLinesWidth) {
    const QString sheet = home.path() + "/Line.lbw";
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(sheet, mainWindow));
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(mainWindow, "alt+i", "Line...", "l"));
    const QString title = QStringLiteral("^Line Properties$");
    const QString dialog = waitForWindow(title);
    ASSERT_FALSE(dialog.isEmpty()) << designer.readAll().toStdString();
    click(title, "text", "Draw Color");
    press(dialog, {"alt+w", "ctrl+a", "4", "Tab"});
    // The colour box keeps its text (the width the keys went to is read from the saved file).
    EXPECT_EQ(textOf(title, "text", "Draw Color"), "#000000");
    click(title, "push button", "Ok");
    ASSERT_TRUE(waitUntilGone(title));
    ASSERT_NO_FATAL_FAILURE(saveWithKeys(mainWindow, sheet));
    exitThroughFileMenu(mainWindow);

    clsUnicodeData file;
    ASSERT_TRUE(file.readFromFile(sheet));
    const QRegularExpression line(QStringLiteral("<Line>.*?<DrawColor>(\\d+)</DrawColor>\\s*"
                                                 "<DrawWidth>([\\d.]+)</DrawWidth>"),
                                  QRegularExpression::DotMatchesEverythingOption);
    QStringList drawn;
    for (auto it = line.globalMatch(file.getOriginalData()); it.hasNext();) {
        const auto match = it.next();
        drawn << match.captured(1) + " " + match.captured(2).left(5);
    }
    // The sample has no line of its own.
    EXPECT_EQ(drawn, QStringList{"0 55.55"});
}

// File > Print Preview of the sample, whose records fill two pages: Next and Previous, clicked
// while the caret is in the page box (where it is when the preview opens), go to the page the
// box then names, and the buttons follow: Previous only away from the first page, Next only away
// from the last.
TEST_F(Designer, PrintPreviewPagesTurnWithNextAndPreviousFromThePageBox) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Pages.lbw", mainWindow));
    press(mainWindow, {"ctrl+r"});
    const QString preview = waitForWindow("^Print Preview - Pages\\.lbw$");
    ASSERT_FALSE(preview.isEmpty()) << designer.readAll().toStdString();
    const QString title = QStringLiteral("^Print Preview");
    ASSERT_EQ(textOf(title, "text", "Page"), "1");
    const QRect pageBox = control(title, "text", "Page");
    struct Step {
        const char *button;
        const char *page;
    };
    const Step steps[] = {
        {"Next", "2"}, {"Next", "2"}, {"Previous", "1"}, {"Previous", "1"}, {"Next", "2"}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.button);
        clickOnScreen(pageBox.center()); // the caret in the page box, as the user left it
        click(title, "push button", step.button);
        EXPECT_EQ(textBecomes(title, "text", "Page", step.page), step.page);
    }
    press(preview, {"Escape"});
    ASSERT_TRUE(waitUntilGone(title));
    exitThroughFileMenu(mainWindow);
}
// Print Preview opened from the main window of a French session takes the main window's place
// whole: of the two menu bars a reader finds, the main window's lies under the preview, so that
// the eye meets one "Fichier" where the preview's menu bar is, not the main window's cut short
// beside it ("Fichi Fichier").
TEST_F(Designer, PrintPreviewCoversTheMainWindowsMenuBarWithItsOwn) {
    ASSERT_TRUE(QDir(home.path()).mkpath("Data/User Data"));
    {
        QFile ini(home.path() + "/Data/User Data/lbw.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\r\nLocal Language=1\r\n");
    }
    const QString path = home.path() + "/Aperçu.lbw";
    ASSERT_TRUE(QFile::copy(samplePath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    start({path});
    const QString mainWindow = waitForWindow("^Labelwright - \\[Aperçu\\.lbw\\]$");
    ASSERT_FALSE(mainWindow.isEmpty()) << designer.readAll().toStdString();
    ASSERT_NO_FATAL_FAILURE(dismiss("^Astuce du jour$", "Escape"));
    const QString mainTitle = QStringLiteral("^Labelwright - ");
    const QRect mainBar = control(mainTitle, "menu bar", "");
    const QRect mainFile = control(mainTitle, "menu item", "Fichier");
    ASSERT_FALSE(mainBar.isEmpty()) << m_probeErrors.toStdString();
    ASSERT_FALSE(mainFile.isEmpty()) << m_probeErrors.toStdString();

    press(mainWindow, {"ctrl+r"});
    const QString title = QStringLiteral("^Aperçu avant impression - Aperçu\\.lbw$");
    const QString preview = waitForWindow(title);
    ASSERT_FALSE(preview.isEmpty()) << designer.readAll().toStdString();
    const QRect previewBar = control(title, "menu bar", "");
    const QRect previewFile = control(title, "menu item", "Fichier");
    ASSERT_FALSE(previewBar.isEmpty()) << m_probeErrors.toStdString();
    ASSERT_FALSE(previewFile.isEmpty()) << m_probeErrors.toStdString();
    // The preview window's place on the screen, as the X server has it.
    QRect previewPlace;
    for (const QString &line : xdotool({"getwindowgeometry", "--shell", preview}).split('\n')) {
        const int value = line.section('=', 1).toInt();
        if (line.startsWith("X=")) previewPlace.moveLeft(value);
        if (line.startsWith("Y=")) previewPlace.moveTop(value);
        if (line.startsWith("WIDTH=")) previewPlace.setWidth(value);
        if (line.startsWith("HEIGHT=")) previewPlace.setHeight(value);
    }
    const auto told = [&] {
        const auto text = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        };
        return ("main bar " + text(mainBar) + ", its File " + text(mainFile) + "; preview " +
                text(previewPlace) + ", its bar " + text(previewBar) + ", its File " +
                text(previewFile))
            .toStdString();
    };
    // Nothing of the main window's menu bar shows beside the preview's.
    EXPECT_TRUE(previewPlace.contains(mainBar)) << told();
    EXPECT_TRUE(previewPlace.contains(previewBar)) << told();
    // One "Fichier" in the row of the menu bars: the preview's.
    EXPECT_TRUE(previewPlace.contains(mainFile)) << told();
    press(preview, {"Escape"});
    ASSERT_TRUE(waitUntilGone(title));
    // The main window's menu bar is where it was, and whole again.
    EXPECT_EQ(control(mainTitle, "menu bar", ""), mainBar);
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(mainWindow, "alt+f", "Quitter", "q"));
    ASSERT_TRUE(designer.waitForFinished(kWaitMs)) << designer.readAll().toStdString();
}
} // namespace
