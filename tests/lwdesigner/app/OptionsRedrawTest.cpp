// What Options changes on the canvas shows at once: after OK the active document window's canvas
// is the one a window opened afresh with the same preferences shows, not the picture drawn
// before.
#include "DesignerAppFixture.h"

#include "lwdesigner/docwindow/DocPicture.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"

#include "TestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QTest>

namespace {
using apptest::DesignerApp;

QAccessibleInterface *controlNamed(QAccessibleInterface *node, QAccessible::Role role,
                                   const QString &name) {
    if (!node || node->state().invisible) return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name) return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface *found = controlNamed(node->child(i), role, name)) return found;
    return nullptr;
}

// A 3 x 2 inch label of two lines of text, which WYSIWYG spaces differently from the screen's
// own measure.
std::shared_ptr<clsDocument> makeTextLabel() {
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(3000, 2000), QString());
    modSampleDocuments::addText(*document, QStringLiteral("Größenänderung für Étiquettes çà"), 11,
                                100, 200, 2800, 300);
    modSampleDocuments::addText(*document, QStringLiteral("Wäßrige Lösung, Überprüfung 1234567"), 9,
                                100, 900, 2800, 300);
    document->getDocumentSettings()->getGridSettings()->setGridVisibility(false);
    return document;
}

class OptionsRedraw : public DesignerApp {
protected:
    void SetUp() override {
        DesignerApp::SetUp();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
    }
    // What the program does in later turns of the event loop (its timers of no delay) done.
    void turnEvents() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        if (!QApplication::activeWindow()) {
            QApplication::setActiveWindow(main.get());
            QApplication::processEvents();
        }
    }
    static QWidget *focused(QWidget *otherwise) {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus : otherwise;
    }
    // The label in a new active window at 150 %, where WYSIWYG places the characters apart from
    // where the screen's own measure does (at 100 % the two agree).
    frmOUDoc *openLabel() {
        frmOUDoc *window = openWindow(makeTextLabel());
        if (window) modDocWindowSetup::applyZoom(window->subWindow(), 150);
        turnEvents();
        return window;
    }
    // View > Options... with the keyboard; in the dialog "Use WYSIWYG Text" is clicked to the
    // state asked for, then Ok.
    void setWysiwygInOptions(bool on) {
        bool answered = false;
        runner->addAnswer([&](QDialog &dialog) {
            answered = true;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&dialog);
            QAccessibleInterface *box =
                controlNamed(face, QAccessible::CheckBox, QStringLiteral("Use WYSIWYG Text"));
            QAccessibleInterface *ok =
                controlNamed(face, QAccessible::Button, QStringLiteral("Ok"));
            ASSERT_NE(box, nullptr);
            ASSERT_NE(ok, nullptr);
            auto *check = qobject_cast<QAbstractButton *>(box->object());
            ASSERT_NE(check, nullptr);
            if (check->isChecked() != on) QTest::mouseClick(check, Qt::LeftButton);
            ASSERT_EQ(check->isChecked(), on);
            QTest::mouseClick(qobject_cast<QWidget *>(ok->object()), Qt::LeftButton);
        });
        QTest::keyClick(focused(main.get()), Qt::Key_V, Qt::AltModifier);
        ASSERT_TRUE(lwtest::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }))
            << "the View menu did not open";
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_N);
        ASSERT_TRUE(lwtest::waitUntil([&] {
            return answered && !QApplication::activeModalWidget();
        })) << "Options was not shown";
        turnEvents();
        ASSERT_EQ(modMisc::getPreferences()->getUseWYSIWYG(), on);
    }
    // The canvas as its widget paints it.
    static QImage canvas(frmOUDoc *window) {
        return window->editor().picDoc->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(OptionsRedraw, TheActiveWindowShowsTheTextAsAFreshWindowDoes) {
    for (const bool wysiwyg : {false, true}) {
        SCOPED_TRACE(wysiwyg ? "WYSIWYG switched on" : "WYSIWYG switched off");
        modMisc::getPreferences()->setUseWYSIWYG(!wysiwyg);
        // Two windows: the one Options redraws is the active one, not the first opened.
        frmOUDoc *behind = openLabel();
        frmOUDoc *active = openLabel();
        ASSERT_NE(behind, nullptr);
        ASSERT_NE(active, nullptr);
        const QImage before = canvas(active);
        setWysiwygInOptions(wysiwyg);
        const QImage afterOk = canvas(active);
        frmOUDoc *fresh = openLabel();
        ASSERT_NE(fresh, nullptr);
        const QImage expected = canvas(fresh);
        ASSERT_EQ(afterOk.size(), expected.size());
        // The setting changes what the text looks like, so the picture before OK is stale.
        const int changed = doctest::differingPixels(before, expected);
        ASSERT_GT(changed, 20);
        EXPECT_EQ(doctest::differingPixels(afterOk, expected), 0) << changed << " were stale";
        closeDocuments();
    }
}
} // namespace
