/*
 * Exercises reading and writing INI files against real files in a temporary directory, through the
 * free functions and through `Document`. A test usually puts raw bytes on disk, calls the code
 * with that path, then compares the parsed answer or the raw bytes, so line ends and encoding
 * count as well as values. GoogleTest builds a new fixture for each test, so no file passes from
 * one test to another.
 */
#include "platform/ini/PrivateProfile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ini;

namespace {
class PrivateProfile : public ::testing::Test {
protected:
    QString file(const char *name = "a.ini") const {
        return dir.filePath(QString::fromLatin1(name));
    }
    // Replaces the whole file, since `WriteOnly` truncates. The local `QFile` closes on return, so
    // the bytes are on disk before the code under test opens the path. A failed assertion here
    // leaves only this helper, not the calling test.
    void put(const QByteArray &bytes, const char *name = "a.ini") const {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker keeps a file that cannot be opened apart from an empty one, which reads as no
    // bytes.
    QByteArray bytes(const char *name = "a.ini") const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Removed together with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};
} // namespace

TEST_F(PrivateProfile, ReadsValuesAsTheProfileRulesSay) {
    put("[Grid]\n"
        "Size = 50 \n"
        "quoted=\" padded \"\n"
        "single='x'\n"
        "half=\"x\n"
        "mixed=\"x'\n"
        "bare line\n"
        "empty=\n"
        "[Other]\n"
        "Size=7\n");
    struct Case {
        const char *section, *key, *expected;
    };
    const Case cases[] = {
        {"Grid", "Size", "50"},         // blanks around key and value go
        {"grid", "SIZE", "50"},         // names are found without regard to case
        {" Grid ", " Size", "50"},      // and without their surrounding blanks
        {"Grid", "quoted", " padded "}, // one pair of quotes goes, the blanks inside stay
        {"Grid", "single", "x"},
        {"Grid", "half", "\"x"}, // an unpaired quote stays
        {"Grid", "mixed", "\"x'"},
        {"Grid", "bare line", "dflt"}, // a line without "=" gives
                                       // the default
        {"Grid", "empty", ""},         // present and empty is not missing
        {"Grid", "missing", "dflt"},
        {"Nowhere", "Size", "dflt"},
        {"Other", "Size", "7"},
    };
    // The default is passed with two trailing blanks but expected as "dflt": blanks at its end are
    // dropped.
    for (const auto &c : cases)
        EXPECT_EQ(getPrivateProfileString(c.section, c.key, "dflt  ", file()), c.expected)
            << c.section << "/" << c.key;
    EXPECT_EQ(getPrivateProfileString("Grid", "Size", "d", file("missing.ini")), "d");
}

TEST_F(PrivateProfile, SectionHeadersMayCarryAComment) {
    // A header may be indented and have blanks inside its brackets, and the comment may follow
    // with or without a blank before it.
    put("[Grid] ; spacing in mils\nSize=50\n  [ Window ];\nTips=False\n"
        "[Paths]\nroot=/\n[Odd] text\nx=1\n");
    EXPECT_EQ(getPrivateProfileSectionNames(file()), QStringList({"Grid", "Window", "Paths"}));
    EXPECT_EQ(getPrivateProfileString("grid", "Size", "d", file()), "50");
    EXPECT_EQ(getPrivateProfileString("Window", "Tips", "d", file()), "False");
    // Text after the "]" that is no comment makes the line a line of the section before it.
    EXPECT_EQ(getPrivateProfileKeyNames("Paths", file()), QStringList({"root", "[Odd] text", "x"}));
}

TEST_F(PrivateProfile, ListsNamesAndLinesInFileOrder) {
    put("top=1\n[B]\nz=1\n\n  a = 2\nplain\n[A]\n[b]\nlate=3\n");
    // "top=1" stands before any header and so belongs to no section. The repeated [b] is listed
    // again in its own spelling.
    EXPECT_EQ(getPrivateProfileSectionNames(file()), QStringList({"B", "A", "b"}));
    // A lookup by name stops at the first match: "b" finds [B], so "late" from the second one is
    // absent. A line without "=" still counts as a key name here.
    EXPECT_EQ(getPrivateProfileKeyNames("b", file()), QStringList({"z", "a", "plain"}));
    // Lines lose their outer blanks but keep those around "=", and the blank line is left out.
    EXPECT_EQ(getPrivateProfileSection("B", file()), QStringList({"z=1", "a = 2", "plain"}));
    EXPECT_TRUE(getPrivateProfileSection("A", file()).isEmpty());
    EXPECT_TRUE(getPrivateProfileKeyNames("None", file()).isEmpty());
}

TEST_F(PrivateProfile, WritesKeysInPlaceAndAppendsWhatIsNew) {
    // There is no file yet; the first write creates it.
    EXPECT_TRUE(writePrivateProfileString("General", "Local Language", "0", file()));
    EXPECT_TRUE(writePrivateProfileString("Window", "Tips", "True", file()));
    EXPECT_TRUE(writePrivateProfileString("general", "UNDO", "10", file()));
    // Only the value changes: the key found keeps the spelling it was first written with.
    EXPECT_TRUE(writePrivateProfileString("GENERAL", "local language", "1", file()));
    EXPECT_EQ(bytes(), "[General]\nLocal Language=1\nUNDO=10\n[Window]\nTips=True\n");

    // A new key goes after the section's last line, before the blank lines that end it.
    put("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    EXPECT_TRUE(writePrivateProfileString("A", "z", "3", file()));
    // The added line takes the CRLF ending the file already uses.
    EXPECT_EQ(bytes(), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
}

TEST_F(PrivateProfile, WritesWholeSectionsWhoseLinesAreNeverTakenForHeaders) {
    put("[A]\nold=1\n[B]\nkeep=1\n");
    // CRLF and the NUL both separate lines, so "tail" is a line of its own, while the empty line
    // is dropped.
    const QString text =
        QStringLiteral("<Box><X>1</X>\r\n[not a header\r\n[[CR]]\r\n\r\n<Y>2</Y>") + QChar(0) +
        QStringLiteral("tail");
    EXPECT_TRUE(writePrivateProfileSection("a", text, file()));
    EXPECT_EQ(getPrivateProfileSection("A", file()),
              QStringList({"<Box><X>1</X>", "[not a header", "[[CR]]", "<Y>2</Y>", "tail"}));
    // Were "[[CR]]" read back as a header, it would appear here as a further section and cut A
    // short.
    EXPECT_EQ(getPrivateProfileSectionNames(file()), QStringList({"A", "B"}));
    EXPECT_EQ(getPrivateProfileString("B", "keep", "", file()), "1");

    // Empty text for a section not yet there appends its bare header.
    EXPECT_TRUE(writePrivateProfileSection("C", "", file()));
    EXPECT_TRUE(bytes().endsWith("keep=1\n[C]\n"));
}

TEST_F(PrivateProfile, ReadsCodePage1252FilesAndWritesUtf8) {
    // The lone byte E9 before a CR is not valid UTF-8, so the name can only come out right through
    // the code page.
    put("[T]\r\nname=Caf\xe9\r\n");
    EXPECT_EQ(getPrivateProfileString("T", "name", "", file()), QString::fromUtf8("Café"));
    EXPECT_TRUE(writePrivateProfileString("T", "other", QString::fromUtf8("Ünï"), file()));
    // The untouched line is converted too, E9 becoming C3 A9; otherwise the file would mix two
    // encodings.
    EXPECT_EQ(bytes(), QByteArray("[T]\r\nname=Caf\xc3\xa9\r\nother=\xc3\x9cn\xc3\xaf\r\n"));
}

TEST_F(PrivateProfile, RewritingKeepsTheFilesPermissions) {
    put("[A]\nx=1\n");
    ASSERT_TRUE(QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_TRUE(writePrivateProfileString("A", "x", "2", file()));
    // The "User" bits only repeat the owner's for the owner; compare owner, group and others.
    const auto permissions = QFile::permissions(file()) & ~QFileDevice::Permissions(0x0F00);
    EXPECT_EQ(permissions, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(PrivateProfile, AFailedWriteLeavesTheOldFileAsItWas) {
    const QByteArray old = "[Data Source]\nConnection=/home/me/parts.mdb\n[Colors]\nColor0=255\n";
    // With the 64 old bytes this makes over 3000, so a limit of 400 stops the write partway, while
    // 0 stops it at the first byte.
    const QString big(3000, u'x');
    struct Case {
        rlim_t limit; // 0: nothing can be written, as on a full disk
        bool section; // a whole section or one key
    };
    for (const Case c : {Case{400, true}, Case{400, false}, Case{0, true}, Case{0, false}}) {
        put(old);
        {
            // Set after `put`, which has to write the old file, and confined to this block so that
            // the next round can write it again.
            const lwtest::FileSizeLimit limit(c.limit);
            EXPECT_FALSE(c.section ? writePrivateProfileSection("Big", big, file())
                                   : writePrivateProfileString("Big", "value", big, file()))
                << c.limit;
        }
        EXPECT_EQ(bytes(), old) << c.limit << (c.section ? " section" : " key");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.ini"}))
            << "nothing left beside it";
    }
}

TEST_F(PrivateProfile, ADocumentIsReadOnceAndWrittenOnce) {
    put("[A]\nx=1\n");
    Document ini = Document::load(file());
    ini.setValue("A", "x", "2");
    ini.setValue("B", "y", "3");
    // The CRLF in the text only separates lines; the saved file keeps its own LF endings.
    ini.setSection("C", "one\r\ntwo");
    EXPECT_EQ(bytes(), "[A]\nx=1\n") << "nothing reaches the file before the save";
    // Changes are visible in the document at once, under the same case-blind lookup.
    EXPECT_EQ(ini.value("a", "X", ""), "2");
    EXPECT_EQ(ini.sectionNames(), QStringList({"A", "B", "C"}));
    ASSERT_TRUE(ini.save(file(), QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(bytes(), "[A]\nx=2\n[B]\ny=3\n[C]\none\ntwo\n");
    const auto permissions = QFile::permissions(file()) & ~QFileDevice::Permissions(0x0F00);
    EXPECT_EQ(permissions, QFile::ReadOwner | QFile::WriteOwner);
    // Loading a file that does not exist gives an empty document.
    EXPECT_TRUE(Document::load(file("missing.ini")).sectionNames().isEmpty());
}

TEST_F(PrivateProfile, AFileThatCannotBeWrittenReportsFalse) {
    // The directory "missing" is never made, so both writes must fail without creating it.
    const QString nowhere = dir.filePath("missing/a.ini");
    EXPECT_FALSE(writePrivateProfileString("A", "x", "1", nowhere));
    EXPECT_FALSE(writePrivateProfileSection("A", "x=1", nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
}
