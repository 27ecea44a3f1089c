#include "clsFilterCriteria.h"

#include "clsDBConnection.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modLocale.h"
#include "foundation/modStringHandler.h"
#include "modSQLText.h"
#include "platform/ado/FieldValues.h"
#include "platform/vb/VbNumber.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <array>

using namespace modStringHandler;

namespace {
enum class ValueForm { AsTyped, StartsWith, Contains, EndsWith, Exact, Date };
enum class ValidFor { Never, Numeric, NumericOrBoolean, Text, Date };

struct CompareMethod {
    const char *sqlOperator;
    ValueForm form;
    ValidFor validFor;
};

// Indexed by the compare-method code, 0 to 25.
constexpr std::array<CompareMethod, 26> kCompareMethods{{
    {"<", ValueForm::AsTyped, ValidFor::Numeric},
    {"<=", ValueForm::AsTyped, ValidFor::Numeric},
    {"=", ValueForm::AsTyped, ValidFor::NumericOrBoolean},
    {"<>", ValueForm::AsTyped, ValidFor::NumericOrBoolean},
    {">", ValueForm::AsTyped, ValidFor::Numeric},
    {">=", ValueForm::AsTyped, ValidFor::Numeric},
    {"like", ValueForm::AsTyped, ValidFor::Never},
    {"not like", ValueForm::AsTyped, ValidFor::Never},
    {"in", ValueForm::AsTyped, ValidFor::Never},
    {"between", ValueForm::AsTyped, ValidFor::Never},
    {"is empty", ValueForm::AsTyped, ValidFor::Text},
    {"is not empty", ValueForm::AsTyped, ValidFor::Text},
    {"like", ValueForm::StartsWith, ValidFor::Text},     // "Starts With"
    {"like", ValueForm::Contains, ValidFor::Text},       // "Contains"
    {"like", ValueForm::EndsWith, ValidFor::Text},       // "Ends With"
    {"=", ValueForm::Exact, ValidFor::Text},             // "Matches"
    {"<", ValueForm::Date, ValidFor::Date},              // "Before"
    {"=", ValueForm::Date, ValidFor::Date},              // "On"
    {">", ValueForm::Date, ValidFor::Date},              // "After"
    {"not like", ValueForm::StartsWith, ValidFor::Text}, // "Not Starts With"
    {"not like", ValueForm::Contains, ValidFor::Text},   // "Not Contains"
    {"not like", ValueForm::EndsWith, ValidFor::Text},   // "Not Ends With"
    {"<>", ValueForm::Exact, ValidFor::Text},            // "Not Matches"
    {">=", ValueForm::Date, ValidFor::Date},             // "Not Before"
    {"<>", ValueForm::Date, ValidFor::Date},             // "Not On"
    {"<=", ValueForm::Date, ValidFor::Date},             // "Not After"
}};

const CompareMethod *findMethod(int32_t code) {
    return code >= 0 && code < int32_t(kCompareMethods.size()) ? &kCompareMethods[size_t(code)]
                                                               : nullptr;
}

bool isOnly(const QString &text, QChar c) {
    for (const QChar x : text)
        if (x != c && x != QLatin1Char(' ')) return false;
    return true;
}

// A value written as typed must be a number or a Boolean constant: anything else would be read
// as part of the statement.
bool isBareLiteral(const QString &value) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    const QString trimmed = value.trimmed();
    return number.match(value).hasMatch() ||
           trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
}

// A number typed with a decimal comma ("7,5", the filter grid takes either separator) is written
// with the point SQL reads; "7,5" as typed would compare with 7 and select 5 as a second column.
QString numberWithDecimalPoint(const QString &value) {
    if (value.count(QLatin1Char(',')) != 1 || value.contains(QLatin1Char('.'))) return value;
    QString number = value;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    return number;
}

// Whether the session's locale reads a date of three numbers month first: every locale whose
// short date does not write the day first (English's M/d/yyyy is the statement's own reading).
bool readsMonthFirst() {
    return !modLocale::readsDayFirst();
}

// A date of three numbers with the year last ("12/06/1957", "12-6-57", "12.06.1957 14:30"),
// read in the order of the user's locale alone: which number is the day never depends on
// whether it is above 12. A two-digit year is one of 1930 to 2029. Invalid when the text is such
// a date but names no day of the calendar; recognised is false for any other text.
QDateTime readNumericDate(const QString &text, bool &recognised) {
    static const QRegularExpression numeric(QStringLiteral(
        R"(^(\d{1,2})([/.-])(\d{1,2})\2(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?$)"));
    const QRegularExpressionMatch m = numeric.match(text);
    recognised = m.hasMatch();
    if (!recognised) return {};
    const bool monthFirst = readsMonthFirst();
    const int month = m.captured(monthFirst ? 1 : 3).toInt();
    const int day = m.captured(monthFirst ? 3 : 1).toInt();
    int year = m.captured(4).toInt();
    if (m.captured(4).size() == 2) year += year < 30 ? 2000 : 1900;
    int hour = m.captured(5).toInt();
    const QString half = m.captured(8).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12) return {};
        if (half == QLatin1String("AM") && hour == 12) hour = 0;
        if (half == QLatin1String("PM") && hour != 12) hour += 12;
    }
    const QDate date(year, month, day);
    const QTime time(hour, m.captured(6).toInt(), m.captured(7).toInt());
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time);
}

QString isoText(const QDateTime &moment) {
    return moment.time() == QTime(0, 0) ? moment.date().toString(QStringLiteral("yyyy-MM-dd"))
                                        : moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A date value as the condition writes it between "#" signs. A date of three numbers is read
// in the user's locale (readNumericDate): as typed where that is the statement's own reading
// (month first, between slashes); else in the ISO form. A date of the program's other forms (ISO,
// the stored form) is written as typed; one in the user's short form with the month in words in the
// ISO form, a two-digit year being one of 1930 to 2029; anything else as typed, which no date
// reads.
QString dateLiteralText(const QString &value) {
    const QString text = value.trimmed();
    bool numeric = false;
    const QDateTime typed = readNumericDate(text, numeric);
    if (numeric) {
        if (!typed.isValid()) return value;
        return readsMonthFirst() && ado::parseDateText(value).isValid() ? value : isoText(typed);
    }
    if (ado::parseDateText(value).isValid()) return value;
    const QLocale locale = modLocale::sessionLocale();
    QDateTime moment = locale.toDateTime(text, QLocale::ShortFormat);
    bool fourDigits = locale.dateTimeFormat(QLocale::ShortFormat).contains(QLatin1String("yyyy"));
    if (!moment.isValid()) {
        const QDate date = locale.toDate(text, QLocale::ShortFormat);
        if (date.isValid()) moment = QDateTime(date, QTime(0, 0));
        fourDigits = locale.dateFormat(QLocale::ShortFormat).contains(QLatin1String("yyyy"));
    }
    if (!moment.isValid()) return value;
    if (!fourDigits && moment.date().year() < 1930) moment = moment.addYears(100);
    return isoText(moment);
}

QString doubledApostrophes(const QString &value) {
    QString inner = value;
    return inner.replace(QLatin1Char('\''), QStringLiteral("''"));
}
} // namespace

bool clsFilterCriteria::assignObject(const IPersistentObject &other) {
    const auto *criteria = dynamic_cast<const clsFilterCriteria *>(&other);
    if (!criteria) return false;
    m_begParanthesis = criteria->m_begParanthesis;
    m_fieldName = criteria->m_fieldName;
    m_compareMethod = criteria->m_compareMethod;
    m_fieldValue = criteria->m_fieldValue;
    m_endParanthesis = criteria->m_endParanthesis;
    m_logicalOperation = criteria->m_logicalOperation;
    return true;
}

namespace {
int32_t readInteger(const QString &buffer, QStringView tag) {
    bool overflow = false;
    const int32_t value = vb::cLng(readTaggedValue(buffer, tag, 0).toDouble(), &overflow);
    return overflow ? 0 : value;
}
} // namespace

bool clsFilterCriteria::readObject(const QString &buffer) {
    m_begParanthesis = readTaggedString(buffer, u"BegParanthesis");
    m_fieldName = readTaggedString(buffer, u"FieldName");
    m_compareMethod = readInteger(buffer, u"CompareMethod");
    m_fieldValue = readTaggedString(buffer, u"FieldValue");
    m_endParanthesis = readTaggedString(buffer, u"EndParanthesis");
    m_logicalOperation = readInteger(buffer, u"LogicalOperation");
    return true;
}

QString clsFilterCriteria::writeObject() const {
    return writeTaggedObject(getSaveTag(),
                             writeTaggedString(u"BegParanthesis", m_begParanthesis) +
                                 writeTaggedString(u"FieldName", m_fieldName) +
                                 writeTaggedValue(u"CompareMethod", m_compareMethod) +
                                 writeTaggedString(u"FieldValue", m_fieldValue) +
                                 writeTaggedString(u"EndParanthesis", m_endParanthesis) +
                                 writeTaggedValue(u"LogicalOperation", m_logicalOperation)) +
           QStringLiteral("\r\n");
}

QString clsFilterCriteria::getCompareMethodString() const {
    const CompareMethod *method = findMethod(m_compareMethod);
    return method ? QString::fromLatin1(method->sqlOperator) : QString();
}

QString clsFilterCriteria::getFieldNameString(const QString &prefix, const QString &suffix) const {
    QString inner = m_fieldName;
    if (!suffix.isEmpty()) inner.replace(suffix, suffix + suffix);
    return prefix + inner + suffix;
}

QString clsFilterCriteria::getFieldValueString() const {
    const CompareMethod *method = findMethod(m_compareMethod);
    switch (method ? method->form : ValueForm::AsTyped) {
    case ValueForm::AsTyped:
        return isBareLiteral(numberWithDecimalPoint(m_fieldValue))
                   ? numberWithDecimalPoint(m_fieldValue)
                   : m_fieldValue;
    case ValueForm::StartsWith:
        return QLatin1Char('\'') + doubledApostrophes(m_fieldValue) + QStringLiteral("%'");
    case ValueForm::Contains:
        return QStringLiteral("'%") + doubledApostrophes(m_fieldValue) + QStringLiteral("%'");
    case ValueForm::EndsWith:
        return QStringLiteral("'%") + doubledApostrophes(m_fieldValue) + QLatin1Char('\'');
    case ValueForm::Exact:
        return QLatin1Char('\'') + doubledApostrophes(m_fieldValue) + QLatin1Char('\'');
    case ValueForm::Date:
        return QLatin1Char('#') + dateLiteralText(m_fieldValue) + QLatin1Char('#');
    }
    return m_fieldValue;
}

QString clsFilterCriteria::getLogicalOperationString() const {
    if (m_logicalOperation == 2) return QStringLiteral(" AND");
    if (m_logicalOperation == 3) return QStringLiteral(" OR");
    return {};
}

QString clsFilterCriteria::getMatchCondition(const QString &prefix, const QString &suffix) const {
    return QLatin1Char(' ') + m_begParanthesis + getFieldNameString(prefix, suffix) +
           QLatin1Char(' ') + getCompareMethodString() + QLatin1Char(' ') + getFieldValueString() +
           m_endParanthesis + getLogicalOperationString();
}

bool clsFilterCriteria::canBeWritten(const QString &prefix, const QString &suffix) const {
    QString quoted;
    if (!modSQLText::quoteName(m_fieldName, prefix, suffix, quoted)) return false;
    if (!areParenthesesWritable()) return false;
    return isValueWritable();
}

bool clsFilterCriteria::areParenthesesWritable() const {
    return isOnly(m_begParanthesis, QLatin1Char('(')) && isOnly(m_endParanthesis, QLatin1Char(')'));
}

bool clsFilterCriteria::writesValueAsTyped() const {
    const CompareMethod *method = findMethod(m_compareMethod);
    return !method || method->form == ValueForm::AsTyped;
}

bool clsFilterCriteria::isValueWritable() const {
    QString quoted;
    const CompareMethod *method = findMethod(m_compareMethod);
    switch (method ? method->form : ValueForm::AsTyped) {
    case ValueForm::AsTyped:
        // "is empty" and "is not empty" need no value.
        if (m_fieldValue.trimmed().isEmpty()) return m_compareMethod == 10 || m_compareMethod == 11;
        return isBareLiteral(numberWithDecimalPoint(m_fieldValue));
    case ValueForm::Date:
        return modSQLText::quoteDate(dateLiteralText(m_fieldValue), quoted) &&
               readsAsDate(m_fieldValue);
    default:
        return modSQLText::quoteText(m_fieldValue, quoted);
    }
}

bool clsFilterCriteria::readsAsDate(const QString &value) {
    // Three numbers that are no day in the user's order are no date, whatever another order
    // would make of them.
    bool numeric = false;
    const QDateTime typed = readNumericDate(value.trimmed(), numeric);
    if (numeric) return typed.isValid();
    return ado::parseDateText(dateLiteralText(value)).isValid();
}

QString clsFilterCriteria::getDatePattern() {
    // The session's short date with its year in four digits.
    return modLocale::getGeneralDatePattern();
}

bool clsFilterCriteria::comparesDates() const {
    const CompareMethod *method = findMethod(m_compareMethod);
    return method && method->form == ValueForm::Date;
}

bool clsFilterCriteria::isCompareMethodApplicable(int dataType) const {
    const CompareMethod *method = findMethod(m_compareMethod);
    switch (method ? method->validFor : ValidFor::Never) {
    case ValidFor::Never:
        return false;
    case ValidFor::Numeric:
        return modDBDataTypes::isNumericDataType(dataType);
    case ValidFor::NumericOrBoolean:
        return modDBDataTypes::isNumericDataType(dataType) ||
               modDBDataTypes::isBooleanDataType(dataType);
    case ValidFor::Text:
        return modDBDataTypes::isTextDataType(dataType);
    case ValidFor::Date:
        return modDBDataTypes::isDateDataType(dataType);
    }
    return false;
}

bool clsFilterCriteria::isValidComparison(clsDBConnection *connection,
                                          const QString &tableName) const {
    if (!connection || !connection->isConnectionOpen()) return false;
    const auto field = connection->getFieldObjectFromTable(m_fieldName, tableName);
    return field && isCompareMethodApplicable(field->getFieldType());
}
