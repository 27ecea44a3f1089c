// The zoom box of the main window's property band: how it writes and reads a zoom, what typing,
// Enter, Escape, leaving the box and picking a preset do to the active document window, the zoom
// steps it shows, and that the program's own writes never apply a zoom.
#include "DocWindowTestSupport.h"
#include "MainWindowControls.h"

#include "database/modL10StoreReader.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "lwdesigner/mainwindow/PropertyBand.h"
#include "lwdesigner/mainwindow/modRefreshUIControls.h"
#include "lwdesigner/shell/modCommands.h"
#include "text/modL10.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <optional>

using namespace doctest;

namespace {
std::shared_ptr<clsDocument> fourByTwoInches() {
    return modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(4000, 2000), QString());
}

class ZoomBox : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        // The main window's first activation shows neither Welcome nor Tip of the Day.
        modMisc::getPreferences()->setWelcomeWindowVisibililty(false);
        modMisc::getPreferences()->setTipsWindowVisibililty(false);
        main->show();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
    }
    QLineEdit *edit() { return lwtest::zoomBox(*main)->lineEdit(); }
    QString shown() { return lwtest::zoomBox(*main)->currentText(); }
    double documentZoom(frmOUDoc *window) { return window->document()->getZoomValue(); }
    // The keys go to the widget with the focus, as the user's do: the box once clicked into.
    static QWidget *focused() { return QApplication::focusWidget(); }
    void type(const QString &text, Qt::Key key) {
        lwtest::zoomBox(*main)->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(focused(), lwtest::zoomBox(*main));
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier); // the whole text, typed over
        QTest::keyClick(focused(), Qt::Key_Delete);
        QTest::keyClicks(focused(), text);
        if (key != Qt::Key_unknown) QTest::keyClick(focused(), key);
    }
    // A zoom typed and Enter, as the user enters it.
    void enter(const QString &zoom) {
        type(zoom, Qt::Key_Return);
        ASSERT_EQ(shown(), zoom + QLatin1Char('%'));
    }
    // Tab takes the focus on to the next control.
    void leave() {
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_NE(focused(), lwtest::zoomBox(*main));
    }
};
} // namespace

TEST_F(ZoomBox, WritesThreeDecimalsWithTheLanguagesSignAndReadsEitherSign) {
    const lwtest::ScopedLocale locale("C");
    struct Write {
        double zoom;
        const char *text;
    };
    for (const Write &w : {Write{100, "100%"}, Write{156.25, "156.25%"},
                           Write{195.3125, "195.312%"}, Write{195.3135, "195.314%"},
                           Write{0.5, "0.5%"}, Write{64000, "64000%"}, Write{12.0004, "12%"}}) {
        main->propertyBand()->writeZoomValue(w.zoom);
        EXPECT_EQ(shown(), QString::fromLatin1(w.text)) << w.zoom;
    }
    struct Read {
        const char *text;
        std::optional<double> zoom;
    };
    for (const Read &r :
         {Read{"156.25%", 156.25}, Read{"  250", 250}, Read{"1,5", 1.5}, Read{"150,5 %", 150.5},
          Read{"-5%", -5}, Read{"12abc", {}}, Read{"1,000", {}}, Read{"1e3", {}}, Read{"0x10", {}},
          Read{"", {}}, Read{"-", {}}, Read{".", {}}, Read{"%", {}}, Read{"x100", {}}}) {
        lwtest::zoomBox(*main)->setEditText(QString::fromLatin1(r.text));
        EXPECT_EQ(main->propertyBand()->readZoomValue(), r.zoom) << r.text;
    }
}

// A zoom outside the label's limits is refused naming them, never clipped to one of them ("-1"
// once became 0.686 % without a word); every character typed stays as typed until Enter or
// leaving reads it ("1e3" was 13 %, "0x10" 10 %, "12abc" 12 %).
TEST_F(ZoomBox, TypedValuesOutsideTheLabelsLimitsOrNoZoomAreRefusedNamingWhatTheBoxTakes) {
    const lwtest::ScopedLocale locale("C");
    frmOUDoc *window = openWindow(fourByTwoInches());
    ASSERT_NE(window, nullptr);
    enter(QStringLiteral("100"));
    ASSERT_EQ(documentZoom(window), 100);
    struct Case {
        const char *typed;
        Qt::Key key;
        const char *said; // the refusal; "" when the zoom is taken or the box emptied
        double zoom;      // the document's afterwards
    };
    const Case cases[] = {
        {"5000", Qt::Key_Return, "is out of range", 100},
        {"1601", Qt::Key_Return, "is out of range", 100},
        {"0", Qt::Key_Tab, "is out of range", 100},
        {"-1", Qt::Key_Return, "is out of range", 100},
        {"1e3", Qt::Key_Return, "is not a number", 100},
        {"0x10", Qt::Key_Tab, "is not a number", 100},
        {"12abc", Qt::Key_Return, "is not a number", 100},
        {"½", Qt::Key_Return, "is not a number", 100},
        {"", Qt::Key_Tab, "", 100},
        {"1600", Qt::Key_Return, "", 1600},
        {"0.5", Qt::Key_Return, "", 0.5},
        {" 3 %", Qt::Key_Return, "", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        const double before = documentZoom(window);
        type(QString::fromUtf8(c.typed), Qt::Key_unknown);
        EXPECT_EQ(edit()->text(), QString::fromUtf8(c.typed)) << "kept as typed";
        EXPECT_EQ(documentZoom(window), before) << "nothing applied while typing";
        if (c.key == Qt::Key_Tab)
            leave();
        else
            QTest::keyClick(focused(), c.key);
        EXPECT_EQ(documentZoom(window), c.zoom);
        EXPECT_EQ(shown(), PropertyBand::zoomText(c.zoom));
        const QString said = QString::fromLatin1(c.said);
        ASSERT_EQ(messages->shown().size(), said.isEmpty() ? 0u : 1u);
        if (!said.isEmpty()) {
            const QString text = messages->shown()[0].text;
            EXPECT_TRUE(text.startsWith(
                QStringLiteral("\"%1\" %2").arg(QString::fromUtf8(c.typed).trimmed(), said)))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QLatin1String("0.5%")) && text.contains("1600%"))
                << text.toStdString();
        }
        enter(QStringLiteral("100"));
    }
    type(QStringLiteral("3a7%b5"), Qt::Key_unknown);
    EXPECT_EQ(shown(), QStringLiteral("3a7%b5")) << "every character stays";
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(shown(), QStringLiteral("100%"));
    EXPECT_EQ(documentZoom(window), 100);
}

TEST_F(ZoomBox, StepsInAndOutShowTheStepsAndStopAtTheMaximum) {
    frmOUDoc *window = openWindow(fourByTwoInches());
    ASSERT_NE(window, nullptr);
    enter(QStringLiteral("100"));
    for (const char *expected : {"125%", "156.25%", "195.312%"}) {
        ASSERT_TRUE(modCommands::runHandler(QStringLiteral("mnuZoomIn_Click")));
        EXPECT_EQ(shown(), QString::fromLatin1(expected));
    }
    enter(QStringLiteral("125"));
    modCommands::runHandler(QStringLiteral("mnuZoomOut_Click"));
    EXPECT_EQ(shown(), QStringLiteral("100%"));
    EXPECT_EQ(documentZoom(window), 100);

    enter(QStringLiteral("1600"));
    modCommands::runHandler(QStringLiteral("mnuZoomIn_Click"));
    EXPECT_EQ(shown(), QStringLiteral("1600%")) << "the maximum stays";
    EXPECT_EQ(documentZoom(window), 1600);
}

// A zoom typed and entered leaves the keyboard in the box; View > Zoom In then steps from it and
// takes the keyboard to the canvas, and leaving the box so does not put its old text back.
TEST_F(ZoomBox, AZoomStepTakenWhileTheBoxHasTheKeyboardIsKept) {
    frmOUDoc *window = openWindow(fourByTwoInches());
    ASSERT_NE(window, nullptr);
    enter(QStringLiteral("100"));
    ASSERT_EQ(focused(), lwtest::zoomBox(*main));
    QSignalSpy redisplays(window, &DocumentWindowBase::zoomChanged);
    main->menuEntry(QStringLiteral("mnuZoomIn"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(focused(), window->editor().picDoc);
    EXPECT_EQ(documentZoom(window), 125);
    EXPECT_EQ(shown(), QStringLiteral("125%"));
    EXPECT_EQ(redisplays.count(), 1);
}

TEST_F(ZoomBox, OnlyTheUsersPickAppliesAPreset) {
    // No document window: a pick changes the text only.
    lwtest::zoomBox(*main)->setCurrentIndex(3);
    emit lwtest::zoomBox(*main)->activated(3);
    EXPECT_EQ(shown(), QStringLiteral("100%"));

    frmOUDoc *window = openWindow(fourByTwoInches());
    ASSERT_NE(window, nullptr);
    enter(QStringLiteral("100"));
    // The program selecting an entry applies nothing (its signals are blocked by the writers,
    // and a changed index is not a pick).
    lwtest::zoomBox(*main)->setCurrentIndex(4);
    EXPECT_EQ(documentZoom(window), 100);
    // The user's pick: the entry is selected, then activated.
    lwtest::zoomBox(*main)->setCurrentIndex(5);
    emit lwtest::zoomBox(*main)->activated(5);
    EXPECT_EQ(shown(), QStringLiteral("400%"));
    EXPECT_EQ(documentZoom(window), 400);

    // Another window becoming active writes its zoom into the box without applying it.
    frmOUDoc *second = openWindow(fourByTwoInches());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(main->propertyBand()->readZoomValue(), documentZoom(second));
    EXPECT_EQ(documentZoom(window), 400);
}

// French reads either sign and shows the comma; "1,000" in English is refused naming the sign.
TEST_F(ZoomBox, ATypedZoomIsReadWithEitherDecimalSignAndAnAmbiguousOneIsRefused) {
    const lwtest::ScopedLocale locale("C");
    frmOUDoc *window = openWindow(fourByTwoInches());
    ASSERT_NE(window, nullptr);
    enter(QStringLiteral("100"));
    type(QStringLiteral("1,000"), Qt::Key_Return);
    EXPECT_EQ(documentZoom(window), 100);
    EXPECT_EQ(shown(), QStringLiteral("100%"));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith(
        QStringLiteral("\"1,000\" may be read two ways: type the number without a thousands "
                       "separator, with \".\" as its decimal sign.")));
    type(QStringLiteral("150,5"), Qt::Key_Return);
    EXPECT_EQ(documentZoom(window), 150.5);
    EXPECT_EQ(shown(), QStringLiteral("150.5%"));

    modL10::installServices();
    modL10StoreReader::install();
    modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::French);
    ASSERT_EQ(modL10::activeLanguage(), modL10::French);
    for (const char *typed : {"150,5", "150.5", "2,5"}) {
        type(QString::fromLatin1(typed), Qt::Key_Return);
        const double zoom = typed[0] == '2' ? 2.5 : 150.5;
        EXPECT_EQ(documentZoom(window), zoom) << typed;
        EXPECT_EQ(shown(), typed[0] == '2' ? QStringLiteral("2,5%") : QStringLiteral("150,5%"));
    }
    modL10::closeL10Database();
    modL10::setLookupTables(modL10::English, {}, {});
    modMisc::setLocalizer(nullptr);
}

// The window decides a step's zoom once; the box only shows it, and neither a refresh nor
// tabbing through the box re-applies its rounded copy.
TEST_F(ZoomBox, AZoomStepRedisplaysOnceAndARefreshChangesNothing) {
    frmOUDoc *window = openWindow(fourByTwoInches());
    ASSERT_NE(window, nullptr);
    enter(QStringLiteral("100"));
    QSignalSpy redisplays(window, &DocumentWindowBase::zoomChanged);
    for (int step = 0; step < 3; ++step)
        ASSERT_TRUE(modCommands::runHandler(QStringLiteral("mnuZoomIn_Click")));
    EXPECT_EQ(redisplays.count(), 3) << "once a step";
    EXPECT_EQ(documentZoom(window), 195.3125);
    EXPECT_EQ(shown(), QStringLiteral("195.312%"));

    modRefreshUIControls::refreshAllControls(main.get(), window);
    EXPECT_EQ(documentZoom(window), 195.3125);
    lwtest::zoomBox(*main)->setFocus(Qt::MouseFocusReason);
    leave();
    EXPECT_EQ(documentZoom(window), 195.3125) << "the box left as it was";
    EXPECT_EQ(redisplays.count(), 3);
    EXPECT_TRUE(messages->shown().empty());
}

// A zoom typed and not yet entered when a menu's access key is pressed (Alt+V, then Z: View >
// Zoom In) is taken first, as leaving the box would take it: the step goes on from it. One the
// box refuses is refused with its message and the menu does not open (the step once went on from
// the document's zoom and the typed zoom was lost without a word).
TEST_F(ZoomBox, AZoomTypedBeforeAMenusAccessKeyIsTakenFirstOrTheMenuDoesNotOpen) {
    const lwtest::ScopedLocale locale("C");
    struct Case {
        const char *typed;
        double zoom; // the document's zoom after the keys
        const char *shows;
        bool refused;
    };
    const Case cases[] = {{"200", 250, "250%", false}, {"1,000", 100, "100%", true}};
    frmOUDoc *window = openWindow(fourByTwoInches());
    ASSERT_NE(window, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The menu closed, the window system gives the main window the keyboard back.
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
        enter(QStringLiteral("100"));
        messages->clear();
        type(QString::fromLatin1(c.typed), Qt::Key_unknown);
        QTest::keyClick(focused(), Qt::Key_V, Qt::AltModifier);
        const bool opened = QTest::qWaitFor([] { return QApplication::activePopupWidget(); },
                                            c.refused ? 300 : lwtest::kStateWaitMs);
        EXPECT_EQ(opened, !c.refused);
        if (opened) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Z);
        QApplication::processEvents();
        EXPECT_EQ(documentZoom(window), c.zoom);
        EXPECT_EQ(shown(), QString::fromLatin1(c.shows));
        EXPECT_EQ(messages->shown().size(), c.refused ? 1u : 0u);
    }
}
