/*
 * Checks how a filter condition or sort key turns into query text, when it may be written, which
 * fields it suits and how it survives storage. The compare method's code ties these together: it
 * selects the operator, the form of the value and the classes of field allowed. Tests of the text
 * alone build criteria in memory, while those on the Criteria fixture look up field types through
 * an open connection to a small .mdb database. The date test changes LC_ALL for the whole process
 * and puts it back at the end.
 */
#include "DatabaseFixture.h"
#include "database/clsDBConnection.h"
#include "database/clsFilterCriteria.h"
#include "database/clsSortCriteria.h"

#include <QLocale>

using namespace dbtest;

namespace {
// Builds a criterion from its parts. With the defaults it is a single parenthesised condition with
// no link word after it, so a test names only what it varies.
std::shared_ptr<clsFilterCriteria> condition(const QString &field, int32_t method,
                                             const QString &value, int32_t link = 0,
                                             const QString &open = "(",
                                             const QString &close = ")") {
    auto c = std::make_shared<clsFilterCriteria>();
    c->setFieldName(field);
    c->setCompareMethod(method);
    c->setFieldValue(value);
    c->setLogicalOperation(link);
    c->setBegParanthesis(open);
    c->setEndParanthesis(close);
    return c;
}

// A table with one field of each class the compare methods tell apart.
class Criteria : public DatabaseTest {
protected:
    // ASSERT_TRUE is fatal here: if the database can't be opened, the test body is not run, and no
    // comparison is reported as wrong merely for want of a connection.
    void SetUp() override {
        DatabaseTest::SetUp();
        makeDatabase(dir.filePath("classes.mdb"),
                     {"create table Kinds (N INTEGER, T VARCHAR(20), D DATETIME, B BOOLEAN, "
                      "X OLEOBJECT)"});
        ASSERT_TRUE(connection.openConnection(accessAddress(dir.filePath("classes.mdb"))));
    }
    clsDBConnection connection;
};
} // namespace

TEST_F(Criteria, EveryCompareMethodWritesItsPieceAndSuitsItsFields) {
    struct Method {
        int32_t code;
        const char *sqlOperator;
        const char *value;   // the value form for the typed value v
        const char *validOn; // the fields N, T, D, B it is valid for
    };
    // Codes 6 to 9 have an operator but suit none of the fields. Codes 0 to 5 write the value as
    // typed, 12 to 15 and 19 to 22 quote it as text, and 16 to 18 and 23 to 25 put it between #
    // signs. The last two rows lie just outside the range 0 to 25: no operator, the value
    // unchanged, valid on nothing.
    const Method methods[] = {
        {0, "<", "v", "N"},
        {1, "<=", "v", "N"},
        {2, "=", "v", "NB"},
        {3, "<>", "v", "NB"},
        {4, ">", "v", "N"},
        {5, ">=", "v", "N"},
        {6, "like", "v", ""},
        {7, "not like", "v", ""},
        {8, "in", "v", ""},
        {9, "between", "v", ""},
        {10, "is empty", "v", "T"},
        {11, "is not empty", "v", "T"},
        {12, "like", "'v%'", "T"},
        {13, "like", "'%v%'", "T"},
        {14, "like", "'%v'", "T"},
        {15, "=", "'v'", "T"},
        {16, "<", "#v#", "D"},
        {17, "=", "#v#", "D"},
        {18, ">", "#v#", "D"},
        {19, "not like", "'v%'", "T"},
        {20, "not like", "'%v%'", "T"},
        {21, "not like", "'%v'", "T"},
        {22, "<>", "'v'", "T"},
        {23, ">=", "#v#", "D"},
        {24, "<>", "#v#", "D"},
        {25, "<=", "#v#", "D"},
        {-1, "", "v", ""},
        {26, "", "v", ""},
    };
    for (const Method &m : methods) {
        clsFilterCriteria c;
        c.setCompareMethod(m.code);
        c.setFieldValue("v");
        EXPECT_EQ(c.getCompareMethodString(), m.sqlOperator) << m.code;
        EXPECT_EQ(c.getFieldValueString(), m.value) << m.code;
        for (const char *field : {"N", "T", "D", "B", "X"}) {
            c.setFieldName(field);
            // The one-letter field name is sought in validOn: for code 2, "NB" contains N and B,
            // so T, D and X must be refused. No row lists X, so the OLE field must fail with every
            // code.
            EXPECT_EQ(c.isValidComparison(&connection, "Kinds"), QString(m.validOn).contains(field))
                << m.code << " on " << field;
        }
    }
    // A field or table that doesn't exist, or a null connection, has to answer false rather than
    // fail, even though code 0 suits a numeric field.
    clsFilterCriteria missing = *condition("Nowhere", 0, "1");
    EXPECT_FALSE(missing.isValidComparison(&connection, "Kinds"));
    EXPECT_FALSE(condition("N", 0, "1")->isValidComparison(&connection, "NoTable"));
    EXPECT_FALSE(condition("N", 0, "1")->isValidComparison(nullptr, "Kinds"));
}

TEST(FilterCriteria, ConditionsAndSortKeysAsWritten) {
    struct Case {
        std::shared_ptr<clsFilterCriteria> criterion;
        const char *written;
    };
    // The pieces are a space, the opening parentheses, the quoted name, the operator, the value,
    // the closing parentheses and the link word. Link 2 adds AND and 3 adds OR, while 0 and 1 add
    // nothing. The separating spaces stay when a piece is empty, hence the two in the new
    // criterion and the one after "is empty". Doubling comes before the wildcards: a lone ' under
    // method 13 becomes '' and then '%''%'.
    const Case cases[] = {
        {condition("Name", 12, "Sm", 2), " ([Name] like 'Sm%') AND"},
        {condition("Shipped", 17, "3/15/05", 2), " ([Shipped] = #3/15/05#) AND"},
        {std::make_shared<clsFilterCriteria>(), " ([]  )"}, // a new criterion
        {condition("Active", 2, "True"), " ([Active] = True)"},
        {condition("Age", 4, "30", 3), " ([Age] > 30) OR"},
        {condition("Age", 4, "30", 1, "", ""), " [Age] > 30"}, // end, no parentheses
        {condition("Notes", 10, ""), " ([Notes] is empty )"},
        // What would end the text or the name early is doubled.
        {condition("LastName", 15, "O'Brien"), " ([LastName] = 'O''Brien')"},
        {condition("LastName", 13, "'", 0, "((", ")"), " (([LastName] like '%''%')"},
        {condition("Odd]Name", 22, "x"), " ([Odd]]Name] <> 'x')"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.criterion->getMatchCondition("[", "]"), c.written) << c.written;
    // Empty quote strings leave the name bare.
    EXPECT_EQ(condition("Name", 12, "Sm")->getMatchCondition("", ""), " (Name like 'Sm%')");

    struct Key {
        const char *field;
        int32_t order, link;
        const char *written;
    };
    // Order 2 is descending; 1 and 0 both give ASC. Link 2 adds the comma before a following key.
    // Only the closing bracket is doubled inside a name, so A]B becomes [A]]B].
    const Key keys[] = {{"Name", 2, 2, " [Name] DESC,"},
                        {"Name", 1, 1, " [Name] ASC"},
                        {"Name", 0, 0, " [Name] ASC"},
                        {"A]B", 2, 0, " [A]]B] DESC"}};
    for (const Key &k : keys) {
        clsSortCriteria key;
        key.setSortOnField(k.field);
        key.setSortOrder(k.order);
        key.setLogicalOperation(k.link);
        EXPECT_EQ(key.getSortCondition("[", "]"), k.written) << k.written;
    }
}

TEST(FilterCriteria, OnlySafeConditionsCanBeWritten) {
    struct Case {
        std::shared_ptr<clsFilterCriteria> criterion;
        bool safe;
    };
    // What is accepted depends on the method. An empty value passes for "is empty", which needs
    // none, but not for ">", which would be left without an operand. A number may have blanks
    // around it, a sign and an exponent. A quote in text passes because it is doubled on writing,
    // while a NUL character is refused. A list for "in" is refused since it is neither a number
    // nor a Boolean constant.
    const Case cases[] = {
        {condition("Age", 4, "30"), true},
        {condition("Age", 4, " -1.5e3 "), true},
        {condition("Active", 2, "false"), true},
        {condition("Notes", 10, ""), true},
        {condition("LastName", 15, "O'Brien"), true},
        {condition("Shipped", 17, "3/15/05"), true},
        {condition("Shipped", 17, "2005-03-15 10:30"), true},
        // A value written as typed must be a number or a Boolean constant.
        {condition("Age", 4, "30) or (1=1"), false},
        {condition("Age", 4, ""), false},
        {condition("Age", 8, "(1,2)"), false},
        // A date must read as a date: its signs would otherwise end the literal.
        {condition("Shipped", 17, "3/15/05# or #1/1/99"), false},
        {condition("Shipped", 17, "x) or (1=1"), false},
        {condition("LastName", 15, QString("a") + QChar(0)), false},
        // Parentheses hold parentheses only; the name must fit between the quotes.
        {condition("Age", 4, "30", 0, "1=1 or (", ")"), false},
        {condition("Age", 4, "30", 0, "(", ") --"), false},
        {condition("", 4, "30"), false},
        {condition("Line\nBreak", 4, "30"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.criterion->canBeWritten("[", "]"), c.safe)
            << c.criterion->getMatchCondition("[", "]").toStdString();
    // Without quote characters only bare names can be written.
    EXPECT_TRUE(condition("Age", 4, "30")->canBeWritten("", ""));
    EXPECT_FALSE(condition("Odd Name", 4, "30")->canBeWritten("", ""));
}

// A date that is no day of the calendar in the user's order is refused, never read the other
// way round: 3/15/2005 in French, 23/11/1964 in American English, 11/23/1964 in British.
TEST(FilterCriteria, ADateIsNeverReadInTheOtherOrder) {
    // The order of day and month comes from the locale, so the same text changes its answer:
    // 23/11/1964 is a date for the United Kingdom but not for the United States, where 23 would be
    // the month. The Dutch case is in the right order and still refused, as February has no 31st
    // day.
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        const char *value;
        bool date;
    } cases[] = {
        {QLocale::French, QLocale::France, "3/15/2005", false},
        {QLocale::French, QLocale::France, "23/11/1964", true},
        {QLocale::Spanish, QLocale::Spain, "12/31/57", false},
        {QLocale::English, QLocale::UnitedKingdom, "23/11/1964", true},
        {QLocale::English, QLocale::UnitedKingdom, "11/23/1964", false},
        {QLocale::English, QLocale::UnitedStates, "11/23/1964", true},
        {QLocale::English, QLocale::UnitedStates, "23/11/1964", false},
        {QLocale::Dutch, QLocale::Netherlands, "31-02-2005", false},
    };
    // Saved because the environment belongs to the process, and later tests would otherwise run
    // under the last locale of the table. A null array means the variable was not set, which
    // differs from set but empty, so the two are restored differently.
    const QByteArray before = qgetenv("LC_ALL");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // The user's locale, no language chosen: the environment's.
        qputenv("LC_ALL", QLocale(c.language, c.territory).name().toLatin1() + ".UTF-8");
        clsFilterCriteria criterion;
        criterion.setFieldName(QStringLiteral("Seen"));
        criterion.setCompareMethod(17);
        criterion.setFieldValue(QString::fromLatin1(c.value));
        EXPECT_EQ(criterion.canBeWritten(QStringLiteral("["), QStringLiteral("]")), c.date);
        // The static check and canBeWritten must agree on the same text, or a value accepted by
        // one would be turned down by the other.
        EXPECT_EQ(clsFilterCriteria::readsAsDate(QString::fromLatin1(c.value)), c.date);
    }
    if (before.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", before);
}

TEST_F(Criteria, SortKeysNeedSortableFields) {
    for (const char *field : {"N", "T", "D", "B", "X", "Missing"}) {
        clsSortCriteria key;
        key.setSortOnField(field);
        // Numbers, text and dates can be sorted on; the Boolean and OLE fields can't. "Missing" is
        // not a substring of "NTD", so an unknown field is expected to be refused too.
        EXPECT_EQ(key.isValidSortField(&connection, "Kinds"), QString("NTD").contains(field))
            << field;
    }
}

TEST_F(DatabaseTest, CriteriaAreStoredAsTheyStand) {
    // Holds characters that matter to the stored markup: the angle brackets in the name are
    // written as &LT; and &GT;, while the quote and the ampersand in the value stay as typed.
    const auto c = condition("Last<Name>", 19, "O'B & Co", 3, "((", ")");
    const QString text = c->writeObject();
    EXPECT_EQ(text, "<FilterCriteria><BegParanthesis>((</BegParanthesis>\r\n"
                    "<FieldName>Last&LT;Name&GT;</FieldName>\r\n"
                    "<CompareMethod>19</CompareMethod>\r\n<FieldValue>O'B & Co</FieldValue>\r\n"
                    "<EndParanthesis>)</EndParanthesis>\r\n"
                    "<LogicalOperation>3</LogicalOperation>\r\n</FilterCriteria>\r\n\r\n");
    clsFilterCriteria back;
    back.readObject(text);
    // Writing the restored criterion again compares all six stored parts at once.
    EXPECT_EQ(back.writeObject(), text);

    // A stored criterion without a compare method is "<", without parentheses has none.
    clsFilterCriteria sparse;
    // Reading replaces the parentheses a new criterion starts with by empty ones when their
    // elements are absent. The missing value leaves the condition ending in the space after "<".
    sparse.readObject("<FilterCriteria><FieldName>Age</FieldName></FilterCriteria>");
    EXPECT_EQ(sparse.getCompareMethod(), 0);
    EXPECT_EQ(sparse.getBegParanthesis(), "");
    EXPECT_EQ(sparse.getMatchCondition("[", "]"), " [Age] < ");

    clsSortCriteria key;
    key.setSortOnField("Name");
    key.setSortOrder(2);
    key.setLogicalOperation(2);
    EXPECT_EQ(key.writeObject(),
              "<SortCriteria><SortOnField>Name</SortOnField>\r\n"
              "<SortOrder>2</SortOrder>\r\n<LogicalOperation>2</LogicalOperation>"
              "\r\n</SortCriteria>\r\n\r\n");
    clsSortCriteria keyBack;
    // The direction and the comma both depend on stored numbers, so the written key shows that
    // field, order and link came back.
    keyBack.readObject(key.writeObject());
    EXPECT_EQ(keyBack.getSortCondition("[", "]"), " [Name] DESC,");
}
