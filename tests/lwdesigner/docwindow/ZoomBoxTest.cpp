// The zoom box of the main window's property band: how it writes and reads a zoom, what typing,
// Enter, Escape, leaving the box and picking a preset do to the active document window, the zoom
// steps it shows, and that the program's own writes never apply a zoom.
#include "DocWindowTestSupport.h"

#include "foundation/clsPreferences.h"
#include "lwdesigner/shell/modCommands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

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
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), 5000));
    }
    QLineEdit *edit() { return main->cboZooming->lineEdit(); }
    QString shown() { return main->cboZooming->currentText(); }
    double documentZoom(frmOUDoc *window) { return window->document()->getZoomValue(); }
    // The keys go to the widget with the focus, as the user's do: the box once clicked into.
    static QWidget *focused() { return QApplication::focusWidget(); }
    void type(const QString &text, Qt::Key key) {
        main->cboZooming->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(focused(), main->cboZooming);
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier); // the whole text, typed over
        QTest::keyClick(focused(), Qt::Key_Delete);
        QTest::keyClicks(focused(), text);
        if (key != Qt::Key_unknown) QTest::keyClick(focused(), key);
    }
    // Tab takes the focus on to the next control.
    void leave() {
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_NE(focused(), main->cboZooming);
    }
};
} // namespace

TEST_F(ZoomBox, WritesThreeDecimalsWithAPointInAnyLocaleAndReadsTheLeadingNumber) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Write {
        double zoom;
        const char *text;
    };
    for (const Write &w : {Write{100, "100%"}, Write{156.25, "156.25%"},
                           Write{195.3125, "195.312%"}, Write{195.3135, "195.314%"},
                           Write{0.5, "0.5%"}, Write{64000, "64000%"}, Write{12.0004, "12%"}}) {
        main->writeZoomValue(w.zoom);
        EXPECT_EQ(shown(), QString::fromLatin1(w.text)) << w.zoom;
    }
    struct Read {
        const char *text;
        double zoom;
    };
    for (const Read &r : {Read{"156.25%", 156.25}, Read{"  250", 250}, Read{"12abc", 12},
                          Read{"1,5", 1}, Read{"", 0}, Read{"-", 0}, Read{".", 0}, Read{"%", 0},
                          Read{"x100", 0}, Read{"-5%", -5}}) {
        main->cboZooming->setEditText(QString::fromLatin1(r.text));
        EXPECT_DOUBLE_EQ(main->readZoomValue(), r.zoom) << r.text;
    }
    QLocale::setDefault(before);
}

TEST_F(ZoomBox, TypedValuesAreClippedToTheLabelsLimitsAndEscapeRestoresTheDocumentsZoom) {
    frmOUDoc *window = openWindow(fourByTwoInches());
    ASSERT_NE(window, nullptr);
    main->setZoomValue(100);
    ASSERT_EQ(documentZoom(window), 100);

    type(QStringLiteral("5000"), Qt::Key_Return);
    EXPECT_EQ(shown(), QStringLiteral("1600%")) << "100 x 64000 / 4000";
    EXPECT_EQ(documentZoom(window), 1600);
    EXPECT_EQ(edit()->selectedText(), shown()) << "Enter selects the whole text";
    type(QStringLiteral("1"), Qt::Key_Enter);
    EXPECT_EQ(shown(), QStringLiteral("1%")) << "the number typed, not a preset it begins";
    EXPECT_EQ(documentZoom(window), 1);

    type(QStringLiteral("0"), Qt::Key_unknown);
    leave();
    EXPECT_EQ(shown(), QStringLiteral("0.5%")) << "100 x 10 / 2000";
    EXPECT_EQ(documentZoom(window), 0.5);

    type(QString(), Qt::Key_unknown);
    leave();
    EXPECT_EQ(shown(), QStringLiteral("0.5%")) << "an empty box reads as 0";

    main->setZoomValue(200);
    type(QStringLiteral("3a7%b5"), Qt::Key_unknown);
    EXPECT_EQ(shown(), QStringLiteral("375")) << "letters and % are dropped";
    EXPECT_EQ(documentZoom(window), 200) << "nothing applied while typing";
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(shown(), QStringLiteral("200%"));
    EXPECT_EQ(documentZoom(window), 200);
}

TEST_F(ZoomBox, StepsInAndOutShowTheStepsAndStopAtTheMaximum) {
    frmOUDoc *window = openWindow(fourByTwoInches());
    ASSERT_NE(window, nullptr);
    main->setZoomValue(100);
    for (const char *expected : {"125%", "156.25%", "195.312%"}) {
        ASSERT_TRUE(modCommands::runHandler(QStringLiteral("mnuZoomIn_Click")));
        EXPECT_EQ(shown(), QString::fromLatin1(expected));
    }
    main->setZoomValue(125);
    modCommands::runHandler(QStringLiteral("mnuZoomOut_Click"));
    EXPECT_EQ(shown(), QStringLiteral("100%"));
    EXPECT_EQ(documentZoom(window), 100);

    main->setZoomValue(1600);
    modCommands::runHandler(QStringLiteral("mnuZoomIn_Click"));
    EXPECT_EQ(shown(), QStringLiteral("1600%")) << "the maximum stays";
    EXPECT_EQ(documentZoom(window), 1600);
}

TEST_F(ZoomBox, OnlyTheUsersPickAppliesAPreset) {
    // No document window: a pick changes the text only.
    main->cboZooming->setCurrentIndex(3);
    emit main->cboZooming->activated(3);
    EXPECT_EQ(shown(), QStringLiteral("100%"));

    frmOUDoc *window = openWindow(fourByTwoInches());
    ASSERT_NE(window, nullptr);
    main->setZoomValue(100);
    // The program selecting an entry applies nothing (its signals are blocked by the writers,
    // and a changed index is not a pick).
    main->cboZooming->setCurrentIndex(4);
    EXPECT_EQ(documentZoom(window), 100);
    // The user's pick: the entry is selected, then activated.
    main->cboZooming->setCurrentIndex(5);
    emit main->cboZooming->activated(5);
    EXPECT_EQ(shown(), QStringLiteral("400%"));
    EXPECT_EQ(documentZoom(window), 400);

    // Another window becoming active writes its zoom into the box without applying it.
    frmOUDoc *second = openWindow(fourByTwoInches());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(main->readZoomValue(), documentZoom(second));
    EXPECT_EQ(documentZoom(window), 400);
}
