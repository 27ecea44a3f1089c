// Every dialog of the designer's table, through the opener a double click calls and the Insert
// path: what OK, Apply, Cancel, the close box and Help leave behind (the accepted flag, the undo
// records, the save mark, the object). A dialog joins by being registered.
#include "DialogTestSupport.h"
#include "PictureFiles.h"
#include "TestSupport.h"
#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/clsEditHistory.h"
#include "document/clsObjectGroup.h"
#include "document/modClasses.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/dialogs/barcodes/frmBarcode.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "objects/clsDBField.h"
#include "objects/clsDBPicture.h"
#include "objects/clsDate.h"
#include "objects/clsEllipse.h"
#include "objects/clsImage.h"
#include "objects/clsLine.h"
#include "objects/clsPromptedImage.h"
#include "objects/clsText.h"
#include "objects/clsTime.h"
#include "objects/clsVariableData.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/uiwidgets/modIcons.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
using dialogtest::click;
using modPropertyEditor::Editor;

// One row of the matrix: what the parameterised tests need to drive a dialog without knowing its
// class. Widgets are found by object name and used without a null check, so a renamed control
// crashes the test program instead of failing one expectation.
struct Kind {
    const char *dialog;
    // The topic number asked for by both the Help button and F1; a page of that number has to
    // exist in the source tree, 50.html for the line.
    int help;
    // Builds a fresh object at each call, so one ending cannot leave state for the next. The
    // object must already be in the form its dialog stores, or the untouched OK would count as a
    // change.
    std::function<clsObjectPtr()> make;
    // Changes one control the way a user would (the group: a member's dialog, accepted).
    std::function<void(QDialog &, common::ScriptedDialogRunner &)> change;
    // False also stands for the rest of the group's behaviour: no Cancel button, acceptance that
    // comes from a member's dialog, and an OK without a change that returns false and records
    // nothing.
    bool hasApply = true;
    // The name of the dialog's OK button (a few forms spell it "cmdOK").
    const char *ok = "cmdOk";
};

// Serves twice: as the line dialog's own object and as the one member of the group, whose change
// types into the same X1 box.
clsObjectPtr lineObject() {
    auto line = modClasses::createObject(0);
    auto data = std::dynamic_pointer_cast<clsLine>(line->getObjectData());
    data->setX1(100);
    data->setY1(100);
    data->setX2(900);
    data->setY2(400);
    return line;
}

// A variable text object at (100, 100), showing its value; dates and times hold the adjustment
// their dialogs store at least (the spin box's minimum 1), so an untouched Ok leaves them equal.
clsObjectPtr variableText(int32_t type) {
    auto o = modClasses::createObject(type);
    o->reshape(100, 100, 900, 300);
    if (auto date = std::dynamic_pointer_cast<clsDate>(o->getObjectData()))
        date->getDateDataProperties().setAdjustment(1);
    if (auto time = std::dynamic_pointer_cast<clsTime>(o->getObjectData()))
        time->getTimeDataProperties().setAdjustment(1);
    o->setProperty(11, QString()); // showing its value, as a placed object does
    return o;
}

// Picks the list entry as a user does.
void pickListIndex(QDialog &d, const char *list, int index) {
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the signal is
    // emitted by hand; a dialog listening to it would otherwise miss the pick.
    auto *combo = d.findChild<QComboBox *>(list);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The linear barcode's dialog lives in a library of its own, which adds it to the table.
bool registerBarcodeDialog() {
    modPropertyDialogs::addDialogMaker(Editor::Barcode,
                                       [] { return std::make_shared<frmBarcode>(); });
    return true;
}

// A CODE 39 barcode with fixed data, the barcode classes and dialog registered first.
clsObjectPtr barcodeObject() {
    modBarcodeClasses::registerBarcodeClasses();
    modBarcode::initializeBarcodeEncodingTables();
    registerBarcodeDialog();
    auto o = modClasses::createObject(7);
    auto barcode = std::dynamic_pointer_cast<clsBarcode>(o->getObjectData());
    barcode->setCodeType(5);
    barcode->getVariableData()->setFixedInputData(QStringLiteral("ABC-123"));
    o->reshape(100, 100, 3000, 1000);
    o->setProperty(11, QString()); // fitted to its data, as a placed barcode is
    return o;
}

// The table is built on the first call and then shared. Its rows hold functions, not objects, so
// nothing is created until a test calls make. A new dialog needs a row here; the table test fails
// for a registered editor without one.
const std::map<Editor, Kind> &kinds() {
    static const std::map<Editor, Kind> table = {
        {Editor::Barcode,
         {"frmBarcode", 53, barcodeObject,
          [](QDialog &d, common::ScriptedDialogRunner &) {
              // A click toggles the check box, so this is a change whatever state the dialog
              // opened with.
              d.findChild<QAbstractButton *>("chkShowText")->click();
          }}},
        {Editor::Line,
         {"frmLine", 50, lineObject,
          [](QDialog &d, common::ScriptedDialogRunner &) {
              dialogtest::typeInto(d.findChild<QWidget *>("ucX1Box"), "1234");
          }}},
        {Editor::Rectangle,
         {"frmRectangle", 51,
          [] {
              auto o = modClasses::createObject(1);
              o->reshape(100, 100, 800, 500);
              return o;
          },
          [](QDialog &d, common::ScriptedDialogRunner &) {
              // This counts as a change because a new rectangle opens with the other fill style;
              // clicking an option already chosen would leave the object equal and fail the
              // endings test.
              d.findChild<QAbstractButton *>("optFillStyle_1")->click();
          }}},
        {Editor::Ellipse,
         {"frmEllipse", 52,
          [] {
              auto o = modClasses::createObject(2);
              o->reshape(100, 100, 800, 500);
              // A whole ellipse as the dialog stores one (its own table covers the rest).
              std::dynamic_pointer_cast<clsEllipse>(o->getObjectData())
                  ->setInnerRadiusPercentage(100);
              return o;
          },
          [](QDialog &d, common::ScriptedDialogRunner &) {
              dialogtest::typeInto(d.findChild<QWidget *>("ucTextBoxX"), "777");
          }}},
        {Editor::Image,
         {"frmImage", 73,
          [] {
              auto o = modClasses::createObject(4);
              auto image = std::dynamic_pointer_cast<clsImage>(o->getObjectData());
              image->setOriginalImage(edtest::quadrants(40, 30));
              image->restoreToOriginal();
              return o;
          },
          [](QDialog &d, common::ScriptedDialogRunner &) {
              // The combo box sits inside the angle control and is found there by type, since
              // pickListIndex looks one up by name. As there, activated has to be emitted
              // separately.
              auto *combo = d.findChild<ucAngleBox *>("ucAngleBox1")->findChild<QComboBox *>();
              combo->setCurrentIndex(1);
              emit combo->activated(1);
          }}},
        {Editor::ObjectGroup,
         {"frmObjectGroup", 63,
          [] {
              auto group = modClasses::createObject(11);
              auto members = std::dynamic_pointer_cast<clsObjectGroup>(group->getObjectData());
              const auto line = lineObject();
              line->setObjectName("L");
              members->addObject(line.get());
              group->setProperty(11, QString());
              return group;
          },
          [](QDialog &d, common::ScriptedDialogRunner &runner) {
              // The member's answer is queued before the double click, because the double click
              // opens the member's dialog from inside this script and does not return until that
              // dialog has ended. Queued later, the nested dialog would find no answer waiting.
              runner.addAnswer([](QDialog &member) {
                  dialogtest::typeInto(member.findChild<QWidget *>("ucX1Box"), "1234");
                  click(member, "cmdOk");
              });
              auto *tree = d.findChild<QTreeWidget *>("tviewObjectGroup");
              // The first top-level item is the group itself and its first child is the line named
              // L. It is made current first because the signal below passes the current item.
              tree->setCurrentItem(tree->topLevelItem(0)->child(0));
              emit tree->itemDoubleClicked(tree->currentItem(), 0);
          },
          false, "cmdOK"}},
        {Editor::Text,
         {"frmText", 54,
          [] {
              auto o = modClasses::createObject(5);
              auto text = std::dynamic_pointer_cast<clsText>(o->getObjectData());
              // As the editor writes it, laid out at its place.
              richtext::RichTextBox box;
              box.setTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 Label}");
              text->setTextRTF(box.TextRTF());
              text->setCoordinates(100, 100, 900, 300);
              text->recalculateBounds();
              return o;
          },
          [](QDialog &d, common::ScriptedDialogRunner &) {
              auto *editor = d.findChild<QWidget *>("rtfFont");
              editor->setFocus();
              // The cursor goes to the end of the text first, so the typed words follow the label
              // and give "Label two" instead of landing wherever the editor placed the cursor on
              // opening.
              QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
              QTest::keyClicks(editor, " two");
          }}},
        {Editor::Counter,
         {"frmCounter", 57, [] { return variableText(6); },
          [](QDialog &d, common::ScriptedDialogRunner &) {
              QTest::keyClicks(d.findChild<QLineEdit *>("txtPrefix"), "No. ");
          }}},
        {Editor::Date,
         {"frmDate", 55, [] { return variableText(12); },
          [](QDialog &d, common::ScriptedDialogRunner &) {
              // The index has to differ from the format a new date starts with, since the endings
              // test expects a changed object. The time row below depends on the same thing.
              pickListIndex(d, "cboDateFormat", 9);
          }}},
        {Editor::Time,
         {"frmTime", 56, [] { return variableText(13); },
          [](QDialog &d, common::ScriptedDialogRunner &) {
              pickListIndex(d, "cboTimeFormat", 3);
          }}},
        {Editor::PromptedText,
         {"frmPromptedText", 59, [] { return variableText(10); },
          [](QDialog &d, common::ScriptedDialogRunner &) {
              d.findChild<QLineEdit *>("txtFieldName")->setText("customer");
          }}},
        {Editor::PromptedImage,
         {"frmPromptedImage", 72,
          [] {
              auto o = modClasses::createObject(15);
              o->reshape(100, 100, 800, 500);
              // As the dialog stores it: a picture the user may not replace.
              std::dynamic_pointer_cast<clsPromptedImage>(o->getObjectData())
                  ->getImageProperties()
                  ->setSourceEditable(false);
              return o;
          },
          [](QDialog &d, common::ScriptedDialogRunner &) {
              d.findChild<QLineEdit *>("txtFieldName")->setText("photo");
          },
          true, "cmdOK"}},
        {Editor::DBField,
         {"frmDBField", 58,
          [] {
              auto o = modClasses::createObject(8);
              // The reference points into the object's data, which o keeps alive after the
              // temporary pointer from the cast is gone.
              auto &text =
                  std::dynamic_pointer_cast<clsDBField>(o->getObjectData())->getTextProperties();
              richtext::RichTextBox box;
              box.setTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 <<Name>>}");
              // The text passes through a RichTextBox first, so what is stored is the box's own
              // RTF and not the literal above. An editor that loads and writes it again then has
              // the same form to compare with.
              text.setTextRTF(box.TextRTF());
              text.setCoordinates(100, 100, 900, 300);
              text.recalculateBounds();
              o->setProperty(11, QString());
              return o;
          },
          [](QDialog &d, common::ScriptedDialogRunner &) {
              d.findChild<QAbstractButton *>("chkDiscardBlankLines")->click();
          }}},
        {Editor::DBPicture,
         {"frmDBPicture", 71,
          [] {
              auto o = modClasses::createObject(9);
              auto picture = std::dynamic_pointer_cast<clsDBPicture>(o->getObjectData());
              picture->setDBText("<<Photo>>");
              // As every copy of a database picture holds it: no picture of its own to replace.
              picture->getImageProperties()->setSourceEditable(false);
              o->reshape(100, 100, 800, 600);
              o->setProperty(11, QString());
              return o;
          },
          [](QDialog &d, common::ScriptedDialogRunner &) {
              // The data source is away: the field is shown as a combined text, typed into.
              auto *editor = d.findChild<QWidget *>("rtbDBText");
              // End puts the cursor after the field, so the text becomes "<<Photo>>.png": a field
              // followed by plain text.
              editor->setFocus();
              QTest::keyClick(editor, Qt::Key_End);
              QTest::keyClicks(editor, ".png");
              // The angle reaches the picture panel's image at once: the working copy's.
              auto *combo = d.findChild<ucAngleBox *>("ucAngleBox1")->findChild<QComboBox *>();
              // A second change beside the text. After Cancel the object must still write the same
              // string as before, so an angle written straight through to the original's image
              // would show up there.
              combo->setCurrentIndex(1);
              emit combo->activated(1);
          },
          true, "cmdOK"}},
    };
    return table;
}

// The ways a dialog can end. The three that begin with Apply first press that button and then take
// the same route as their plain partners, so OK, Cancel and the close box are each tried with and
// without something already applied.
enum class Ending { Ok, ApplyOk, ApplyCancel, ApplyClose, Cancel, Close };
struct EndingCase {
    const char *name;
    Ending ending;
    // True for the rows that press Apply first. It decides both whether the script clicks the
    // button and whether a change is expected of a dialog that was not accepted.
    bool applies;
};
const EndingCase kEndings[] = {
    {"OK", Ending::Ok, false},
    {"Apply then OK", Ending::ApplyOk, true},
    {"Apply then Cancel", Ending::ApplyCancel, true},
    {"Apply then the close box", Ending::ApplyClose, true},
    {"Cancel", Ending::Cancel, false},
    {"the close box", Ending::Close, false},
};

// Runs each TEST_P below once per registered editor, on the designer's fixture that supplies the
// document, the scripted answers and the record of help requests.
class PropertyDialogProtocol : public dialogtest::DialogFixture,
                               public ::testing::WithParamInterface<Editor> {
protected:
    // at() throws for an editor without a row, so such a dialog fails its own tests instead of
    // silently running with an empty entry.
    const Kind &kind() const { return kinds().at(GetParam()); }
};

using PropertyDialogTable = dialogtest::DialogFixture;
// The first half ties the matrix to the registration: a dialog registered without a row fails here
// with its editor number. The second half takes the registration away and expects a null editor,
// not a crash.
TEST_F(PropertyDialogTable, EveryRegisteredDialogIsInTheMatrixAndThePrintProgramHasNone) {
    for (Editor editor : modPropertyDialogs::registeredEditors())
        EXPECT_TRUE(kinds().count(editor)) << static_cast<int>(editor);
    // Both sources have to go, because the group takes its editor from one of its own. Clearing
    // the provider alone would not cover the group object created below.
    modPropertyEditor::setProvider(nullptr);
    clsObjectGroup::setPropertyEditorSource(nullptr);
    EXPECT_FALSE(modPropertyEditor::getLinePropertyEditor());
    EXPECT_FALSE(modClasses::createObject(11)->getPropertyEditor());
    EXPECT_FALSE(modClasses::createObject(0)->getPropertyEditor());
}

// A dialog asked for and never shown is let go when the application is about to quit, while
// the application still stands; registering again connects that only once.
TEST_F(PropertyDialogTable, DialogsAskedForAreReleasedWhenTheApplicationQuits) {
    modPropertyDialogs::registerPropertyDialogs();
    // Held weakly, so the test itself does not keep the dialog alive. The assertion that follows
    // shows that the designer's side still holds it, which gives the release at quit something to
    // release.
    std::weak_ptr<IPropertyEditor> asked = modPropertyEditor::getLinePropertyEditor();
    ASSERT_FALSE(asked.expired());
    // Connected after the designer's own: it sees what the application's end left.
    bool releasedAtQuit = false;
    // Qt calls slots in the order they were connected, so this one runs after the designer's
    // handler for the same signal. The result is taken inside the signal, since a look after
    // exec() could not tell when the release happened.
    const auto watch = QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp,
                                        [&] { releasedAtQuit = asked.expired(); });
    // quit() has no effect before the event loop runs, so a zero timer delivers it from inside
    // exec(). Called directly, it would be lost and exec() would not return.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    // The lambda refers to local variables of this test, so it must not stay connected to the
    // application once the test has returned.
    QObject::disconnect(watch);
    EXPECT_TRUE(releasedAtQuit);
}

// Tries each ending on a new document. The return value says whether OK accepted the dialog, while
// the object, the undo records and the save mark follow whether anything was written. Apply then
// Cancel is where the two part: it returns false, yet leaves a changed object and one undo record.
TEST_P(PropertyDialogProtocol, EndingsLeaveTheFlagTheUndoRecordsAndTheSaveMark) {
    for (const EndingCase &c : kEndings) {
        // The group shows neither Apply nor Cancel.
        if (!kind().hasApply && (c.applies || c.ending == Ending::Cancel)) continue;
        SCOPED_TRACE(c.name);
        document = newDocument();
        const auto object = kind().make();
        place(object);
        // Read after the object is placed, so anything that placing writes is not counted as the
        // dialog's doing.
        const QString before = object->writeObject();
        bool applyShown = false;
        QString dialogName;
        // The script is queued before the opener runs, because the opener returns only after the
        // dialog has ended. What the script sees is kept in locals captured by reference and
        // checked afterwards.
        answer([&](QDialog &d) {
            dialogName = d.objectName();
            // Visibility has to be read while the dialog is open; isVisible() is false for any
            // child of a hidden window.
            applyShown = d.findChild<QWidget *>("cmdApply")->isVisible();
            kind().change(d, *runner);
            if (c.applies) click(d, "cmdApply");
            // After Apply, OK finds the same values already written. The case still expects a
            // single undo record, so Apply and OK have to share one.
            switch (c.ending) {
            case Ending::Ok:
            case Ending::ApplyOk:
                click(d, kind().ok);
                break;
            case Ending::ApplyCancel:
            case Ending::Cancel:
                click(d, "cmdCancel");
                break;
            case Ending::ApplyClose:
            case Ending::Close:
                // close() sends the dialog a close event, as the window's close box does, which is
                // a different route from a click on Cancel.
                d.close();
                break;
            }
        });
        const bool accepted = modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords());
        EXPECT_EQ(dialogName, kind().dialog);
        EXPECT_EQ(applyShown, kind().hasApply);
        // The group has no Cancel: a member dialog accepted makes it accepted however it ends.
        const bool groupChanged = !kind().hasApply;
        // For the line, the close box gives accepted false and no change, and Apply then the close
        // box gives accepted false with a change. For the group both OK and the close box expect
        // true, since its member was accepted while it was open.
        const bool expectAccepted =
            groupChanged || c.ending == Ending::Ok || c.ending == Ending::ApplyOk;
        const bool expectChanged = expectAccepted || c.applies;
        EXPECT_EQ(accepted, expectAccepted);
        EXPECT_EQ(object->writeObject() != before, expectChanged);
        EXPECT_EQ(undoRecords(), expectChanged ? 1 : 0);
        EXPECT_EQ(document->getDocumentHistory()->needToSave(), expectChanged);
        if (expectChanged) {
            // A property edit is recorded as operation type 7; the insertion test below expects 5.
            EXPECT_EQ(document->getDocumentHistory()->getPreviousOperationType(), 7);
            // One undo takes back everything the dialog wrote, Apply included.
            document->getDocumentHistory()->undoLastOperation();
            // The object is fetched from the document again, so the check covers what the document
            // holds after the undo and not what the test's own pointer still refers to.
            EXPECT_EQ(frontObject(document)->writeObject(), before);
        }
    }
}

// Guards against a dialog that alters an object just by loading and storing it. A date made with
// an adjustment below the spin box's minimum of 1, for example, would come back as 1 and fail
// here, which is why the builders above prepare such values.
TEST_P(PropertyDialogProtocol, OkWithoutAChangeRecordsAnEqualChangeExceptOnTheGroup) {
    const auto object = kind().make();
    place(object);
    const QString before = object->writeObject();
    answer([&](QDialog &d) { click(d, kind().ok); });
    EXPECT_EQ(modPropertyOpeners::editObjectProperties(document, object,
                                                       modChangeRecords::propertyDialogRecords()),
              kind().hasApply);
    // Compared as std::string so that a failure prints readable text for both sides.
    EXPECT_EQ(object->writeObject().toStdString(), before.toStdString());
    EXPECT_EQ(undoRecords(), kind().hasApply ? 1 : 0);
}

// The object is not placed first, as Insert shows the dialog before the document has the object.
// An accepted dialog must add that very object with one undo record, and a dismissed one must
// leave the document as it was.
TEST_P(PropertyDialogProtocol, InsertHidesApplyAndAddsOnlyWhatOkAccepts) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        document = newDocument();
        const auto object = kind().make();
        // Starts as true, so a dialog that never opened fails the check for a hidden Apply instead
        // of passing by default.
        bool applyShown = true;
        answer([&](QDialog &d) {
            applyShown = d.findChild<QWidget *>("cmdApply")->isVisible();
            // The refusing run uses the close box and not Cancel, because the group's dialog shows
            // no Cancel button.
            if (ok)
                click(d, kind().ok);
            else
                d.close();
        });
        const bool added = modPropertyOpeners::insertObject(
            document, object, modChangeRecords::propertyDialogRecords());
        EXPECT_FALSE(applyShown);
        // The group's OK accepts nothing of its own.
        const bool expectAdded = ok && kind().hasApply;
        EXPECT_EQ(added, expectAdded);
        // Compares pointers: the front object must be the instance handed in, not an equal copy.
        // When nothing is added, the front of the new document must be something else.
        EXPECT_EQ(frontObject(document) == object, expectAdded);
        EXPECT_EQ(undoRecords(), expectAdded ? 1 : 0);
        if (expectAdded) {
            EXPECT_EQ(document->getDocumentHistory()->getPreviousOperationType(), 5);
        }
    }
}

// Both routes to help are used in one opening, and the exact list is compared, so a topic asked
// for twice by one key press fails as well. Asking for help must not end the dialog or leave an
// undo record.
TEST_P(PropertyDialogProtocol, HelpAndF1OpenTheDialogsTopic) {
    const auto object = kind().make();
    place(object);
    answer([&](QDialog &d) {
        click(d, "cmdHelp");
        QTest::keyClick(&d, Qt::Key_F1);
        d.close();
    });
    modPropertyOpeners::editObjectProperties(document, object,
                                             modChangeRecords::propertyDialogRecords());
    EXPECT_EQ(helpAsked, std::vector<int>({kind().help, kind().help}));
    EXPECT_EQ(undoRecords(), 0);
    EXPECT_TRUE(
        QFile::exists(lwtest::sourceDir() + QString("/data/Data/Help/%1.html").arg(kind().help)));
}

// Also the pictures for review: with LW_SCREENSHOT_DIR set (tools/screenshots) each page of
// each dialog is saved there as <dialog>-<page>.png.
TEST_P(PropertyDialogProtocol, EveryPageShowsSomethingOfItsOwn) {
    modIcons::installIconTheme();
    auto object = kind().make();
    place(object);
    // The dialog is shown directly instead of through the opener, so the steps that prepare it are
    // made here: the document, then the object, then the Apply button left visible. show() returns
    // at once, which lets the test turn the pages itself.
    const auto editor = object->getPropertyEditor();
    // A cross cast: the editor interface and QDialog are two bases of the same object, which the
    // shared pointer above keeps alive.
    auto *dialog = dynamic_cast<QDialog *>(editor.get());
    ASSERT_TRUE(dialog);
    editor->setDocument(document);
    editor->setOriginalObject(object);
    editor->hideApply(false);
    dialog->show();
    // A dialog that lists its contents in a tree has the branches opened, so the picture shows the
    // members and not just the root.
    if (auto *tree = dialog->findChild<QTreeWidget *>()) tree->expandAll();
    QList<QImage> pages;
    QStringList names;
    auto *tabs = dialog->findChild<QTabWidget *>("SSTab1");
    // A dialog without the tab control counts as one page, which is saved under the name
    // "members".
    for (int i = 0; i < (tabs ? tabs->count() : 1); ++i) {
        if (tabs) tabs->setCurrentIndex(i);
        dialog->adjustSize();
        pages << dialog->grab().toImage();
        // The ampersand that marks the access key is dropped, so a tab labelled "&General" gives
        // the file name part "general". tabText returns a copy, so the tab keeps its label.
        names << (tabs ? tabs->tabText(i).remove('&').toLower() : QString("members"));
    }
    // Each later page is compared with the first, which catches a tab that leaves the first page's
    // contents on show. A dialog with one page has nothing to compare.
    for (int i = 1; i < pages.size(); ++i) EXPECT_NE(pages[i], pages[0]) << names[i].toStdString();
    // With the variable unset the string is empty and the loop below saves nothing, so an ordinary
    // run writes no files.
    const QString shots = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    for (int i = 0; i < pages.size() && !shots.isEmpty(); ++i)
        EXPECT_TRUE(pages[i].save(QString("%1/%2-%3.png").arg(shots, kind().dialog, names[i])));
    dialog->hide();
    // Ends the shared instance; without it the next request for this editor would get this dialog
    // again, with its object and page still set.
    editor->unload();
}

TEST_P(PropertyDialogProtocol, AnEmptyObjectGetsANewDefaultOneHandedBack) {
    // The lambda is called on the spot to map the parameter to its named getter. An editor without
    // a row or without a case gives null and fails the assertion after it, so a new editor needs a
    // case here as well as a row.
    const auto dialog = kinds().count(GetParam()) ? [&] {
        switch (GetParam()) {
        case Editor::Barcode: return modPropertyEditor::getBarcodePropertyEditor();
        case Editor::Line: return modPropertyEditor::getLinePropertyEditor();
        case Editor::Rectangle: return modPropertyEditor::getRectanglePropertyEditor();
        case Editor::Ellipse: return modPropertyEditor::getEllipsePropertyEditor();
        case Editor::Image: return modPropertyEditor::getImagePropertyEditor();
        case Editor::ObjectGroup: return modPropertyEditor::getObjectGroupPropertyEditor();
        case Editor::Text: return modPropertyEditor::getTextPropertyEditor();
        case Editor::Counter: return modPropertyEditor::getCounterPropertyEditor();
        case Editor::Date: return modPropertyEditor::getDatePropertyEditor();
        case Editor::Time: return modPropertyEditor::getTimePropertyEditor();
        case Editor::PromptedText: return modPropertyEditor::getPromptedTextPropertyEditor();
        case Editor::PromptedImage: return modPropertyEditor::getPromptedImagePropertyEditor();
        case Editor::DBField: return modPropertyEditor::getDBFieldPropertyEditor();
        case Editor::DBPicture: return modPropertyEditor::getDBPicturePropertyEditor();
        default: return std::shared_ptr<IPropertyEditor>();
        }
    }()
                                                  : nullptr;
    ASSERT_TRUE(dialog);
    // One instance until it unloads.
    EXPECT_EQ(dialog, kind().make()->getPropertyEditor());
    std::shared_ptr<clsObject> none;
    dialog->setDocument(document);
    // The pointer is passed by reference, and an empty one is filled with a new default object of
    // the dialog's type. The caller and the dialog must then hold the same instance.
    dialog->setOriginalObject(none);
    ASSERT_TRUE(none);
    EXPECT_EQ(none, dialog->getOriginalObject());
    EXPECT_EQ(none->getObjectType(), kind().make()->getObjectType());
    dialog->unload();
    EXPECT_FALSE(dialog->getOriginalObject());
    // The old dialog is still held by this test, so its address cannot have been reused; a
    // different pointer proves that unload made way for a new instance.
    EXPECT_NE(dialog, kind().make()->getPropertyEditor());
}

// Initialised before main and so before googletest expands the list of editors below. A dialog
// registered any later, inside a test, would get no protocol tests of its own.
const bool kBarcodeDialogRegistered = registerBarcodeDialog();

INSTANTIATE_TEST_SUITE_P(RegisteredDialogs, PropertyDialogProtocol,
                         ::testing::ValuesIn(modPropertyDialogs::registeredEditors()),
                         [](const ::testing::TestParamInfo<Editor> &param) {
                             // A dialog missing from the matrix fails the table's test
                             // above instead of stopping the whole program here.
                             const auto kind = kinds().find(param.param);
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits and underscores. The form names meet that,
                             // and an unlisted editor gets its number, as in Unlisted7.
                             return kind != kinds().end()
                                        ? std::string(kind->second.dialog)
                                        : "Unlisted" + std::to_string(int(param.param));
                         });
} // namespace
