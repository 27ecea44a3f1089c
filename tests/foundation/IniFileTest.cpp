/*
 * Covers typed values, names and whole sections of an INI file. A value travels as a QVariant with
 * a type code, which decides how its text is read or written. The fixture can put raw bytes into
 * the file and fetch them back, so reading and writing can each be checked without trusting the
 * other.
 */
#include "foundation/modInitializationFile.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace modInitializationFile;

namespace {
class IniFile : public ::testing::Test {
protected:
    void put(const QByteArray &bytes) const {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes() const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Must stay declared before file, whose initializer uses it: members are initialized in the
    // order of their declaration.
    QTemporaryDir dir;
    QString file = dir.filePath("t.ini");
};
} // namespace

TEST_F(IniFile, TypedReadsFollowTheReadRules) {
    put("[S]\n"
        "b1=TRUE\nb2=True\nb3=1\nb4=FALSE\nb5=0\nb6=yes\nb7=\nb8=falsehood\n"
        "n1=12abc\nn2=abc\nn3= 2.5 \nn4=1234567890123456789012345\n"
        "t1=\" padded \"\nt2=" +
        QByteArray(2000, 'x') + "\n");
    struct Case {
        const char *key;
        int type;
        QVariant defaultValue, expected;
    };
    // The text is cut before it is converted: a boolean to 5 characters, a number to 20, a text to
    // 1024, so the 2000 letters of t2 come back as 1024. A number is read from the front, "12abc"
    // giving 12, and a text without one gives 0 even though the default is 7; the default counts
    // only for a missing key. Quotes around a text are taken off and the blanks inside them kept.
    const Case cases[] = {
        {"b1", IniBoolean, false, true},
        {"b2", IniBoolean, false, true},
        {"b3", IniBoolean, false, true},
        {"b4", IniBoolean, true, false},
        {"b5", IniBoolean, true, false},
        {"b6", IniBoolean, QVariant(true), true}, // no flag: the caller's default
        {"b6", IniBoolean, QVariant(42), 42},     // exactly as it was passed
        {"b7", IniBoolean, true, QVariant()},     // present and empty: the empty value
        {"b8", IniBoolean, true, false},          // cut to its first five: "false"
        {"missing", IniBoolean, true, true},      // through the default's text "True"
        {"missing", IniNumber, 100, 100.0},
        {"missing", IniText, "", QVariant()}, // an empty default reads as empty
        {"n1", IniNumber, 0, 12.0},
        {"n2", IniNumber, 7, 0.0},
        {"n3", IniNumber, 0, 2.5},
        {"n4", IniNumber, 0, 12345678901234567890.0}, // cut to 20 characters
        {"t1", IniText, "", " padded "},
        {"t2", IniText, "", QString(1024, u'x')},
        {"t1", 3, "d", QVariant()}, // another type reads nothing
    };
    for (const auto &c : cases)
        EXPECT_EQ(getIniTokenValue("s", c.key, c.defaultValue, c.type, file), c.expected)
            << c.key << " type " << c.type;
}

TEST_F(IniFile, ValuesAreWrittenInTheirFormAndReadBack) {
    // Numbers keep their "." under a locale whose decimal separator is a comma.
    const lwtest::ScopedLocale german("de_DE.UTF-8");
    struct Case {
        QVariant value;
        int type;
        const char *written;
    };
    // As a boolean, -1 is written as True but 1 as False, unlike the C++ conversion, although the
    // text "1" reads as true. Text gets quotes only when it begins or ends with a blank, which
    // shields that blank when it is read back. 0xC0C0C0 is written in decimal.
    const Case cases[] = {
        {true, IniBoolean, "True"},
        {false, IniBoolean, "False"},
        {-1, IniBoolean, "True"},
        {1, IniBoolean, "False"},
        {100, IniNumber, "100"},
        {12.5, IniNumber, "12.5"},
        {0xC0C0C0, IniNumber, "12632256"},
        {"a b", IniText, "a b"},
        {" lead", IniText, "\" lead\""},
        {"trail ", IniText, "\"trail \""},
        {"", IniText, ""},
        {"x", 3, "x"},
    };
    for (const auto &c : cases) EXPECT_EQ(formatIniValue(c.value, c.type), c.written);

    writeIniTokenValue("Doc", "Group", "Group1 ", IniText, file);
    writeIniTokenValue("Doc", "Size", 12.5, IniNumber, file);
    writeIniTokenValue("Doc", "Show", true, IniBoolean, file);
    // The first write creates the file and its section, and later keys follow in the order of
    // writing.
    EXPECT_EQ(bytes(), "[Doc]\nGroup=\"Group1 \"\nSize=12.5\nShow=True\n");
    EXPECT_EQ(getIniTokenValue("Doc", "Group", "", IniText, file), "Group1 ");
    EXPECT_EQ(getIniTokenValue("Doc", "Size", 0, IniNumber, file), 12.5);
}

TEST_F(IniFile, ListsNamesAndTellsWhetherASectionExists) {
    put("[One]\na=1\nb=2\n[Two]\n");
    EXPECT_EQ(getIniSectionNames(file), QStringList({"One", "Two"}));
    // The section name is trimmed and compared without regard to case, so " one " finds [One]; a
    // name of blanks finds nothing.
    EXPECT_EQ(getIniKeyNames(" one ", file), QStringList({"a", "b"}));
    EXPECT_TRUE(getIniKeyNames("   ", file).isEmpty());
    EXPECT_TRUE(doesIniSectionExist("TWO", file));
    EXPECT_FALSE(doesIniSectionExist("Three", file));
    EXPECT_FALSE(doesIniSectionExist("  ", file));
    EXPECT_TRUE(getIniSectionNames(dir.filePath("none.ini")).isEmpty());
}

TEST_F(IniFile, WholeSectionsAreWrittenAndReadAsLines) {
    // The lines come back with a zero character between them and none after the last. The expected
    // text adds it as a QChar, because a zero inside the literal would end the C string early.
    writeIniSectionValue("Box", "<BoundingBox><X>0</X>\r\n<Y>0</Y>\r\n\r\n<Width>1</Width>\r\n",
                         file);
    // The double line break joined its two lines into one.
    EXPECT_EQ(getIniSectionValue("box", file),
              QString("<BoundingBox><X>0</X>") + QChar(0) + "<Y>0</Y><Width>1</Width>");
    EXPECT_EQ(getIniSectionValue("missing", file), "");
    EXPECT_EQ(getIniSectionValue(" ", file), "");

    writeIniSectionValue("  ", "x=1", file); // a blank name writes nothing
    EXPECT_EQ(getIniSectionNames(file), QStringList({"Box"}));

    clearIniSection("Gone", file); // a missing section is not created
    EXPECT_EQ(getIniSectionNames(file), QStringList({"Box"}));
    // Clearing takes the lines and leaves the header, so the section still exists afterwards, with
    // no content.
    clearIniSection("BOX", file);
    EXPECT_EQ(bytes(), "[Box]\n");
}
