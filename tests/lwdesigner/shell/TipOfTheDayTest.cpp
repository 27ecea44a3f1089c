// Tip of the Day: which tip a start shows from the stored counter, paging, comments and empty
// lines, a missing list, and what OK and the close box do to the Tips preference.
#include "TestSupport.h"

#include "foundation/clsPreferences.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/common/modSettingsStore.h"
#include "lwdesigner/shell/frmTooltip.h"
#include "startup/modLanguageFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QString counter() {
    return modSettingsStore::getSetting("lbw", "options", "tip count", "missing");
}

class TipOfTheDay : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(modFilePaths::getLanguagesFolder() + "/English");
        QFile::remove(modSettingsStore::getSettingsFilePath("lbw"));
        QFile::remove(modFilePaths::getTipOfTheDayFilePath());
        modMisc::createPreferences();
    }
    void TearDown() override { modMisc::releasePreferences(); }

    static void writeTips(const QByteArray &text) {
        QFile file(modFilePaths::getTipOfTheDayFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static QByteArray numberedTips(int count) {
        QByteArray text = "# tips\n\n";
        for (int i = 1; i <= count; ++i) text += "Tip " + QByteArray::number(i) + "\r\n";
        return text;
    }
};

TEST_F(TipOfTheDay, EachStartShowsTheTipAfterTheStoredOneAndPagingStoresIt) {
    struct Case {
        const char *stored; // "" when the counter is missing
        const char *shown;
        const char *button; // "next", "prev" or ""
        const char *after;
    };
    const Case kCases[] = {
        {"", "Tip 1", "", "1"},       // a user's first start
        {"5", "Tip 6", "next", "7"},  // Next stores what it shows
        {"12", "Tip 1", "", "1"},     // after the last comes the first
        {"0", "Tip 1", "prev", "12"}, // Previous from the first is the last
        {"11", "Tip 12", "next", "1"},
        {"40", "Tip 1", "", "1"}, // a list that became shorter starts again
        {"x", "Tip 1", "", "1"},  // no number reads as 0
    };
    writeTips(numberedTips(12));
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.stored);
        QFile::remove(modSettingsStore::getSettingsFilePath("lbw"));
        if (*c.stored) modSettingsStore::saveSetting("lbw", "options", "tip count", c.stored);
        frmTooltip dialog;
        EXPECT_EQ(dialog.tipCount(), 12);
        EXPECT_EQ(dialog.ui.lblTipText->text(), QString::fromUtf8(c.shown));
        if (QByteArray(c.button) == "next") QTest::mouseClick(dialog.ui.cmdNextTip, Qt::LeftButton);
        if (QByteArray(c.button) == "prev") QTest::mouseClick(dialog.ui.cmdPrevTip, Qt::LeftButton);
        EXPECT_EQ(counter(), QString::fromLatin1(c.after));
    }
}

TEST_F(TipOfTheDay, CommentsAndEmptyLinesAreSkippedButIndentedHashesAreTips) {
    writeTips("# only comments\n\n#\n");
    {
        modSettingsStore::saveSetting("lbw", "options", "tip count", "3");
        frmTooltip dialog;
        EXPECT_EQ(dialog.tipCount(), 0);
        EXPECT_TRUE(dialog.ui.lblTipText->text().isEmpty());
        QTest::mouseClick(dialog.ui.cmdNextTip, Qt::LeftButton);
        QTest::mouseClick(dialog.ui.cmdPrevTip, Qt::LeftButton);
        EXPECT_TRUE(dialog.ui.lblTipText->text().isEmpty());
        EXPECT_EQ(counter(), "3"); // unchanged
    }
    writeTips("# heading\n  # not a comment\n\nÉtiquettes: « UTF-8 » text\n   \n");
    QFile::remove(modSettingsStore::getSettingsFilePath("lbw"));
    frmTooltip dialog;
    ASSERT_EQ(dialog.tipCount(), 3);
    EXPECT_EQ(dialog.ui.lblTipText->text(), "  # not a comment");
    QTest::mouseClick(dialog.ui.cmdNextTip, Qt::LeftButton);
    EXPECT_EQ(dialog.ui.lblTipText->text(), QString::fromUtf8("Étiquettes: « UTF-8 » text"));
    QTest::mouseClick(dialog.ui.cmdNextTip, Qt::LeftButton);
    EXPECT_EQ(dialog.ui.lblTipText->text(), "   "); // blanks only: still a tip
}

TEST_F(TipOfTheDay, MissingListSaysSoAndOkStillStoresTheCheckBox) {
    frmTooltip dialog;
    EXPECT_EQ(dialog.ui.lblTipText->text(), "'Tip of the day' list missing!");
    EXPECT_EQ(counter(), "missing");
    EXPECT_TRUE(dialog.ui.chkLoadTipsAtStartup->isChecked());
    dialog.show();
    dialog.ui.chkLoadTipsAtStartup->setChecked(false);
    QTest::mouseClick(dialog.ui.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(modMisc::getPreferences()->isTipsWindowVisible());
}

TEST_F(TipOfTheDay, ClosingWithTheCloseBoxLeavesThePreferenceAlone) {
    writeTips(numberedTips(2));
    frmTooltip dialog;
    dialog.show();
    dialog.ui.chkLoadTipsAtStartup->setChecked(false);
    dialog.close();
    EXPECT_TRUE(modMisc::getPreferences()->isTipsWindowVisible());
    // Each showing starts with the box checked again.
    frmTooltip again;
    EXPECT_TRUE(again.ui.chkLoadTipsAtStartup->isChecked());
}

QStringList shippedTips(const QString &language) {
    QFile file(lwtest::sourceDir() + "/data/Data/Program Data/Language/" + language +
               "/tipoftheday.txt");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << language.toStdString();
    QStringList tips;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#')) tips << line;
    return tips;
}

// The keys, switches and numbers a tip names ("F6", "Ctrl+F1", "/copies", "2,5-9,12"), each
// once, in a fixed order: a sentence may name them again or in another order.
QStringList namedKeys(const QString &tip) {
    static const QRegularExpression key(
        QStringLiteral(R"((?:Ctrl\+)?F\d+|Ctrl\+[A-Z]|/[a-z]+|[\d,-]*\d)"));
    QStringList keys;
    for (auto it = key.globalMatch(tip); it.hasNext();) keys << it.next().captured();
    keys.removeDuplicates();
    keys.sort();
    return keys;
}

TEST(ShippedTips, TheDesignerShipsAtLeastTwentyTips) {
    EXPECT_GE(shippedTips("English").size(), 20);
}

// Tip of the Day reads the tips of the language the user chose: each language ships every tip
// in its own words, in the English order (the next start goes on from the same number), naming
// the same keys.
TEST(ShippedTips, EveryLanguageShipsEveryTipInItsOwnWordsInTheSameOrder) {
    const QStringList english = shippedTips("English");
    for (const char *language : {"French", "Spanish", "Dutch"}) {
        const QStringList tips = shippedTips(language);
        ASSERT_EQ(tips.size(), english.size()) << language;
        for (qsizetype i = 0; i < tips.size(); ++i) {
            EXPECT_NE(tips[i], english[i]) << language << " tip " << i + 1;
            EXPECT_EQ(namedKeys(tips[i]), namedKeys(english[i]))
                << language << " tip " << i + 1 << ": " << tips[i].toStdString();
        }
    }
}
} // namespace
