#include "foundation/modLocale.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace modLocale;

namespace {
// The user's locale for one test: LC_ALL overrides every other variable.
class Locale : public ::testing::Test {
protected:
    void TearDown() override {
        if (saved.isNull())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", saved);
    }
    void use(const char *name) { qputenv("LC_ALL", name); }
    QByteArray saved = qgetenv("LC_ALL");
};
} // namespace

TEST_F(Locale, ReadsTheConventionsOfTheUsersLocale) {
    struct Case {
        const char *locale, *decimal, *currency, *monDecimal, *monThousands;
        int currencyDigits, positive, negative;
        const char *shortDate;
    };
    const Case cases[] = {
        {"en_US.UTF-8", ".", "$", ".", ",", 2, 0, 1, "MM/dd/yyyy"},
        // symbol after the amount with a blank: "1,1 €" and "-1,1 €"
        {"de_DE.UTF-8", ",", "€", ",", ".", 2, 3, 8, "dd.MM.yyyy"},
        // the sign right after the symbol: "₩-1"; literal letters come back in double quotes
        {"ko_KR.UTF-8", ".", "₩", ".", ",", 0, 0, 2, "yyyy\"년\" MM\"월\" dd\"일\""},
        // a locale that gives no currency conventions takes every fallback
        {"C", ".", "$", ".", ",", 2, 0, 1, "MM/dd/yy"},
    };
    for (const auto &c : cases) {
        use(c.locale);
        EXPECT_EQ(getDecimalSeparator(), QString::fromUtf8(c.decimal)) << c.locale;
        EXPECT_EQ(getCurrencySymbol(), QString::fromUtf8(c.currency)) << c.locale;
        EXPECT_EQ(getMonetaryDecimalSeparator(), c.monDecimal) << c.locale;
        EXPECT_EQ(getMonetaryThousandSeparator(), c.monThousands) << c.locale;
        EXPECT_EQ(getCurrencyDigits(), c.currencyDigits) << c.locale;
        EXPECT_EQ(getPositiveCurrencyFormat(), c.positive) << c.locale;
        EXPECT_EQ(getNegativeCurrencyFormat(), c.negative) << c.locale;
        EXPECT_EQ(getShortDateFormat(), QString::fromUtf8(c.shortDate)) << c.locale;
        // POSIX locales have neither value: the fallbacks hold everywhere.
        EXPECT_EQ(getNumberOfDecimalDigits(), 2);
        EXPECT_TRUE(hasLeadingZero());
    }
}

TEST_F(Locale, AnUnknownLocaleGivesTheFallbacks) {
    use("xx_NOWHERE.UTF-8");
    EXPECT_EQ(getLocaleInfo(LOCALE_SDECIMAL), "");
    EXPECT_EQ(getDecimalSeparator(), ".");
    EXPECT_EQ(getShortDateFormat(), "M/d/yy");
    EXPECT_EQ(getNegativeCurrencyFormat(), 1);
}

// One locale a session: the environment's where it speaks the chosen language, else that
// language's own (C and POSIX included); until one is chosen, the environment's.
TEST_F(Locale, TheSessionsLanguageChoosesTheLocaleOfDatesAndNumbers) {
    struct Case {
        const char *environment;
        QLocale::Language language;
        const char *shortDate, *decimal, *number;
        bool dayFirst;
    };
    const Case cases[] = {
        {"C.UTF-8", QLocale::French, "dd/MM/yyyy", ",", "2,37", true},
        {"POSIX", QLocale::Dutch, "dd-MM-yy", ",", "2,37", true},
        {"C", QLocale::Spanish, "dd/MM/yy", ",", "2,37", true},
        {"fr_FR.UTF-8", QLocale::English, "MM/dd/yyyy", ".", "2.37", false},
        {"C.UTF-8", QLocale::English, "MM/dd/yyyy", ".", "2.37", false},
        {"fr_CA.UTF-8", QLocale::French, "yyyy-MM-dd", ",", "2,37", false},
        {"en_GB.UTF-8", QLocale::English, "dd/MM/yy", ".", "2.37", true},
        {"de_DE.UTF-8", QLocale::AnyLanguage, "dd.MM.yyyy", ",", "2,37", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.environment);
        use(c.environment);
        useLanguage(c.language);
        EXPECT_EQ(getShortDateFormat(), QString::fromUtf8(c.shortDate)) << c.language;
        EXPECT_EQ(getDecimalSeparator(), QString::fromUtf8(c.decimal)) << c.language;
        EXPECT_EQ(formatNumber(QVariant(2.37)), QString::fromUtf8(c.number)) << c.language;
        EXPECT_EQ(formatNumber(QVariant(237)), "237");
        EXPECT_EQ(readsDayFirst(), c.dayFirst) << c.language;
        EXPECT_EQ(sessionLocale().language(),
                  c.language == QLocale::AnyLanguage ? QLocale::German : c.language);
    }
    useLanguage(QLocale::AnyLanguage);
}
