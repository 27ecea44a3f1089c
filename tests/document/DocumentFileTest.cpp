// The document file text: its frame, the order of its blocks, reading older files, correcting
// colours, and documents that save, reopen and save again to the same bytes.
#include "DocumentTestSupport.h"
#include "TestSupport.h"
#include "document/clsBlockReader.h"
#include "document/clsKeptIDModules.h"
#include "document/clsLBWFile.h"
#include "document/clsObjectGroup.h"
#include "document/modSnapshot.h"
#include "document/modUnicodeFile.h"
#include "foundation/modStringHandler.h"
#include "graphics/modColor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace doctest;

namespace {
// SIZE counts the characters of the data alone, without the line break put before the closing tag.
// For "abc" the header says SIZE=3. The tests about wrong sizes write the header by hand, since
// this helper gets it right.
QString block(const QString &name, const QString &data) {
    return QStringLiteral("<BLOCK ID=%1 SIZE=%2>\r\n").arg(name).arg(data.size()) + data +
           QStringLiteral("\r\n</BLOCK>\r\n");
}

// This gives the frame a reader expects around the blocks: the version, the colour depth of the
// file and a root element that closes. The depth can be chosen because colour correction depends
// on it.
QString documentText(const QString &blocks, int bitsPerPixel = 32) {
    return QStringLiteral("<LBW><HEAD><VERSION>2.0</VERSION>\r\n<BPP>%1</BPP>\r\n</HEAD>\r\n\r\n"
                          "<BLOCKS>\r\n")
               .arg(bitsPerPixel) +
           blocks + QStringLiteral("</BLOCKS>\r\n\r\n</LBW>\r\n");
}

QStringList blockNames(const QString &text) {
    clsBlockReader reader;
    reader.setBuffer(text);
    QStringList names;
    // Blocks are counted from 0, unlike designs, layers and objects, which are counted from 1.
    for (int32_t i = 0; i < reader.getNumberOfBlocks(); ++i)
        names << reader.getBlockInformation(i)->getBlockName();
    return names;
}

QString writeDocument(std::shared_ptr<clsDocument> document) {
    clsLBWFile file;
    file.setDocumentData(document);
    return file.writeObject();
}

// A new document read from the text, and the reader's answer.
std::shared_ptr<clsDocument> readDocument(const QString &text, int16_t *result = nullptr) {
    clsLBWFile file;
    // The answer is kept apart from the document, which is handed back even when the text is
    // refused. Tests use this to see what was read before the damage.
    const int16_t answer = file.readObject(text);
    if (result) *result = answer;
    return file.getDocumentData();
}

// Layer and position count from 1, on the front side of the current design. The result can be
// null, so callers check it before they reach into the object.
FakeObject *frontObject(const clsDocument &document, int32_t layer, int32_t position) {
    const auto layers = document.getDesigns()->getCurrentDesign()->getFrontLayers();
    return fake(layers->getLayerItem(layer)->getObjects()->getObjectItem(position));
}

// The screen is taken to have this depth while the object lives.
class ScreenDepth {
public:
    // The old depth is saved by the initialiser, before the body sets the new one.
    explicit ScreenDepth(int bitsPerPixel) : m_old(modColor::getScreenBitsPerPixel()) {
        modColor::setScreenBitsPerPixel(bitsPerPixel);
    }
    // The destructor also runs when an ASSERT leaves the test early, so the depth does not leak
    // into later tests.
    ~ScreenDepth() { modColor::setScreenBitsPerPixel(m_old); }

private:
    int m_old;
};
} // namespace

TEST(DocumentFile, ANewDocumentIsTheGoldenTextByteForByte) {
    auto document = std::make_shared<clsDocument>();
    // The snapshot is made on its own first, because its packed picture and its size are put into
    // the fixture and not kept there as fixed text.
    const QString snapshot = modSnapshot::createSnapshot(document);
    ASSERT_TRUE(snapshot.startsWith("<Snapshot><PictureData><PicOriginalSize>"));
    // The snapshot text goes in last, so that the replacements before it do not search its packed
    // characters. "@SNAPSHOT@" does not match "@SNAPSHOT SIZE@", as the closing sign must follow
    // the word at once.
    const QString expected = fixtureText("new-document.txt")
                                 .replace("@EDITION@", clsLBWHeader::buildEdition())
                                 .replace("@SNAPSHOT SIZE@", QString::number(snapshot.size()))
                                 .replace("@SNAPSHOT@", snapshot);
    const QString text = writeDocument(document);
    EXPECT_EQ(text, expected);
    // No database link: no DATABASE block, the others in their fixed order.
    EXPECT_EQ(blockNames(text), QStringList({"SNAPSHOT", "PAGESET", "DOC_SETTINGS", "PRINT_CONTEXT",
                                             "DESIGNS", "PRINTER_SETTINGS", "ID_MODULES"}));
    // Each block is exactly what its owner writes.
    clsBlockReader reader;
    reader.setBuffer(text);
    EXPECT_EQ(reader.getBlockData("PAGESET"), document->getPageSettings()->writeObject());
    EXPECT_EQ(reader.getBlockData("DESIGNS"), document->getDesigns()->writeObject());
    EXPECT_EQ(reader.getBlockData("PRINTER_SETTINGS"),
              document->getPrinterSettings()->writeObject());

    // Saved, the file is the container around that text.
    QTemporaryDir dir;
    const QString path = dir.filePath("new.lbw");
    ASSERT_TRUE(modFileOperations::writeUnicodeFile(path, text));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.left(4), QByteArray("\x04\x20\x16\x06", 4));
    // The packed text starts at byte 8, after the four bytes just checked and four more. Unpacked,
    // it must be the document text again.
    EXPECT_EQ(modStringHandler::bytesToString(pythonUnpacks(bytes.mid(8))), text);
}

TEST(DocumentFile, TheDatabaseBlockIsWrittenWheneverTheSettingsNameADataSource) {
    FakeDBSettingsScope scope;
    auto document = std::make_shared<clsDocument>();
    EXPECT_FALSE(blockNames(writeDocument(document)).contains("DATABASE"));
    // Named but not reachable now: link, filter, selection and quantities are kept all the same.
    fakeDB(*document)->text = "<DBSettings><DataSource>orders.db</DataSource></DBSettings>\r\n";
    fakeDB(*document)->linked = false;
    const QString text = writeDocument(document);
    // DATABASE has a fixed place between the document settings and the print options and is not
    // put at the end.
    EXPECT_EQ(blockNames(text),
              QStringList({"SNAPSHOT", "PAGESET", "DOC_SETTINGS", "DATABASE", "PRINT_CONTEXT",
                           "DESIGNS", "PRINTER_SETTINGS", "ID_MODULES"}));
    const auto read = readDocument(text);
    EXPECT_EQ(fakeDB(*read)->text, fakeDB(*document)->text);
}

TEST(DocumentFile, BlocksOfLibrariesNotHereYetAreWrittenBackUnchanged) {
    // Without the data-access and card-module libraries the blocks are kept as read.
    const QString database = "<DBSettings><Filter>&LT;x&GT;</Filter></DBSettings>\r\n";
    const QString modules = "<IDModules><MagStripe><Coercivity>2</Coercivity></MagStripe>"
                            "</IDModules>\r\n";
    const auto document =
        readDocument(documentText(block("DATABASE", database) + block("ID_MODULES", modules)));
    const QString text = writeDocument(document);
    clsBlockReader reader;
    reader.setBuffer(text);
    EXPECT_EQ(reader.getBlockData("DATABASE"), database);
    EXPECT_EQ(reader.getBlockData("ID_MODULES"), modules);
    // The text read had DATABASE as its first block, but the writer uses its own order. SNAPSHOT,
    // PAGESET and DOC_SETTINGS come before it, which gives index 3.
    EXPECT_EQ(blockNames(text).indexOf("DATABASE"), 3);
}

TEST(DocumentFile, BlocksAreReadInFileOrderAndUnknownOnesSkipped) {
    auto source = std::make_shared<clsDocument>();
    source->getPrintOptions()->setCopies(7);
    source->getDocumentSettings()->setPassword("secret");
    source->getPageSettings()->setDocumentGroup("Business Card");
    // The order differs from the one the writer uses, so the reader must go by the names of the
    // blocks. The unknown FUTURE block carries a Copies tag of 99, which would replace the 7 if
    // the block were read by mistake.
    const QString blocks = block("PRINT_CONTEXT", source->getPrintOptions()->writeObject()) +
                           block("FUTURE", "<Copies>99</Copies>\r\n") +
                           block("DOC_SETTINGS", source->getDocumentSettings()->writeObject()) +
                           block("PAGESET", source->getPageSettings()->writeObject()) +
                           // A DOC_PROP block after the page settings is not looked at.
                           block("DOC_PROP", "<#DOCSIZE#>10|10|0|300<##DOCSIZE##>\r\n");
    int16_t result = 1;
    const auto document = readDocument(documentText(blocks), &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(document->getPrintOptions()->getCopies(), 7);
    EXPECT_EQ(document->getDocumentSettings()->getPassword(), "secret");
    EXPECT_EQ(document->getPageSettings()->getDocumentGroup(), "Business Card");
    // 3500 is the width that came with the page settings. A DOC_PROP block that was read after
    // them would have changed it to its own size.
    EXPECT_EQ(document->getPageSettings()->getDocumentWidth(), 3500);
    // Parts without a block keep the defaults of a new document.
    EXPECT_EQ(document->getDesigns()->getNumberOfDesigns(), 1);
}

TEST(DocumentFile, TheSizeAnnouncesTheDataAndCutsItWhenRead) {
    auto document = std::make_shared<clsDocument>();
    // The settings record is 393 characters with an empty password.
    document->getDocumentSettings()->setPassword(QString(124, u'p'));
    const QString text = writeDocument(document);
    // The size is 393 + 124 = 517, one for each character of the password. It must match the data
    // exactly, because the reader takes that many characters and then expects the end of the
    // block.
    EXPECT_TRUE(text.contains("<BLOCK ID=DOC_SETTINGS SIZE=517>\r\n<DocumentSettings>"));
    EXPECT_EQ(readDocument(text)->getDocumentSettings()->getPassword(), QString(124, u'p'));

    // A size that ends before the password is wrong: its data is not followed by the block's
    // end. The document is refused naming the block, and the password is not read.
    const QString settings = "<DocumentSettings><DisplayUnit>3</DisplayUnit>\r\n";
    // The header counts only the first line of the settings, so the reader finds the PASSWORD tag
    // where the closing block tag should be.
    const QString cut =
        documentText("<BLOCK ID=DOC_SETTINGS SIZE=" + QString::number(settings.size()) + ">\r\n" +
                     settings + "<PASSWORD>x</PASSWORD>\r\n</DocumentSettings>\r\n</BLOCK>\r\n");
    clsLBWFile file;
    EXPECT_EQ(file.readObject(cut), -1);
    EXPECT_TRUE(file.isDamaged());
    EXPECT_EQ(file.getDamagedPart(), "DOC_SETTINGS");
    // The password stays empty: the settings are not filled from a block that is known to be
    // damaged.
    EXPECT_EQ(file.getDocumentData()->getDocumentSettings()->getPassword(), "");
}

TEST(DocumentFile, ARelease5FileIsReadAndItsDotsBecomeMils) {
    FakeDBSettingsScope scope;
    int16_t result = 1;
    clsLBWFile file;
    result = file.readObject(fixtureText("r5-document.txt"));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(file.getFileHeader()->getVersion(), "1.0");
    const auto document = file.getDocumentData();

    // The page set-up: shapes and label size from dots of 300 per inch, margins from inches.
    const auto stock = document->getPageSettings()->getTemplateInfo();
    EXPECT_EQ(stock->getProductName(), "Shipping 2x3");
    EXPECT_EQ(document->getPageSettings()->getDocumentGroup(), "Label");
    EXPECT_EQ(stock->getRows(), 10);
    EXPECT_EQ(stock->getColumns(), 3);
    // This margin is 0.1875 inch times 1000. It is not scaled by dots as the shapes are, so the
    // two kinds of value need different factors.
    EXPECT_DOUBLE_EQ(stock->getLeftMargin(), 187.5);
    EXPECT_DOUBLE_EQ(stock->getTopMargin(), 500);
    EXPECT_DOUBLE_EQ(stock->getColumnSeparation(), 125);
    EXPECT_DOUBLE_EQ(stock->getPageWidth(), 8500); // paper 1, Letter
    EXPECT_DOUBLE_EQ(stock->getPageHeight(), 11000);
    const auto clips = stock->getClipObjects();
    ASSERT_EQ(clips->getNumberOfObjects(), 2);
    EXPECT_EQ(clips->getObjectItem(1)->getObjectType(), 1); // the last shape is the outline
    // At 300 dots per inch these 2500 x 1000 mils are 750 x 300 dots, since 750 x 1000 / 300 =
    // 2500.
    EXPECT_EQ(boxText(*clips->getObjectItem(1)), "0,0,2500,1000");
    EXPECT_EQ(clips->getObjectItem(1)->getLabelRDW(), 100);
    EXPECT_EQ(clips->getObjectItem(2)->getObjectType(), 2);
    EXPECT_EQ(boxText(*clips->getObjectItem(2)), "100,100,300,200");
    EXPECT_EQ(clips->getObjectItem(2)->getCombineMode(), 4);

    // The LAYERS block went to the front side, rescaled by 1000 / 300.
    const auto front = document->getDesigns()->getCurrentDesign()->getFrontLayers();
    EXPECT_EQ(names(*front), "Top,Bottom");
    EXPECT_EQ(front->getLayerItem(1)->getOpacity(), 40);
    FakeObject *frame = frontObject(*document, 1, 1);
    ASSERT_NE(frame, nullptr);
    // The box stands for 300,600,150,90 in dots, multiplied by 1000 / 300.
    EXPECT_EQ(boxText(&frame->box), "1000,2000,500,300");
    // The object must be rescaled exactly once. A second pass would multiply the box by 1000 / 300
    // again.
    EXPECT_TRUE(frame->calls.filter("rescale").size() == 1);
    // No colour correction between 24 and 32 bits.
    EXPECT_TRUE(frame->calls.filter("correctColors").isEmpty());

    // The print options, and the record selection the older block kept beside them.
    EXPECT_EQ(document->getPrintOptions()->getCopies(), 3);
    EXPECT_EQ(document->getPrintOptions()->getPrintingOrder(), 1);
    EXPECT_TRUE(fakeDB(*document)->olderSelection.contains("<SelectionList>2,5-9</SelectionList>"));
}

TEST(DocumentFile, ADocPropBlockGivesTheLabelAndResolutionOfTheOldestFiles) {
    const auto document = readDocument(fixtureText("docprop-document.txt"));
    EXPECT_EQ(document->getPageSettings()->getDocumentGroup(), "Envelope");
    EXPECT_EQ(document->getPageSettings()->getDocumentWidth(), 3000);
    EXPECT_EQ(document->getPageSettings()->getDocumentHeight(), 2000);
    EXPECT_FALSE(document->getDocumentSettings()->getRulerSettings()->getVisibility());
    FakeObject *address = frontObject(*document, 1, 1);
    // An ASSERT is needed here because the next line goes through the pointer. With an EXPECT the
    // test would carry on with a null one.
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(boxText(&address->box), "200,100,2000,1000");
}

TEST(DocumentFile, FilesOfThisProgramAreNotRescaled) {
    auto source = std::make_shared<clsDocument>();
    source->getDesigns()
        ->getCurrentDesign()
        ->getFrontLayers()
        ->getCurrentLayer()
        ->getObjects()
        ->addObject(makeObject("box", 300, 600, 150, 90));
    // The box has the numbers that the older file's frame has in dots. Rescaled by mistake, it
    // would come back as 1000,2000,500,300.
    const auto read = readDocument(writeDocument(source));
    FakeObject *box = frontObject(*read, 1, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(boxText(&box->box), "300,600,150,90");
    EXPECT_TRUE(box->calls.filter("rescale").isEmpty());
}

TEST(DocumentFile, ColoursAreCorrectedOnlyAcrossThe16BitLine) {
    const QString object = makeObject("dot", 0, 0, 10, 10)->writeObject();
    auto source = std::make_shared<clsDocument>();
    source->getDesigns()
        ->getCurrentDesign()
        ->getFrontLayers()
        ->getCurrentLayer()
        ->getObjects()
        ->addObject(makeObject("dot", 0, 0, 10, 10));
    // The designs are written once and the same text is used for all cases, so only the file depth
    // and the screen depth vary.
    const QString designs = source->getDesigns()->writeObject();
    struct Case {
        int fileDepth, screenDepth;
        const char *correction; // what the objects are asked to replace, or ""
    };
    // Depths fall into two groups, up to 16 bits and above. Nothing happens when the file and the
    // screen are in the same group, as with 24 and 32 or 16 and 8. When they differ, the first
    // number is the colour to replace and the second its replacement, and the two swap places with
    // the direction.
    const Case cases[] = {
        {32, 32, ""},
        {24, 32, ""},
        {32, 24, ""},
        {16, 32, "correctColors 16711680 256"}, // pure blue was 16-bit's reserved colour
        {8, 24, "correctColors 16711680 256"},
        {32, 16, "correctColors 256 16711680"},
        {16, 8, ""},
    };
    for (const Case &c : cases) {
        // The object lives for one pass of the loop, so the real depth is back before the next
        // case sets its own.
        ScreenDepth screen(c.screenDepth);
        const auto document = readDocument(documentText(block("DESIGNS", designs), c.fileDepth));
        FakeObject *dot = frontObject(*document, 1, 1);
        ASSERT_NE(dot, nullptr);
        // All recorded corrections are joined, so a second one would change the text and fail the
        // case.
        EXPECT_EQ(dot->calls.filter("correctColors").join(";"), QString(c.correction))
            << c.fileDepth << " on " << c.screenDepth;
    }
}

TEST(DocumentFile, TextThatIsNoDocumentIsRefused) {
    struct Case {
        const char *name;
        QString text;
        int16_t result;
    };
    // The picture's bytes are given with their length of 16 because they contain zeros, at which
    // the text would otherwise end. The last two cases answer 0: a closed document with no blocks
    // is still a document, and a block is read even without a header around it.
    const Case cases[] = {
        {"empty", "", -1},
        {"plain words", "hello, world", -1},
        {"a picture's bytes", QString::fromLatin1("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), -1},
        {"a header and no block", "<LBW><HEAD><VERSION>2.0</VERSION></HEAD></LBW>", 0},
        {"a block without a header", block("DOC_SETTINGS", "<DisplayUnit>2</DisplayUnit>"), 0},
    };
    for (const Case &c : cases) {
        // The result starts at 1, which no case expects, so an answer that was never stored cannot
        // pass.
        int16_t result = 1;
        readDocument(c.text, &result);
        EXPECT_EQ(result, c.result) << c.name;
    }
}

// A document kept as plain text (no packing to notice the damage) and cut short where a block
// ends reads as a whole document of fewer parts: its root element never closes.
TEST(DocumentFile, ADocumentCutShortBetweenItsBlocksIsRefused) {
    auto source = std::make_shared<clsDocument>();
    source->getPrintOptions()->setCopies(3);
    const auto layers = source->getDesigns()->getCurrentDesign()->getFrontLayers();
    // The name has letters outside ASCII, for which a count of characters and a count of UTF-8
    // bytes differ. Sizes must be counted in the same way when writing and reading.
    layers->getCurrentLayer()->getObjects()->addObject(makeObject("ünïcode", 10, 20, 300, 400));
    const QString whole = writeDocument(source);
    const auto cutBefore = [&](const QString &text) {
        const qsizetype at = whole.indexOf(text);
        // indexOf gives -1 for text that is not found, and left(-1) would return the whole
        // document. The case would then test an uncut text, so the position is checked first.
        EXPECT_GT(at, 0) << text.toStdString();
        return whole.left(at);
    };
    struct Case {
        const char *name;
        QString text;
    };
    const Case cases[] = {
        {"after the header", cutBefore("<BLOCKS>")},
        {"before the designs", cutBefore("<BLOCK ID=DESIGNS ")},
        {"after the last block", cutBefore("</BLOCKS>")},
        {"before the root's close tag", cutBefore("</LBW>")},
    };
    for (const Case &c : cases) {
        // The result starts as success, so only a real refusal turns it into -1.
        int16_t result = 0;
        readDocument(c.text, &result);
        EXPECT_EQ(result, -1) << c.name;
    }
    // The uncut text is read as well, to show that the refusals above come from the cut and not
    // from something else in this document.
    int16_t result = 1;
    const auto document = readDocument(whole, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(document->getPrintOptions()->getCopies(), 3);
    const auto objects =
        document->getDesigns()->getCurrentDesign()->getFrontLayers()->getLayerItem(1)->getObjects();
    ASSERT_EQ(objects->getNumberOfObjects(), 1);
    EXPECT_EQ(objects->getObjectItem(1)->getObjectName(), "ünïcode");
}

TEST(DocumentFile, APartThatCannotReadItsBlockFailsTheFileKeepingWhatCameBefore) {
    FakeDBSettingsScope scope;
    auto source = std::make_shared<clsDocument>();
    source->getPrintOptions()->setCopies(4);
    int16_t result = 0;
    // The blocks are read in order up to the one that fails. The 4 copies read before it stay, and
    // DOC_SETTINGS after it is not reached, so the display unit keeps its default 1 and does not
    // become 2.
    const auto document =
        readDocument(documentText(block("PRINT_CONTEXT", source->getPrintOptions()->writeObject()) +
                                  block("DATABASE", "fail") +
                                  block("DOC_SETTINGS", "<DisplayUnit>2</DisplayUnit>")),
                     &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(document->getPrintOptions()->getCopies(), 4);
    EXPECT_EQ(document->getDocumentSettings()->getDisplayUnit(), 1);
}

TEST(DocumentFile, TheSnapshotSectionIsTheFirstSnapshotBlock) {
    // A document without a snapshot block gives a null string, which a caller can tell from a
    // block that is there but empty.
    EXPECT_TRUE(clsLBWFile::readSnapshotSection(documentText(block("PAGESET", "p"))).isNull());
    EXPECT_EQ(
        clsLBWFile::readSnapshotSection(documentText(
            block("PAGESET", "p") + block("SNAPSHOT", "first") + block("SNAPSHOT", "second"))),
        "first");
    // The document's own snapshot reads back as a picture of the label at a quarter size.
    QTemporaryDir dir;
    const QString path = dir.filePath("snap.lbw");
    ASSERT_TRUE(
        modFileOperations::writeUnicodeFile(path, writeDocument(std::make_shared<clsDocument>())));
    const QImage picture = modSnapshot::getDocumentSnapshot(path);
    EXPECT_EQ(picture.size(), QSize(84, 48));
}

TEST(DocumentFile, ADocumentSavesReopensAndSavesAgainToTheSameBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("round.lbw");
    auto document = std::make_shared<clsDocument>();
    // Two designs, the second current and showing its back; layers on both sides.
    auto second = std::make_shared<clsDesign>();
    ASSERT_TRUE(document->getDesigns()->addDesign(second));
    second->setDesignSide(1);
    const auto front = second->getFrontLayers();
    front->addLayer(std::make_shared<clsLayer>());
    front->getLayerItem(1)->setOpacity(40);
    front->getLayerItem(2)->setVisible(false);
    // The name mixes a letter outside ASCII with "<" and ">", so one object tests both the text
    // encoding and the escaping of tags.
    front->getLayerItem(1)->getObjects()->addObject(makeObject("Ω <logo>", 10, 20, 300, 400, 2));
    front->getLayerItem(2)->getObjects()->addObject(makeLine("rule", 0, 0, 900, 0));
    auto group = std::make_shared<clsObject>();
    // Type 11 makes the object hold group data of its own, which is why the cast two lines on
    // finds a clsObjectGroup. The plain pointer it gives belongs to the object and is good only
    // while that lives.
    group->setObjectData(11, nullptr);
    group->setObjectName("pair");
    auto *members = dynamic_cast<clsObjectGroup *>(group->getObjectData().get());
    // The object passed in is a temporary that ends with this statement, so the group has to keep
    // a copy and not the pointer.
    members->addObject(makeObject("a", 0, 0, 50, 50).get());
    members->addObject(makeObject("b", 100, 0, 50, 50, 3).get());
    second->getBackLayers()->getCurrentLayer()->getObjects()->addObject(group);
    document->getDesigns()
        ->getDesign(1)
        ->getFrontLayers()
        ->getCurrentLayer()
        ->getObjects()
        ->addObject(makeObject("first", 5, 5, 5, 5));
    // The other parts.
    document->getPageSettings()->setDocumentDimensions(2625, 1000);
    document->getPageSettings()->getTemplateInfo()->setRows(10);
    document->getDocumentSettings()->setPassword("pa<ss>");
    document->getDocumentSettings()->setDoubleSided(true);
    document->getPrintOptions()->setCopies(12);
    document->getPrinterSettings()->setCropMarks(2);
    // The text is not a real set of modules. It only has to be carried through the file unchanged.
    document->getIDModules()->readObject("<IDModules>kept</IDModules>\r\n");

    const QString first = writeDocument(document);
    ASSERT_TRUE(modFileOperations::writeUnicodeFile(path, first));
    int16_t result = 1;
    // The document goes through the file on disk and not only through the text, so packing and
    // unpacking are part of the round trip.
    const auto reopened = readDocument(modFileOperations::readTextFile(path), &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(reopened->getDesigns()->getCurrentDesignIndex(), 2);
    EXPECT_EQ(reopened->getDesigns()->getCurrentDesign()->getDesignSide(), 1);
    EXPECT_EQ(reopened->getDesigns()
                  ->getDesign(2)
                  ->getFrontLayers()
                  ->getLayerItem(1)
                  ->getObjects()
                  ->getObjectItem(1)
                  ->getObjectName(),
              "Ω <logo>");
    const QString path2 = dir.filePath("again.lbw");
    ASSERT_TRUE(modFileOperations::writeUnicodeFile(path2, writeDocument(reopened)));
    QFile a(path), b(path2);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The packed files are compared, which asks more than equal texts: the snapshot must be drawn
    // alike again, and the same text must pack to the same bytes.
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(DocumentFile, ABlockRunningPastTheEndRefusesTheDocument) {
    auto source = std::make_shared<clsDocument>();
    source->getPrintOptions()->setCopies(3);
    // The unit 3 differs from the default 1, so a damaged block that was read after all would show
    // in the checks below.
    const QString settings =
        "<DocumentSettings><DisplayUnit>3</DisplayUnit>\r\n</DocumentSettings>";
    const QString good = block("PRINT_CONTEXT", source->getPrintOptions()->writeObject());
    struct Case {
        const char *name;
        QString damaged;
    };
    // The first size is 500 characters too high, far more than the few closing tags that follow.
    // The next two have a number that is too large for 32 bits or below zero, so the size must be
    // checked before it is used to take a piece of the text.
    const Case cases[] = {
        {"a size past the end",
         "<BLOCK ID=DOC_SETTINGS SIZE=" + QString::number(settings.size() + 500) + ">\r\n" +
             settings + "\r\n</BLOCK>\r\n"},
        {"a size beyond 32 bits", "<BLOCK ID=DOC_SETTINGS SIZE=99999999999>\r\n" + settings},
        {"a negative size", "<BLOCK ID=DOC_SETTINGS SIZE=-5>\r\n" + settings},
        {"a header that never closes", "<BLOCK ID=DOC_SETTINGS SIZE=12"},
    };
    for (const Case &c : cases) {
        int16_t result = 0;
        const auto document = readDocument(documentText(good + c.damaged), &result);
        EXPECT_EQ(result, -1) << c.name;
        // What came before stays for a repair; the damaged block is not read.
        EXPECT_EQ(document->getPrintOptions()->getCopies(), 3) << c.name;
        EXPECT_EQ(document->getDocumentSettings()->getDisplayUnit(), 1) << c.name;
    }
    int16_t result = 1;
    // The same settings in a correct block are accepted, so the refusals above are due to the
    // headers alone.
    readDocument(documentText(good + block("DOC_SETTINGS", settings)), &result);
    EXPECT_EQ(result, 0);
}

TEST(DocumentFile, GroupsNestedPastTheCapRefuseTheDocument) {
    // A group holding a group holding ... a rectangle, depth levels deep.
    auto nested = [](int depth) {
        clsObjectPtr holder = makeObject("leaf", 10, 20, 30, 40);
        for (int level = 0; level < depth; ++level) {
            auto group = std::make_shared<clsObject>();
            group->setObjectData(11, nullptr);
            // The group must copy the object it is given: the next line lets go of the holder, and
            // the inner object ends with it.
            dynamic_cast<clsObjectGroup *>(group->getObjectData().get())->addObject(holder.get());
            holder = group;
        }
        return holder;
    };
    auto innermost = [](const clsDocument &document) -> QString {
        auto holder = document.getDesigns()
                          ->getCurrentDesign()
                          ->getFrontLayers()
                          ->getLayerItem(1)
                          ->getObjects()
                          ->getObjectItem(1);
        // The loop steps inwards through first members while the type is 11. It also stops at a
        // null holder, and the function then returns an empty name that cannot equal "leaf".
        while (holder && holder->getObjectType() == 11)
            holder =
                dynamic_cast<clsObjectGroup *>(holder->getObjectData().get())->getObjectItem(1);
        return holder ? holder->getObjectName() : QString();
    };
    // The cap must lie between these two depths. The next test reads 90 levels and expects
    // success, so it has to be at least 90 and below 120.
    for (const auto &[depth, readable] : {std::pair(40, true), std::pair(120, false)}) {
        auto source = std::make_shared<clsDocument>();
        source->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getLayerItem(1)
            ->getObjects()
            ->addObject(nested(depth));
        int16_t result = 1;
        const auto read = readDocument(writeDocument(source), &result);
        // Writing has no such limit here, as the text 120 levels deep is made without complaint.
        // Only reading it back is refused.
        EXPECT_EQ(result, readable ? 0 : -1) << depth;
        if (readable) {
            EXPECT_EQ(innermost(*read), "leaf") << depth;
        }
    }
}

// Each group reads its members from its own text, shared and not copied: a long name 90 groups
// deep costs the memory it costs in one group.
TEST(DocumentFile, NestedGroupsReadTheirTextWithoutACopyALevel) {
    // Where the heap is not counted the test is skipped and reported as such, since a pass would
    // claim something that was not measured.
    if (!lwtest::HeapPeak::available()) GTEST_SKIP() << "counted only in sanitizer builds";
    const QString name(400'000, u'n');
    const auto peakOfReading = [&](int depth) {
        clsObjectPtr holder = makeObject("leaf", 10, 20, 30, 40);
        holder->setObjectName(name);
        for (int level = 0; level < depth; ++level) {
            auto group = std::make_shared<clsObject>();
            group->setObjectData(11, nullptr);
            dynamic_cast<clsObjectGroup *>(group->getObjectData().get())->addObject(holder.get());
            holder = group;
        }
        auto source = std::make_shared<clsDocument>();
        source->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getLayerItem(1)
            ->getObjects()
            ->addObject(holder);
        const QString text = writeDocument(source);
        // The source and the holder are released before the measuring starts, so their own copies
        // of the long name are not held while the text is read.
        source.reset();
        holder.reset();
        int16_t result = 1;
        const lwtest::HeapPeak peak;
        const auto read = readDocument(text, &result);
        EXPECT_EQ(result, 0) << depth;
        return peak.bytes();
    };
    // Subtracting the two peaks removes what both readings need, such as the text and the leaf's
    // name. The 89 further levels may add less than 4 x 400,000 = 1,600,000 bytes, which is the
    // room of two names at two bytes a character.
    const long long once = peakOfReading(1), deep = peakOfReading(90);
    // A copy of the name at every level would take 140 MB more.
    EXPECT_LT(deep - once, 4 * name.size()) << once << " bytes in one group, " << deep << " deep";
}

// A document is read holding its text once: opening a file of many objects takes the text (two
// bytes a character) beside the objects it makes, and no copy of a design's or a layer's text;
// the file's packed bytes unpack into the text without a whole copy of their own on the way.
TEST(DocumentFile, ADocumentOfManyObjectsIsReadHoldingItsTextOnce) {
    if (!lwtest::HeapPeak::available()) GTEST_SKIP() << "counted only in sanitizer builds";
    constexpr int32_t kObjects = 3000;
    auto source = std::make_shared<clsDocument>();
    const auto layer = source->getDesigns()->getCurrentDesign()->getFrontLayers()->getLayerItem(1);
    for (int32_t i = 0; i < kObjects; ++i)
        layer->getObjects()->addObjectToBottom(
            makeObject(QStringLiteral("Object %1").arg(i), i % 500, i % 700, 100, 50));
    const QString text = writeDocument(source);
    // Released so that the objects of the written document do not stay in memory beside those the
    // reader makes.
    source.reset();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("many.lbw"));
    ASSERT_TRUE(modFileOperations::writeUnicodeFile(path, text));

    // The most the read takes at once beyond the document it makes.
    const auto beyondTheDocument = [&](bool fromFile) {
        // The counter is made before the file object, so that it sees the whole reading from its
        // first allocation.
        const lwtest::HeapPeak peak;
        clsLBWFile file;
        // When read from the file, the text is a temporary that is gone after this statement. It
        // therefore counts in the peak but not in what is still held at the end.
        EXPECT_EQ(file.readObject(fromFile ? modFileOperations::readTextFile(path) : text), 0);
        const auto read = file.getDocumentData()->getDesigns()->getCurrentDesign();
        EXPECT_EQ(read->getFrontLayers()->getLayerItem(1)->getObjects()->getNumberOfObjects(),
                  kObjects);
        // The file object is still alive here, so its document counts as held and drops out of the
        // difference. What remains is the memory needed only during the reading.
        return peak.bytes() - peak.heldBytes();
    };
    const long long characters = text.size();
    // Read from the text in memory: only what each object's reader copies for itself.
    const long long fromText = beyondTheDocument(false);
    // The limit is one byte a character, while a copy of the text takes two. Even a single full
    // copy would go over it.
    EXPECT_LT(fromText, characters) << fromText << " bytes for a text of " << characters;
    // Read from the file: the text, two bytes a character, and under a quarter more.
    const long long fromFile = beyondTheDocument(true);
    // For a text of 1,000,000 characters the limit is 2,500,000 bytes. The text itself takes
    // 2,000,000 of them, so a second whole copy, with 4,000,000 in all, would fail.
    EXPECT_LT(fromFile, 2 * characters + characters / 2)
        << fromFile << " bytes for a text of " << characters;
}
