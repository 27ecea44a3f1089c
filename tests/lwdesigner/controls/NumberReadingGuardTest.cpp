// Every box of the designer that reads a number from typed text reads it through the one reading
// of modLengthText (either decimal sign, a refusal naming what the box takes). This guard reads
// the sources of the designer and of the widget libraries for a number read by hand from a
// control's text: vb::val, a text's toInt or toDouble, a leading-number reader, key filters
// that let "." or "," through or drop a number's characters, validators, and readings whose
// result is ignored (each known one listed with why it may).
#include "TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace numberguard {
// The readings by hand, each a pattern of one line.
const char *const kHandReadings[] = {
    R"(\bvb::val\()",
    R"(\bleadingNumber\()",
    R"((?:text|currentText|displayText)\(\)(?:\.trimmed\(\)|\.simplified\(\))?\.to(?:Int|UInt|Long|ULong|LongLong|Short|Double|Float)\()",
    R"(QLocale[^;]*\.to(?:Int|Double|Float|LongLong)\([^;]*(?:text|currentText)\(\))",
    R"(QChar\(46\))",
    R"(\bisNumericKeyCode\()",
    // A validator drops what it does not like before any reading sees it.
    R"(\bsetValidator\()",
    // A reading's value taken without asking whether the text was a number at all.
    R"(\breadNumber\([^;]*\)\.value\b)",
    // A take whose result nobody reads: what was typed is neither taken nor refused.
    R"(^(?:modLengthText::)?takeNumber\()",
    // A key filter by hand that drops a number's characters: digits only, or a number system's
    // characters.
    R"(\bc\.isPrint\(\) && !\(c >= u'0')",
    R"(\bisAcceptedCharacter\()",
    R"(\bfilterKeyPressForDataType\()",
    R"(\bclampTextToDataTypeRange\()",
};

// The places that may, as "file name|what the line holds".
const char *const kAllowed[] = {
    // The page count the dialog writes into a label, not a box the user types in.
    "frmPrint.cpp|lblPages->text().toInt()",
    // A document file's version ("7.5"), not a box.
    "modFileOpen.cpp|vb::val(number)",
    // A filter condition's text value: brackets and the backquote never reach the statement;
    // a number field's value keeps every character and is taken through takeNumber.
    "frmDBFilter.cpp|filterKeyPressForDataType(",
    "frmDBEditor.cpp|filterKeyPressForDataType(",
};

// The take pattern: a line that begins with it discards the result, unless it continues the
// statement of the line before ("const auto step =" then the take).
constexpr int kDiscardedTake = 8;

bool allowed(const QString &file, const QString &line) {
    for (const char *entry : kAllowed) {
        const QString allowance = QString::fromLatin1(entry);
        if (file == allowance.section(u'|', 0, 0) && line.contains(allowance.section(u'|', 1)))
            return true;
    }
    return false;
}

// The lines of a source that read a number by hand and are not allowed, "file:line: text" each.
QStringList handReadings(const QString &file, const QString &source) {
    static const auto patterns = [] {
        std::vector<QRegularExpression> compiled;
        for (const char *pattern : kHandReadings)
            compiled.emplace_back(QString::fromLatin1(pattern));
        return compiled;
    }();
    QStringList found;
    const QStringList lines = source.split(u'\n');
    QString before; // the last line of code before this one
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.startsWith(QLatin1String("//")) || line.isEmpty()) continue;
        const bool continues = !before.isEmpty() && !before.endsWith(u';') &&
                               !before.endsWith(u'{') && !before.endsWith(u'}') &&
                               !before.endsWith(u')');
        for (size_t p = 0; p < patterns.size(); ++p)
            if (patterns[p].match(line).hasMatch() && !allowed(file, line) &&
                !(int(p) == kDiscardedTake && continues)) {
                found << QStringLiteral("%1:%2: %3").arg(file).arg(n + 1).arg(line);
                break;
            }
        before = line;
    }
    return found;
}
} // namespace numberguard

using numberguard::handReadings;

TEST(NumberReadingGuard, NoBoxReadsANumberByHand) {
    QStringList found;
    int files = 0;
    const QString src = lwtest::sourceDir() + QStringLiteral("/src/");
    QStringList folders{src + QStringLiteral("lwdesigner")};
    for (const char *library : {"database", "document", "foundation", "images", "print", "text"})
        folders << src + QString::fromLatin1(library) + QStringLiteral("/widgets");
    for (const QString &folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++files;
            found << handReadings(it.fileName(), QString::fromUtf8(file.readAll()));
        }
    }
    EXPECT_GE(files, 400);
    EXPECT_TRUE(found.isEmpty()) << "read through modLengthText::readNumber, takeNumber or "
                                    "readLength instead:\n"
                                 << found.join(u'\n').toStdString();
}

TEST(NumberReadingGuard, FindsEachKindOfHandReadingAndPassesTheAllowedOnes) {
    const QString source =
        QStringLiteral("double width = vb::val(box->currentText());\n"
                       "int opacity = leadingNumber(txtOpacity->text());\n"
                       "const double step = txtStep->text().toDouble(&ok);\n"
                       "int size = cboSize->currentText().trimmed().toInt();\n"
                       "double zoom = QLocale().toDouble(box->text(), &ok);\n"
                       "if (key == QChar(8) || key == QChar(46)) return key;\n"
                       "if (!modNumericHandler::isNumericKeyCode(c)) return true;\n"
                       "// vb::val(text) in a comment\n"
                       "const int n = lblPages->text().toInt();\n"
                       "const auto reading = modLengthText::readNumber(box->text());\n"
                       "box->setValidator(new QRegularExpressionValidator(digits, this));\n"
                       "return modLengthText::readNumber(box->text()).value;\n"
                       "modLengthText::takeNumber(typed, 0, 255, true, min, max);\n"
                       "if (c.isPrint() && !(c >= u'0' && c <= u'9')) return true;\n"
                       "if (const auto v = modLengthText::takeNumber(t, 0, 9, true, a, b))\n");
    EXPECT_EQ(handReadings(QStringLiteral("frmX.cpp"), source),
              QStringList({"frmX.cpp:1: double width = vb::val(box->currentText());",
                           "frmX.cpp:2: int opacity = leadingNumber(txtOpacity->text());",
                           "frmX.cpp:3: const double step = txtStep->text().toDouble(&ok);",
                           "frmX.cpp:4: int size = cboSize->currentText().trimmed().toInt();",
                           "frmX.cpp:5: double zoom = QLocale().toDouble(box->text(), &ok);",
                           "frmX.cpp:6: if (key == QChar(8) || key == QChar(46)) return key;",
                           "frmX.cpp:7: if (!modNumericHandler::isNumericKeyCode(c)) return true;",
                           "frmX.cpp:9: const int n = lblPages->text().toInt();",
                           "frmX.cpp:11: box->setValidator(new QRegularExpressionValidator(digits, "
                           "this));",
                           "frmX.cpp:12: return modLengthText::readNumber(box->text()).value;",
                           "frmX.cpp:13: modLengthText::takeNumber(typed, 0, 255, true, min, max);",
                           "frmX.cpp:14: if (c.isPrint() && !(c >= u'0' && c <= u'9')) return "
                           "true;"}));
    // The same label read where it is allowed.
    EXPECT_TRUE(handReadings(QStringLiteral("frmPrint.cpp"),
                             QStringLiteral("const int n = lblPages->text().toInt();"))
                    .isEmpty());
}
