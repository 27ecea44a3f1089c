// The "HEAD" record of a document text and the block reader.
#include "DocumentTestSupport.h"
#include "document/clsBlockReader.h"
#include "document/clsLBWHeader.h"
#include "platform/vb/VbNumber.h"

#include <gtest/gtest.h>

namespace {
// A block as the document file writes it.
QString fileBlock(const QString &name, const QString &data, int size = -1) {
    // A negative size, the default, writes the true length of the data. Passing another number
    // builds a header that disagrees with its data, as the wrong-size cases need.
    return QStringLiteral("<BLOCK ID=%1 SIZE=%2>\r\n")
               .arg(name)
               .arg(size < 0 ? data.size() : size) +
           data + QStringLiteral("\r\n</BLOCK>\r\n");
}

// Shows each block as name:size@position, in the order found. Blocks are numbered from 0, but
// positions count characters from 1.
QString listing(const clsBlockReader &reader) {
    QStringList out;
    for (int32_t i = 0; i < reader.getNumberOfBlocks(); ++i) {
        const auto info = reader.getBlockInformation(i);
        out << QStringLiteral("%1:%2@%3")
                   .arg(info->getBlockName())
                   .arg(info->getBlockSize())
                   .arg(info->getBlockPosition());
    }
    return out.join(u' ');
}
} // namespace

TEST(FileHeader, ANewHeaderDescribesTheRunningProgram) {
    clsLBWHeader header;
    // 32 bits per pixel and "WinNT" whatever the screen: what older readers expect.
    EXPECT_EQ(header.writeObject(), "<HEAD><PRODUCT>Labelwright</PRODUCT>\r\n"
                                    "<VERSION>2.0</VERSION>\r\n<EDITION>" +
                                        clsLBWHeader::buildEdition() +
                                        "</EDITION>\r\n"
                                        "<BPP>32</BPP>\r\n<OS>WinNT</OS>\r\n</HEAD>\r\n");
    EXPECT_TRUE(clsLBWHeader::buildEdition().startsWith("Labelwright "));
    EXPECT_TRUE(clsLBWHeader::buildEdition().endsWith(" (Linux)"));
    // Readers take a version below 2 for an older document.
    EXPECT_GE(vb::val(header.getVersion()), 2.0);
    EXPECT_EQ(header.getSaveTag(), "HEAD");
}

TEST(FileHeader, ReadingTakesEveryValueFromTheRecord) {
    clsLBWHeader written;
    written.setProduct("Label<wright>");
    written.setVersion("2.1");
    written.setEdition("Test");
    const QString text = written.writeObject();
    // Angle brackets inside a value are escaped, so they cannot be taken for tags when the record
    // is read.
    EXPECT_TRUE(text.contains("<PRODUCT>Label&LT;wright&GT;</PRODUCT>"));
    clsLBWHeader read;
    ASSERT_TRUE(read.readObject(text));
    EXPECT_EQ(read.getProduct(), "Label<wright>");
    EXPECT_EQ(read.getVersion(), "2.1");
    EXPECT_EQ(read.getEdition(), "Test");
    EXPECT_EQ(read.getBitsPerPixel(), 32);
    EXPECT_EQ(read.writeObject(), text);

    struct Case {
        const char *bpp;
        int expected;
    };
    // A record without a depth reads as 0, the out-of-range 300 and -1 become 32, and 16 is taken
    // as it stands.
    for (const Case &c : {Case{"", 0}, Case{"<BPP>300</BPP>", 32}, Case{"<BPP>-1</BPP>", 32},
                          Case{"<BPP>16</BPP>", 16}}) {
        clsLBWHeader header;
        header.readObject(QStringLiteral("<HEAD><VERSION>1.5</VERSION>%1<OS>WinNT</OS></HEAD>")
                              .arg(QString::fromLatin1(c.bpp)));
        EXPECT_EQ(header.getBitsPerPixel(), c.expected) << c.bpp;
        EXPECT_EQ(header.getVersion(), "1.5");
        // The record has no product, and reading it clears the name that a new header starts with.
        EXPECT_EQ(header.getProduct(), "");
        EXPECT_EQ(header.getWindowsPlatform(), "WinNT");
    }
    clsLBWHeader copy;
    copy.assignObject(read);
    EXPECT_EQ(copy.writeObject(), text);

    // A depth of 16 or less is never written: the document's colours are ours by then.
    for (const char *depth : {"16", "8", "0", "24"}) {
        // Of these depths only 24 comes out as it was read; 16, 8 and 0 are written as 32.
        clsLBWHeader older;
        older.readObject(QStringLiteral("<HEAD><BPP>%1</BPP></HEAD>").arg(depth));
        EXPECT_TRUE(older.writeObject().contains(
            QStringLiteral("<BPP>%1</BPP>").arg(QString(depth) == "24" ? 24 : 32)))
            << depth;
    }
}

TEST(BlockReader, TheBlockOfTheExampleHasItsDataAtPosition29) {
    const QString text = fileBlock("SNAPSHOT", "abcde");
    clsBlockReader reader;
    reader.setBuffer(text);
    EXPECT_EQ(listing(reader), "SNAPSHOT:5@29");
    // The header line takes 28 characters with its line break, so the data starts at position 29
    // counted from 1, which is offset 28 for mid().
    EXPECT_EQ(text.mid(28, 5), "abcde");
    EXPECT_EQ(reader.getBlockData(0), "abcde");
    EXPECT_EQ(reader.getBlockData(QStringLiteral("SNAPSHOT")), "abcde");
    EXPECT_EQ(reader.getBuffer(), text);
    EXPECT_EQ(reader.getBlockInformation(-1), nullptr);
    EXPECT_EQ(reader.getBlockInformation(1), nullptr);
}

// The scan jumps over the data by its stated size, so whatever looks like a block inside it is
// never listed.
TEST(BlockReader, SizesAreTrustedOverWhatTheDataHolds) {
    struct Case {
        const char *name;
        QString text;
        const char *listing;
    };
    // The inner block is 38 characters long; with the 7 before it and the 6 after it DESIGNS holds
    // 51. Its data starts at 34 and ends before 85, the closing tag with its line breaks takes 12,
    // and the 27 of the next header lead to 124.
    const QString inner = fileBlock("INNER", "x");
    // In the case without a blank after the name, the name comes out empty and the size 0; the
    // position, 15, still follows the header's line break.
    const Case cases[] = {
        {"a block inside correctly sized data is data",
         "<LBW>" + fileBlock("DESIGNS", "before " + inner + " after") + fileBlock("PAGESET", "p"),
         "DESIGNS:51@34 PAGESET:1@124"},
        {"no block", "<LBW><HEAD></HEAD></LBW>", ""},
        {"a lower-case header is no header", "<block ID=A SIZE=1>\r\nx\r\n</block>\r\n", ""},
        {"a header without its end", "<BLOCK ID=A SIZE=1", ""},
        {"a name without a blank after it", "<BLOCK ID=A>\r\n\r\n</BLOCK>", ":0@15"},
        {"the closing tag straight after the data", "<BLOCK ID=A SIZE=1>\r\nx</BLOCK>", "A:1@22"},
    };
    for (const Case &c : cases) {
        clsBlockReader reader;
        reader.setBuffer(c.text);
        EXPECT_EQ(listing(reader), c.listing) << c.name;
    }
    clsBlockReader fresh;
    fresh.setBuffer("");
    EXPECT_EQ(fresh.getNumberOfBlocks(), 0);
}

// A size whose data is not followed by the block's closing tag is as wrong as one past the end:
// the data it gives is not the block's, and neither is where the next block would start.
TEST(BlockReader, AWrongSizeEndsTheScanKeepingTheBlocksBeforeAndNamingItsBlock) {
    const QString good = fileBlock("HEAD", "h");
    const QString next = fileBlock("NEXT", "n");
    struct Case {
        const char *name;
        QString text;
    };
    // Each text starts with one good block, and several end with another. A size of 17 for four
    // characters of data swallows the 12 of the closing tag and the first character of the next
    // header, so that header could no longer be recognised.
    const Case cases[] = {
        {"negative", good + "<BLOCK ID=BAD SIZE=-5>\r\nxyz" + next},
        {"past the end", good + "<BLOCK ID=BAD SIZE=500>\r\nxyz"},
        {"beyond 32 bits", good + "<BLOCK ID=BAD SIZE=99999999999>\r\nxyz"},
        {"13 too large, skipping the next header", good + fileBlock("BAD", "data", 17) + next},
        {"too small, ending inside the data", good + fileBlock("BAD", "ab" + next, 2) + next},
        {"0 before data", good + fileBlock("BAD", "xyz", 0) + next},
        {"right, but the closing tag lost", good + "<BLOCK ID=BAD SIZE=3>\r\nxyz\r\n" + next},
        {"no name, no size, data", good + "<BLOCK ID=BAD >\r\nx\r\n</BLOCK>"},
    };
    for (const Case &c : cases) {
        clsBlockReader reader;
        reader.setBuffer(c.text);
        // NEXT must not appear even where its own text is intact, since a wrong size leaves no
        // reliable place to go on from.
        EXPECT_EQ(listing(reader), "HEAD:1@25") << c.name;
        EXPECT_FALSE(reader.isWhole()) << c.name;
        EXPECT_EQ(reader.getUntrustedBlockName(), "BAD") << c.name;
    }
    // The counterpart with a correct middle block: the scan reaches the end, reports the text as
    // whole and names no block.
    clsBlockReader whole;
    whole.setBuffer(good + fileBlock("GOOD", "xyz") + next);
    EXPECT_EQ(listing(whole), "HEAD:1@25 GOOD:3@62 NEXT:1@101");
    EXPECT_TRUE(whole.isWhole());
    EXPECT_EQ(whole.getUntrustedBlockName(), "");
}

TEST(BlockReader, AnEmptyTextKeepsTheListing) {
    clsBlockReader reader;
    reader.setBuffer(fileBlock("A", "1") + fileBlock("B", "22"));
    ASSERT_EQ(reader.getNumberOfBlocks(), 2);
    // An empty text replaces the buffer but leaves the two blocks listed. The next text that is
    // not empty starts a new listing and does not add to the old one.
    reader.setBuffer("");
    EXPECT_EQ(reader.getNumberOfBlocks(), 2);
    EXPECT_EQ(reader.getBuffer(), "");
    reader.setBuffer(fileBlock("C", "3"));
    EXPECT_EQ(listing(reader), "C:1@22");
}
