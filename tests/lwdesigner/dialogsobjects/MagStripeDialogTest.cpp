// The Magnetic Stripe dialog through its launcher: the ISO and CUSTOM limits of each track, the
// check for an enabled track without data, Ok marking the document as changed without an undo
// step, Cancel and the close box leaving the stripe as it was (the track panels edit the working
// copy), the coercivity, a track switched off and on, help and a picture of each tab.
#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "document/clsEditHistory.h"
#include "foundation/modMisc.h"
#include "lwdesigner/controls/ucFilteredText.h"
#include "lwdesigner/dialogs/objects/frmMagStripe.h"
#include "lwdesigner/editors/ucSelectDBField.h"
#include "lwdesigner/editors/ucTrackData.h"
#include "objects/clsIDModules.h"
#include "objects/clsMagStripe.h"
#include "objects/clsSerializedData.h"
#include "objects/clsVariableData.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/modIcons.h"
#include "print/clsPrinterSettings.h"
#include "text/modL10.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {
using dialogtest::click;

// Each test follows one path: fill the document's stripe with setTrack, queue an answer, then call
// the launcher, which runs that answer on the open dialog. The answer has to be queued before the
// launcher is called. Values caught inside the answer are compared after the launcher returns,
// together with what the stripe then holds.
class MagStripeDialog : public dialogtest::DialogFixture {
protected:
    // The base sets up the document and the dialog runner first. The scripted message service then
    // takes the place of message boxes, so a refusal at Ok is recorded in messages and nobody has
    // to answer it.
    void SetUp() override {
        DialogFixture::SetUp();
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        modL10::installServices();
    }
    // Undoes SetUp in reverse. The message service and the localizer are set through free
    // functions and would outlive the fixture, so both are cleared before the base takes its own
    // parts down.
    void TearDown() override {
        ui::setMessageService(nullptr);
        modMisc::setLocalizer(nullptr);
        DialogFixture::TearDown();
    }
    // Looked up afresh on each call, so it follows a test that replaces document, and after Ok it
    // gives the stripe the document holds then. The document's modules must be a clsIDModules.
    std::shared_ptr<clsMagStripe> stripe() const {
        return std::dynamic_pointer_cast<clsIDModules>(document->getIDModules())->getMagStripe();
    }
    // Track n of the stripe: enabled or not, its source, fixed text and database text.
    void setTrack(int32_t n, bool enabled, int32_t source, const QString &fixed,
                  const QString &dbText = QString(), int32_t standard = 0) {
        // Tracks are counted from 1. The fixed and the database text are both written whatever the
        // source is, so a test can leave a value in the source not in use. As literals the sources
        // are 0 fixed text, 1 database, 2 counter and 3 prompt; standard 0 is ISO and 1 is CUSTOM.
        const auto t = stripe()->getTrackData(n);
        t->setTrackEnabled(enabled);
        t->setEncodingStandard(standard);
        t->getVariableData()->setDataSource(source);
        t->getVariableData()->setFixedInputData(fixed);
        t->getVariableData()->setDBText(dbText);
    }
    static ucTrackData *panel(QDialog &d, int n) {
        // The panels of the three tracks have children of the same names, so controls of a track
        // are searched from its own panel. A search from the dialog could return another track's
        // control.
        return d.findChild<ucTrackData *>(QString("ucTrackData_%1").arg(n));
    }
    static ucFilteredText *fixedBox(QDialog &d, int n) {
        return panel(d, n)->findChild<ucFilteredText *>("txtFixedData");
    }
    static void pickStandard(QDialog &d, int n, int code) {
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user, so the signal is sent by hand. The stored code serves as the row of the list
        // too: row 0 is ISO, row 1 CUSTOM.
        auto *combo = panel(d, n)->findChild<QComboBox *>("cboEncodingStandard");
        combo->setCurrentIndex(code);
        emit combo->activated(code);
    }
    // Kept apart from undoRecords() because Ok has to set this without adding an undo step.
    bool needToSave() const { return document->getDocumentHistory()->needToSave(); }

    std::shared_ptr<ui::ScriptedMessageService> messages;
};

// The sets are compared as whole strings with the filter of the box, so the order of the
// characters counts as well, with the space last on track 1.
const QString kTrack1Iso = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ$^()/- ";
const QString kDigitsIso = "0123456789=";
QString printable() {
    QString s;
    // From space (32) to tilde (126), 95 characters. The counter stops at 127, which still fits a
    // signed char.
    for (char c = ' '; c <= '~'; ++c) s += QLatin1Char(c);
    return s;
}

TEST_F(MagStripeDialog, EachTrackTakesTheLimitsOfItsStoredStandard) {
    struct Limits {
        int maxLength;
        QString chars;
    };
    // Indexed by track number less one, like maxCaptions and standards.
    const Limits iso[3] = {{78, kTrack1Iso}, {39, kDigitsIso}, {106, kDigitsIso}};
    const Limits custom = {255, printable()};
    const char *const maxCaptions[3] = {"Maximum characters : 78", "Maximum characters : 39",
                                        "Maximum characters : 106"};
    // Over the three rounds each track is seen under both standards, and two rounds mix them, so a
    // limit applied to the wrong track would show.
    for (const auto &standards : {std::array{0, 0, 0}, std::array{1, 0, 0}, std::array{0, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << standards[0] << standards[1] << standards[2]);
        document = newDocument();
        // The source is the counter, yet the limits are read from the fixed-text box: they have to
        // be set there whichever source is chosen.
        for (int n = 1; n <= 3; ++n) setTrack(n, true, 2, "", "", standards[n - 1]);
        answer([&](QDialog &d) {
            for (int n = 1; n <= 3; ++n) {
                const Limits &expected = standards[n - 1] == 1 ? custom : iso[n - 1];
                EXPECT_EQ(fixedBox(d, n)->lbwMaxLength(), expected.maxLength) << n;
                EXPECT_EQ(fixedBox(d, n)->lbwFilterString(), expected.chars) << n;
                // The captions are always the ISO row's (hidden under CUSTOM).
                EXPECT_EQ(panel(d, n)->findChild<QLabel *>("lblMaxLength")->text(),
                          maxCaptions[n - 1]);
                // isHidden tells whether the label itself was hidden. isVisible would also be
                // false for a label on a tab page that is not in front.
                EXPECT_EQ(panel(d, n)->findChild<QLabel *>("lblMaxLength")->isHidden(),
                          standards[n - 1] == 1);
            }
            click(d, "cmdCancel");
        });
        EXPECT_FALSE(modDialogs::showMagStripeDialog(document));
    }
}

TEST_F(MagStripeDialog, PickingAStandardChangesTheLimitsOfThatTrackOnly) {
    // Starts with a valid ISO text, so that the emptying on the change of standard can be seen.
    setTrack(2, true, 0, "123=45");
    QString custom, backToIso;
    answer([&](QDialog &d) {
        pickStandard(d, 2, 1);
        EXPECT_EQ(fixedBox(d, 2)->lbwMaxLength(), 255);
        EXPECT_EQ(fixedBox(d, 2)->getText(), ""); // a fixed text is emptied on a change
        // 304 characters are offered, 4 and then 300 nines. CUSTOM takes them all but keeps 255,
        // so 251 nines remain.
        fixedBox(d, 2)->setText(QString("Ab~ ") + QString(300, '9'));
        custom = fixedBox(d, 2)->getText();
        pickStandard(d, 2, 0);
        EXPECT_EQ(fixedBox(d, 2)->lbwMaxLength(), 39);
        // The filter drops single characters and keeps the rest of the text: "a" and "b" go,
        // "12=3" stays.
        fixedBox(d, 2)->setText("12ab=3");
        EXPECT_EQ(fixedBox(d, 2)->getText(), "12=3");
        // 63 characters are offered and 39 kept, the first 3 and 36 sevens.
        fixedBox(d, 2)->setText(QString("12=") + QString(60, '7'));
        backToIso = fixedBox(d, 2)->getText();
        // The other tracks keep theirs.
        EXPECT_EQ(fixedBox(d, 1)->lbwMaxLength(), 78);
        EXPECT_EQ(fixedBox(d, 3)->lbwMaxLength(), 106);
        click(d, "cmdOk");
    });
    EXPECT_TRUE(modDialogs::showMagStripeDialog(document));
    EXPECT_EQ(custom, QString("Ab~ ") + QString(251, '9'));
    EXPECT_EQ(backToIso, QString("12=") + QString(36, '7'));
    EXPECT_EQ(stripe()->getTrackData(2)->getVariableData()->getFixedInputData(), backToIso);
    EXPECT_EQ(stripe()->getTrackData(2)->getEncodingStandard(), 0);
    // The density is checked as well as the standard: after going to CUSTOM and back, track 2 must
    // be stored with 75 bits per inch.
    EXPECT_EQ(stripe()->getTrackData(2)->getBitsPerInch(), 75);
}

// What is typed for a track and cannot reach the card as it stands is refused at OK, naming the
// characters, and the dialog stays open with the stripe as it was: a counter's prefix or suffix
// outside the track's set (it kept only the characters the track takes, "AB;3x7" becoming "37"
// without a word), and CUSTOM data holding what the printer's commands use around a track ("~"
// and the family's sentinels: "AB?~2;999" went to a Fargo printer as ~1%AB?~2;999?, a track-2
// command inside track 1). Another printer's own characters are data.
TEST_F(MagStripeDialog, OkRefusesTypedDataTheTrackCannotCarryToThePrinter) {
    // The shared end of the refusals that come from the printer's commands. Those that come from
    // the track's own set list what the track takes instead.
    const QString commands = "the card printer's commands use them to mark the track's data.";
    struct Case {
        const char *what;
        int32_t printerType, track, standard, source;
        const char *typed; // into the fixed text, or the counter's prefix and suffix
        QString refusal;   // "" when OK takes it
    };
    // The refusal names each offending character once, in the order typed. "AB;3x7" goes into both
    // prefix and suffix, yet A, B, ; and x are named one time each, while 3 and 7 pass. The
    // printer type decides for CUSTOM data: "AB?~2;999" is refused for type 1 and accepted for
    // type 8, which has no card printer. The ISO cases use type 8, so that the track's set alone
    // can refuse them.
    const Case cases[] = {
        {"prefix outside track 2's set", 8, 2, 0, clsVariableData::SerialSource, "AB;3x7",
         "Track 2 cannot encode \"A\", \"B\", \";\", \"x\": it takes 0-9 and = only."},
        {"prefix in small letters on track 1", 8, 1, 0, clsVariableData::SerialSource, "ab-1",
         "Track 1 cannot encode \"a\", \"b\": it takes 0-9, A-Z, space and $ ^ ( ) / - only."},
        {"prefix track 2 takes", 8, 2, 0, clsVariableData::SerialSource, "12=", ""},
        {"Fargo's sentinels", 1, 1, 1, clsVariableData::FixedSource, "AB?~2;999",
         "Track 1 cannot encode \"?\", \"~\", \";\": " + commands},
        {"Datacard's start sentinel", 3, 2, 1, clsVariableData::FixedSource, "50%",
         "Track 2 cannot encode \"%\": " + commands},
        {"Evolis' bar in a counter's prefix", 5, 3, 1, clsVariableData::SerialSource, "A|",
         "Track 3 cannot encode \"|\": " + commands},
        {"a Zebra card printer's tilde", 0, 1, 1, clsVariableData::FixedSource, "A~B",
         "Track 1 cannot encode \"~\": " + commands},
        {"Fargo's sentinels on a Zebra card printer", 0, 1, 1, clsVariableData::FixedSource,
         "50%;x?", ""},
        {"no card printer", 8, 1, 1, clsVariableData::FixedSource, "AB?~2;999", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        document = newDocument();
        document->getPrinterSettings()->setPrinterType(c.printerType);
        setTrack(c.track, true, c.source, "", "", c.standard);
        // The written form of the whole stripe, compared after a refusal to show that no setting
        // moved.
        const QString before = stripe()->writeObject();
        // One message service serves all the cases, so what an earlier case recorded has to go
        // before the count is checked.
        messages->clear();
        bool stillOpen = false;
        QStringList shown;
        answer([&](QDialog &d) {
            d.show();
            // The page of the track comes to the front first, as a box on a hidden page does not
            // take the focus until it is shown.
            d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(c.track - 1);
            std::vector<QLineEdit *> boxes;
            // A fixed text has one box, the line edit inside the filtered control. A counter has
            // two, and both receive the same characters.
            if (c.source == clsVariableData::FixedSource)
                boxes = {fixedBox(d, c.track)->findChild<QLineEdit *>("txtFilter")};
            else
                for (const char *name : {"txtPrefix", "txtSuffix"})
                    boxes.push_back(panel(d, c.track)->findChild<QLineEdit *>(name));
            for (QLineEdit *box : boxes) {
                box->setFocus();
                // The character travels as the text of the key event, so no key code has to be
                // found for it and signs such as "~" or "|" need no keyboard layout.
                for (const QChar ch : QString::fromUtf8(c.typed))
                    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch),
                                        Qt::NoModifier);
                // What the box kept is recorded and compared with what was typed. This shows that
                // the characters were accepted while typing and that it is Ok that refuses them.
                shown << box->text();
            }
            click(d, "cmdOk");
            stillOpen = d.isVisible();
            // A refused Ok leaves the dialog open, so Cancel ends it, and the launcher then
            // reports no change.
            if (stillOpen) click(d, "cmdCancel");
        });
        const bool changed = modDialogs::showMagStripeDialog(document);
        for (const QString &text : shown) EXPECT_EQ(text, QString::fromUtf8(c.typed)) << "as typed";
        EXPECT_EQ(stillOpen, !c.refusal.isEmpty());
        EXPECT_EQ(changed, c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(messages->shown().empty());
            const auto data = stripe()->getTrackData(c.track)->getVariableData();
            EXPECT_EQ(c.source == clsVariableData::FixedSource
                          ? data->getFixedInputData()
                          : data->getSerialDataProperties()->getPrefix(),
                      QString::fromUtf8(c.typed));
        } else {
            // ASSERT leaves the test when the count is wrong, so the first message is not read
            // from an empty list.
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->shown()[0].title, "Magnetic Stripe Data");
            EXPECT_EQ(messages->shown()[0].text,
                      c.refusal + "\r\nChange the track's data, or its encoding, before choosing "
                                  "OK.");
            EXPECT_EQ(stripe()->writeObject(), before);
        }
    }
}

// Which data counts depends on the source. A fixed text must not be empty, a database text must
// name a field, and a counter or prompt passes with no text at all.
TEST_F(MagStripeDialog, OkRefusesTheFirstEnabledTrackWithoutData) {
    struct Track {
        bool enabled;
        int32_t source;
        const char *fixed, *dbText;
    };
    struct Row {
        const char *what;
        Track tracks[3];
        int refused; // the track named, 0 when Ok goes through
    };
    // The fixed "9" in the database rows belongs to the source not in use and does not save the
    // track. "<<>>" is not empty but names no field, so track 3 is refused. With tracks 1 and 3
    // both empty, the lower number is named.
    const Row rows[] = {
        {"track 2 fixed and empty", {{false, 0, "", ""}, {true, 0, "", ""}, {false, 0, "", ""}}, 2},
        {"tracks 1 and 3 empty", {{true, 0, "", ""}, {false, 0, "1", ""}, {true, 0, "", ""}}, 1},
        {"a disabled empty track",
         {{true, 0, "A1", ""}, {false, 0, "", ""}, {false, 0, "", ""}},
         0},
        {"counter and prompt", {{true, 2, "", ""}, {true, 3, "", ""}, {false, 0, "", ""}}, 0},
        {"database without text", {{true, 1, "9", ""}, {false, 0, "", ""}, {false, 0, "", ""}}, 1},
        {"database with an empty field tag",
         {{false, 0, "", ""}, {false, 0, "", ""}, {true, 1, "9", "<<>>"}},
         3},
        {"database with fields",
         {{true, 1, "", "ID <<CardNo>>"}, {false, 0, "", ""}, {false, 0, "", ""}},
         0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        document = newDocument();
        for (int n = 1; n <= 3; ++n) {
            const Track &t = row.tracks[n - 1];
            setTrack(n, t.enabled, t.source, t.fixed, t.dbText);
        }
        const QString before = stripe()->writeObject();
        messages->clear();
        bool stillOpen = false;
        int tab = -1;
        answer([&](QDialog &d) {
            // The second page is put in front and must still be there after Ok, also when track 1
            // or 3 is refused: the message names the track, but the dialog does not turn to its
            // page.
            d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(1);
            click(d, "cmdOk");
            stillOpen = d.isVisible();
            tab = d.findChild<QTabWidget *>("SSTab1")->currentIndex();
            if (stillOpen) click(d, "cmdCancel");
        });
        const bool changed = modDialogs::showMagStripeDialog(document);
        EXPECT_EQ(changed, row.refused == 0);
        EXPECT_EQ(stillOpen, row.refused != 0);
        EXPECT_EQ(tab, 1);
        if (row.refused) {
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->shown()[0].title, "Empty Track Data");
            EXPECT_EQ(messages->shown()[0].text,
                      QString("Please enter data for the track %1").arg(row.refused));
            EXPECT_EQ(stripe()->writeObject(), before);
        } else {
            EXPECT_TRUE(messages->shown().empty());
            // A disabled track is stored with its values, switched off.
            for (int n = 1; n <= 3; ++n) {
                // Read from the stripe after Ok, for the tracks switched off too: in the second
                // row set, a disabled track has to come back with the values it was given.
                const auto t = stripe()->getTrackData(n);
                EXPECT_EQ(t->isTrackEnabled(), row.tracks[n - 1].enabled);
                EXPECT_EQ(t->getVariableData()->getFixedInputData(), row.tracks[n - 1].fixed);
            }
        }
    }
}

// Ok marks the document as changed even without a change, and records nothing to undo; Cancel
// and the close box leave the stripe and the saved state alone, whatever was edited on every
// page (the counter and prompt panels edit the working copy's settings, not the stripe's).
TEST_F(MagStripeDialog, OkMarksTheDocumentWithoutUndoAndCancelLeavesTheStripe) {
    // Cancel and the close box are tried with edits on every page, Ok without any, so that a
    // document marked by Ok cannot owe it to a change.
    for (const char *ending : {"cmdCancel", "close", "cmdOk"}) {
        SCOPED_TRACE(ending);
        document = newDocument();
        // The counter and the prompt need no text and track 3 is off, so the check for empty
        // tracks lets Ok through.
        setTrack(1, true, 2, "");
        setTrack(2, true, 3, "");
        setTrack(3, false, 0, "12");
        stripe()->setCoercivity(0);
        const QString before = stripe()->writeObject();
        bool edited = false;
        answer([&](QDialog &d) {
            // Turned into a std::string because two char pointers would be compared by address.
            if (std::string(ending) != "cmdOk") {
                // One edit for each kind of panel, then the track's switch and the coercivity, as
                // each could reach the stripe by a way of its own.
                panel(d, 1)->findChild<QLineEdit *>("txtPrefix")->setText("C-");
                panel(d, 2)->findChild<QLineEdit *>("txtFieldName")->setText("pin");
                fixedBox(d, 3)->setText("99");
                d.findChild<QCheckBox *>("chkEnableTrack_3")->click();
                d.findChild<QRadioButton *>("optHighCoercivity")->click();
                // Reading the controls (as isMagStripeIncluded wants) fills the working copy only.
                dynamic_cast<frmMagStripe &>(d).fetchCurrentObject();
                edited = true;
            }
            if (std::string(ending) == "close")
                d.close();
            else
                click(d, ending);
        });
        const bool changed = modDialogs::showMagStripeDialog(document);
        EXPECT_EQ(changed, std::string(ending) == "cmdOk");
        // For Cancel and close this also shows that filling the stripe directly, as setTrack does,
        // leaves the document unmarked.
        EXPECT_EQ(needToSave(), changed);
        EXPECT_EQ(undoRecords(), 0);
        if (edited) {
            EXPECT_EQ(stripe()->writeObject(), before);
        }
    }
    // Without a document the launcher returns false. No answer is queued for this call, as no
    // dialog is expected.
    EXPECT_FALSE(modDialogs::showMagStripeDialog(nullptr));
}

// A track not asking yet proposes, for when it asks, a prompt name no prompt of the document has
// ("prompt1" is track 1's here), where it proposed "prompt1" taken already; its own name stays
// when no other prompt has it.
TEST_F(MagStripeDialog, ATrackNotAskingYetProposesAPromptNameNotTaken) {
    document = newDocument();
    // Track 1 is the one asking and holds "prompt1". Track 2 therefore has to propose "prompt2",
    // while track 3 keeps "pin", which no other prompt uses.
    setTrack(1, true, 3, "");
    setTrack(2, true, 0, "12");
    setTrack(3, true, 0, "34");
    stripe()->getTrackData(3)->getVariableData()->getPromptedDataProperties()->setFieldName("pin");
    QStringList shown;
    answer([&](QDialog &d) {
        // The name is read from the prompt controls of all three panels, including the two whose
        // source is fixed text.
        for (int n = 1; n <= 3; ++n)
            shown << panel(d, n)->findChild<QLineEdit *>("txtFieldName")->text();
        click(d, "cmdCancel");
    });
    modDialogs::showMagStripeDialog(document);
    EXPECT_EQ(shown, (QStringList{"prompt1", "prompt2", "pin"}));
}

TEST_F(MagStripeDialog, CoercivityOpensOnHighOnlyForOneAndReadsBackAsChosen) {
    struct Row {
        int32_t stored;
        bool high;
        const char *choose;
        int32_t stored_after;
    };
    // Stored 2 opens on Low and is written back as 0 although nothing was chosen: Ok stores what
    // the two buttons show, not the value that was loaded.
    const Row rows[] = {{1, true, nullptr, 1},
                        {0, false, nullptr, 0},
                        {2, false, nullptr, 0},
                        {1, true, "optLowCoercivity", 0},
                        {0, false, "optHighCoercivity", 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.stored << (row.choose ? row.choose : ""));
        // A new document passes the check for empty tracks as it stands, so no track has to be
        // filled before Ok.
        document = newDocument();
        stripe()->setCoercivity(row.stored);
        bool high = false;
        answer([&](QDialog &d) {
            // Read before the choice is made, to catch the button the dialog opened on. The line
            // after it checks that exactly one of the two is on.
            high = d.findChild<QRadioButton *>("optHighCoercivity")->isChecked();
            EXPECT_NE(high, d.findChild<QRadioButton *>("optLowCoercivity")->isChecked());
            if (row.choose) d.findChild<QRadioButton *>(row.choose)->click();
            click(d, "cmdOk");
        });
        EXPECT_TRUE(modDialogs::showMagStripeDialog(document));
        EXPECT_EQ(high, row.high);
        EXPECT_EQ(stripe()->getCoercivity(), row.stored_after);
    }
}

TEST_F(MagStripeDialog, ATrackSwitchedOffKeepsItsValuesGreyed) {
    setTrack(3, true, 0, "4455");
    answer([&](QDialog &d) {
        auto *check = d.findChild<QCheckBox *>("chkEnableTrack_3");
        EXPECT_TRUE(check->isChecked());
        // click() goes the way of a user's click, with its signals, so the dialog's own handling
        // greys the panel.
        check->click();
        EXPECT_FALSE(d.findChild<QWidget *>("fraTrackData_3")->isEnabled());
        EXPECT_FALSE(panel(d, 3)->isPanelEnabled());
        EXPECT_FALSE(fixedBox(d, 3)->isEnabled());
        EXPECT_EQ(fixedBox(d, 3)->getText(), "4455");
        auto &stripeDialog = dynamic_cast<frmMagStripe &>(d);
        // The working copy as last read: still the stripe's until the controls are read.
        EXPECT_TRUE(stripeDialog.isMagStripeIncluded());
        // This reads the controls into the working copy. With track 3 off no track is left
        // enabled, so the stripe no longer counts as included.
        stripeDialog.fetchCurrentObject();
        EXPECT_FALSE(stripeDialog.isMagStripeIncluded());
        // The working copy still has the track off from the last reading, and it is not read again
        // here. Ok has to read the controls itself for the track to be stored as enabled.
        check->click();
        EXPECT_TRUE(d.findChild<QWidget *>("fraTrackData_3")->isEnabled());
        EXPECT_TRUE(panel(d, 3)->isPanelEnabled());
        EXPECT_EQ(fixedBox(d, 3)->getText(), "4455");
        click(d, "cmdOk");
    });
    EXPECT_TRUE(modDialogs::showMagStripeDialog(document));
    EXPECT_TRUE(stripe()->getTrackData(3)->isTrackEnabled());
    EXPECT_EQ(stripe()->getTrackData(3)->getVariableData()->getFixedInputData(), "4455");
}

// Also the pictures for review: with LW_SCREENSHOT_DIR set (tools/screenshots) each tab is saved
// there as frmMagStripe-track-<n>.png.
TEST_F(MagStripeDialog, HelpAndEveryTabShowingItsTrack) {
    modIcons::installIconTheme();
    // The three tracks use a fixed text, a counter and a CUSTOM database text, so each page shows
    // a different panel and the pictures can be told apart.
    setTrack(1, true, 0, "B4000123^LEE/ANN^2912");
    setTrack(2, true, 2, "");
    setTrack(3, true, 1, "", "<<CardNo>>=<<Expiry>>", 1);
    QList<QImage> pages;
    answer([&](QDialog &d) {
        // The button and F1 must both ask for the same topic, which gives two entries of 65 in
        // helpAsked.
        click(d, "cmdHelp");
        QTest::keyClick(&d, Qt::Key_F1);
        auto *tabs = d.findChild<QTabWidget *>("SSTab1");
        EXPECT_EQ(tabs->currentIndex(), 0);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            d.adjustSize();
            // Turned into an image because a QImage can be compared by content with ==, which a
            // QPixmap does not offer.
            pages << d.grab().toImage();
        }
        click(d, "cmdCancel");
    });
    modDialogs::showMagStripeDialog(document);
    EXPECT_EQ(helpAsked, std::vector<int>({65, 65}));
    // The topic asked for must also have its page among the help files in the source tree.
    EXPECT_TRUE(QFile::exists(lwtest::sourceDir() + "/data/Data/Help/65.html"));
    // Stops here when a page is missing, before the pictures are indexed.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_NE(pages[1], pages[0]);
    EXPECT_NE(pages[2], pages[1]);
    const QString shots = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    // Without the variable the loop does not run and no file is written. The index counts from 0,
    // so the page of track 1 is saved under number 1.
    for (int i = 0; i < pages.size() && !shots.isEmpty(); ++i)
        EXPECT_TRUE(pages[i].save(QString("%1/frmMagStripe-track-%2.png").arg(shots).arg(i + 1)));
}
} // namespace
