// Template files (".lbt"): export of products and import into the custom library, with the
// replace question's answers, a destination that cannot be written, products the library no
// longer holds or refuses, and the Export Templates dialog that chooses names and paths.
#include "TemplateFilesSupport.h"
#include "TestSupport.h"

#include "database/modL10StoreReader.h"

#include "lwdesigner/ui/templates/frmCustomTemplateManager.h"
#include "lwdesigner/ui/templates/frmExportTemplates.h"
#include "lwdesigner/ui/templates/modTemplateFiles.h"
#include "templates/clsTemplateDBManager.h"
#include "text/modL10.h"
#include "text/modL10Qt.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace tplui;

namespace {
// A file that cannot be opened gives the marker "<missing>", while an empty one gives an empty
// array, so a comparison tells the two apart.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
// Truncate drops what an earlier case left, and the file is closed when `file` goes out of scope,
// so the bytes can be read back at once. A failed ASSERT leaves only this helper; the calling test
// runs on with the failure recorded.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A folder in which no file can be made, renamed or removed: read-only for a user, immutable
// for root (whom permissions do not stop). Undone when the object goes.
class LockedFolder {
public:
    // m_locked stays false when the folder cannot be opened or a call fails, for instance on a
    // file system without these flags. The caller therefore has to ask locked() before relying on
    // the lock.
    explicit LockedFolder(const QString &path) : m_path(path) {
        if (geteuid() != 0) {
            // Read and execute stay, so files already in the folder can still be opened and
            // compared.
            m_locked = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        const int fd = open(path.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        // The flags are read first and one bit is added, because FS_IOC_SETFLAGS sets the whole
        // word and would otherwise clear the folder's other attributes.
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_locked = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
    }
    // Takes the same branch on the user id as the constructor, so the undoing matches the way of
    // locking. As a local of the test body the object goes before the fixture does, also on an
    // early return by GTEST_SKIP, and the folder can then be removed again.
    ~LockedFolder() {
        if (geteuid() != 0) {
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return;
        }
        const int fd = open(m_path.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        close(fd);
    }
    bool locked() const { return m_locked; }

private:
    QString m_path;
    bool m_locked = false;
};

class TemplateFiles : public TemplateManagers {
protected:
    void SetUp() override {
        TemplateManagers::SetUp();
        // Made once the libraries are open: a manager takes them when it is made.
        standardManager = clsTemplateDBManager();
        customManager = clsTemplateDBManager();
        // The tests export from the manager set to 0 and import into the one set to 1.
        standardManager.setTemplateBase(0);
        customManager.setTemplateBase(1);
        ASSERT_TRUE(QDir(folder.path()).mkdir("out"));
        out = folder.filePath("out");
    }
    // Ordering by ProductId makes a shorter list the beginning of a longer one:
    // firstStandardProducts(1)[0] and firstStandardProducts(2)[1] are the first and the second
    // product. A library with fewer products gives a shorter list.
    QStringList firstStandardProducts(int count) const {
        return sqlite(standardPath(), "select ProductName from Product order by ProductId limit " +
                                          QString::number(count));
    }
    // The name goes into the path as it is, so it must be usable as a file name.
    QString fileFor(const QString &name) const { return out + "/" + name + ".lbt"; }

    clsTemplateDBManager standardManager;
    clsTemplateDBManager customManager;
    QString out;
};

// A round trip: rows go from the standard library to files and from there into the custom library,
// where they must equal the source rows. A second import of the same files then has to leave the
// tables as they are.
TEST_F(TemplateFiles, TwentyProductsExportedAndImportedGiveTheSameRows) {
    const QStringList names = firstStandardProducts(20);
    ASSERT_EQ(names.size(), 20);
    QStringList paths;
    // Files are numbered p0.lbt to p19.lbt, since a product name can hold a slash, as in "2-5/8
    // in", which a path would take as a folder separator.
    for (int i = 0; i < names.size(); ++i) paths << out + QString("/p%1.lbt").arg(i);
    const auto exported = modTemplateFiles::exportProducts(standardManager, names, paths);
    EXPECT_EQ(exported.written, paths);
    EXPECT_TRUE(exported.failures.isEmpty());
    EXPECT_TRUE(takeMessages().isEmpty());

    // Imported through the custom manager: all new, each linked to "Custom Templates".
    frmCustomTemplateManager form;
    form.initializeValues();
    QStringList fileNames;
    for (const QString &path : paths) fileNames << QFileInfo(path).fileName();
    // The choice is queued before the click, because cmdImport_Click asks for the files and
    // finishes the whole import before it returns.
    chooseFiles(out, fileNames);
    const QImage previewBefore = child<QLabel>(form, "imgPreview")->pixmap().toImage();
    form.cmdImport_Click();
    // The preview is the product now current, an imported one, as a click on it shows it; not
    // the product current before.
    const QImage previewAfter = child<QLabel>(form, "imgPreview")->pixmap().toImage();
    EXPECT_TRUE(names.contains(child<QListWidget>(form, "lstProducts")->currentItem()->text()));
    // An explicit click redraws the preview for the current product, so an equal picture shows
    // that the import had already refreshed it.
    form.lstProducts_Click();
    EXPECT_EQ(previewAfter, child<QLabel>(form, "imgPreview")->pixmap().toImage());
    EXPECT_NE(previewAfter, previewBefore);
    for (const QString &name : names)
        EXPECT_EQ(productRows(customPath(), name), productRows(standardPath(), name))
            << name.toStdString();
    // The 20 imported products and the one link the category already had make 21.
    EXPECT_EQ(sqlite(customPath(), "select count(*) from CategorizedProducts cp join Category c "
                                   "on c.CategoryId = cp.CategoryId where c.CategoryName = "
                                   "'Custom Templates'"),
              QStringList{"21"});
    // A single message means that no product was reported as refused beside the list of imported
    // ones.
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("The following product(s) has been imported"));
    EXPECT_EQ(child<QListWidget>(form, "lstProducts")->selectedItems().size(), 20);

    // Imported again, Yes to all: the stored products are updated in place (same rows, same
    // identifiers, links kept), and all 20 are counted.
    const QStringList before = sqlite(customPath(), "select * from Product order by ProductId");
    // The link table is compared whole, so a link that is lost or doubled by the second import
    // shows up.
    const QStringList linksBefore = sqlite(customPath(), "select * from CategorizedProducts");
    chooseFiles(out, fileNames);
    // One answer serves all 20 clashes; the single entry in replaceAsked below confirms that the
    // question is not put again.
    messages->queueAnswer(ui::REPLACE_YES_TO_ALL);
    form.cmdImport_Click();
    EXPECT_EQ(sqlite(customPath(), "select * from Product order by ProductId"), before);
    EXPECT_EQ(sqlite(customPath(), "select * from CategorizedProducts"), linksBefore);
    EXPECT_EQ(messages->replaceAsked().size(), 1u);
    ASSERT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(child<QListWidget>(form, "lstProducts")->selectedItems().size(), 20);
}

// Runs one export of three files per row of a table of answers and checks the files, the number of
// questions and the error list. Yes then Cancel, for example, writes file 0, stops at file 1 and
// never asks about file 2: two questions, {true, false, false}.
TEST_F(TemplateFiles, ReplaceAnswersDecideWhichExistingFilesAreOverwritten) {
    const QStringList names = firstStandardProducts(3);
    QStringList paths;
    for (int i = 0; i < 3; ++i) paths << out + QString("/f%1.lbt").arg(i);
    // The answers given in turn (the third file, with none after it, gets a Yes/No box),
    // the files overwritten, the questions asked, and the products listed as not saved.
    struct Case {
        // Used up in order, whether the question comes as the replace dialog or as the Yes/No box.
        std::vector<int> answers;
        std::vector<bool> overwritten;
        int questions;
        // Indexes into names. With REPLACE_BLANK_ARGUMENT or REPLACE_FAILED as the first answer,
        // file 0 is listed as not saved and the export goes on to file 1, which brings its own
        // question.
        std::vector<int> failed;
    } cases[] = {
        {{ui::REPLACE_YES, ui::REPLACE_YES, ui::IDYES}, {true, true, true}, 3, {}},
        {{ui::REPLACE_YES_TO_ALL}, {true, true, true}, 1, {}},
        {{ui::REPLACE_NO, ui::REPLACE_NO, ui::IDNO}, {false, false, false}, 3, {}},
        {{ui::REPLACE_NO_TO_ALL}, {false, false, false}, 1, {}},
        {{ui::REPLACE_CANCEL}, {false, false, false}, 1, {}},
        {{ui::REPLACE_YES, ui::REPLACE_CANCEL}, {true, false, false}, 2, {}},
        {{ui::REPLACE_BLANK_ARGUMENT, ui::REPLACE_YES, ui::IDYES}, {false, true, true}, 3, {0}},
        {{ui::REPLACE_FAILED, ui::REPLACE_NO_TO_ALL}, {false, false, false}, 2, {0}},
    };
    for (const auto &c : cases) {
        // Each case starts from three existing files, as the case before may have overwritten
        // some, and from an empty record of messages, as the counts below are per case.
        for (const QString &path : paths) writeFile(path, "old");
        messages->clear();
        for (int a : c.answers) messages->queueAnswer(a);
        modTemplateFiles::exportProducts(standardManager, names, paths);
        std::string label;
        for (int a : c.answers) label += std::to_string(a) + " ";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(contents(paths[i]) != "old", c.overwritten[i]) << label << "file " << i;
        // The two forms of the question are recorded in different places: the replace dialog in
        // replaceAsked, the Yes/No box among the shown messages, where its title picks it out. In
        // the first case two dialogs and one box make 3.
        const int plainQuestions = static_cast<int>(
            std::count_if(messages->shown().begin(), messages->shown().end(),
                          [](const auto &m) { return m.title == "Overwrite Template..."; }));
        EXPECT_EQ(static_cast<int>(messages->replaceAsked().size()) + plainQuestions, c.questions)
            << label;
        QString expectedFailures;
        // The error text lists each product on a line of its own after "\r\n", so the expected
        // ending is built in the same form.
        for (int i : c.failed) expectedFailures += "\r\n" + names[i];
        // Searched by title, since a Yes/No box may stand before it in the same list.
        const auto errors =
            std::find_if(messages->shown().begin(), messages->shown().end(),
                         [](const auto &m) { return m.title == "Error while saving"; });
        if (expectedFailures.isEmpty())
            EXPECT_EQ(errors, messages->shown().end()) << label;
        else if (errors != messages->shown().end())
            EXPECT_TRUE(errors->text.endsWith(expectedFailures)) << label;
        else
            ADD_FAILURE() << label << "no error message";
    }
    // Files that do not exist are written whatever the answer so far.
    QFile::remove(paths[2]);
    writeFile(paths[0], "old");
    writeFile(paths[1], "old");
    messages->clear();
    // The answer is given for file 0 and also covers file 1. File 2 does not exist, so there is
    // nothing to replace and it is written all the same.
    messages->queueAnswer(ui::REPLACE_NO_TO_ALL);
    modTemplateFiles::exportProducts(standardManager, names, paths);
    EXPECT_EQ(contents(paths[0]), "old");
    EXPECT_NE(contents(paths[2]), "<missing>");
}

// The first path is writable and the second lies in a locked folder over an existing file. The
// failure must leave that file's bytes alone, keep it out of `written`, and name its product in
// both the result and the error message.
TEST_F(TemplateFiles, AFailingWriteKeepsTheOldFileAndTheOthersAreWritten) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
    const QString lockedFolder = folder.filePath("locked");
    const QStringList names = firstStandardProducts(2);
    const QStringList paths = {out + "/first.lbt", lockedFolder + "/second.lbt"};
    // Written before the lock is taken, as no file can be made in the folder afterwards.
    writeFile(paths[1], "old contents");
    LockedFolder lock(lockedFolder);
    if (!lock.locked()) GTEST_SKIP() << "the folder cannot be locked here";
    {
        // locked() tells only that the calls succeeded, so a trial file shows whether the lock has
        // an effect. If the file can be made, the failing write cannot be provoked and the test is
        // skipped.
        QFile probe(lockedFolder + "/probe");
        if (probe.open(QIODevice::WriteOnly)) GTEST_SKIP() << "a locked folder still takes files";
    }
    messages->queueAnswer(ui::IDYES); // the clash is on the last file: the Yes/No box
    const auto result = modTemplateFiles::exportProducts(standardManager, names, paths);
    EXPECT_EQ(contents(paths[1]), "old contents");
    EXPECT_EQ(result.written, QStringList{paths[0]});
    EXPECT_EQ(result.failures, "\r\n" + names[1]);
    const QStringList shown = takeMessages();
    // The first message is the Yes/No question about the existing file, the second the error.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1],
              "Error encountered while saving the following template(s):\r\n\r\n" + names[1]);
    // Reading the file back shows that it holds a complete product and not merely that it exists.
    clsTemplateInfo written;
    EXPECT_TRUE(written.readFromFile(paths[0]));
}

TEST_F(TemplateFiles, AProductGoneFromTheLibraryIsListedAndTheExportGoesOn) {
    // The missing product stands between two real ones, so the third file shows that the loop went
    // on after the failure.
    const QStringList names = {firstStandardProducts(1)[0], "No Such Product",
                               firstStandardProducts(2)[1]};
    const QStringList paths = {fileFor("a"), fileFor("b"), fileFor("c")};
    const auto result = modTemplateFiles::exportProducts(standardManager, names, paths);
    EXPECT_EQ(result.written, (QStringList{paths[0], paths[2]}));
    // The lookup fails without leaving an empty file behind.
    EXPECT_FALSE(QFile::exists(paths[1]));
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].endsWith("\r\nNo Such Product"));
}

// Feeds the import one file of each outcome and compares the two result lists with the stored
// rows. A product the user declines belongs in neither list, since it was not taken and did not
// fail.
TEST_F(TemplateFiles, ImportCountsOnlyWhatTheLibraryTookAndListsTheRest) {
    // Files: a new product, an empty file, a product under a reserved name, an existing
    // product (answered No), and another new one.
    clsTemplateInfo fresh;
    fresh.setProductName("Fresh Stock");
    fresh.setColumns(3);
    ASSERT_TRUE(fresh.writeToFile(fileFor("fresh")));
    writeFile(fileFor("empty"), "");
    clsTemplateInfo reserved;
    reserved.setProductName("All Products");
    ASSERT_TRUE(reserved.writeToFile(fileFor("reserved")));
    clsTemplateInfo existing;
    existing.setProductName("Custom Template1");
    // The 5 is written to the file only. It reaches the library at the later Yes, where the last
    // query looks for it.
    existing.setColumns(5);
    ASSERT_TRUE(existing.writeToFile(fileFor("existing")));
    clsTemplateInfo other;
    other.setProductName("Other Stock");
    ASSERT_TRUE(other.writeToFile(fileFor("other")));
    const QStringList paths = {fileFor("fresh"), fileFor("empty"), fileFor("reserved"),
                               fileFor("existing"), fileFor("other")};
    const QStringList storedBefore =
        sqlite(customPath(), "select * from Product where ProductName = 'Custom Template1'");

    // One answer is enough for five files: only existing.lbt clashes with a stored product, and
    // the empty and the reserved file are refused without a question.
    messages->queueAnswer(ui::REPLACE_NO);
    const auto result = modTemplateFiles::importFiles(customManager, paths, "Custom Templates", 0);
    EXPECT_EQ(result.imported, (QStringList{"Fresh Stock", "Other Stock"}));
    // Failures are listed by file path, not by product name; an empty file has no name to give.
    EXPECT_EQ(result.failures, "\r\n" + paths[1] + "\r\n" + paths[2]);
    EXPECT_EQ(sqlite(customPath(), "select * from Product where ProductName = 'Custom Template1'"),
              storedBefore);
    EXPECT_TRUE(
        sqlite(customPath(), "select * from Product where ProductName = 'All Products'").isEmpty());
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("The files below do not comply"));

    // Cancel at the second clash: what came before stays imported.
    existing.setProductName("Fresh Stock");
    // The same object under another name gives a second clashing file, as "Fresh Stock" was
    // imported above; existing.lbt still holds "Custom Template1".
    ASSERT_TRUE(existing.writeToFile(fileFor("again")));
    // Yes goes to existing.lbt and Cancel to again.lbt, so fresh.lbt is not reached and only the
    // first product counts as imported.
    messages->queueAnswer(ui::REPLACE_YES);
    messages->queueAnswer(ui::REPLACE_CANCEL);
    const auto cancelled = modTemplateFiles::importFiles(
        customManager, {fileFor("existing"), fileFor("again"), fileFor("fresh")},
        "Custom Templates", 0);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.imported, QStringList{"Custom Template1"});
    EXPECT_EQ(sqlite(customPath(), "select Columns from Product where ProductName = 'Custom "
                                   "Template1'"),
              QStringList{"5"});
}

// The replace question names the clashing product as the library's list shows it in the
// language, not by the name the library stores.
TEST_F(TemplateFiles, TheReplaceQuestionNamesTheProductAsTheListShowsIt) {
    struct Case {
        int language;
        const char *shown;
    };
    const Case cases[] = {
        {modL10::English, "Custom Template1"},
        {modL10::French, "Modèle personnalisé 1"},
        {modL10::Spanish, "Plantilla personalizada 1"},
        {modL10::Dutch, "Eigen sjabloon 1"},
    };
    clsTemplateInfo existing;
    existing.setProductName("Custom Template1");
    ASSERT_TRUE(existing.writeToFile(fileFor("existing")));
    // Installed before the loop, because openL10Database needs a reader for the store. The English
    // case opens no database.
    modL10StoreReader::install();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.language != modL10::English)
            modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), c.language);
        // Drops the messages left from the round before, so that the count of one below is this
        // question alone.
        takeMessages();
        // A single file gets the Yes/No box. No keeps the stored product as it is, so the next
        // language meets the same clash.
        messages->queueAnswer(ui::IDNO);
        modTemplateFiles::importFiles(customManager, {fileFor("existing")}, QString(), 0);
        const QStringList shown = takeMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QString::fromUtf8(c.shown))) << shown[0].toStdString();
        if (c.language != modL10::English) {
            EXPECT_FALSE(shown[0].contains("Custom Template1")) << shown[0].toStdString();
            // The language is state of the whole process. Closing the database, emptying the
            // tables and setting Qt back to English keeps a translation from reaching the next
            // case or a later test.
            modL10::closeL10Database();
            modL10::setLookupTables(modL10::English, {}, {});
            modL10::useLanguageInQt(modL10::English);
        }
    }
}

// Follows the names through the dialog: the proposal made from the product name, the clean-up of
// an edit, and the full path handed back.
TEST_F(TemplateFiles, ExportDialogProposesNamesAndHandsBackCheckedRowsWithPaths) {
    frmExportTemplates dialog;
    dialog.initializeUI({"  A<b>:c  ", "Plain", "Skipped", "Upper", "Dotted"});
    auto *rows = child<QTreeWidget>(dialog, "lsvTemplate");
    ASSERT_EQ(rows->topLevelItemCount(), 5);
    // The proposal trims the outer spaces and turns each reserved character into an underscore:
    // "<" gives one, ">" and ":" give the two before the "c".
    EXPECT_EQ(rows->topLevelItem(0)->text(0), "A_b__c");
    // The second column keeps the product name untouched, outer spaces included, because the
    // export finds the product by it.
    EXPECT_EQ(rows->topLevelItem(0)->text(1), "  A<b>:c  ");
    // An in-place edit drops reserved characters.
    rows->topLevelItem(1)->setText(0, " pl|ai?n.txt ");
    // Here "|" and "?" are removed instead of replaced, and the outer spaces go as well.
    EXPECT_EQ(rows->topLevelItem(1)->text(0), "plain.txt");
    // An unchecked row may have an empty name without stopping the export; it is left out of both
    // lists.
    rows->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    rows->topLevelItem(2)->setText(0, "");
    rows->topLevelItem(3)->setText(0, "upper.LBT");
    rows->topLevelItem(4)->setText(0, "dotted.");
    // The spaces and the closing slash have to go, or the paths below would hold a double slash.
    child<QLineEdit>(dialog, "txtDirectoryPath")->setText("  " + out + "/ ");
    dialog.cmdExport_Click();
    ASSERT_TRUE(dialog.getExitStatus());
    // The two lists run in step: entry i of the names belongs to entry i of the paths.
    EXPECT_EQ(*dialog.getSelectedTemplates(),
              (QStringList{"  A<b>:c  ", "Plain", "Upper", "Dotted"}));
    // The extension is added unless the name already ends in it in either case: "upper.LBT" stays,
    // "plain.txt" becomes "plain.txt.lbt", and "dotted." gets a second dot.
    EXPECT_EQ(*dialog.getDestinationFiles(),
              (QStringList{out + "/A_b__c.lbt", out + "/plain.txt.lbt", out + "/upper.LBT",
                           out + "/dotted..lbt"}));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(TemplateFiles, ExportDialogRefusesEmptyNamesOfCheckedRowsAndNeedsOneChecked) {
    frmExportTemplates dialog;
    dialog.initializeUI({"First", "Second"});
    auto *rows = child<QTreeWidget>(dialog, "lsvTemplate");
    child<QLineEdit>(dialog, "txtDirectoryPath")->setText(out);
    // Both characters are reserved and are dropped, which leaves the name of a checked row empty.
    rows->topLevelItem(1)->setText(0, "<>");
    dialog.cmdExport_Click();
    EXPECT_FALSE(dialog.getExitStatus());
    EXPECT_EQ(takeMessages(),
              QStringList{"Please specify valid file names for the following templates:\r\n\r\n"
                          "Second"});
    rows->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    rows->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(child<QPushButton>(dialog, "cmdExport")->isEnabled());
    // Only "First" is checked now. The name of "Second" is still empty but no longer counts, so
    // the second click succeeds and gives one path.
    rows->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(child<QPushButton>(dialog, "cmdExport")->isEnabled());
    dialog.cmdExport_Click();
    EXPECT_EQ(*dialog.getDestinationFiles(), QStringList{out + "/First.lbt"});

    // Through the launcher, cancelled: no paths and the names stay.
    QStringList names = {"First", "Second"};
    // The steps are queued first, because the launcher returns only when its dialog has been
    // answered.
    answer<frmExportTemplates>([](frmExportTemplates &d) { d.cmdCancel_Click(); });
    EXPECT_FALSE(showExportTemplatesDialog(names).has_value());
    EXPECT_EQ(names, (QStringList{"First", "Second"}));
}
} // namespace
