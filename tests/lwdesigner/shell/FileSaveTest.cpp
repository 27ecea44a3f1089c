// Save, Save As and the recent documents: the name question and its loops answered from a
// script, the extension a filter completes, the progress bar's steps, a failed write that leaves
// the old file as it was, documents told apart by their canonical paths, and "res.lbi" with the
// File menu's Open Recent entries.
#include "TestSupport.h"

#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "document/clsLBWFile.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "document/modUnicodeFile.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDocumentOpener.h"
#include "lwdesigner/mainwindow/frmMain.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modFileSave.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "objects/clsRectangle.h"
#include "platform/ui/ScriptedMessageService.h"
#include "startup/modStartup.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/mount.h>

namespace {
// A file that cannot be opened reads as an empty array, just like an empty file, which is why
// recentLines() gives an empty list when the list file is missing.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture file read back by Python's own code (BMP) or libjpeg-turbo's djpeg (JPEG): its size,
// the colour of one pixel and the resolution its header gives in dots per inch (0 for none),
// "width height red green blue dpi".
QString readPixel(const QString &path, int x, int y) {
    // Both branches work on the raw file, so Qt, which writes pictures in these tests, does not
    // also judge them. BMP rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes and
    // are stored as 16. A positive height means the bottom row comes first, so y is counted from
    // the other end. The BMP header counts pixels per metre, so 11811 * 0.0254 rounds to 300.
    static const char *kScript = R"(
import struct, subprocess, sys
path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
if path.endswith(".bmp"):
    data = open(path, "rb").read()
    offset, = struct.unpack("<I", data[10:14])
    w, h, _, bpp = struct.unpack("<iiHH", data[18:30])
    row = (w * bpp // 8 + 3) // 4 * 4
    at = offset + (abs(h) - 1 - y if h > 0 else y) * row + x * bpp // 8
    b, g, r = data[at], data[at + 1], data[at + 2]
    ppm, = struct.unpack("<i", data[38:42])
    dpi = round(ppm * 0.0254)
else:
    data = open(path, "rb").read()
    dpi = 0
    if data[2:4] == b"\xff\xe0" and data[6:11] == b"JFIF\0":
        units, xd = data[13], struct.unpack(">H", data[14:16])[0]
        dpi = xd if units == 1 else round(xd * 2.54) if units == 2 else 0
    pnm = subprocess.run(["djpeg", "-pnm", path], capture_output=True, check=True).stdout
    magic, size, maxval, pixels = pnm.split(b"\n", 3)
    w, h = map(int, size.split())
    r, g, b = pixels[3 * (y * w + x):3 * (y * w + x) + 3]
print(w, abs(h), r, g, b, dpi)
)";
    QProcess python;
    // With "-c" Python puts "-c" itself in sys.argv[0], so the path and the two coordinates arrive
    // as arguments 1 to 3, as the script reads them.
    python.start("python3", {"-c", kScript, path, QString::number(x), QString::number(y)});
    python.waitForFinished(lwtest::kProgramWaitMs);
    // A script that fails prints nothing to standard output and gives an empty string. Splitting
    // that yields one part instead of six, so callers check the number of parts before they index
    // them.
    return QString::fromLatin1(python.readAllStandardOutput()).trimmed();
}

// Each test gets a new fixture object with its own folder, main window, preferences and scripted
// answers. The services, the main form and the command handlers are global to the process, though,
// so what SetUp() installs TearDown() has to take out again, or the next test would meet it.
class FileSave : public ::testing::Test {
protected:
    static void SetUpTestSuite() { modStartup::prepareProcess({}); }
    void SetUp() override {
        modMisc::createPreferences();
        modMisc::setCommandLineArguments({});
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        dialogs = std::make_shared<ScriptedFileDialogService>();
        setFileDialogService(dialogs);
        // The list of recent documents has to go before the main window is made below, because the
        // window reads it while loading and would start with the entries of an earlier test.
        QFile::remove(modFilePaths::getResolutionFilePath());
        ASSERT_TRUE(folder.isValid());
        // The temporary folder may itself be reached through a link. Its canonical path is used so
        // that expected paths and messages can be compared as plain text.
        dir = QFileInfo(folder.path()).canonicalFilePath();
        // Names queued without a folder, such as "front", end up in the working directory, so this
        // keeps them inside the test's own folder.
        modMisc::getPreferences()->setWorkingDirectory(dir);
        sample = modFilePaths::getSamplesFolder() + "/Address Labels.lbw";
        ASSERT_TRUE(QFile::exists(sample));
        // The document windows of the program, which Save and Save As save.
        modDocWindowSetup::install();
        window = std::make_unique<frmMain>();
        // The program gets a plain pointer while the fixture stays the owner, so the pointer must
        // be cleared before the window is destroyed.
        modMain::setMainForm(window.get());
    }
    void TearDown() override {
        // The windows close without their save question.
        for (QMdiSubWindow *child : window->documentArea()->subWindowList()) {
            // A sub-window that holds no document has no history to mark and is simply closed.
            // Marking comes before close(), since an unsaved document would bring up the save
            // question.
            if (frmOUDoc *document = frmOUDoc::fromSubWindow(child);
                document && document->document())
                document->document()->getDocumentHistory()->markSaved();
            child->close();
        }
        modDocWindowSetup::uninstall();
        // The global pointer is cleared first, so that nothing run by the window's destructor or
        // after it can reach a dead main form.
        modMain::setMainForm(nullptr);
        window.reset();
        // Tests install handlers that hold references to their own local variables. Those locals
        // are gone by now, so the handlers must not outlive the test.
        modShellRoutines::routines() = {};
        modCommands::clearHandlers();
        setFileDialogService(nullptr);
        ui::setMessageService(nullptr);
        modMisc::releasePreferences();
        // One test leaves the list file read-only, so the owner's rights are put back before the
        // file is removed.
        QFile::setPermissions(modFilePaths::getResolutionFilePath(),
                              QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(modFilePaths::getResolutionFilePath());
    }

    // A document window of a copy of the sample document under the name.
    frmOUDoc *openCopy(const QString &name) {
        const QString path = dir + "/" + name;
        // QFile::copy() does not overwrite, so a file left under the same name would make the copy
        // fail and the old content would be opened.
        QFile::remove(path);
        QFile::copy(sample, path);
        // The copy takes over the permissions of its source, so a read-only sample would otherwise
        // give a document that Save has to refuse.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return modDocumentOpener::openFile(path);
    }
    // A document window of a new document, never saved.
    frmOUDoc *newDocument() {
        // The content is the sample's, read into a reader and handed to a new window, so the
        // document has something real to write. Only its path and its state flags are then set to
        // those of a document that has no file yet.
        frmOUDoc *made = modDocumentManagement::createDocumentWindow(QStringLiteral("Label"));
        if (!made) return nullptr;
        clsLBWFile reader;
        reader.readObject(modFileOperations::readTextFile(sample));
        made->assignDocumentData(reader.getDocumentData());
        // The path is cleared after the data is assigned, so that whatever the assignment brought
        // along cannot pass for a file of the document's own.
        made->document()->setFilePath(QString());
        made->subWindow()->show();
        window->documentArea()->setActiveSubWindow(made->subWindow());
        // Being new and needing to be saved are two separate states. The tests check both, as
        // saving a document ends both while exporting a picture must end neither.
        made->setNewDocument(true);
        made->document()->getDocumentHistory()->markNeedToSave();
        return made;
    }
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto &m : messages->shown()) texts << m.text;
        return texts;
    }
    // There is one folder for each Save dialog shown, in the order of the questions, so the length
    // of the list also tells how often the user was asked.
    QStringList startFolders() const {
        QStringList folders;
        for (const auto &r : dialogs->saveRequests()) folders << r.startFolder;
        return folders;
    }
    QStringList recentLines() const {
        const QByteArray bytes = fileBytes(modFilePaths::getResolutionFilePath());
        // Each entry ends with a line break, so splitting "a\r\nb\r\n" gives "a", "b" and an empty
        // part. Only that last empty part is dropped. An empty line between two entries would stay
        // and fail a comparison.
        QStringList lines = QString::fromUtf8(bytes).split("\r\n");
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    // Unused places are included as empty strings, so a list with one document compares as that
    // document followed by two empty captions.
    QStringList menuCaptions() const {
        QStringList captions;
        for (const QString &entry : modFileSave::recentFilesMenuEntries()) captions << entry;
        return captions;
    }

    // Declared first and therefore destroyed last: the folder is deleted from disk only after the
    // members below it are gone.
    QTemporaryDir folder;
    QString dir;
    QString sample;
    std::unique_ptr<frmMain> window;
    // Shared with the global service setter. The fixture keeps its own reference so that it can
    // queue answers and read back what was shown.
    std::shared_ptr<ui::ScriptedMessageService> messages;
    std::shared_ptr<ScriptedFileDialogService> dialogs;
};

// One new document is saved for each row, because a document save changes the path and the new
// state that the next row relies on. Filter 1 writes the document itself, filters 2 and 3 write a
// picture of it.
TEST_F(FileSave, SaveAsCompletesTheExtensionOfTheChosenFilter) {
    int resolutionAsked = 0;
    // The handler counts its calls and always answers 96. Only the three picture rows may ask for
    // a resolution, which the count after the loop confirms.
    modShellRoutines::routines().showSaveDPIDialog = [&](const auto &) {
        ++resolutionAsked;
        return 96;
    };
    struct Case {
        const char *typed;
        int filter;
        const char *written;
        bool document;
    };
    const Case kCases[] = {
        {"front", 1, "front.lbw", true},
        {"label.jpg", 1, "label.jpg.lbw", true}, // the document filter keeps its extension
        {"upper.LBW", 1, "upper.LBW", true},     // compared in lower case
        {"front", 2, "front.jpg", false},
        {"back.bmp", 2, "back.bmp.jpg", false},
        {"front", 3, "front.bmp", false},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.typed);
        const auto doc = newDocument();
        const auto document = doc->document();
        // The answer is queued before the save, since the dialog takes it at the moment it is
        // asked. Filter numbers start at 1, so 1 stands for the first entry of the request's
        // filters.
        dialogs->queueSave(c.typed, c.filter);
        ASSERT_TRUE(modFileSave::fileSaveRoutine(doc, modFileSave::modeSaveAs));
        const QString written = dir + "/" + c.written;
        ASSERT_TRUE(QFile::exists(written));
        if (c.document) {
            clsLBWFile reader;
            // The written file is read back in full and not just looked for. A result of 0 is what
            // the test takes as a successful read.
            EXPECT_EQ(reader.readObject(modFileOperations::readTextFile(written)), 0);
            EXPECT_EQ(document->getFilePath(), written);
            EXPECT_EQ(document->getCaption(), c.written);
            EXPECT_FALSE(doc->isNewDocument());
            EXPECT_FALSE(document->getDocumentHistory()->needToSave());
        } else {
            // A picture of the label leaves the document as it was.
            EXPECT_TRUE(QImage(written).width() > 0);
            EXPECT_EQ(document->getFilePath(), QString());
            EXPECT_TRUE(doc->isNewDocument());
            EXPECT_TRUE(document->getDocumentHistory()->needToSave());
        }
        EXPECT_TRUE(messages->shown().empty());
        document->getDocumentHistory()->markSaved(); // closed without the save question
        doc->subWindow()->close();
    }
    EXPECT_EQ(resolutionAsked, 3);
    // Every Save As dialog offers the three filters, starting on the document's.
    for (const auto &request : dialogs->saveRequests()) {
        // The size is asserted before the indexes below are used, so a request with fewer filters
        // fails here instead of reading past the end.
        ASSERT_EQ(request.filters.size(), 3u);
        EXPECT_EQ(request.filters[0].first, "Fennick Labelwright (*.lbw)");
        EXPECT_EQ(request.filters[1].second, "*.jpg");
        EXPECT_EQ(request.filterIndex, 1);
        EXPECT_EQ(request.title, "Save file as...");
    }
}

// The label is reduced to one red rectangle at a known place, then exported in both formats at two
// resolutions. Each picture is measured from outside the program by readPixel(): its size, a point
// in the rectangle, a point beside it and the resolution in the header.
TEST_F(FileSave, PicturesOfTheLabelHaveItsSizeAtTheChosenResolution) {
    const auto doc = openCopy("picture.lbw");
    const auto document = doc->document();
    const auto objects = document->getDesigns()
                             ->getCurrentDesign()
                             ->getFrontLayers()
                             ->getCurrentLayer()
                             ->getObjects();
    // The layer is emptied so that nothing of the sample can lie over the two points that are
    // measured later.
    objects->clearAllObjects();
    auto box = modClasses::createObject(1);
    // Left, top, width and height in thousandths of an inch. The rectangle spans 1000 to 2000
    // across and 200 to 700 down, which puts its middle at (1500, 450).
    box->reshape(1000, 200, 1000, 500);
    auto *rectangle = dynamic_cast<clsRectangle *>(box->getObjectData().get());
    ASSERT_TRUE(rectangle);
    rectangle->getFillProperties()->setFillPattern(0);
    // Red sits in the lowest byte of this colour value, the reverse of the usual web order, in
    // which 0x0000FF would be blue.
    rectangle->getFillProperties()->setFillColor(0x0000FF); // red
    objects->addObjectToBottom(box);
    const double width = document->getPageGeometry()->getDocumentWidth();
    const double height = document->getPageGeometry()->getDocumentHeight();
    // The label has to be larger than the rectangle, whose right edge is at 2000 and bottom edge
    // at 700. On a smaller label the points measured below could fall outside the picture.
    ASSERT_GT(width, 2000);
    ASSERT_GE(height, 1000);

    // Zero stands for a cancelled question. The handler reads the variable by reference, so the
    // loop below changes its answer without installing it again.
    int resolution = 0;
    modShellRoutines::routines().showSaveDPIDialog = [&](const auto &) { return resolution; };
    // Cancelling the resolution question counts as done and writes nothing.
    dialogs->queueSave("cancelled", 2);
    EXPECT_TRUE(modFileSave::fileSaveRoutine(doc, modFileSave::modeSaveAs));
    EXPECT_FALSE(QFile::exists(dir + "/cancelled.jpg"));
    for (const int dpi : {96, 300}) {
        resolution = dpi;
        for (const char *extension : {"jpg", "bmp"}) {
            SCOPED_TRACE(QString("%1 at %2 dpi").arg(extension).arg(dpi).toStdString());
            const QString name = QString("label%1.%2").arg(dpi).arg(extension);
            // The name already carries the extension of the chosen filter, so nothing is added to
            // it and the picture can be found under the same name afterwards.
            dialogs->queueSave(name, QString(extension) == "jpg" ? 2 : 3);
            ASSERT_TRUE(modFileSave::fileSaveRoutine(doc, modFileSave::modeSaveAs));
            // The middle of the rectangle, and a point of the label outside it.
            const double perMil = dpi / 1000.0;
            // At 300 dpi a thousandth of an inch is 0.3 pixel, so the middle at (1500, 450) falls
            // near pixel (450, 135). The outside point at (500, 450) falls near (150, 135), well
            // left of the rectangle's edge near 300.
            const QStringList inside =
                readPixel(dir + "/" + name, int(1500 * perMil), int(450 * perMil)).split(' ');
            const QStringList outside =
                readPixel(dir + "/" + name, int(500 * perMil), int(450 * perMil)).split(' ');
            ASSERT_EQ(inside.size(), 6) << inside.join(' ').toStdString();
            // One pixel of tolerance, because the label's size seldom comes to a whole number of
            // pixels.
            EXPECT_NEAR(inside[0].toInt(), width * perMil, 1);
            EXPECT_NEAR(inside[1].toInt(), height * perMil, 1);
            // The colours are checked against limits and not exact values, since JPEG compression
            // shifts them slightly.
            EXPECT_GT(inside[2].toInt(), 200);
            EXPECT_LT(inside[3].toInt(), 60);
            EXPECT_LT(inside[4].toInt(), 60);
            // Other programs open it at the label's size: its header says the resolution.
            EXPECT_EQ(inside[5].toInt(), dpi);
            ASSERT_EQ(outside.size(), 6);
            // Parts 2 to 4 are red, green and blue. All three being high means near white, so the
            // rectangle's red has not spread to this point.
            for (int i = 2; i < 5; ++i) EXPECT_GT(outside[i].toInt(), 200);
        }
    }
    // The document keeps its own file and stays unsaved.
    EXPECT_EQ(document->getFilePath(), dir + "/picture.lbw");
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(FileSave, TheCompletionTableOfEveryKind) {
    struct Case {
        int kind;
        int filter;
        const char *path;
        const char *completed;
    };
    // What a filter number means depends on the kind: filter 1 completes to ".lbw" for kind 1 but
    // to ".jpg" for kind 2. A number past the kind's filters, such as 4 for kind 1 or 3 for kind
    // 2, leaves the path alone. An extension that already fits counts in either letter case, so
    // "/a/b.JPG" is kept.
    const Case kCases[] = {
        {0, 2, "/a/b.jpg", "/a/b.jpg.lbw"},
        {1, 1, "/a/b.lbw", "/a/b.lbw"},
        {1, 2, "/a/b.JPG", "/a/b.JPG"},
        {1, 3, "/a/b", "/a/b.bmp"},
        {1, 4, "/a/b", "/a/b"},
        {2, 1, "/a/b.bmp", "/a/b.bmp.jpg"},
        {2, 3, "/a/b", "/a/b"},
        {3, 1, "/a/b", "/a/b"}, // no such kind: a new database is named by the file dialogs
    };
    for (const Case &c : kCases)
        EXPECT_EQ(modFileSave::appendFileExtension(c.kind, c.filter, c.path), c.completed)
            << c.kind << " " << c.filter << " " << c.path;
}

// A single save call takes all five queued answers: four are refused, each with one message and a
// new question, and the fifth is accepted. The order of the queue is therefore also the order of
// the messages and start folders checked below.
TEST_F(FileSave, UnusableNamesAreRefusedAndTheQuestionComesAgain) {
    const auto other = openCopy("other.lbw");
    const QString readOnly = dir + "/locked.lbw";
    QFile::copy(sample, readOnly);
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    QDir(dir).mkdir("sub");
    const QString sub = dir + "/sub";
    // The working directory is deliberately a different folder from the one holding the files, so
    // the start folder of each question shows which rule chose it.
    modMisc::getPreferences()->setWorkingDirectory(sub);
    const QByteArray lockedBefore = fileBytes(readOnly);

    const auto doc = newDocument();
    dialogs->queueSave(readOnly, 1);
    dialogs->queueSave(dir + "/missing/new.lbw", 1);
    dialogs->queueSave(dir + "/other.lbw", 1);
    // The same file by another spelling is the same document.
    dialogs->queueSave(sub + "/../other.lbw", 1);
    dialogs->queueSave(dir + "/fine.lbw", 1);
    // Plain Save asks for a name here because the document is new. With a file of its own it would
    // write without a question.
    ASSERT_TRUE(modFileSave::fileSaveRoutine(doc, modFileSave::modeSave));

    const QStringList texts = messageTexts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[0].startsWith(readOnly + "\r\nThe file exists with read-only attributes."));
    EXPECT_TRUE(texts[1].startsWith(dir + "/missing/new.lbw\r\nPlease verify the destination"));
    // The file open in another window of this program names that window (it said "another
    // application may be using it").
    EXPECT_EQ(texts[2], "Unable to save as '" + dir +
                            "/other.lbw': that file is open in the window 'other.lbw'. Close "
                            "that window, or save under another name.");
    // The message repeats the path as it was typed, with "/../" still in it. Only the comparison
    // with open documents goes by the canonical path.
    EXPECT_EQ(texts[3], "Unable to save as '" + sub +
                            "/../other.lbw': that file is open in the window 'other.lbw'. Close "
                            "that window, or save under another name.");
    for (const auto &m : messages->shown()) EXPECT_EQ(m.style & 0x30, 0x30); // exclamation
    // Each question starts where the last refusal points: the read-only file's folder, the
    // working directory after a missing folder, the folder of the file in use.
    EXPECT_EQ(startFolders(), QStringList({sub, dir, sub, dir, dir + "/sub/.."}));
    EXPECT_EQ(fileBytes(readOnly), lockedBefore);
    EXPECT_EQ(doc->document()->getFilePath(), dir + "/fine.lbw");
    // The folder of the accepted name becomes the working directory, replacing "sub". The refused
    // names have left no trace in it.
    EXPECT_EQ(modMisc::getPreferences()->getWorkingDirectory(), dir);
    // The other window's document is untouched.
    EXPECT_EQ(fileBytes(dir + "/other.lbw"), fileBytes(sample));
    (void)other;
}

TEST_F(FileSave, IdentityIsTheCanonicalPathWithItsLetterCase) {
    const auto lower = openCopy("case.lbw");
    ASSERT_TRUE(lower);
    // This is the window that asks. Its own file never counts as in use for itself, which is what
    // makes saving onto it possible.
    const auto doc = openCopy("Mine.lbw");
    struct Case {
        const char *name;
        QString path;
        bool inUse;
    };
    // The link points back to the folder that contains it, so "link/case.lbw" and "case.lbw" are
    // two paths to one file.
    QFile::link(dir, dir + "/link");
    const Case kCases[] = {
        {"the other window's file", dir + "/case.lbw", true},
        {"through a link to its folder", dir + "/link/case.lbw", true},
        {"with a dot folder", dir + "/./case.lbw", true},
        {"another letter case is another file", dir + "/CASE.lbw", false},
        {"the window's own file", dir + "/Mine.lbw", false},
        {"a file not there yet", dir + "/none.lbw", false},
    };
    // "CASE.lbw" and "none.lbw" are not on disk, so no canonical path can be found for them. They
    // must still come out as free, or no document could be saved under a new name.
    for (const Case &c : kCases)
        EXPECT_EQ(modFileSave::isDocumentFileOpen(c.path, doc), c.inUse) << c.name;
    // Save As onto the window's own file is allowed.
    dialogs->queueSave(dir + "/Mine.lbw", 1);
    EXPECT_TRUE(modFileSave::fileSaveRoutine(doc, modFileSave::modeSaveAs));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(FileSave, SaveOfAWritableFileAsksNothingAndShowsItsProgress) {
    const auto doc = openCopy("kept.lbw");
    const auto document = doc->document();
    document->getDocumentHistory()->markNeedToSave();
    // A folder the document is not in: if Save moved the working directory to the document's
    // folder, the check after the save would notice.
    modMisc::getPreferences()->setWorkingDirectory("/");
    // isHidden() tells the panel's own state, whereas isVisible() would also need the main window
    // around it to be on screen.
    EXPECT_TRUE(window->fileProgress()->parentWidget()->isHidden()); // only while a file is written
    // The bar signals only when its value really changes. The 0 at the head of the expected values
    // thus shows that the bar stood elsewhere before the save began.
    QSignalSpy progress(window->fileProgress(), &QProgressBar::valueChanged);
    QList<bool> visible;
    QObject::connect(window->fileProgress(), &QProgressBar::valueChanged,
                     [&] { visible << !window->fileProgress()->parentWidget()->isHidden(); });

    ASSERT_TRUE(modFileSave::fileSaveRoutine(doc, modFileSave::modeSave));
    EXPECT_TRUE(dialogs->saveRequests().empty());
    EXPECT_EQ(modMisc::getPreferences()->getWorkingDirectory(), "/");
    EXPECT_FALSE(document->getDocumentHistory()->needToSave());
    QList<int> values;
    for (const auto &args : progress) values << args.at(0).toInt();
    // Only four changes follow the 0, because the fourth step would reach 80 and goes to 100 at
    // once. The fifth finds the bar already full and sends no signal.
    EXPECT_EQ(values, QList<int>({0, 20, 40, 60, 100})); // shown at 0, then five steps
    EXPECT_FALSE(visible.contains(false));
    EXPECT_TRUE(window->fileProgress()->parentWidget()->isHidden());
    // The file reads back, and no temporary file is left beside it.
    clsLBWFile reader;
    EXPECT_EQ(reader.readObject(modFileOperations::readTextFile(dir + "/kept.lbw")), 0);
    // Hidden files are listed too, so that a temporary file whose name begins with a dot would
    // also be found.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList({"kept.lbw"}));
}

TEST_F(FileSave, TheProgressBarReachesItsEndOneStepEarly) {
    QProgressBar &bar = *window->fileProgress();
    struct Case {
        int from;
        int step;
        int to;
    };
    // With a step of 20, a sum of 79 stays as it is while 80, one step short of the end, becomes
    // 100. A full bar stays full, and a single step of 100 fills an empty one.
    const Case kCases[] = {
        {0, 20, 20}, {59, 20, 79}, {60, 20, 100}, {100, 20, 100}, {0, 100, 100},
    };
    for (const Case &c : kCases) {
        bar.setValue(c.from);
        modFileSave::incrementFileProgress(c.step);
        EXPECT_EQ(bar.value(), c.to) << c.from << " + " << c.step;
    }
    // An amount above 1 grows the bar by its fraction and then one at a time.
    bar.setValue(10);
    QSignalSpy steps(&bar, &QProgressBar::valueChanged);
    // The three whole units arrive as three separate signals. The half moves nothing yet but is
    // carried over to the next call, where another 0.5 completes it and takes the bar from 13 to
    // 14. The last check therefore depends on this call.
    modFileSave::setFileProgress(3.5);
    QList<int> values;
    for (const auto &args : steps) values << args.at(0).toInt();
    EXPECT_EQ(values, QList<int>({11, 12, 13}));
    modFileSave::setFileProgress(0.5); // the halves make a whole one
    EXPECT_EQ(bar.value(), 14);
}

TEST_F(FileSave, AFailedWriteLeavesTheOldFileAsItWas) {
    const auto doc = openCopy("full.lbw");
    // Opening the copy has already put it on the recent list. With that entry gone, the empty list
    // at the end proves that a failed save adds none.
    QFile::remove(modFilePaths::getResolutionFilePath()); // the opening's entry
    const QString path = dir + "/full.lbw";
    const QByteArray before = fileBytes(path);
    doc->document()->getDocumentHistory()->markNeedToSave();
    QSignalSpy progress(window->fileProgress(), &QProgressBar::valueChanged);
    {
        // A disk with room for a few hundred bytes only.
        lwtest::FileSizeLimit full(256);
        EXPECT_FALSE(modFileSave::fileSaveRoutine(doc, modFileSave::modeSave));
    }
    EXPECT_EQ(fileBytes(path), before);
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].startsWith("Cannot save " + path + ": Access is denied."));
    EXPECT_EQ(messages->shown()[0].title, "Error Saving File");
    // The document must stay unsaved after the failure, or it could be closed without a question
    // and the changes would be lost.
    EXPECT_TRUE(doc->document()->getDocumentHistory()->needToSave());
    EXPECT_TRUE(window->fileProgress()->parentWidget()->isHidden());
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList({"full.lbw"}));
    EXPECT_TRUE(recentLines().isEmpty());
}

// Run by private-mounts.sh, in a mount namespace of its own: a small file system filled to the
// last byte, and one mounted read-only after the document was written to it.
TEST_F(FileSave, AFullDiskAndAReadOnlyFolderLeaveTheOldFileAsItWas) {
    // The test mounts file systems, which must not happen in the namespace of the machine it runs
    // on, so it skips itself unless the variable says that it has one of its own.
    if (qEnvironmentVariable("LW_PRIVATE_MOUNTS") != "1")
        GTEST_SKIP() << "needs a mount namespace of its own (private-mounts.sh)";
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full disk" : "read-only file system");
        // Both rounds share the message service and expect exactly one message, so the first
        // round's must be cleared.
        messages->clear();
        const QString disk = dir + (full ? "/full" : "/readonly");
        ASSERT_TRUE(QDir().mkpath(disk));
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k"), 0);
        const QString path = disk + "/doc.lbw";
        ASSERT_TRUE(QFile::copy(sample, path));
        // The document is opened while the disk still has room and can be written, so only the
        // save that follows meets the failure.
        frmOUDoc *doc = modDocumentOpener::openFile(path);
        ASSERT_TRUE(doc);
        QStringList files{"doc.lbw"};
        if (full) {
            QFile filler(disk + "/filler");
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
            const QByteArray block(512, 'x');
            // QFile buffers what it is given, so without flush() a write could look successful on
            // a full disk. The loop ends at the first block that does not get through, and the
            // filler stays to keep the disk full.
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            files << "filler";
        } else {
            ASSERT_EQ(::mount(nullptr, QFile::encodeName(disk).constData(), nullptr,
                              MS_REMOUNT | MS_RDONLY, nullptr),
                      0);
        }
        const QByteArray before = fileBytes(path);
        doc->document()->getDocumentHistory()->markNeedToSave();
        EXPECT_FALSE(modFileSave::fileSaveRoutine(doc, modFileSave::modeSave));
        EXPECT_EQ(fileBytes(path), before);
        ASSERT_EQ(messageTexts().size(), 1);
        EXPECT_TRUE(messageTexts()[0].startsWith("Cannot save " + path + ": Access is denied."));
        EXPECT_TRUE(doc->document()->getDocumentHistory()->needToSave());
        EXPECT_TRUE(window->fileProgress()->parentWidget()->isHidden());
        EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
        // The document is still marked unsaved. Deleting its sub-window sends no close event and
        // so avoids the save question, and it takes the document away before its disk goes.
        delete doc->subWindow();
        // A detaching unmount succeeds even if something still holds a file there. The temporary
        // folder can be deleted only once nothing is mounted inside it.
        EXPECT_EQ(::umount2(QFile::encodeName(disk).constData(), MNT_DETACH), 0);
    }
}

TEST_F(FileSave, AcquiredPicturesAndNewDatabasesTakeTheNameTheUserChose) {
    const QString bitmap = dir + "/acquired.bmp";
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    picture.setDotsPerMeterX(11811); // 300 dots per inch, as a scanner writes them
    picture.setDotsPerMeterY(11811);
    ASSERT_TRUE(picture.save(bitmap, "BMP"));
    QDir(dir).mkdir("out");
    const QString out = dir + "/out";
    // Passed in blank, so the titles, the suggested name and the filters checked below come from
    // the functions under test and not from the caller.
    SaveDialogRequest dialog;
    // The extension typed gives way to the chosen filter's.
    dialogs->queueSave(out + "/scan.png", 1);
    // Here the typed extension is replaced, "scan.png" becoming "scan.jpg". Save As for a document
    // would have kept it and added its own behind it.
    EXPECT_EQ(modFileSave::saveImageAs(dialog, bitmap), out + "/scan.jpg");
    EXPECT_EQ(readPixel(out + "/scan.jpg", 20, 10).section(' ', 0, 1), "40 20");
    EXPECT_EQ(readPixel(out + "/scan.jpg", 20, 10).section(' ', 5), "300"); // the bitmap's own
    EXPECT_EQ(modMisc::getPreferences()->getWorkingDirectory(), out);
    dialogs->queueSave(out + "/scan", 2);
    EXPECT_EQ(modFileSave::saveImageAs(dialog, bitmap), out + "/scan.bmp");
    // The source is a bitmap already, and the result has to match it byte for byte, header
    // included.
    EXPECT_EQ(fileBytes(out + "/scan.bmp"), fileBytes(bitmap));
    const SaveDialogRequest &asked = dialogs->saveRequests().back();
    EXPECT_EQ(asked.title, "Save Image as...");
    EXPECT_EQ(asked.fileName, "new");
    EXPECT_EQ(asked.filterIndex, 2);
    dialogs->queueSaveCancel();
    EXPECT_EQ(modFileSave::saveImageAs(dialog, bitmap), QString());

    // A new database is only named: ".mdb" in place of the typed extension (a "." in a folder's
    // name is none), no file made.
    dialogs->queueSave(dir + "/out.d/data", 1);
    EXPECT_EQ(getNewDatabaseFileName(dialog), dir + "/out.d/data.mdb");
    dialogs->queueSave(dir + "/data.txt", 1);
    EXPECT_EQ(getNewDatabaseFileName(dialog), dir + "/data.mdb");
    EXPECT_FALSE(QFile::exists(dir + "/data.mdb"));
    const SaveDialogRequest &named = dialogs->saveRequests().back();
    EXPECT_EQ(named.filters.at(0).second, "*.mdb");
    EXPECT_EQ(named.title, "Save As...");
    EXPECT_EQ(named.fileName, "new");
    EXPECT_EQ(modMisc::getPreferences()->getWorkingDirectory(), dir);
    dialogs->queueSaveCancel();
    EXPECT_EQ(getNewDatabaseFileName(dialog), QString());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(FileSave, CancelIsSilentAndSavesNothing) {
    const auto doc = newDocument();
    dialogs->queueSaveCancel();
    // Cancelling the name counts as not saved, unlike cancelling the resolution question for a
    // picture, which returns true. A caller about to close the document can tell from this that it
    // must not.
    EXPECT_FALSE(modFileSave::fileSaveRoutine(doc, modFileSave::modeSave));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(doc->isNewDocument());
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(FileSave, TheRecentListKeepsThreeDistinctDocumentsMostRecentFirst) {
    auto save = [&](const QString &name) {
        const auto doc = openCopy(name);
        ASSERT_TRUE(doc);
        // Writes to the given path directly, without the name question. An assertion that fails in
        // here leaves only the lambda, and the test itself goes on.
        ASSERT_TRUE(modFileSave::saveLBWFile(doc, dir + "/" + name));
        doc->subWindow()->close();
    };
    save("A&B.lbw");
    // In a menu caption a single "&" marks the shortcut letter, so it is doubled to be shown as a
    // character. The file stores the doubled form as well.
    EXPECT_EQ(recentLines(), QStringList({dir + "/A&&B.lbw"}));
    EXPECT_EQ(fileBytes(modFilePaths::getResolutionFilePath()), (dir + "/A&&B.lbw\r\n").toUtf8());
    save("b.lbw");
    save("c.lbw");
    save("d.lbw");
    // The list holds three entries, so the fourth save pushes out "A&B.lbw", the oldest.
    EXPECT_EQ(recentLines(), QStringList({dir + "/d.lbw", dir + "/c.lbw", dir + "/b.lbw"}));
    EXPECT_EQ(menuCaptions(), recentLines());
    save("c.lbw"); // listed second: to the front, once
    EXPECT_EQ(recentLines(), QStringList({dir + "/c.lbw", dir + "/d.lbw", dir + "/b.lbw"}));
    save("C.lbw"); // another file
    EXPECT_EQ(recentLines(), QStringList({dir + "/C.lbw", dir + "/c.lbw", dir + "/d.lbw"}));
    // Already first: neither the file nor the menu changes.
    const QByteArray before = fileBytes(modFilePaths::getResolutionFilePath());
    // The path is spelled with a dot folder on purpose: it has to be recognised as the entry that
    // is already first, not added as a fourth name.
    modFileSave::updateRecentFilesList(dir + "/./C.lbw");
    EXPECT_EQ(fileBytes(modFilePaths::getResolutionFilePath()), before);
    EXPECT_EQ(menuCaptions(), recentLines());
}

TEST_F(FileSave, TheListIsReadAtStartUpAndTheMenuFollowsIt) {
    QAction *recent = window->menuEntry("mnuFileRecent");
    ASSERT_TRUE(recent);
    EXPECT_FALSE(recent->isEnabled()); // no "res.lbi"
    QFile file(modFilePaths::getResolutionFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Six lines of which three are taken. The text file and the empty line are passed over, ".LBW"
    // counts like ".lbw", and "/x/4.lbw" comes after the list is full. The umlaut checks that the
    // file is read as UTF-8.
    file.write(QString("/x/Ä&&1.lbw\r\n/x/notes.txt\r\n/x/2.LBW\r\n\r\n/x/3.lbw\r\n/x/4.lbw\r\n")
                   .toUtf8());
    file.close();
    modMain::setMainForm(nullptr);
    frmMain loaded; // the main window from its load on
    EXPECT_EQ(menuCaptions(), QStringList({"/x/Ä&&1.lbw", "/x/2.LBW", "/x/3.lbw"}));
    EXPECT_TRUE(loaded.menuEntry("mnuFileRecent")->isEnabled());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(loaded.menuEntry("mnuFilesRecent", i)->isVisible());

    // Fewer entries hide the rest.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("/x/only.lbw\r\n");
    file.close();
    // An empty path adds nothing and only makes the list and the menu follow the file as it now
    // stands.
    modFileSave::updateRecentFilesList(QString());
    EXPECT_EQ(menuCaptions(), QStringList({"/x/only.lbw", "", ""}));
    EXPECT_FALSE(loaded.menuEntry("mnuFilesRecent", 1)->isVisible());

    // A read-only list is not rewritten, and the menu keeps its entries.
    file.setPermissions(QFile::ReadOwner);
    // Opening a document would normally list it, as the direct call below would. With the file
    // read-only neither may change the list, and the opening itself must still succeed.
    EXPECT_NE(openCopy("new.lbw"), nullptr);
    modFileSave::updateRecentFilesList(dir + "/new.lbw");
    EXPECT_EQ(recentLines(), QStringList({"/x/only.lbw"}));
    EXPECT_EQ(menuCaptions(), QStringList({"/x/only.lbw", "", ""}));
    // The second main window is a local that dies with this test, so the global pointer goes back
    // to the fixture's window first.
    modMain::setMainForm(window.get());
}

TEST_F(FileSave, AnOpenRecentEntryOpensItsDocument) {
    const QString path = dir + "/R&D.lbw";
    // The copy is made without opening it, so the only document window there can be later is the
    // one the menu entry opens.
    QFile::copy(sample, path);
    modFileSave::updateRecentFilesList(path);
    ASSERT_EQ(menuCaptions()[0], dir + "/R&&D.lbw");
    // The caption reads "R&&D.lbw" while the file is "R&D.lbw". The entry has to undo the
    // doubling, or it would look for a file that does not exist.
    window->menuEntry("mnuFilesRecent", 0)->trigger();
    ASSERT_EQ(window->documentArea()->subWindowList().size(), 1);
    const frmOUDoc *opened = frmOUDoc::fromSubWindow(window->documentArea()->subWindowList()[0]);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->document()->getFilePath(), path);
}
} // namespace
