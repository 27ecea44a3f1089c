// Command lines cut into their file argument and switches.
#include "CLTestSupport.h"
#include "lwprint/modCLParser.h"

using namespace lwtest;

namespace {
struct LineCase {
    const char *line;
    const char *file;     // the file argument
    const char *switches; // name=value pairs in order, ";" between them
    const char *error;    // the error line after the banner; "" when the line is accepted
};

QString describe(const CLSwitchList &list) {
    QStringList pairs;
    for (const QString &name : list.names()) pairs.append(name + "=" + list.value(name));
    return pairs.join(";");
}

class Parser : public CLTest {
protected:
    // Cuts the line as a pass does; the switches described, or "" after an error.
    void expectLine(const LineCase &c) {
        console->output.clear();
        QString text = QString::fromUtf8(c.line);
        const QString file = modCLParser::removeFilename(text);
        CLSwitchList list;
        const bool accepted = text.isEmpty() || modCLParser::composeOptValueList(text, list);
        EXPECT_EQ(file, QString::fromUtf8(c.file)) << c.line;
        if (*c.error) {
            EXPECT_FALSE(accepted) << c.line;
            EXPECT_EQ(console->output, "\n" + kBanner + "\n" + QString::fromUtf8(c.error))
                << c.line;
        } else {
            EXPECT_TRUE(accepted) << c.line;
            EXPECT_EQ(describe(list), QString::fromUtf8(c.switches)) << c.line;
            EXPECT_EQ(console->output, "") << c.line;
        }
    }
};
} // namespace

TEST_F(Parser, TheTenExampleLinesAreCutAsDocumented) {
    const LineCase cases[] = {
        {R"(/copies 10 /printer "Canon S820" "mylabel.lbw")", "mylabel.lbw",
         "copies=10;printer=Canon S820", ""},
        // The last word is the file, so /printer is left without a value.
        {"/Printer HP", "HP", "", "Error: missing value for option /printer"},
        {"/help", "", "help=", ""},
        {"label.lbw", "label.lbw", "", ""},
        {"/copies 2 /COPIES 3 a.lbw", "a.lbw", "",
         "Error: switch specified multiple times /copies"},
        {"/foo a.lbw", "a.lbw", "", "Error: invalid parameter /foo"},
        {"junk /copies 2 a.lbw", "a.lbw", "copies=2", ""},
        {"/spool /graphics a.lbw", "a.lbw", "spool=;graphics=", ""},
        // Unquoted values arrive in lower case, quoted ones as typed.
        {"/printer Canon S820 a.lbw", "a.lbw", "printer=canon s820", ""},
        // A line ending in its only double quote has no file argument.
        {R"(/copies 2 ")", "", R"(copies=2 ")", ""},
    };
    for (const LineCase &c : cases) expectLine(c);
}

TEST_F(Parser, ShellArgumentsAreJoinedBackWithEveryValueQuotedSoItKeepsItsCase) {
    struct JoinCase {
        QStringList arguments;
        const char *line;
    };
    const JoinCase cases[] = {
        {{"/copies", "10", "/printer", "Canon S820", "mylabel.lbw"},
         R"(/copies "10" /printer "Canon S820" "mylabel.lbw")"},
        {{"/copies", "", "a.lbw"}, R"(/copies "" "a.lbw")"}, // an empty value is kept
        {{"my labels/a b.lbw"}, R"("my labels/a b.lbw")"},
        {{"/verbosity", "silent\tnow"}, "/verbosity \"silent\tnow\""},
        // The words of one value, given unquoted to the shell, stay one value.
        {{"/printer", "Canon", "S820", "a.lbw"}, R"(/printer "Canon S820" "a.lbw")"},
        // A value the shell passed with its quotes is not quoted twice.
        {{"/printer", "\"Office\"", "a.lbw"}, R"(/printer "Office" "a.lbw")"},
        {{"/filter", "a=\"x\"", "a.lbw"}, R"(/filter "a="x"" "a.lbw")"},
        {{"/filter", "a", "=", "\"X\"", "a.lbw"}, R"(/filter "a = "X"" "a.lbw")"},
        // A mistyped switch stays bare to be refused; the value of a switch may look like one.
        {{"/records", "1-5", "/copeis", "2", "a.lbw"}, R"(/records "1-5" /copeis "2" "a.lbw")"},
        {{"/password", "/Secret", "a.lbw"}, R"(/password "/Secret" "a.lbw")"},
        {{"/SPOOL", "a.lbw"}, R"(/SPOOL "a.lbw")"},
        {{}, ""},
    };
    for (const JoinCase &c : cases)
        EXPECT_EQ(modCLParser::joinArguments(c.arguments), QString::fromUtf8(c.line));
}

TEST_F(Parser, AMistypedSwitchInMidLineIsRefusedWhilePathsStayText) {
    const LineCase cases[] = {
        // Neither joins the value before it.
        {"/records 1-5 /copeis 2 doc.lbw", "doc.lbw", "", "Error: invalid parameter /copeis"},
        {"/logfile typo.log /verbosty silent a.lbw", "a.lbw", "",
         "Error: invalid parameter /verbosty"},
        {"/copies 2 /Spol a.lbw", "a.lbw", "", "Error: invalid parameter /spol"},
        // Words with a further "/" or a "." are paths; quoted text is never a switch.
        {"/logfile /var/log/x.log /copies 2 a.lbw", "a.lbw", "logfile=/var/log/x.log;copies=2", ""},
        {"/filter \"select a /b from t\" /x.lbw", "/x.lbw", "filter=select a /b from t", ""},
        {"/password \"/Secret\" a.lbw", "a.lbw", "password=/Secret", ""},
        // The password and paths keep their case, quoted or not; other values are lower-cased.
        {"/password Open Sesame /printer Raw a.lbw", "a.lbw", "password=Open Sesame;printer=raw",
         ""},
        // A document named in front of the switches is told to go last.
        {"doc.lbw /copies 2", "2", "",
         "Error: the file name must come after the switches 'doc.lbw'"},
        {"\"my labels/a.lbw\" /spool", "", "",
         "Error: the file name must come after the switches 'my labels/a.lbw'"},
    };
    for (const LineCase &c : cases) expectLine(c);
    EXPECT_TRUE(modCLParser::isMistypedSwitch("/copeis"));
    EXPECT_FALSE(modCLParser::isMistypedSwitch("/copies"));
    EXPECT_FALSE(modCLParser::isMistypedSwitch("/"));
    EXPECT_FALSE(modCLParser::isMistypedSwitch("/x.lbw"));
    EXPECT_FALSE(modCLParser::isMistypedSwitch("/tmp/x"));
}

TEST_F(Parser, OnlySwitchNamesStartSwitchesSoPathsAndDivisionsAreText) {
    const auto line = [](const QStringList &arguments) {
        return modCLParser::joinArguments(arguments).toUtf8();
    };
    const QByteArray lines[] = {
        line({"/logfile", "/var/log/Labels/LW.log", "/home/ann/Labels/a.lbw"}),
        line({"/filter", "select * from t where a / b > 2", "/tmp/a.lbw"}),
        line({"/records", "1-5", "/Copies", "2", "/tmp/a.lbw"}),
        line({"/password", "/x/", "/tmp/a.lbw"}),
        line({"/tmp/labels/a.lbw"}),
        line({"/copies", "2", "/tmp/x/copies"}),
        line({"/tmp/x", "/copies", "2", "a.lbw"}),
        line({"/help"}),
    };
    const LineCase cases[] = {
        // A path keeps its case: file names are case-sensitive here.
        {lines[0].constData(), "/home/ann/Labels/a.lbw", "logfile=/var/log/Labels/LW.log", ""},
        {lines[1].constData(), "/tmp/a.lbw", "filter=select * from t where a / b > 2", ""},
        {lines[2].constData(), "/tmp/a.lbw", "records=1-5;copies=2", ""},
        {lines[3].constData(), "/tmp/a.lbw", "password=/x/", ""},
        {lines[4].constData(), "/tmp/labels/a.lbw", "", ""},
        {lines[5].constData(), "/tmp/x/copies", "copies=2", ""},
        // In front of the first switch a path is a document named too early.
        {lines[6].constData(), "a.lbw", "",
         "Error: the file name must come after the switches '/tmp/x'"},
        {lines[7].constData(), "", "help=", ""},
    };
    for (const LineCase &c : cases) expectLine(c);
}

TEST_F(Parser, QuotesAreStrippedOnceAndValuesCheckedAgainstTheSwitchTable) {
    struct QuoteCase {
        const char *text;
        const char *unquoted;
        bool quoted;
    };
    const QuoteCase quotes[] = {
        {R"("Canon S820")", "Canon S820", true},
        {R"(" Canon S820 ")", "Canon S820", true},
        {R"(  " padded "  )", R"(" padded ")", false}, // quoted only where the text begins
        {R"(")", R"(")", false},                       // a single quote stays
        {R"("")", "", true},
        {"", "", false},
        {R"("a" "b")", R"(a" "b)", true},
    };
    for (const QuoteCase &q : quotes) {
        EXPECT_EQ(modCLParser::removeQuotes(q.text), QString::fromUtf8(q.unquoted)) << q.text;
        EXPECT_EQ(modCLParser::isQuoted(q.text), q.quoted) << q.text;
    }
    const QStringList withValue = {"copies",  "records",   "startat",   "order",
                                   "printer", "papertray", "papersize", "side",
                                   "pages",   "cropmarks", "xcal",      "ycal",
                                   "filter",  "logfile",   "password",  "verbosity"};
    const QStringList withoutValue = {"spool",    "consecutive", "newpage", "graphics",
                                      "inverted", "batch",       "help"};
    for (const QString &name : withValue) {
        EXPECT_TRUE(modCLParser::isValidSwitch(name)) << name.toStdString();
        EXPECT_TRUE(modCLParser::isValueRequired(name)) << name.toStdString();
    }
    for (const QString &name : withoutValue) {
        EXPECT_TRUE(modCLParser::isValidSwitch(name)) << name.toStdString();
        EXPECT_FALSE(modCLParser::isValueRequired(name)) << name.toStdString();
    }
    EXPECT_FALSE(modCLParser::isValidSwitch("Copies")); // names arrive in lower case
    EXPECT_FALSE(modCLParser::isValidSwitch("xcalibration"));
    EXPECT_TRUE(modCLParser::isSwitchWord("/XCAL"));
    EXPECT_FALSE(modCLParser::isSwitchWord("/xcal/"));
}

TEST_F(Parser, TheFirstBadSwitchEndsTheListAndLaterOnesAreNotLookedAt) {
    QString text = "/copies 2 /records /copies 3 /order";
    const QString file = modCLParser::removeFilename(text);
    EXPECT_EQ(file, "");
    CLSwitchList list;
    EXPECT_FALSE(modCLParser::composeOptValueList(text, list));
    // /records takes no value here, and that is the only error reported.
    EXPECT_EQ(lines(), "|" + kBanner + "|Error: missing value for option /records");
    EXPECT_EQ(describe(list), "copies=2");
}
