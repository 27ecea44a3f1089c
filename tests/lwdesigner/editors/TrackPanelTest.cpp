// The magnetic track panel: what priming shows for each source and standard, the change of
// standard (the fixed text emptied only under a fixed source, the ISO density shown, the event
// raised), emptiness by source (an empty field tag counts as empty), that every source's values
// are read back whichever is chosen, enabling, the lists' unknown codes and the smallest size.
#include "database/clsDBAddress.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabaseClasses.h"
#include "document/clsDocument.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "lwdesigner/controls/ucFilteredText.h"
#include "lwdesigner/editors/ucSelectDBField.h"
#include "lwdesigner/editors/ucTrackData.h"
#include "objects/clsTrackData.h"
#include "objects/clsVariableData.h"
#include "text/widgets/ucSpinText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
constexpr int32_t kIsoDensity = 210;

// A track with something in every source, so that a lost value shows.
std::shared_ptr<clsTrackData> track(int32_t source, int32_t standard, int32_t density = 120) {
    auto t = std::make_shared<clsTrackData>();
    t->setEncodingStandard(standard);
    t->setBitsPerInch(density);
    const auto data = t->getVariableData();
    data->setDataSource(source);
    data->setFixedInputData("12345");
    data->setDBText("No <<CardNo>>");
    data->getSerialDataProperties()->setPrefix("S-");
    data->getPromptedDataProperties()->setFieldName("pin");
    return t;
}

class TrackPanel : public ::testing::Test {
protected:
    void SetUp() override {
        modClassFactory::registerFoundationClasses();
        modDocumentClasses::registerDocumentClasses();
        modDatabaseClasses::registerDatabaseClasses();
        panel.setISOBPI(kIsoDensity);
        panel.setUsableChars("0123456789=");
        panel.setMaxLength(39);
        panel.resize(600, 400);
        panel.show();
    }
    void prime(const std::shared_ptr<clsTrackData> &t) { panel.setDocument(document, t.get()); }
    QWidget *page(int i) { return panel.findChild<QWidget *>(QString("fraTrackData_%1").arg(i)); }
    int shownPage() {
        int shown = -1;
        for (int i = 0; i < 4; ++i)
            if (page(i)->isVisible()) {
                EXPECT_EQ(shown, -1) << "two pages shown";
                shown = i;
            }
        return shown;
    }
    ucFilteredText *fixed() { return panel.findChild<ucFilteredText *>("txtFixedData"); }
    ucSpinText *density() { return panel.findChild<ucSpinText *>("ucSpinTextBPI"); }
    QComboBox *standards() { return panel.findChild<QComboBox *>("cboEncodingStandard"); }
    QListWidget *sources() { return panel.findChild<QListWidget *>("lstDataSource"); }
    ucSelectDBField *database() { return panel.findChild<ucSelectDBField *>("ucSelectDBField1"); }
    void pickStandard(int code) {
        standards()->setCurrentIndex(code);
        emit standards()->activated(code);
    }

    std::shared_ptr<clsDocument> document;
    ucTrackData panel;
};

TEST_F(TrackPanel, PrimingShowsTheSourcesPageAndTheDensityOfTheStandardQuietly) {
    struct Row {
        int32_t source, standard;
        int shownDensity;
    };
    const Row rows[] = {
        {0, 0, kIsoDensity}, {1, 0, kIsoDensity}, {2, 1, 120}, {3, 1, 120}, {0, 1, 120}};
    QSignalSpy changed(&panel, &ucTrackData::encodingStdChanged);
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "source " << row.source << " standard " << row.standard);
        const auto t = track(row.source, row.standard);
        prime(t);
        EXPECT_TRUE(document); // a new document is made and handed back
        EXPECT_EQ(shownPage(), row.source);
        EXPECT_EQ(standards()->currentIndex(), row.standard);
        EXPECT_EQ(density()->getCurrentValue(), row.shownDensity);
        const bool iso = row.standard == 0;
        EXPECT_EQ(density()->isVisible(), iso);
        for (const char *label :
             {"lblBitsPerInch", "lblAllowedCharSet", "lblMaxLength", "lblSeparatorChar"})
            EXPECT_EQ(!panel.findChild<QLabel *>(label)->isHidden(), iso) << label;
        // Nothing is emptied, even under CUSTOM, and every page shows its own values.
        EXPECT_EQ(fixed()->getText(), "12345");
        EXPECT_EQ(database()->getDBText(), "No <<CardNo>>");
        EXPECT_EQ(panel.findChild<QLineEdit *>("txtPrefix")->text(), "S-");
        EXPECT_EQ(panel.findChild<QLineEdit *>("txtFieldName")->text(), "pin");
        // Read back unchanged: a CUSTOM track keeps its density, an ISO one takes the ISO one.
        panel.readValuesFromUI(t.get());
        EXPECT_EQ(t->getBitsPerInch(), iso ? kIsoDensity : 120);
        EXPECT_EQ(t->getEncodingStandard(), row.standard);
        EXPECT_EQ(t->getVariableData()->getDataSource(), row.source);
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(TrackPanel, PickingAStandardEmptiesOnlyAFixedTextAndShowsTheIsoDensity) {
    struct Row {
        int32_t source;
        bool emptied;
    };
    for (const Row row : {Row{0, true}, Row{1, false}, Row{2, false}, Row{3, false}}) {
        SCOPED_TRACE(row.source);
        const auto t = track(row.source, 0, 120);
        prime(t);
        QSignalSpy changed(&panel, &ucTrackData::encodingStdChanged);
        pickStandard(0); // the standard shown: nothing happens
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(fixed()->getText(), "12345");
        pickStandard(1);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed[0][0].toInt(), 1);
        EXPECT_EQ(fixed()->getText(), row.emptied ? "" : "12345");
        EXPECT_FALSE(density()->isVisible());
        // The ISO density under either standard after a change, not the track's own.
        EXPECT_EQ(density()->getCurrentValue(), kIsoDensity);
        pickStandard(0);
        EXPECT_EQ(changed.count(), 2);
        EXPECT_TRUE(density()->isVisible());
        EXPECT_EQ(density()->getCurrentValue(), kIsoDensity);
        // Choosing a source shows its page and changes nothing.
        sources()->setCurrentRow(3 - row.source);
        EXPECT_EQ(shownPage(), 3 - row.source);
        EXPECT_EQ(changed.count(), 2);
    }
}

// Every source's values go into the track whichever is chosen; the serial and prompt settings
// are written into the track's own objects, which the panel holds.
TEST_F(TrackPanel, ReadingBackWritesEverySourceIntoTheTrack) {
    const auto t = track(0, 1, 99);
    prime(t);
    sources()->setCurrentRow(2);
    fixed()->setText("777");
    // Kept as typed: the stripe dialog's OK refuses what the track cannot take.
    panel.findChild<QLineEdit *>("txtPrefix")->setText("C-9=");
    panel.findChild<QLineEdit *>("txtFieldName")->setText("code");
    database()->setLbwFieldSource(1);
    database()->textBox()->box()->setText("Card <<CardNo>>");
    panel.readValuesFromUI(t.get());
    const auto data = t->getVariableData();
    EXPECT_EQ(data->getDataSource(), 2);
    EXPECT_EQ(data->getFixedInputData(), "777");
    EXPECT_EQ(data->getDBText(), "Card <<CardNo>>");
    EXPECT_EQ(data->getSerialDataProperties()->getPrefix(), "C-9=");
    EXPECT_EQ(data->getPromptedDataProperties()->getFieldName(), "code");
    EXPECT_EQ(t->getBitsPerInch(), 99);
    EXPECT_EQ(t->getEncodingStandard(), 1);
    // The track's enabled flag is the host's.
    t->setTrackEnabled(true);
    panel.readValuesFromUI(t.get());
    EXPECT_TRUE(t->isTrackEnabled());
    // Codes the lists cannot show leave them where they are, and read back as that entry.
    const auto odd = track(7, 4);
    ucTrackData fresh;
    fresh.setDocument(document, odd.get());
    fresh.readValuesFromUI(odd.get());
    EXPECT_EQ(odd->getVariableData()->getDataSource(), 0);
    EXPECT_EQ(odd->getEncodingStandard(), 0);
}

// The combined text the panel was primed with is where Ctrl+Z stops: it takes back what the
// user typed, never the text as it came.
TEST_F(TrackPanel, UndoInTheCombinedTextStopsAtTheTextItCameWith) {
    const auto t = track(1, 0);
    t->getVariableData()->setDBText(QString::fromUtf16(u"N\u00ba <<CardNo>>"));
    prime(t);
    QWidget *text = database()->textBox();
    QTest::keyClick(text, Qt::Key_End);
    QTest::keyClicks(text, "9");
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    panel.readValuesFromUI(t.get());
    EXPECT_EQ(t->getVariableData()->getDBText(), QString::fromUtf16(u"N\u00ba <<CardNo>>"));
}

QString makeCards(const QString &path) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "cards");
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec("CREATE TABLE Cards (CardNo TEXT, Holder TEXT)"));
        EXPECT_TRUE(query.exec("INSERT INTO Cards VALUES ('4000123', 'Ann Lee')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("cards");
    return path;
}

TEST_F(TrackPanel, EmptinessFollowsTheChosenSourceAndAnEmptyTagIsEmpty) {
    QTemporaryDir dir;
    struct Row {
        const char *what;
        int32_t source;
        const char *fixedText, *dbText;
        bool linked, empty;
    };
    const Row rows[] = {
        {"fixed, empty", 0, "", "<<CardNo>>", false, true},
        {"fixed, filled", 0, "1", "", false, false},
        {"database, no text", 1, "12", "", false, true},
        {"database, an empty tag", 1, "12", "<<>>", false, true},
        {"database, combined text", 1, "", "No <<CardNo>>", false, false},
        {"database, one field of the linked table", 1, "", "<<CardNo>>", true, false},
        {"counter", 2, "", "", false, false},
        {"prompt", 3, "", "", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        document = std::make_shared<clsDocument>();
        if (row.linked) {
            auto *settings =
                std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings())
                    ->getSettings();
            clsDBAddress address;
            address.setDataSourceType(1);
            address.setConnectionSettings(makeCards(dir.filePath("cards.db")));
            settings->setDBAddress(&address);
            ASSERT_TRUE(settings->isLinked());
        }
        const auto t = track(row.source, 0);
        t->getVariableData()->setFixedInputData(row.fixedText);
        t->getVariableData()->setDBText(row.dbText);
        // Each track in a panel of its own, as each opening of the stripe's dialog has.
        ucTrackData own;
        own.setDocument(document, t.get());
        if (row.linked) {
            EXPECT_EQ(own.findChild<ucSelectDBField *>()->lbwFieldSource(), 0);
        }
        EXPECT_EQ(own.isDataEmpty(), row.empty);
        // What is empty is stored empty: no field named "" ever reaches the track.
        own.readValuesFromUI(t.get());
        EXPECT_NE(t->getVariableData()->getDBText(), "<<>>");
    }
    // An empty tag typed into the combined text is no data either.
    const auto typed = track(1, 0);
    prime(typed);
    database()->setLbwFieldSource(1);
    database()->textBox()->box()->setText("<<>>");
    EXPECT_TRUE(panel.isDataEmpty());
}

TEST_F(TrackPanel, TheDensityBoxIsEnabledOnlyUnderCustomWhenThePanelIsEnabled) {
    // The panel holds the track's own serial and prompt settings: the track outlives it.
    const auto t = track(0, 0);
    prime(t);
    panel.setEnabled(false);
    EXPECT_FALSE(density()->isEnabled());
    EXPECT_FALSE(fixed()->isEnabled());
    EXPECT_FALSE(sources()->isEnabled());
    EXPECT_FALSE(standards()->isEnabled());
    panel.setEnabled(true);
    EXPECT_FALSE(density()->isEnabled()); // ISO shown
    EXPECT_TRUE(fixed()->isEnabled());
    pickStandard(1);
    panel.setEnabled(false);
    EXPECT_FALSE(density()->isEnabled());
    panel.setEnabled(true);
    EXPECT_TRUE(density()->isEnabled()); // CUSTOM shown, the box hidden
    // Back to ISO: the ISO density in a box the user can change, and what it holds is stored.
    pickStandard(0);
    EXPECT_TRUE(density()->isVisible());
    EXPECT_TRUE(density()->isEnabled());
    density()->setCurrentValue(150);
    panel.readValuesFromUI(t.get());
    EXPECT_EQ(t->getBitsPerInch(), 150);
}

TEST_F(TrackPanel, NeverSmallerThanItsSmallestSize) {
    panel.resize(267, 133); // 4000 by 2000 twips
    EXPECT_EQ(panel.size(), QSize(ucTrackData::kMinWidth, ucTrackData::kMinHeight));
}
} // namespace
