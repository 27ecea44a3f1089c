// The snapshot every saved document carries, and the previews read from files.
#include "DocumentTestSupport.h"
#include "document/clsPictureData.h"
#include "document/modSnapshot.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsPictureBox.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace doctest;

namespace {
// Checks how a document is turned into a small picture stored as text, and how such pictures are
// found again in files. The red document goes through createSnapshot, and clsPictureData decodes
// the text so that pixels can be compared. The document reader and the template maker are global
// to modSnapshot, so the fixture resets the one and restores the other after each test. Painting
// borrows from a limited stock of scratch picture boxes, whose free count is compared before and
// after.
QString block(const QString &name, const QString &data) {
    return QStringLiteral("<BLOCK ID=%1 SIZE=%2>\r\n").arg(name).arg(data.size()) + data +
           QStringLiteral("\r\n</BLOCK>\r\n");
}

// A document of 4000 x 2000 mils whose front layer holds a red box over the whole label.
std::shared_ptr<FakeDocument> redDocument(uint8_t opacity = 100) {
    auto document = std::make_shared<FakeDocument>();
    // A quarter of 4000 x 2000 mils is 1000 x 500, which at 96 pixels an inch gives the 96 x 48
    // pixels the tests expect.
    document->pageSettings->width = 4000;
    document->pageSettings->height = 2000;
    auto box = makeObject("label", 0, 0, 4000, 2000);
    fake(box)->fillColor = 0x0000FF;
    const auto layer = document->getSideLayers(1, 0)->getLayerItem(1);
    layer->getObjects()->addObject(box);
    // A percentage: 100 covers fully, 50 becomes an alpha of 127 out of 255.
    layer->setOpacity(opacity);
    return document;
}

QImage snapshotPicture(const QString &snapshotText) {
    clsPictureData record;
    record.readObject(snapshotText);
    return record.getOriginalPicture();
}

class Snapshot : public ::testing::Test {
protected:
    // Reports left by earlier tests would otherwise be counted in the check that a missing preview
    // reports nothing.
    void SetUp() override { clearReports(); }
    void TearDown() override {
        // The reader installed by a test refers to that test's local variables, so it must not
        // outlive the test.
        modSnapshot::setDocumentTextReader(nullptr);
        // The maker the document library installed is put back for the tests that follow.
        modSnapshot::setTemplatePreviewMaker(m_installedMaker);
    }
    // Setting a maker returns the one before it, so the current maker is learned by setting none
    // and putting it back at once. This runs when the fixture is built, before a test can install
    // its own.
    const modSnapshot::TemplatePreviewMaker m_installedMaker = [] {
        auto maker = modSnapshot::setTemplatePreviewMaker(nullptr);
        modSnapshot::setTemplatePreviewMaker(maker);
        return maker;
    }();
    QString writeFile(const QString &name, const QString &text) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed, and its text written out, when the QFile goes out of scope on
        // return, so the caller can read the path at once.
        file.write(modStringHandler::stringToBytes(text));
        return path;
    }
    QTemporaryDir m_dir;
};

class FakeTemplate : public modSnapshot::ITemplatePreview {
public:
    // Shared by all instances, because the maker creates a new object for each request and the
    // test never holds one. The test clears it before use.
    static inline QStringList calls;
    bool readFromFile(const QString &path) override {
        calls << "read " + path.section('/', -1);
        // Only this name counts as a readable template; the call is recorded either way.
        return path.endsWith("good.lbt");
    }
    QImage generatePagePreview(bool showNumbers, int32_t first, int32_t last, bool downFirst,
                               bool backSide) override {
        calls << QStringLiteral("preview %1 %2 %3 %4 %5")
                     .arg(showNumbers)
                     .arg(first)
                     .arg(last)
                     .arg(downFirst)
                     .arg(backSide);
        return QImage(8, 8, QImage::Format_RGB32);
    }
};
} // namespace

TEST_F(Snapshot, ADocumentIsPicturedAtAQuarterOfItsSizeWithinTheLabelShape) {
    const int freeBefore = freePictureBoxes();
    const QString text = modSnapshot::createSnapshot(redDocument());
    // Equal counts show that the scratch boxes taken for painting were given back.
    EXPECT_EQ(freePictureBoxes(), freeBefore);
    EXPECT_TRUE(text.startsWith("<Snapshot><PictureData><PicOriginalSize>"));
    EXPECT_TRUE(text.endsWith("</PictureData>\r\n</Snapshot>\r\n"));
    const QImage picture = snapshotPicture(text);
    ASSERT_EQ(picture.size(), QSize(96, 48)); // 1000 x 500 mils at 96 pixels an inch
    EXPECT_EQ(rgbAt(picture, 48, 24), 0xFF0000u);
    EXPECT_EQ(rgbAt(picture, 1, 1), 0xC0C0C0u); // outside the (elliptic) label: light grey
    EXPECT_EQ(rgbAt(picture, 94, 46), 0xC0C0C0u);
}

TEST_F(Snapshot, LayersAreComposedWithTheirOpacity) {
    const int freeBefore = freePictureBoxes();
    const QImage picture = snapshotPicture(modSnapshot::createSnapshot(redDocument(50)));
    EXPECT_EQ(freePictureBoxes(), freeBefore);
    ASSERT_EQ(picture.size(), QSize(96, 48));
    // Red at alpha 127 over the light grey.
    EXPECT_EQ(rgbAt(picture, 48, 24), 0xDF6060u);
}

TEST_F(Snapshot, WithoutPageSettingsOrAScratchPictureTheRecordIsEmpty) {
    const QString empty = "<Snapshot><PictureData></PictureData></Snapshot>\r\n";
    EXPECT_EQ(modSnapshot::emptySnapshotText(), empty);
    auto document = redDocument();
    document->hasPageSettings = false;
    EXPECT_EQ(modSnapshot::createSnapshot(document), empty);
    EXPECT_EQ(modSnapshot::createSnapshot(nullptr), empty);

    // Ten boxes take the whole stock, so createSnapshot finds none free and must answer the empty
    // record. Clearing the vector returns them, as the count of 10 confirms.
    std::vector<clsPictureBox> lent(10); // every scratch picture in use
    EXPECT_EQ(modSnapshot::createSnapshot(redDocument()), empty);
    lent.clear();
    EXPECT_EQ(freePictureBoxes(), 10);
}

TEST_F(Snapshot, TheSnapshotIsReadFromADocumentFile) {
    const QString snapshot = modSnapshot::createSnapshot(redDocument());
    const QString text = "<LBW><HEAD><VERSION>2.0</VERSION>\r\n</HEAD>\r\n<BLOCKS>" +
                         block("SNAPSHOT", snapshot) + block("PAGESET", "page") + "</BLOCKS></LBW>";
    const QImage picture = modSnapshot::getDocumentSnapshot(writeFile("doc.lbw", text));
    ASSERT_EQ(picture.size(), QSize(96, 48));
    // Images in different formats do not compare equal, so both are brought to the same one first.
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
              snapshotPicture(snapshot).convertToFormat(QImage::Format_RGB32));

    // Through the document-text reader the container installs.
    QStringList asked;
    modSnapshot::setDocumentTextReader([&](const QString &path) {
        asked << path;
        return text;
    });
    // No such file is needed: the picture can only come from the reader's text, and the list below
    // shows it was asked once with the full path.
    EXPECT_EQ(modSnapshot::getDocumentSnapshot("/nowhere/doc.lbw").size(), QSize(96, 48));
    EXPECT_EQ(asked, QStringList{"/nowhere/doc.lbw"});
}

TEST_F(Snapshot, FilesWithoutAUsableSnapshotHaveNoPreview) {
    // A snapshot block with no picture in it, a file with other blocks only, and an empty file.
    const QString cases[] = {
        block("SNAPSHOT", modSnapshot::emptySnapshotText()),
        block("PAGESET", "page"),
        QString(),
    };
    for (const QString &text : cases)
        EXPECT_TRUE(modSnapshot::getDocumentSnapshot(writeFile("doc.lbw", text)).isNull());
    EXPECT_TRUE(modSnapshot::getDocumentSnapshot(m_dir.filePath("missing.lbw")).isNull());
    // A file without a preview, or no file at all, is an ordinary answer and not an error to
    // report.
    EXPECT_TRUE(reportedNames().isEmpty());
}

TEST_F(Snapshot, TemplatePreviewsComeFromTheTemplateDescription) {
    EXPECT_TRUE(modSnapshot::getTemplateSnapshot("good.lbt").isNull()); // nothing installed
    modSnapshot::setTemplatePreviewMaker([] { return std::make_unique<FakeTemplate>(); });
    FakeTemplate::calls.clear();
    EXPECT_TRUE(modSnapshot::getTemplateSnapshot("/t/empty.lbt").isNull());
    EXPECT_EQ(modSnapshot::getTemplateSnapshot("/t/good.lbt").size(), QSize(8, 8));
    // The template that could not be read is not asked for a preview. The other is asked for a
    // page without numbers, with -1 as both first and last cell.
    EXPECT_EQ(FakeTemplate::calls,
              (QStringList{"read empty.lbt", "read good.lbt", "preview 0 -1 -1 1 0"}));
}
