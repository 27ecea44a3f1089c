// Opening documents and templates into document windows of a main window: File > Open and the
// summary of what could not be opened, the progress bar, the recent list, the document already
// open, the password and older-version questions answered before a window is made, and the
// files that open nothing.
#include "DocWindowTestSupport.h"
#include "DocumentFiles.h"
#include "DocumentTextEdits.h"
#include "OdbcTestConfig.h"

#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "document/modUnicodeFile.h"
#include "document/widgets/frmVerifyPassword.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDocumentOpener.h"
#include "lwdesigner/shell/modFileSave.h"
#include "samples/modSampleDocuments.h"
#include "text/modL10.h"
#include "text/modL10Qt.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace doctest;

namespace {
class DocumentOpening : public DesignerFixture {
protected:
    void TearDown() override {
        setFileDialogService(nullptr);
        DesignerFixture::TearDown();
    }
    // A document file; version replaces the header's "2.0" (nullptr drops the element).
    QString writeDocument(const QString &name, const QString &password = {},
                          const char *version = "2.0") {
        return lwtest::writeDocumentFile(dir.path(), name, password, version);
    }
    QString writeRaw(const QString &name, const QByteArray &bytes) {
        return lwtest::writeRawFile(dir.path(), name, bytes);
    }
    // The password dialog answered: each text typed and OK pressed, then Cancel when it is still
    // open. Whether the progress bar showed meanwhile is kept.
    void answerPassword(QStringList typed) {
        runner->addAnswer([this, typed](QDialog &shown) {
            auto &dialog = dynamic_cast<frmVerifyPassword &>(shown);
            progressShownWhileAsked = !main->fileProgress()->parentWidget()->isHidden();
            for (const QString &text : typed) {
                dialog.txtPassword->setText(text);
                dialog.cmdOk->click();
            }
            if (dialog.isVisible()) dialog.cmdCancel->click();
        });
    }
    QStringList titles() const {
        QStringList t;
        for (const auto &m : messages->shown()) t << m.title;
        return t;
    }
    // The bar of the main window's file progress; its holder shows and hides.
    QProgressBar *progress() const { return main->fileProgress(); }
    int windowCount() const { return int(main->documentArea()->subWindowList().size()); }
    QString recentFirst() const { return modFileSave::recentFilesMenuEntries()[0]; }

    QTemporaryDir dir;
    bool progressShownWhileAsked = false;
};

TEST_F(DocumentOpening, ADocumentOpensInTheActiveWindowAfterTheWholeProgress) {
    const QString path = writeDocument("plain é.lbw", "pw");
    answerPassword({"pw"});
    frmOUDoc *window = modDocumentOpener::openFile(path);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(progressShownWhileAsked);
    EXPECT_TRUE(main->fileProgress()->parentWidget()->isHidden());
    EXPECT_EQ(progress()->value(), progress()->maximum());
    EXPECT_EQ(window->document()->getFilePath(), path);
    EXPECT_EQ(window->document()->getPageSettings()->getDocumentGroup(), "Address");
    EXPECT_FALSE(window->isNewDocument());
    EXPECT_EQ(window->subWindow()->windowTitle(), "plain é.lbw");
    EXPECT_TRUE(window->subWindow()->isMaximized()) << "the first window";
    EXPECT_EQ(main->documentArea()->activeSubWindow(), window->subWindow());
    EXPECT_EQ(recentFirst(), QFileInfo(path).canonicalFilePath());
    EXPECT_TRUE(messages->shown().empty());
    settle();
}

TEST_F(DocumentOpening, AnOpenDocumentIsBroughtToTheFrontWithoutReadingOrAsking) {
    const QString path = writeDocument("locked.lbw", "Secret");
    answerPassword({"Secret"});
    frmOUDoc *first = modDocumentOpener::openDocumentFile(path);
    ASSERT_NE(first, nullptr);
    frmOUDoc *other = modDocumentOpener::openFile(writeDocument("other.lbw"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(main->documentArea()->activeSubWindow(), other->subWindow());
    // The file is spoiled: reading it again would fail. Another spelling of the same path; no
    // password is answered, so a question would cancel the opening.
    writeRaw("locked.lbw", "no longer a document");
    EXPECT_EQ(modDocumentOpener::openFile(dir.path() + "/./locked.lbw"), first);
    EXPECT_EQ(main->documentArea()->activeSubWindow(), first->subWindow());
    EXPECT_EQ(runner->shownDialogs().size(), 1);
    EXPECT_EQ(windowCount(), 2);
    EXPECT_TRUE(messages->shown().empty());
    // Paths differing in letter case are different files here.
    writeDocument("LOCKED.lbw");
    frmOUDoc *upper = modDocumentOpener::openFile(dir.filePath("LOCKED.lbw"));
    EXPECT_NE(upper, nullptr);
    EXPECT_NE(upper, first);
    EXPECT_EQ(windowCount(), 3);
}

TEST_F(DocumentOpening, AProtectedDocumentOpensOnlyWithItsPassword) {
    const QString path = writeDocument("locked.lbw", "Secret");
    // Wrong letter case, then the right password: one dialog, one message, opened.
    answerPassword({"secret", "Secret"});
    EXPECT_NE(modDocumentOpener::openDocumentFile(path), nullptr);
    EXPECT_EQ(runner->shownDialogs().size(), 1);
    EXPECT_EQ(titles(), QStringList{"Incorrect Password"});
    // Cancelled: no window is made, nothing more is said, the bar goes as it stood after the
    // reading.
    for (QMdiSubWindow *child : main->documentArea()->subWindowList()) child->close();
    messages->clear();
    answerPassword({"wrong"});
    EXPECT_EQ(modDocumentOpener::openDocumentFile(path), nullptr);
    EXPECT_EQ(runner->shownDialogs().size(), 2);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(titles(), QStringList{"Incorrect Password"});
    EXPECT_TRUE(main->fileProgress()->parentWidget()->isHidden());
    EXPECT_EQ(progress()->value(), 2 * (progress()->maximum() / 9)); // read, then asked
    // Without a password no dialog is shown.
    EXPECT_NE(modDocumentOpener::openDocumentFile(writeDocument("open.lbw")), nullptr);
    EXPECT_EQ(runner->shownDialogs().size(), 2);
}

TEST_F(DocumentOpening, OlderVersionsAskBeforeTheyOpenAsNewDocuments) {
    int n = 0, windows = 0;
    for (const auto &c : lwtest::kOlderVersionCases) {
        SCOPED_TRACE(c.version ? c.version : "(none)");
        messages->clear();
        if (c.asked) messages->queueAnswer(c.answer);
        const QString path = writeDocument(QString("v%1.lbw").arg(n++), {}, c.version);
        frmOUDoc *window = modDocumentOpener::openDocumentFile(path);
        EXPECT_EQ(titles(), c.asked ? QStringList{"Opening 1.0 Document"} : QStringList{});
        ASSERT_EQ(window != nullptr, c.opened);
        windows += c.opened;
        EXPECT_EQ(windowCount(), windows);
        EXPECT_TRUE(main->fileProgress()->parentWidget()->isHidden());
        if (window) {
            EXPECT_EQ(window->isNewDocument(), c.asNew);
        }
    }
}

TEST_F(DocumentOpening, DamagedMissingAndUnknownFilesOpenNothing) {
    const QString recent = recentFirst();
    const QByteArray cut = lwtest::documentCutShort();
    struct Case {
        QString path;
        const char *title;
    };
    const Case cases[] = {
        {writeRaw("damaged.lbw", "this is not a document at all"), "Document Open"},
        {writeRaw("cut short é.lbw", cut), "Document Open"},
        {dir.filePath("missing.lbw"), "File Not Found"},
        {writeRaw("notes.txt", "text"), "Unknown File Format"},
        {writeRaw("broken.lbt", ""), "File Open..."},
        {dir.filePath("missing.lbt"), "File Not Found"},
    };
    for (const auto &c : cases) {
        messages->clear();
        EXPECT_EQ(modDocumentOpener::openFile(c.path), nullptr) << c.path.toStdString();
        EXPECT_EQ(titles(), QStringList{c.title}) << c.path.toStdString();
        EXPECT_TRUE(main->fileProgress()->parentWidget()->isHidden());
    }
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(modDocumentOpener::openFile(""), nullptr);
    EXPECT_EQ(recentFirst(), recent);
}

TEST_F(DocumentOpening, CapitalExtensionsAndTemplatesAreRecognised) {
    EXPECT_NE(modDocumentOpener::openFile(writeDocument("PLAIN.LBW")), nullptr);

    clsTemplateInfo stock;
    stock.setProductName("Avery 5160");
    const QString stockPath = dir.filePath("stock.lbt");
    ASSERT_TRUE(stock.writeToFile(stockPath));
    frmOUDoc *window = modDocumentOpener::openFile(stockPath);
    ASSERT_NE(window, nullptr);
    // A new untitled document on the stock, not the template's file.
    EXPECT_EQ(window->document()->getCaption(), "Avery 5160 - 1");
    EXPECT_EQ(window->subWindow()->windowTitle(), "Avery 5160 - 1");
    EXPECT_TRUE(window->document()->getFilePath().isEmpty());
    EXPECT_TRUE(window->isNewDocument());
    EXPECT_EQ(window->document()->getPageSettings()->getTemplateInfo()->getProductName(),
              "Avery 5160");
    EXPECT_EQ(main->documentArea()->activeSubWindow(), window->subWindow());
    EXPECT_TRUE(main->fileProgress()->parentWidget()->isHidden());
    EXPECT_EQ(recentFirst(), QFileInfo(dir.filePath("PLAIN.LBW")).canonicalFilePath());
}

TEST_F(DocumentOpening, FileOpenOpensTheChosenFilesAndSummarisesTheFailures) {
    auto dialogs = std::make_shared<ScriptedFileDialogService>();
    setFileDialogService(dialogs);
    writeDocument("a.lbw");
    writeRaw("damaged.lbw", "not a document");
    writeDocument("locked.lbw", "pw");
    // The damaged file has no preview: the dialog asks whether to go on (Yes).
    messages->queueAnswer(ui::IDYES);
    dialogs->queueSelection(dir.path(), "\"a.lbw\" \"damaged.lbw\" \"locked.lbw\"");
    dialogs->queueOk();
    answerPassword({});
    QAction *open = main->menuEntry(QStringLiteral("FileOpen"));
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->isEnabled());
    open->trigger();
    EXPECT_EQ(runner->shownDialogs().size(), 1);
    EXPECT_EQ(windowCount(), 1);
    ASSERT_EQ(titles(), (QStringList{"Open Document...", "Document Open", "Labelwright"}));
    EXPECT_TRUE(messages->shown()[2].text.endsWith("\r\n" + dir.filePath("damaged.lbw") + "\r\n" +
                                                   dir.filePath("locked.lbw")))
        << messages->shown()[2].text.toStdString();
    // Cancelled: nothing opened, nothing said.
    messages->clear();
    dialogs->queueCancel();
    EXPECT_FALSE(modDocumentOpener::openExistingDocument("", "Open Document...", nullptr));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(windowCount(), 1);
}

// File > Open of a damaged document says why it cannot be opened, as lwprint does, in the
// user's language: the part whose size is wrong, the part it lacks, or its packing (a file
// without a preview is first asked about, and opened on Yes). It said only "Error opening
// document".
TEST_F(DocumentOpening, FileOpenSaysWhyADamagedDocumentCannotBeOpenedInTheUsersLanguage) {
    auto dialogs = std::make_shared<ScriptedFileDialogService>();
    setFileDialogService(dialogs);
    const QString intact = writeDocument("intact.lbw");
    const QString text = modFileOperations::readUnicodeFile(intact);
    const lwtest::BlockSpan designs = lwtest::findBlock(text, "DESIGNS");
    ASSERT_GT(designs.start, 0);
    const QString sized = lwtest::resized(text, "DESIGNS", 1);
    const QString lacking = QString(text).remove(designs.start, designs.length);
    QFile packedFile(intact);
    ASSERT_TRUE(packedFile.open(QIODevice::ReadOnly));
    const QByteArray packed = packedFile.readAll();
    const auto put = [&](const QString &name, const QString &content) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(modFileOperations::writeUnicodeFile(path, content));
        return path;
    };
    struct Case {
        const char *name;
        QString path;
        bool previewed;
        const char *english, *french; // the path comes first
    };
    const Case cases[] = {
        {"a size wrong", put("sized.lbw", sized), true,
         "' is damaged or cut short in its part 'DESIGNS'",
         "' est endommagé ou tronqué dans sa partie 'DESIGNS'"},
        {"no designs", put("lacking.lbw", lacking), true,
         "' is damaged: its part 'DESIGNS' is missing",
         "' est endommagé : sa partie 'DESIGNS' manque"},
        {"packing cut", writeRaw("cut.lbw", packed.left(packed.size() / 2)), false,
         "' is damaged or cut short: its packed contents cannot be unpacked",
         "' est endommagé ou tronqué : son contenu compressé ne peut pas être décompressé"},
    };
    for (const int language : {int(modL10::English), int(modL10::French)}) {
        // English again after the language, however the cases end.
        struct StoreOpened {
            explicit StoreOpened(int language) {
                modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), language);
            }
            ~StoreOpened() {
                modL10::closeL10Database();
                modL10::setLookupTables(modL10::English, {}, {});
                modL10::useLanguageInQt(modL10::English);
            }
        } store(language);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (language == modL10::French ? " (French)" : ""));
            messages->clear();
            if (!c.previewed) messages->queueAnswer(ui::IDYES);
            dialogs->queueSelection(dir.path(), QFileInfo(c.path).fileName());
            dialogs->queueOk();
            main->menuEntry(QStringLiteral("FileOpen"))->trigger();
            EXPECT_EQ(windowCount(), 0);
            const auto &shown = messages->shown();
            ASSERT_EQ(shown.size(), c.previewed ? 2u : 3u);
            const auto &reason = shown[shown.size() - 2];
            const QString expected =
                language == modL10::French
                    ? "Erreur : le document '" + c.path + QString::fromUtf8(c.french)
                    : "Error: the document '" + c.path + QString::fromUtf8(c.english);
            EXPECT_EQ(reason.text, expected);
            if (language == modL10::English) {
                EXPECT_EQ(reason.title, "Document Open");
            }
            // The summary of the files not opened follows.
            EXPECT_TRUE(shown.back().text.endsWith(c.path)) << shown.back().text.toStdString();
        }
    }
    // The intact file opens.
    dialogs->queueSelection(dir.path(), "intact.lbw");
    dialogs->queueOk();
    main->menuEntry(QStringLiteral("FileOpen"))->trigger();
    EXPECT_EQ(windowCount(), 1);
}

// Opening a document connects to its data source at once: a connection string whose key would
// make the SQLite3 driver load a library (here one that leaves a mark when loaded) is refused by
// the designer's own opening, the reason naming the key, and nothing is loaded. Without the key
// the same document opens with its data source.
TEST_F(DocumentOpening, ADocumentsConnectionStringNeverLoadsALibraryWhenItOpens) {
    odbctest::Config config;
    const QString database = dir.filePath("s.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "opening-fixture");
        db.setDatabaseName(database);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("create table People (name varchar(20))"));
        ASSERT_TRUE(query.exec("insert into People values ('Zoë')"));
    }
    QSqlDatabase::removeDatabase("opening-fixture");
    const QString marker = dir.filePath("marker");
    qputenv("LW_MARKER_FILE", marker.toUtf8());
    const auto write = [&](const QString &name, const QString &settings) {
        auto document = modSampleDocuments::makeDocument(
            modSampleDocuments::singleLabel(4000, 2000), QString());
        modSampleDocuments::addText(*document, "<<name>>", 14, 200, 150, 3000, 450);
        modSampleDocuments::linkToDataSource(*document, 10, settings, "People");
        const QString path = dir.filePath(name);
        EXPECT_TRUE(modSampleDocuments::writeDocument(document, path));
        return path;
    };
    const QString plain = "DRIVER=SQLite3;Database=" + database;
    frmOUDoc *window = modDocumentOpener::openDocumentFile(write("plain.lbw", plain));
    ASSERT_NE(window, nullptr);
    EXPECT_NE(clsDocumentDBSettings::settingsOf(window->document().get())->getDBConnection(),
              nullptr)
        << "the source opens";
    EXPECT_TRUE(messages->shown().empty());

    window = modDocumentOpener::openDocumentFile(
        write("loads.lbw", plain + ";LoadExt=" + lwtest::buildPath(LW_MARKER_LIBRARY)));
    ASSERT_NE(window, nullptr) << "the document opens without its data source";
    EXPECT_FALSE(QFile::exists(marker)) << "the library was loaded";
    // The data source stays closed, for the reason the database editor tells when it is asked.
    clsDBSettings *settings = clsDocumentDBSettings::settingsOf(window->document().get());
    EXPECT_EQ(settings->getDBConnection(), nullptr);
    EXPECT_EQ(settings->readErrorMessage(),
              "The connection string may not hold the key 'LoadExt': a document, a data link "
              "file or a file data source names only where the data is and how to sign in.");
    qunsetenv("LW_MARKER_FILE");
    settle();
}

TEST_F(DocumentOpening, WithoutAMainWindowNothingOpensUntilItIsKnown) {
    const QString path = writeDocument("later.lbw");
    // The main window's load opens the file of its command line before it is known as the main
    // window: the file opens in the next turn of the event loop.
    modMain::setMainForm(nullptr);
    DocumentEditor::setDocumentArea(nullptr);
    EXPECT_EQ(modDocumentOpener::openFile(path), nullptr);
    EXPECT_EQ(modDocumentOpener::createDocumentWindow("Label"), nullptr) << "nowhere to show it";
    EXPECT_EQ(windowCount(), 0);
    // The main window made: its area is the document windows'.
    modDocWindowSetup::setDocumentArea(main->documentArea());
    modMain::setMainForm(main.get());
    ASSERT_TRUE(lwtest::waitUntil([this] { return windowCount() == 1; }));
    EXPECT_EQ(frmOUDoc::fromSubWindow(main->documentArea()->subWindowList().first())
                  ->document()
                  ->getFilePath(),
              path);
}
} // namespace
