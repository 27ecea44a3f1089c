#include "platform/ado/AdoTypes.h"
#include "platform/ado/FieldValues.h"
#include "platform/ado/TextBackend.h"
#include "platform/ado/TextFileFormat.h"

#include <gtest/gtest.h>

using ado::TextFileFormat;
using ado::TextRecordParser;

namespace {
// Each record as its fields joined by "|", a field left empty without qualifiers as "~".
QStringList parse(const TextFileFormat &format, const std::vector<QStringView> &pieces,
                  std::vector<int32_t> widths = {}) {
    QStringList records;
    TextRecordParser parser(format, std::move(widths));
    const TextRecordParser::Sink sink = [&](const std::vector<QString> &fields,
                                            const std::vector<bool> &present) {
        QStringList shown;
        for (size_t i = 0; i < fields.size(); ++i)
            shown << (present[i] ? fields[i] : QStringLiteral("~"));
        records << shown.join(QLatin1Char('|'));
        return true;
    };
    for (const QStringView piece : pieces) parser.feed(piece, sink);
    parser.finish(sink);
    return records;
}
} // namespace

TEST(TextRecords, FieldsAreTheSameWhereverTheTextIsCut) {
    const QString text = QStringLiteral("Id, Name ,Note\r\n"
                                        "1,  \"Ann \"\"A\"\", Jr\",a b\r\n"
                                        "\r\n"
                                        "2,,\"two\r\nlines\"\n"
                                        "3,\"\",x\"y\"\r"
                                        "4,last,");
    const QStringList expected = {"Id|Name|Note", "1|Ann \"A\", Jr|a b", "2|~|two\r\nlines",
                                  "3||x\"y\"", "4|last|~"};
    TextFileFormat format;
    ASSERT_EQ(parse(format, {text}), expected);
    for (qsizetype cut = 1; cut < text.size(); ++cut)
        for (qsizetype second = cut; second < text.size(); second += 7)
            ASSERT_EQ(parse(format, {QStringView(text).first(cut),
                                     QStringView(text).sliced(cut, second - cut),
                                     QStringView(text).sliced(second)}),
                      expected)
                << "cut at " << cut << " and " << second;

    format.layout = TextFileFormat::Fixed;
    EXPECT_EQ(parse(format, {u"ab  cd\n", u"xy"}, {3, 3}), QStringList({"ab|cd", "xy|~"}));
}

TEST(TextRecords, AFieldWithoutEndIsCutAtTheLongestRecord) {
    const qsizetype longest = TextRecordParser::kMaxRecord;
    const QString run(longest / 2 + 5, QLatin1Char('x'));
    QStringList records;
    TextRecordParser parser(TextFileFormat(), {});
    const TextRecordParser::Sink sink = [&](const std::vector<QString> &fields,
                                            const std::vector<bool> &) {
        records << QString::number(fields.size()) + QLatin1Char(':') +
                       QString::number(fields[0].size());
        return true;
    };
    for (const QStringView piece :
         {QStringView(u"\""), QStringView(run), QStringView(run), QStringView(u"\"\n1,2\n")})
        parser.feed(piece, sink);
    parser.finish(sink);
    EXPECT_EQ(records, QStringList({QStringLiteral("1:%1").arg(longest), "2:1"}));
}

TEST(TextRecords, ValuesReadAsTheirColumnsTypes) {
    TextFileFormat dot, comma, same;
    comma.decimalSymbol = QLatin1Char(',');
    comma.thousandSymbol = QLatin1Char('.');
    same.decimalSymbol = same.thousandSymbol = QLatin1Char(',');
    struct Case {
        const char *text;
        int type;
        const TextFileFormat &format;
        QVariant expected;
    };
    const Case cases[] = {
        {"42", ado::adInteger, dot, 42},
        {"-42", ado::adInteger, dot, -42},
        {"007", ado::adInteger, dot, 7},
        {"2147483648", ado::adInteger, dot, ado::null()},
        {"0.1", ado::adDouble, dot, 0.1},
        {"-12.125", ado::adDouble, dot, -12.125},
        {"1,234.5", ado::adDouble, dot, 1234.5},
        {"$5", ado::adCurrency, dot, 5.0},
        {"(5)", ado::adDouble, dot, -5.0},
        {"5-", ado::adDouble, dot, -5.0},
        {"1e3", ado::adDouble, dot, 1000.0},
        {"1.2.3", ado::adDouble, dot, ado::null()},
        {"-", ado::adDouble, dot, ado::null()},
        {"1,5", ado::adDouble, comma, 1.5},
        {"1.234,5", ado::adDouble, comma, 1234.5},
        {"1.5", ado::adDouble, comma, 15.0},
        {"1,5", ado::adDouble, same, 1.5},
        {"1/2/2024", ado::adDBTimeStamp, dot, QDateTime(QDate(2024, 1, 2), QTime(0, 0), Qt::UTC)},
        {"12/31/99", ado::adDBTimeStamp, dot, QDateTime(QDate(1999, 12, 31), QTime(0, 0), Qt::UTC)},
        {"2/30/2024", ado::adDBTimeStamp, dot, ado::null()},
        {"123/1/2024", ado::adDBTimeStamp, dot, ado::null()},
        {"1/2/2024 1:05 PM", ado::adDBTimeStamp, dot,
         QDateTime(QDate(2024, 1, 2), QTime(13, 5), Qt::UTC)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ado::TextBackend::convertValue(QString::fromUtf8(c.text), c.type, c.format),
                  c.expected)
            << c.text;
}

TEST(TextRecords, DatesWrittenAsTheDatabaseStoresThem) {
    struct Case {
        QDateTime value;
        const char *text;
    };
    const Case cases[] = {
        {QDateTime(QDate(99, 1, 2), QTime(0, 0), Qt::UTC), "0099-01-02"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58), Qt::UTC), "2024-12-31 23:59:58"},
        {QDateTime(QDate(9999, 1, 1), QTime(0, 0, 1), Qt::UTC), "9999-01-01 00:00:01"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ado::toIsoDateText(c.value), c.text);
        EXPECT_EQ(ado::parseDateText(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}
