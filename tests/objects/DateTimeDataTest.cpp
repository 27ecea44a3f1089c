/*
 * Checks how dates and times are turned into text: the pattern tokens, the shifting of a value by
 * a formula, the saved records of clsDateData and clsTimeData, and the choice of locale. Some
 * tests pass a locale straight to generateText, while those that go through the two data classes
 * first install one with UseLocale, because these classes print with the shared user locale. The
 * last two tests change the LC_ALL environment variable and put it back at their end, since the
 * tests that follow run in the same process.
 */
#include "TestSupport.h"

#include "foundation/modLocale.h"
#include "objects/clsDateData.h"
#include "objects/clsTimeData.h"
#include "objects/modDateFormat.h"

#include <gtest/gtest.h>

namespace {
// German names, "." between the parts of a date, no designators.
DateTimeLocale german() {
    DateTimeLocale l;
    // Day names start with Sunday and month names with January, both counted from 0. The tests
    // below rely on this when they take day 3 as Wednesday and month 4 as May.
    l.dayNames = {QStringLiteral("Sonntag"),    QStringLiteral("Montag"),
                  QStringLiteral("Dienstag"),   QStringLiteral("Mittwoch"),
                  QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                  QStringLiteral("Samstag")};
    l.shortDayNames = {QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"),
                       QStringLiteral("Mi"), QStringLiteral("Do"), QStringLiteral("Fr"),
                       QStringLiteral("Sa")};
    l.monthNames = {
        QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("M\u00e4rz"),
        QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    l.shortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("M\u00e4r"),
                         QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                         QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                         QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    l.dateSeparator = QStringLiteral(".");
    // Empty designators also decide the hours: AMPM in a pattern then leaves them on the 24-hour
    // clock.
    l.amDesignator = l.pmDesignator = QString();
    // The slashes are placeholders for dateSeparator, so this pattern prints 11.05.2005.
    l.shortDatePattern = QStringLiteral("DD/MM/YYYY");
    l.longTimePattern = QStringLiteral("HH:NN:SS");
    return l;
}

// The locale dates print with, for one test.
class UseLocale {
public:
    explicit UseLocale(const DateTimeLocale &l) { modDateFormat::setUserLocale(&l); }
    // Goes back to no set locale, not to the one before. A second object in the same scope
    // therefore replaces the first one until the scope ends.
    ~UseLocale() { modDateFormat::setUserLocale(nullptr); }
};

// Wednesday 11 May 2005, 14:05:09.
const QDateTime kValue = modDateFormat::makeValue(QDate(2005, 5, 11), QTime(14, 5, 9));

// A time without a date of its own is placed on the zero date, 30 December 1899, the day from
// which the general form leaves out the date.
QDateTime timeOfDay(int h, int m, int s = 0) {
    return modDateFormat::makeValue(modDateFormat::zeroDate(), QTime(h, m, s));
}
} // namespace

TEST(DateTimeData, PatternsInTwoLocales) {
    struct Case {
        const char *pattern;
        const char16_t *english;
        const char16_t *german;
    };
    // M and MM mean the month unless an hour token comes before them, even with just a blank
    // between as in "H MM"; then they are minutes. The slash changes with the locale, a hyphen
    // doesn't. AMPM prints the locale's designators, so German keeps a trailing blank, while AM/PM
    // and A/P print their own letters in both locales. Weeks start on Sunday and week 1 is the one
    // with 1 January: in 2005 that is a Saturday, so week 2 starts on the 2nd and 11 May is in
    // week 20.
    const Case cases[] = {
        {"M/D/YY", u"5/11/05", u"5.11.05"},
        {"MM/DD/YY", u"05/11/05", u"05.11.05"},
        {"M/D/YYYY", u"5/11/2005", u"5.11.2005"},
        {"MM/DD/YYYY", u"05/11/2005", u"05.11.2005"},
        {"D/M/YY", u"11/5/05", u"11.5.05"},
        {"DD/MM/YY", u"11/05/05", u"11.05.05"},
        {"D/M/YYYY", u"11/5/2005", u"11.5.2005"},
        {"DD/MM/YYYY", u"11/05/2005", u"11.05.2005"},
        {"DD-MMM-YY", u"11-May-05", u"11-Mai-05"},
        {"MMMM DD, YYYY", u"May 11, 2005", u"Mai 11, 2005"},
        {"DDD, MMM D, YY", u"Wed, May 11, 05", u"Mi, Mai 11, 05"},
        {"DDDD, MMMM DD, YYYY", u"Wednesday, May 11, 2005", u"Mittwoch, Mai 11, 2005"},
        // A locale without designators keeps its 24-hour hours.
        {"HH:MM:SS AMPM", u"02:05:09 PM", u"14:05:09 "},
        {"HH:MM AMPM", u"02:05 PM", u"14:05 "},
        {"HH:MM:SS", u"14:05:09", u"14:05:09"},
        {"HH:MM", u"14:05", u"14:05"},
        // Typed patterns: tokens in any case, minutes after an hour, literals, the rarer tokens.
        {"m/d/yy", u"5/11/05", u"5.11.05"},
        {"yyyy-mm-dd h:m:s", u"2005-05-11 14:5:9", u"2005-05-11 14:5:9"},
        {"H MM", u"14 05", u"14 05"},
        {"hh:nn a/p", u"02:05 p", u"02:05 p"},
        {"HH:NN AM/PM", u"02:05 PM", u"02:05 PM"},
        {"\"Day \"Y, \"week \"WW, W, Q", u"Day 131, week 20, 4, 2", u"Day 131, week 20, 4, 2"},
        {"\\D\\D: DD", u"DD: 11", u"DD: 11"},
        {"", u"5/11/2005 2:05:09 PM", u"11.05.2005 14:05:09"}, // the general form
    };
    const DateTimeLocale english = DateTimeLocale::english();
    const DateTimeLocale deutsch = german();
    for (const Case &c : cases) {
        const QString pattern = QString::fromLatin1(c.pattern);
        // With zeros and an empty unit the value isn't moved, so the pattern and the locale alone
        // decide the text.
        EXPECT_EQ(modDateFormat::generateText(kValue, 0, 0, QString(), pattern, english),
                  QString::fromUtf16(c.english))
            << c.pattern;
        EXPECT_EQ(modDateFormat::generateText(kValue, 0, 0, QString(), pattern, deutsch),
                  QString::fromUtf16(c.german))
            << c.pattern;
    }
}

TEST(DateTimeData, DefaultsPrintTheRunsDateAndTime) {
    UseLocale english(DateTimeLocale::english());
    // Without any setter called, a date prints as M/D/YY and a time as HH:MM:SS AMPM.
    EXPECT_EQ(clsDateData().generateDate(kValue), QStringLiteral("5/11/05"));
    EXPECT_EQ(clsTimeData().generateTime(timeOfDay(14, 5, 9)), QStringLiteral("02:05:09 PM"));
    // From here on both classes print in German, although the English object still exists.
    UseLocale deutsch(german());
    EXPECT_EQ(clsDateData().generateDate(kValue), QStringLiteral("5.11.05"));
    EXPECT_EQ(clsTimeData().generateTime(timeOfDay(14, 5, 9)), QStringLiteral("14:05:09 "));
    // A morning hour looks the same on both clocks. The blank at the end is what stands before the
    // empty designator.
    EXPECT_EQ(clsTimeData().generateTime(timeOfDay(2, 5, 9)), QStringLiteral("02:05:09 "));
}

TEST(DateTimeData, FormulasMoveTheValueAndClampAtTheMonthsEnd) {
    UseLocale english(DateTimeLocale::english());
    struct Case {
        QDate date;
        int32_t formula;
        int32_t adjustment;
        const char *unit;
        const char *printed; // pattern M/D/YYYY
    };
    // Formula 1 adds and 2 subtracts. A month or year step that lands on a missing day takes the
    // month's last one: 31 January plus a month is 28 February, or the 29th in 2004. Two "ww" are
    // 14 days and one "q" is three months. Where the unit is unknown or the result leaves the
    // range of years, the date prints unmoved, but an unknown formula prints nothing. The lowest
    // 32-bit number has no positive counterpart in 32 bits, so subtracting it tests for overflow.
    const Case cases[] = {
        {QDate(2005, 1, 31), 1, 1, "m", "2/28/2005"},
        {QDate(2004, 1, 31), 1, 1, "m", "2/29/2004"},
        {QDate(2005, 3, 31), 2, 1, "m", "2/28/2005"},
        {QDate(2004, 2, 29), 1, 1, "yyyy", "2/28/2005"},
        {QDate(2005, 5, 11), 2, 1, "d", "5/10/2005"},
        {QDate(2005, 1, 1), 2, 1, "d", "12/31/2004"},
        {QDate(2005, 12, 31), 1, 1, "D", "1/1/2006"}, // units in any case
        {QDate(2005, 5, 11), 1, 2, "ww", "5/25/2005"},
        {QDate(2005, 5, 11), 1, 1, "q", "8/11/2005"},
        {QDate(2005, 5, 11), 1, 1, "", "5/11/2005"},          // no unit: unadjusted
        {QDate(2005, 5, 11), 1, 1, "fortnight", "5/11/2005"}, // unknown unit: unadjusted
        {QDate(2005, 5, 11), 1, 10000, "yyyy", "5/11/2005"},  // beyond 9999: unadjusted
        {QDate(2005, 5, 11), 2, -2147483647 - 1, "d", "5/11/2005"},
        {QDate(2005, 5, 11), 3, 1, "d", ""}, // no such formula
    };
    for (const Case &c : cases) {
        // A fresh object for every case, so no setting is carried into the next one.
        clsDateData d;
        d.setFormatString(QStringLiteral("M/D/YYYY"));
        d.setDateFormula(c.formula);
        d.setAdjustment(c.adjustment);
        d.setAdjustmentUnit(QString::fromLatin1(c.unit));
        EXPECT_EQ(d.generateDate(modDateFormat::makeValue(c.date, QTime())),
                  QString::fromLatin1(c.printed))
            << c.date.toString(Qt::ISODate).toStdString() << " formula " << c.formula << ' '
            << c.adjustment << ' ' << c.unit;
    }

    clsTimeData t;
    t.setFormatString(QStringLiteral("HH:MM"));
    // 23:00 plus 90 minutes passes midnight. The unit "n" is minutes, as "m" is taken by months.
    t.setTimeFormula(clsTimeData::CurrentTimePlus);
    t.setAdjustment(90);
    t.setAdjustmentUnit(QStringLiteral("n"));
    EXPECT_EQ(t.generateTime(timeOfDay(23, 0)), QStringLiteral("00:30"));
    // The empty pattern prints the general form, which reveals that the value has moved on to the
    // day after the zero date.
    t.setFormatString(QString());
    EXPECT_EQ(t.generateTime(timeOfDay(23, 0)), QStringLiteral("12/31/1899 12:30:00 AM"));
    // 13:15 less three hours stays on the zero date, so the general form shows the time alone.
    t.setTimeFormula(clsTimeData::CurrentTimeMinus);
    t.setAdjustment(3);
    t.setAdjustmentUnit(QStringLiteral("h"));
    EXPECT_EQ(t.generateTime(timeOfDay(13, 15)), QStringLiteral("10:15:00 AM"));
}

TEST(DateTimeData, CapitalsForTheDateNeverForTheTime) {
    UseLocale english(DateTimeLocale::english());
    clsDateData d;
    d.setFormatString(QStringLiteral("DDDD, MMMM DD, YYYY"));
    // Turns the whole text to capitals, not just the first letter of each word.
    d.setCapitalizeWords(true);
    EXPECT_EQ(d.generateDate(kValue), QStringLiteral("WEDNESDAY, MAY 11, 2005"));
    clsTimeData t;
    // The case of the designator comes from the pattern: lower-case am/pm prints "am".
    t.setFormatString(QStringLiteral("hh:nn am/pm"));
    EXPECT_EQ(t.generateTime(timeOfDay(9, 7)), QStringLiteral("09:07 am"));
}

TEST(DateTimeData, RecordsRoundTripAndOlderKeysAreRead) {
    UseLocale english(DateTimeLocale::english());
    clsDateData d;
    d.setDateFormat(1);
    // The quoted angle brackets are characters that the record uses for its own tags, so the round
    // trip also shows that a value containing them survives.
    d.setFormatString(QStringLiteral("\"<\"DD\">\""));
    d.setCapitalizeWords(true);
    d.setDateFormula(2);
    d.setAdjustment(7);
    d.setAdjustmentUnit(QStringLiteral("yyyy"));
    const QString text = d.writeObject();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<DateData><DateFormat>1</DateFormat>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<AreCapitalizedWords>True</AreCapitalizedWords>")));
    clsDateData back;
    EXPECT_TRUE(back.readObject(text));
    // Comparing the second record with the first covers every value that is written, without a
    // getter call for each.
    EXPECT_EQ(back.writeObject(), text);

    // Three spellings of older keys in one record: capitals, small letters, and the form with #
    // signs, whose closing tag has doubled signs.
    QString older = QStringLiteral("<DDDF>1</DDDF><ddfs>DDDD</ddfs><#DDCW#>True<##DDCW##>");
    clsDateData fromOlder;
    fromOlder.readObject(older);
    EXPECT_EQ(fromOlder.getDateFormat(), 1);
    EXPECT_EQ(fromOlder.getFormatString(), QStringLiteral("DDDD"));
    EXPECT_TRUE(fromOlder.getCapitalizeWords());
    EXPECT_EQ(fromOlder.getAdjustmentUnit(), QString()); // missing: empty, not the default
    // Pattern and capitals from the older keys take effect together, and the empty unit doesn't
    // get in the way.
    EXPECT_EQ(fromOlder.generateDate(kValue), QStringLiteral("WEDNESDAY"));

    // A record without "FormatString" prints the general form.
    clsDateData noPattern;
    // The missing pattern is read as empty and doesn't fall back on the M/D/YY of a new object.
    noPattern.readObject(QStringLiteral("<DateData><DateFormat>0</DateFormat></DateData>"));
    EXPECT_EQ(noPattern.generateDate(kValue), QStringLiteral("5/11/2005 2:05:09 PM"));

    clsTimeData t;
    t.setTimeFormat(1);
    t.setFormatString(QStringLiteral("HH:MM"));
    t.setTimeFormula(1);
    t.setAdjustment(5);
    t.setAdjustmentUnit(QStringLiteral("n"));
    clsTimeData tBack;
    // The time record goes the same way as the date record: written, read into a new object and
    // written again.
    tBack.readObject(t.writeObject());
    EXPECT_EQ(tBack.writeObject(), t.writeObject());
    EXPECT_TRUE(t.writeObject().startsWith(QStringLiteral("<TimeData><TimeFormat>1</TimeFormat>")));

    QString olderTime = QStringLiteral("<TDTF>1</TDTF><TDFS>HH:MM</TDFS>");
    clsTimeData tOlder;
    tOlder.readObject(olderTime);
    EXPECT_EQ(tOlder.getTimeFormat(), 1);
    EXPECT_EQ(tOlder.getFormatString(), QStringLiteral("HH:MM"));

    // A pattern that merely holds an older key's letters keeps them.
    clsDateData literal;
    // The key is in capitals and the same letters stand quoted in the value in small ones. Reading
    // must take the older key for what it is without rewriting the pattern.
    literal.readObject(QStringLiteral("<DDDF>1</DDDF><DDFS>\"ddfs\" D</DDFS>"));
    EXPECT_EQ(literal.getFormatString(), QStringLiteral("\"ddfs\" D"));
}

TEST(DateTimeData, TheEnvironmentsLocaleGivesNamesSeparatorsAndTheGeneralForm) {
    // A null array means that the variable wasn't set. This is kept apart from an empty value, so
    // that the end of the test can remove the variable instead of setting it to nothing.
    const QByteArray saved = qgetenv("LC_ALL");
    struct Case {
        const char *locale;
        const char16_t *general;
        const char16_t *weekday;
        const char16_t *separator;
        const char16_t *decimal;
    };
    // The en_US environment pads its numbers with zeros, 05/11/2005 02:05:09 PM, where the
    // built-in English locale prints 5/11/2005 2:05:09 PM. The C locale has a two-digit year and
    // 24-hour time.
    const Case cases[] = {
        {"de_DE.UTF-8", u"11.05.2005 14:05:09", u"Mittwoch", u".", u","},
        {"en_US.UTF-8", u"05/11/2005 02:05:09 PM", u"Wednesday", u"/", u"."},
        {"C", u"05/11/05 14:05:09", u"Wednesday", u"/", u"."},
    };
    for (const Case &c : cases) {
        // Has to be set before fromEnvironment is called, which picks up the value at that moment.
        qputenv("LC_ALL", c.locale);
        const DateTimeLocale l = DateTimeLocale::fromEnvironment();
        EXPECT_EQ(modDateFormat::generalText(kValue, l), QString::fromUtf16(c.general)) << c.locale;
        // Day 3 counted from Sunday. value() returns an empty string when the list is too short,
        // so a missing name fails the comparison and doesn't end the run.
        EXPECT_EQ(l.dayNames.value(3), QString::fromUtf16(c.weekday)) << c.locale;
        EXPECT_EQ(l.dateSeparator, QString::fromUtf16(c.separator)) << c.locale;
        EXPECT_EQ(l.decimalSeparator, QString::fromUtf16(c.decimal)) << c.locale;
    }
    if (saved.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", saved);
}

// One locale a session: the environment's where it speaks the chosen language, else that
// language's own, under C and POSIX too. A French session under C printed "Wednesday" and
// 05/11/05; an English one under fr_FR "mercredi" and 11/05/2005.
TEST(DateTimeData, TheSessionsLanguageGivesTheNamesAndTheGeneralFormWhateverTheEnvironment) {
    const QByteArray saved = qgetenv("LC_ALL");
    struct Case {
        const char *environment;
        QLocale::Language language;
        const char16_t *general, *weekday, *month;
    };
    // The first four cases pair an environment with a language it doesn't speak, and the names
    // follow the language. AnyLanguage stands for no choice, so in the last case everything comes
    // from the German environment.
    const Case cases[] = {
        {"C.UTF-8", QLocale::French, u"11/05/2005 14:05:09", u"mercredi", u"mai"},
        {"POSIX", QLocale::Spanish, u"11/05/05 14:05:09", u"miércoles", u"mayo"},
        {"C.UTF-8", QLocale::Dutch, u"11-05-05 14:05:09", u"woensdag", u"mei"},
        {"fr_FR.UTF-8", QLocale::English, u"05/11/2005 02:05:09 PM", u"Wednesday", u"May"},
        // The environment's own where it speaks the language: a Canadian's order.
        {"fr_CA.UTF-8", QLocale::French, u"2005-05-11 14:05:09", u"mercredi", u"mai"},
        {"de_DE.UTF-8", QLocale::AnyLanguage, u"11.05.2005 14:05:09", u"Mittwoch", u"Mai"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.environment);
        // The environment is set first, then the language, and the locale is asked for last,
        // because its content depends on both.
        qputenv("LC_ALL", c.environment);
        modLocale::useLanguage(c.language);
        const DateTimeLocale &l = modDateFormat::userLocale();
        EXPECT_EQ(modDateFormat::generalText(kValue, l), QString::fromUtf16(c.general));
        EXPECT_EQ(l.dayNames.value(3), QString::fromUtf16(c.weekday));
        EXPECT_EQ(l.monthNames.value(4), QString::fromUtf16(c.month));
        // A pattern with full names must draw on the same lists that were just checked, so weekday
        // and month can't come from different languages.
        EXPECT_EQ(modDateFormat::format(kValue, QStringLiteral("DDDD D MMMM YYYY"), l),
                  QString::fromUtf16(c.weekday) + QStringLiteral(" 11 ") +
                      QString::fromUtf16(c.month) + QStringLiteral(" 2005"));
    }
    // Withdraws the language of the last case, so that later tests don't start with one chosen.
    modLocale::useLanguage(QLocale::AnyLanguage);
    if (saved.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", saved);
}
