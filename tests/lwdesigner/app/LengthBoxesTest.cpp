// The designer's length boxes in French, used as a French user uses them: the property band's
// position boxes and a dialog's length boxes show lengths with a comma, take "0,5" and "0.5",
// and take the French names of the units; what is typed is what the saved file holds.
#include "DesignerAppFixture.h"
#include "MainWindowControls.h"
#include "TestSupport.h"

#include "document/clsCollLayers.h"
#include "document/clsLBWFile.h"
#include "document/clsLayer.h"
#include "document/clsUnicodeData.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "text/modL10.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {
using apptest::DesignerApp;

// Runs the real main window in French with a sample label open and one rectangle selected, so that
// a test types into live boxes and then checks three places: the box text, the object in memory
// and the file read back. Lengths are stored in thousandths of an inch, so in inches a stored 150
// shows as 0,15.
class FrenchLengthBoxes : public DesignerApp {
protected:
    void SetUp() override {
        // The language is process-wide state and is set before the base SetUp, so the main window
        // is built with French already active.
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::French);
        ASSERT_EQ(modL10::activeLanguage(), modL10::French);
        DesignerApp::SetUp();
        QApplication::setActiveWindow(main.get());
        // A widget has keyboard focus only in an active window, and type() asserts that focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
        window = openWindow(doctest::makeSampleLabel());
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        // The rectangle of the sample label (150, 500, 900 x 500 mils), clicked in its middle.
        const devices::Surface *canvas = window->editor().picDoc->surface();
        // The middle is 150 + 900 / 2 = 600 across and 500 + 500 / 2 = 750 down; the surface turns
        // these label lengths into the widget pixels a mouse event needs.
        QTest::mouseClick(window->editor().picDoc, Qt::LeftButton, {},
                          QPoint(canvas->pixelX(600), canvas->pixelY(750)));
        settle();
        ASSERT_EQ(window->editor().getSelectedObjects()->getNumberOfObjects(), 1);
        // Object numbers start at 1. The pointer is kept so that bounds() can read the same object
        // after each edit.
        rectangle = window->editor().getSelectedObjects()->getObjectItem(1);
        // The signal is emitted directly instead of working the unit control. The numbers expected
        // below, such as 0,15, rely on inches being the unit.
        emit lwtest::bandControl<ucMeasuringUnit>(*main, "ucMeasuringUnit1")
            ->MeasuringUnitChanged(1); // inches
        settle();
    }
    void TearDown() override {
        // The application goes down first, while its texts are still there; then English with
        // empty tables is put back so that later tests in this process do not run in French.
        DesignerApp::TearDown();
        modL10::closeL10Database();
        modL10::setLookupTables(modL10::English, {}, {});
    }
    // The visible text box of the window a screen reader hears by that name.
    static QLineEdit *boxNamed(QWidget *in, const QString &name) {
        for (QLineEdit *box : in->findChildren<QLineEdit *>()) {
            QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(box);
            // Boxes on a tab page that is not showing are not visible, so the page has to be
            // brought forward before the search.
            if (box->isVisible() && seen && seen->role() == QAccessible::EditableText &&
                seen->text(QAccessible::Name) == name)
                return box;
        }
        return nullptr;
    }
    // Clicked into, its text typed over key by key (a character the keyboard map lacks as the
    // character it types), then Enter or Tab.
    static void type(QLineEdit *box, const QString &text, Qt::Key last) {
        // A failed assertion in here ends only this helper; the calling test carries on.
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        // With everything selected, the first key replaces the old text instead of adding to it.
        box->selectAll();
        for (const QChar c : text)
            if (c.unicode() < 128)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                    QString(c), {});
        QTest::keyClick(QApplication::focusWidget(), last);
        QApplication::processEvents();
    }
    // Left, top, width and height of the selected rectangle, as in "150,500 900x500" before any
    // edit.
    QString bounds() const {
        const auto box = rectangle->getBoundingBox();
        return QStringLiteral("%1,%2 %3x%4")
            .arg(box->getX())
            .arg(box->getY())
            .arg(box->getWidth())
            .arg(box->getHeight());
    }
    // The places and sizes of the objects of the file saved now.
    QStringList savedBounds(const QString &name) {
        // Saves under the given name in the temporary folder, then reads the file into a fresh
        // document, so the result owes nothing to the objects in memory. A failed read gives an
        // empty list, which makes the caller's contains() check fail.
        saveAs(name);
        clsUnicodeData data;
        if (!data.readFromFile(temp.filePath(name + QStringLiteral(".lbw")))) return {};
        clsLBWFile file;
        if (file.readObject(data.getOriginalData()) != 0) return {};
        // Only the current layer of the current design is listed.
        const auto objects = file.getDocumentData()
                                 ->getDesigns()
                                 ->getCurrentDesign()
                                 ->getCurrentLayers()
                                 ->getCurrentLayer()
                                 ->getObjects();
        QStringList all;
        for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
            const auto box = objects->getObjectItem(i)->getBoundingBox();
            all << QStringLiteral("%1,%2 %3x%4")
                       .arg(box->getX())
                       .arg(box->getY())
                       .arg(box->getWidth())
                       .arg(box->getHeight());
        }
        return all;
    }
    frmOUDoc *window = nullptr;
    clsObjectPtr rectangle;
};

TEST_F(FrenchLengthBoxes, ThePositionBoxesShowTheCommaAndTakeWhatIsTyped) {
    EXPECT_EQ(lwtest::bandBox(*main, "txtLeftPos")->text(), QStringLiteral("0,15"));
    EXPECT_EQ(lwtest::bandBox(*main, "txtWidth")->text(), QStringLiteral("0,9"));
    type(lwtest::bandBox(*main, "txtLeftPos"), QStringLiteral("0,25"), Qt::Key_Return);
    settle();
    type(lwtest::bandBox(*main, "txtWidth"), QStringLiteral("2 pouces"), Qt::Key_Return);
    settle();
    // A typed unit overrides the inches of the band for that entry: 1.5 / 2.54 = 0.5906 inch,
    // stored as 591. The box then goes back to inches and shows 0,59.
    type(lwtest::bandBox(*main, "txtTopPos"), QStringLiteral("1,5 centimètre"), Qt::Key_Return);
    settle();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(bounds(), QStringLiteral("250,591 2000x500"));
    EXPECT_EQ(lwtest::bandBox(*main, "txtTopPos")->text(), QStringLiteral("0,59"));
    EXPECT_TRUE(savedBounds(QStringLiteral("band")).contains(QStringLiteral("250,591 2000x500")));

    // Refused in French, naming what the box takes.
    type(lwtest::bandBox(*main, "txtHeight"), QStringLiteral("2 xy"), Qt::Key_Return);
    settle();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith(
        QStringLiteral("« 2 xy » ne désigne aucune unité de longueur : tapez un nombre de "
                       "pouces, ou un nombre suivi de l'une de ces unités : mil (millièmes de "
                       "pouce), po (pouces),")))
        << messages->shown()[0].text.toStdString();
    // Emptied so that the next count of one covers only the next refusal.
    messages->clear();
    // Without a unit the number is taken as inches, so 60 lies beyond the limit of 50.
    type(lwtest::bandBox(*main, "txtLeftPos"), QStringLiteral("60"), Qt::Key_Return);
    settle();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text,
              QStringLiteral("« 60 » est hors limites : une position doit aller de -50,0 à 50,0 "
                             "po.\r\nL'objet n'a pas été déplacé."));
    // Neither refused entry changed the rectangle: height and left are as before.
    EXPECT_EQ(bounds(), QStringLiteral("250,591 2000x500"));
}

TEST_F(FrenchLengthBoxes, ADialogsLengthBoxesShowTheCommaAndTakeWhatIsTyped) {
    QString shownLeft, shownWidth;
    // Queued before the menu entry is triggered, because it has to act while the dialog is open.
    // It writes to the test's own strings, which are compared once the dialog has closed.
    runner->addAnswer([&](QDialog &dialog) {
        // The Dimensions tab, clicked.
        QTabBar *tabs = dialog.findChild<QTabBar *>();
        ASSERT_NE(tabs, nullptr);
        int page = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == modL10::localizeString(QStringLiteral("&Dimensions"))) page = i;
        ASSERT_GE(page, 0);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        QApplication::processEvents();
        QLineEdit *left = boxNamed(&dialog, QStringLiteral("Gauche"));
        QLineEdit *width = boxNamed(&dialog, QStringLiteral("Largeur"));
        ASSERT_NE(left, nullptr);
        ASSERT_NE(width, nullptr);
        // Read before typing, while the boxes still hold the values the dialog opened with.
        shownLeft = left->text();
        shownWidth = width->text();
        // Tab ends the entry by leaving the box; in a Qt dialog, Enter can press the default
        // button, which would come too early here.
        type(left, QStringLiteral("0,5"), Qt::Key_Tab);
        type(width, QStringLiteral("3 centimètres"), Qt::Key_Tab);
        QAbstractButton *ok = nullptr;
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            if (button->isVisible() && button->text() == QLatin1String("OK")) ok = button;
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    main->menuEntry(QStringLiteral("EditProperties"))->trigger();
    settle();
    ASSERT_EQ(runner->shownDialogs(), QStringList{QStringLiteral("frmRectangle")});
    EXPECT_EQ(shownLeft, QStringLiteral("0,15"));
    EXPECT_EQ(shownWidth, QStringLiteral("0,9"));
    EXPECT_TRUE(messages->shown().empty())
        << (messages->shown().empty() ? "" : messages->shown()[0].text.toStdString());
    // 0,5 inch is 500, and 3 / 2.54 = 1.1811 inches is stored as 1181. Top and height were not
    // typed into and stay at 500.
    EXPECT_EQ(bounds(), QStringLiteral("500,500 1181x500"));
    EXPECT_TRUE(savedBounds(QStringLiteral("dialog")).contains(QStringLiteral("500,500 1181x500")));
}
} // namespace
