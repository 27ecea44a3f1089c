// The dialog launchers, each run three times on a fresh document window: confirmed, cancelled
// and closed through the window frame. A launcher shows its dialog, answers its result, and
// leaves the save mark and the undo record its confirmation calls for; cancelling and closing
// leave the document as it was. Without what a launcher works on, it shows nothing.
#include "DesignerAppFixture.h"

#include "database/clsDBAddress.h"
#include "database/clsDBFilter.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsCollLayers.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "document/widgets/frmVerifyPassword.h"
#include "document/widgets/modPasswordDialogs.h"
#include "images/widgets/frmAcquire.h"
#include "images/widgets/modDialogsImages.h"
#include "lwdesigner/controls/frmColors.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/dbeditor/modDialogsDBEditor.h"
#include "lwdesigner/dbeditor/modDialogsDBFilter.h"
#include "lwdesigner/dialogs/barcodes/frmInsertCharacterCode.h"
#include "lwdesigner/dialogs/barcodes/modDialogsBarcodes.h"
#include "lwdesigner/dialogs/data/ContentsView.h"
#include "lwdesigner/dialogs/data/frmInsertDBField.h"
#include "lwdesigner/dialogs/data/modDialogsDBSettings.h"
#include "lwdesigner/dialogs/data/modDialogsData.h"
#include "lwdesigner/dialogs/data/modDialogsFileContents.h"
#include "lwdesigner/dialogs/data/modDialogsRecords.h"
#include "lwdesigner/dialogs/data/modDialogsTextFile.h"
#include "lwdesigner/dialogs/objects/frmMagStripe.h"
#include "lwdesigner/dialogs/objects/frmSymbols.h"
#include "lwdesigner/docwindow/frmGridProperties.h"
#include "lwdesigner/editing/frmSpacing.h"
#include "lwdesigner/editing/modDocumentCommands.h"
#include "lwdesigner/editors/ucRTF.h"
#include "lwdesigner/shell/frmTooltip.h"
#include "lwdesigner/shell/modDialogsOptions.h"
#include "lwdesigner/ui/print/frmPrint.h"
#include "lwdesigner/ui/print/frmPrintOptions.h"
#include "lwdesigner/ui/print/modPreviewDialogs.h"
#include "lwdesigner/ui/templates/frmCustomTemplateManager.h"
#include "lwdesigner/ui/templates/frmExportTemplates.h"
#include "lwdesigner/ui/templates/frmItemList.h"
#include "lwdesigner/ui/templates/frmReplaceFiles.h"
#include "lwdesigner/ui/templates/frmStandardTemplateManager.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "lwdesigner/ui/templates/ucLabelTemplate.h"
#include "platform/spooler/Spooler.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "samples/modSampleDocuments.h"
#include "text/widgets/ucSpinText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>

namespace {
using apptest::DesignerApp;

// Presses the dialog's confirming button as the user would.
void confirmDialog(QDialog &dialog) {
    // The names are tried in this order and the first one present is pressed, so in a dialog with
    // both cmdOk and cmdInsert it is cmdOk. Object names are case-sensitive, which is why cmdOk
    // and cmdOK both stand here. A dialog confirmed by a button of another name, such as cmdAdd or
    // cmdClose, needs its own confirm function in its row.
    for (const char *name : {"cmdOk", "cmdOK", "cmdCreate", "cmdTransfer", "cmdInsert", "cmdFinish",
                             "cmdExport", "cmdYes"})
        if (auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name))) {
            // A click on a disabled button does nothing in Qt, and no failure is raised here; the
            // row notices it through the launcher's result.
            button->click();
            return;
        }
    // A non-fatal failure: the caller goes on and the launcher still returns.
    ADD_FAILURE() << "no confirming button in " << dialog.objectName().toStdString();
}

// Confirm runs the row's own function, Cancel calls reject() and CloseBox calls close(), which
// passes through the dialog's close event first. A dialog that handles that event itself can
// therefore behave differently in the last two.
enum class Way { Confirm, Cancel, CloseBox };
const char *toString(Way way) {
    return way == Way::Confirm ? "confirmed" : way == Way::Cancel ? "cancelled" : "closed";
}

// Rows are filled in by position, so the order of these fields is part of every table below. A new
// field belongs at the end with a default, or the existing rows shift.
struct Row {
    // Serves only as the trace text of a failure, so a launcher with several rows can carry a
    // remark in brackets.
    const char *launcher;
    const char *dialog; // the dialog's objectName
    // Runs the launcher and packs its answer into one value. A launcher that returns nothing gives
    // an invalid QVariant, which equals the QVariant() written in its row; one whose effect lies
    // elsewhere reads that effect back here.
    std::function<QVariant(frmOUDoc *window)> call;
    // Confirms the shown dialog; answers the launcher's expected result (invalid: `confirmed`).
    std::function<QVariant(QDialog &dialog)> confirm;
    // Used only when `confirm` answers an invalid value. Rows whose result is known only once the
    // dialog is up leave QVariant() here and return the result from `confirm`.
    QVariant confirmed; // the result after confirmation
    // One value for both ways of declining: Cancel and the close box must give the same answer.
    QVariant declined;  // the result after Cancel or the close box
    // Checked in both directions: a row with false fails if the launcher marks the document. After
    // declining, no mark is accepted whatever stands here.
    bool marks = false; // the document needs saving after confirmation
    // Compared as a difference of the history's count before and after the call, so records made
    // while the window was set up do not matter.
    int undoSteps = 0;  // undo records confirmation adds
};

// The invalid answer tells runRows to keep the row's `confirmed` value.
QVariant clickOk(QDialog &dialog) {
    confirmDialog(dialog);
    return {};
}

// The size is what the showAcquireImageDialog row expects back: 40 by 30 after a transfer, against
// 0 by 0 for the null image of a declined dialog.
QImage redPicture() {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

// The acquisition dialog holding a picture, transferred.
QVariant transferPicture(QDialog &dialog) {
    // A cast to a reference throws std::bad_cast when another dialog is shown, so a wrong dialog
    // cannot be confirmed by mistake.
    auto &acquire = dynamic_cast<frmAcquire &>(dialog);
    // Stands in for the scan and has to come before the confirming click, which hands over the
    // picture the dialog holds at that moment.
    acquire.setOriginalImage(redPicture());
    confirmDialog(dialog);
    return {};
}

// The fixture adds document windows in a known state and the loop that runs a table of rows on
// them. A row never shares a window with another run: makeWindow closes the open documents and
// builds a new one each time, so marks, undo records and selections cannot leak from one run into
// the next.
class Launchers : public DesignerApp {
protected:
    // A small text file with one byte above 127.
    QString contentsFile() {
        // Kept in a subfolder, because the first test ends by expecting no files directly in the
        // temporary folder.
        const QString path = temp.filePath("contents/names.csv");
        // Written on the first call and reused after that, so a row can call this from both its
        // launcher and its confirm function and get the same path.
        if (!QFileInfo::exists(path)) {
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            // The hex escape ends before the "l", which is no hex digit, so the file holds the
            // single byte 0xF6. That is "ö" in Latin-1 but not valid UTF-8 by itself, so a viewer
            // that decoded the file as UTF-8 would not show the expected text.
            if (file.open(QIODevice::WriteOnly)) file.write("Name;Town\nAnn;K\xf6ln\n");
        }
        return path;
    }
    // A fresh window on the small label, its document unmarked, the two objects selected that
    // spacing works on.
    frmOUDoc *freshWindow() {
        closeDocuments();
        frmOUDoc *window = openWindow(doctest::makeSampleLabel());
        if (!window) return nullptr;
        const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
        // Object positions count from 1. Two objects are selected because the interspacing row
        // needs a pair to space.
        objects->getObjectItem(1)->setSelected(true);
        objects->getObjectItem(2)->setSelected(true);
        objects->setActiveObjectIndex(1);
        // Comes last, so that nothing done while opening the window or selecting counts as a
        // change; needToSave() must be false when the launcher starts.
        window->document()->getDocumentHistory()->markSaved();
        return window;
    }

    // A fresh window on a sheet linked to the People table of a small SQLite database of the
    // test's own, its document unmarked.
    frmOUDoc *linkedWindow() {
        // Documents go first, since the previous run's document is linked to the database file
        // that the next line removes and rebuilds.
        closeDocuments();
        // Rebuilt for each window because the promptForField row adds a column. Were the file
        // kept, the cancelled run would still find the "Zip" of the confirmed run and report true
        // instead of false.
        const QString database = peopleDatabase();
        modSampleDocuments::Stock stock;
        stock.rows = 3;
        stock.columns = 1;
        auto document = modSampleDocuments::makeDocument(stock, spooler::kPdfPrinterName);
        modSampleDocuments::addText(*document, "<<Name>>", 12, 100, 100, 3000, 400);
        clsDBSettings *settings = settingsOf(document);
        clsDBAddress address;
        address.setDataSourceType(1);
        address.setConnectionSettings(database);
        // The address comes before the table: linkToTable is given a table name alone, so the
        // settings must already know which database it belongs to.
        settings->setDBAddress(&address);
        settings->linkToTable("People");
        settings->synchronizeForEditing();
        frmOUDoc *window = openWindow(document);
        // Marked after the text and the link are in place, so neither counts as a change of the
        // launcher's. A null window is passed on and stops runRows at its check.
        if (window) document->getDocumentHistory()->markSaved();
        return window;
    }
    // The document must hold a clsDocumentDBSettings: the result of the cast is used at once. The
    // plain pointer is meant for use while the caller holds the document.
    static clsDBSettings *settingsOf(const std::shared_ptr<clsDocument> &document) {
        return std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings())
            ->getSettings();
    }
    // The database, made anew: People (Name, City) of three records.
    QString peopleDatabase() {
        // An SQLite file in spite of its extension: it is written and read through the QSQLITE
        // driver.
        const QString path = temp.filePath("people.mdb");
        // Without this the second window's "create table" would fail on the table already there.
        // On the first call there is nothing to remove, and the result is ignored.
        QFile::remove(path);
        {
            // The inner block ends the life of `db` and `query` before removeDatabase, since Qt
            // warns about a connection that is still in use when it is removed. The connection has
            // a name of its own, so the default connection is left alone.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "people");
            db.setDatabaseName(path);
            // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function
            // returning void. The same holds for the row functions below that return a QVariant.
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec("create table People (Name text, City text)"));
            EXPECT_TRUE(query.exec("insert into People values ('Ann', 'Oslo'), ('Bob', 'Rome'), "
                                   "('Cy', 'Lima')"));
            db.close();
        }
        QSqlDatabase::removeDatabase("people");
        return path;
    }
    // The columns of People as the database has them.
    QStringList peopleColumns() {
        // Reads the table through a connection of its own, so it sees what reached the file and
        // not what a dialog or the document's settings believe. Before any change the answer is
        // Name, City. A database that does not open gives an empty list, and the asking row then
        // fails on its result.
        QStringList names;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "columns");
            db.setDatabaseName(temp.filePath("people.mdb"));
            if (db.open()) {
                const QSqlRecord record = db.record("People");
                for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("columns");
        return names;
    }

    // Each row three times (confirmed, cancelled, closed) on a window of its own.
    void runRows(const std::vector<Row> &rows, const std::function<frmOUDoc *()> &makeWindow) {
        // For each run: make the window, note its undo count, install a new runner with one
        // scripted answer, call the launcher, then compare result, save mark, undo records and
        // messages. A fatal assertion leaves the whole method, so the rows after it are not run.
        for (const Row &row : rows) {
            SCOPED_TRACE(row.launcher);
            for (const Way way : {Way::Confirm, Way::Cancel, Way::CloseBox}) {
                // A row without a confirm function has only the two declining runs; its
                // `confirmed`, `marks` and `undoSteps` are never looked at.
                if (way == Way::Confirm && !row.confirm) continue;
                SCOPED_TRACE(toString(way));
                frmOUDoc *window = makeWindow();
                ASSERT_NE(window, nullptr);
                const auto document = window->document();
                const auto history = document->getDocumentHistory();
                // Taken after makeWindow, as the baseline for the difference below.
                const int undoBefore = history->getBackwardHistoryCount();
                // A new runner for every run, so that shownDialogs() starts empty and no unused
                // answer is left for the next launcher. The member is replaced too, because rows
                // such as showWelcomeDialog add further answers to it while their dialog is up.
                runner = std::make_shared<common::ScriptedDialogRunner>();
                common::setDialogRunner(runner);
                messages->clear();
                // Starts as the row's value and can be replaced by the answer below while the
                // launcher is running, so it may be compared only after the call.
                QVariant expected = way == Way::Confirm ? row.confirmed : row.declined;
                // Queued before the launcher is called, since the launcher returns only after its
                // dialog has been answered. Capturing by reference works because the call ends
                // within this pass of the loop.
                runner->addAnswer([&](QDialog &dialog) {
                    if (way == Way::Confirm) {
                        const QVariant answered = row.confirm(dialog);
                        // An example is showColorsDialog: its row holds QVariant(), its confirm
                        // function returns 0x00C000, and that becomes the expected result.
                        if (answered.isValid()) expected = answered;
                    } else if (way == Way::Cancel) {
                        dialog.reject();
                    } else {
                        dialog.close();
                    }
                });
                const QVariant result = row.call(window);
                // Fatal, because first() on an empty list is not allowed.
                ASSERT_FALSE(runner->shownDialogs().isEmpty());
                // The first dialog is compared and not the last, as a launcher may go on to
                // another: the Welcome is followed by Create New Document.
                EXPECT_EQ(runner->shownDialogs().first(), row.dialog);
                // A row can expect just "something positive" from a launcher that answers a
                // number. With true expected, a result of 300 gives 300 > 0 and passes, while 0
                // fails. Whenever the expected value is not a bool, as with 0, 4 or -1, the two
                // are compared exactly.
                if (expected.typeId() == QMetaType::Bool && result.typeId() != QMetaType::Bool)
                    EXPECT_EQ(result.toInt() > 0, expected.toBool())
                        << result.toString().toStdString();
                else
                    EXPECT_EQ(result, expected) << result.toString().toStdString();
                const bool confirmed = way == Way::Confirm;
                // Declining must leave the document unmarked even in rows where confirming marks
                // it.
                EXPECT_EQ(history->needToSave(), confirmed && row.marks);
                EXPECT_EQ(history->getBackwardHistoryCount() - undoBefore,
                          confirmed ? row.undoSteps : 0);
                // A launcher can report a failure and still return its neutral value, which would
                // look like a declined dialog. Other messages are allowed; only texts with this
                // prefix fail the run.
                for (const auto &shown : messages->shown())
                    EXPECT_FALSE(shown.text.startsWith("Error in")) << shown.text.toStdString();
            }
        }
    }
};

// The table covers launchers that work on an ordinary document or on none. Folder and environment
// for printing are prepared after the table is built but before the rows run, which is early
// enough, as the row functions are called only by runRows.
TEST_F(Launchers, ConfirmCancelAndCloseBoxLeaveTheirResultMarkAndUndoRecord) {
    const std::vector<Row> rows = {
        // A new password, which the file keeps: confirmed, it marks the document.
        {"showPasswordDialog", "frmPassword",
         [](frmOUDoc *w) { return QVariant(modDialogs::showPasswordDialog(w->document())); },
         [](QDialog &dialog) {
             // Clicked only when unchecked, since a click on a checked box would switch the
             // password off. click() also sends the clicked signal, which setChecked() does not.
             if (auto *use = dialog.findChild<QAbstractButton *>("chkUsePassword"))
                 if (!use->isChecked()) use->click();
             // Both boxes get the same text, with a letter outside ASCII.
             for (const char *box : {"txtPassword1", "txtPassword2"})
                 if (auto *typed = dialog.findChild<QLineEdit *>(box))
                     typed->setText(QStringLiteral("clé"));
             return clickOk(dialog);
         },
         true, false, true, 0},
        {"showPageSetupDialog", "frmPageSettings",
         [](frmOUDoc *w) {
             return QVariant(modTemplateDialogs::showPageSetupDialog(w->document()));
         },
         clickOk, true, false, true, 1},
        {"showPageSettingsDialog", "frmPageSettings",
         [](frmOUDoc *w) {
             // Shows the same dialog as the row above, but here confirming neither marks the
             // document nor records an undo step, and the row holds the launcher to that
             // difference.
             return QVariant(modTemplateDialogs::showPageSettingsDialog(w->document()));
         },
         clickOk, true, false, false, 0},
        {"showPrintOptionsDialog", "frmPrintOptions",
         [](frmOUDoc *w) {
             auto document = w->document();
             return QVariant(modPrintDialogs::showPrintOptionsDialog(document, 0));
         },
         clickOk, true, false, false, 0},
        {"showGridPropertiesDialog", "frmGridProperties",
         [](frmOUDoc *w) {
             modDialogs::showGridPropertiesDialog(frmOUDoc::editorOf(w));
             return QVariant();
         },
         clickOk, QVariant(), QVariant(), false, 0},
        {"showInterspacingDialog", "frmSpacing",
         [](frmOUDoc *w) {
             // Works on the two objects freshWindow selected; confirming moves the document on by
             // exactly one undo record.
             modDialogs::showInterspacingDialog(frmOUDoc::editorOf(w), 0);
             return QVariant();
         },
         clickOk, QVariant(), QVariant(), true, 1},
        {"showOptionsDialog", "frmOptions",
         [](frmOUDoc *w) {
             modDialogs::showOptionsDialog(w->subWindow());
             return QVariant();
         },
         clickOk, QVariant(), QVariant(), false, 0},
        {"showColorsDialog", "frmColors",
         [](frmOUDoc *) { return QVariant(modDialogs::showColorsDialog(0x123456)); },
         [](QDialog &dialog) {
             auto &colors = dynamic_cast<frmColors &>(dialog);
             // Differs from the 0x123456 the dialog opened on, so the result tells a confirmed
             // colour from a declined one, which answers the starting colour.
             colors.setColorInRGBLong(0x00C000);
             confirmDialog(dialog);
             return QVariant(0x00C000);
         },
         QVariant(), 0x123456, false, 0},
        {"showMagStripeDialog", "frmMagStripe",
         [](frmOUDoc *w) { return QVariant(modDialogs::showMagStripeDialog(w->document())); },
         clickOk, true, false, true, 0},
        {"showSaveDPIDialog", "frmSaveDPI",
         [](frmOUDoc *w) { return QVariant(modDialogs::showSaveDPIDialog(w->document())); },
         [](QDialog &dialog) {
             confirmDialog(dialog);
             // true stands for any resolution above zero, through the comparison for bools in
             // runRows; the declined 0 is a number and is compared exactly.
             return QVariant(true);
         },
         QVariant(), 0, false, 0},
        {"showAcquireImageDialog", "frmAcquire",
         [](frmOUDoc *) {
             // A declined dialog gives a null image, whose size is 0 by 0.
             const QImage picture = modDialogs::showAcquireImageDialog(QImage());
             return QVariant(picture.size());
         },
         transferPicture, QSize(40, 30), QSize(0, 0), false, 0},
        // The save dialog that follows a transfer is cancelled: nothing is written.
        {"acquireImageToFile", "frmAcquire",
         [](frmOUDoc *) { return QVariant(modDialogs::acquireImageToFile()); }, transferPicture,
         QString(), QString(), false, 0},
        {"showDBSettingsDialog", "frmDBSettings",
         [](frmOUDoc *w) { return QVariant(modDialogs::showDBSettingsDialog(w->document())); },
         clickOk, true, false, true, 0},
        {"showNewDocumentDialog", "frmNewScratchDocument",
         [](frmOUDoc *) { return QVariant(modTemplateDialogs::showNewDocumentDialog()); }, clickOk,
         true, false, false, 0},
        // The character chosen, wrapped as a special-character tag.
        {"showInsertSpecialCharDialog", "frmInsertSpecialChar",
         [](frmOUDoc *) { return QVariant(modDialogs::showInsertSpecialCharDialog()); },
         [](QDialog &dialog) {
             // Read before confirming. If "é" is the character selected, the launcher has to
             // answer "[[é]]".
             const QString chosen = dynamic_cast<frmInsertSpecialChar &>(dialog).getSelectedChar();
             // An empty choice would make "[[]]" the expected text and hide that nothing was
             // selected.
             EXPECT_FALSE(chosen.isEmpty());
             confirmDialog(dialog);
             return QVariant("[[" + chosen + "]]");
         },
         QVariant(), QString(), false, 0},
        {"showPreviewDialog", "frmPreview",
         [](frmOUDoc *w) {
             auto document = w->document();
             // The preview has nothing to confirm and answers true however it is left, so true
             // stands in the place of the declined result.
             return QVariant(modPreviewDialogs::showPreviewDialog(document));
         },
         nullptr, QVariant(), true, false, 0},
        {"showTooltipDialog", "frmTooltip",
         [](frmOUDoc *) {
             frmTooltip::showTooltipDialog(nullptr);
             return QVariant();
         },
         nullptr, QVariant(), QVariant(), false, 0},
        // Printed on the PDF printer as it was set: printing leaves the document as it was.
        {"showPrintDialog", "frmPrint",
         [this](frmOUDoc *w) {
             // The folder is shared by the runs of this row, so files are counted before and
             // after. With one PDF left by the confirmed run, the cancelled run must see 1 - 1 =
             // 0.
             const QDir printed(temp.filePath("printed"));
             const auto before = printed.entryList({"*.pdf"}, QDir::Files).size();
             bool modified = false;
             const bool result = modPrintDialogs::showPrintDialog(w->document(), true, modified);
             // A PDF was written exactly when the launcher says it printed.
             EXPECT_EQ(printed.entryList({"*.pdf"}, QDir::Files).size() - before, result ? 1 : 0);
             return QVariant(result);
         },
         [](QDialog &dialog) {
             // Called directly, as the print button is not among the names confirmDialog looks
             // for.
             dynamic_cast<frmPrint &>(dialog).cmdPrint_Click();
             return QVariant();
         },
         true, false, false, 0},
        {"showPrintOptionsDialog (copies page)", "frmPrintOptions",
         [](frmOUDoc *w) {
             auto document = w->document();
             return QVariant(modPrintDialogs::showPrintOptionsDialog(document, 1));
         },
         clickOk, true, false, false, 0},
        {"showPrintOptionsDialog (printer page)", "frmPrintOptions",
         [](frmOUDoc *w) {
             auto document = w->document();
             return QVariant(modPrintDialogs::showPrintOptionsDialog(document, 2));
         },
         clickOk, true, false, false, 0},
        // The application identifier the list opened on, kept by OK.
        {"showUccAIListDialog", "frmUccAIList",
         [](frmOUDoc *) { return QVariant(modDialogsBarcodes::showUccAIListDialog("10")); },
         clickOk, QString("10"), QString(), false, 0},
        // Yes is 0; Cancel and the close box are 4.
        {"showReplaceFilesDialog", "frmReplaceFiles",
         [](frmOUDoc *) {
             // The blanks around the text do not make it blank, so the dialog is shown; an
             // argument of blanks alone is tried in the last test and answers 5.
             return QVariant(showReplaceFilesDialog(" Two files exist. ", "Replace?", "Export"));
         },
         clickOk, 0, 4, false, 0},
        {"showVerifyPasswordDialog", "frmVerifyPassword",
         [](frmOUDoc *) {
             // The answer is the text "True" or "False", not a bool, so the row compares it
             // exactly as text.
             return QVariant(
                 modPasswordDialogs::showVerifyPasswordDialog("/tmp/locked.lbw", "secret"));
         },
         [](QDialog &dialog) {
             // Must be the password handed to the launcher above, or confirming would not give
             // "True".
             dynamic_cast<frmVerifyPassword &>(dialog).txtPassword->setText("secret");
             confirmDialog(dialog);
             return QVariant();
         },
         QString("True"), QString("False"), false, 0},
        {"showContinuousFeedDialog", "frmContinuousFeed",
         [](frmOUDoc *) {
             // All three start empty and only the launcher's answer is checked, not what it puts
             // into them.
             clsTemplateInfoPtr info;
             int32_t unit = 0;
             QString printer;
             return QVariant(modTemplateDialogs::showContinuousFeedDialog(info, unit, printer));
         },
         clickOk, true, false, false, 0},
        // The stock found by its labels across, carried back as category and product.
        {"showSearchTemplateDialog", "frmSearchTemplate",
         [](frmOUDoc *) {
             QString product, category;
             const bool ok = modTemplateDialogs::showSearchTemplateDialog(product, category, false);
             // Folds the answer and the two names into one value: "category/product" when
             // confirmed, an empty text when not.
             return QVariant(ok ? category + "/" + product : QString());
         },
         [](QDialog &dialog) {
             // The criterion is switched on and set to 3 before the search is pressed, so the list
             // holds stocks found by it.
             dialog.findChild<QCheckBox *>("chkLabelsAcross")->setChecked(true);
             dialog.findChild<ucSpinText *>("ucLabelsAcross")->setCurrentValue(3);
             dialog.findChild<QAbstractButton *>("cmdSearch")->click();
             const auto *found = dialog.findChild<QTreeWidget *>("lsvProductMap");
             EXPECT_GT(found->topLevelItemCount(), 0);
             // topLevelItem(0) is null for an empty list, hence the test on the next line. No row
             // is selected here: the dialog is expected to take the first one found when
             // confirmed. Columns 0 and 1 are joined in the same order as the launcher's category
             // and product.
             const QTreeWidgetItem *first = found->topLevelItem(0);
             const QString chosen = first ? first->text(0) + "/" + first->text(1) : QString();
             confirmDialog(dialog);
             return QVariant(chosen);
         },
         QVariant(), QString(), false, 0},
        // Create New chosen and its dialog cancelled: with the Welcome switched off at start-up
        // the Welcome does not come back.
        {"showWelcomeDialog", "frmWelcome",
         [](frmOUDoc *) {
             modTemplateDialogs::showWelcomeDialog();
             return QVariant();
         },
         [this](QDialog &dialog) {
             dialog.findChild<QAbstractButton *>("cmdNext")->click();
             // Added after the click on Next, so the second dialog must come up once the Welcome
             // has been answered and not from within the click. It goes to the runner of this run,
             // which runRows has put into the member.
             runner->addAnswer(
                 [](QDialog &next) { EXPECT_EQ(next.objectName(), "frmNewScratchDocument"); });
             return QVariant();
         },
         QVariant(), QVariant(), false, 0},
        // The symbol chosen replaces the empty selection of a rich-text box.
        {"showInsertSymbolDialog", "frmSymbols",
         [](frmOUDoc *) {
             // A box with no text and no selection, so its whole text afterwards is what the
             // dialog inserted, and empty after declining.
             ucRTF editor;
             editor.initializeValues(QString(), true, false);
             modDialogs::showInsertSymbolDialog(&editor);
             return QVariant(editor.box()->box()->Text());
         },
         [](QDialog &dialog) {
             confirmDialog(dialog);
             const QString chosen = dynamic_cast<frmSymbols &>(dialog).getSelectedChar();
             EXPECT_FALSE(chosen.isEmpty());
             return QVariant(chosen);
         },
         QVariant(), QString(), false, 0},
        // The viewer shows the whole file, one character a byte, under its caption.
        {"showContentsForFileDialog", "frmViewContents",
         [this](frmOUDoc *) {
             modDialogs::showContentsForFileDialog(contentsFile());
             return QVariant();
         },
         [this](QDialog &dialog) {
             EXPECT_EQ(dialog.windowTitle(), "Contents of [" + contentsFile() + "]");
             const auto *view = dialog.findChild<ContentsView *>("rtfContents");
             // fromLatin1 maps the byte 0xF6 to "ö", one character for one byte. A missing view
             // yields an empty text, so the check fails instead of crashing.
             EXPECT_EQ(view ? view->text() : QString(),
                       QString::fromLatin1("Name;Town\nAnn;K\xf6ln\n"));
             // The viewer has only a closing button, which confirmDialog does not know.
             dialog.findChild<QAbstractButton *>("cmdClose")->click();
             return QVariant();
         },
         QVariant(), QVariant(), false, 0},
        {"showExportTemplatesDialog", "frmExportTemplates",
         [](frmOUDoc *) {
             QStringList names = {"Address / 30 up"};
             const auto written = showExportTemplatesDialog(names);
             // Three conditions in one value: a list was answered, it holds exactly one entry, and
             // the names passed in are unchanged.
             return QVariant(written.has_value() && written->size() == 1 &&
                             names == QStringList{"Address / 30 up"});
         },
         clickOk, true, false, false, 0},
        {"showCustomTemplateManagerDialog", "frmCustomTemplateManager",
         [](frmOUDoc *) {
             showCustomTemplateManagerDialog();
             return QVariant();
         },
         nullptr, QVariant(), QVariant(), false, 0},
        {"showStandardTemplateManagerDialog", "frmStandardTemplateManager",
         [](frmOUDoc *) {
             showStandardTemplateManagerDialog();
             return QVariant();
         },
         nullptr, QVariant(), QVariant(), false, 0},
        {"showItemListDialog", "frmItemList",
         [](frmOUDoc *) {
             QString product;
             return QVariant(showItemListDialog(product, 0));
         },
         clickOk, true, false, false, 0},
    };
    // The PDF printer writes into a folder of its own.
    const QString printed = temp.filePath("printed");
    // The folder must exist before the showPrintDialog row counts its files, and the variable must
    // name it before that row prints. The variable holds for the whole process.
    ASSERT_TRUE(QDir().mkpath(printed));
    qputenv("LABELWRIGHT_PDF_DIR", printed.toLocal8Bit());
    runRows(rows, [this] { return freshWindow(); });
    // Acquire Image to a file leaves no temporary picture behind.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList());
}

// The launchers of data sources and records on a document linked to a small database.
TEST_F(Launchers, DataLaunchersLeaveTheirResultAndMark) {
    // These rows need linkedWindow: the field list, the record selection and the filter work on
    // the columns and records of People.
    const std::vector<Row> rows = {
        // The field chosen, as a field tag.
        {"showInsertDBFieldDialog", "frmInsertDBField",
         [](frmOUDoc *w) {
             return QVariant(modDialogs::showInsertDBFieldDialog(w->document(), false));
         },
         [](QDialog &dialog) {
             auto &insert = dynamic_cast<frmInsertDBField &>(dialog);
             // Rows count from 0, so 1 is the second column of People, City, and the launcher has
             // to answer "<<City>>".
             insert.fieldList()->setCurrentRow(1);
             const QString chosen = insert.fieldList()->currentItem()->text();
             EXPECT_EQ(chosen, "City");
             confirmDialog(dialog);
             return QVariant("<<" + chosen + ">>");
         },
         QVariant(), QString(), false, 0},
        {"showDBRecordSelectionDialog", "frmDBSelectRecords",
         [](frmOUDoc *w) {
             return QVariant(modDialogs::showDBRecordSelectionDialog(w->document(), true));
         },
         clickOk, true, false, true, 0},
        // OK copies the dialog's filter back (-1); the filter is retargeted to the table anyway.
        {"showDBFilterDialog", "frmDBFilter",
         [](frmOUDoc *w) {
             clsDBSettings *settings = settingsOf(w->document());
             clsDBFilter filter;
             const int result =
                 modDialogs::showDBFilterDialog("People", settings->getDBConnection(), &filter);
             // Holds in all three runs, cancelled ones included.
             EXPECT_EQ(filter.getTargetTable(), "People");
             // The row expects the number -1 and not true: as a bool it would go through the "> 0"
             // comparison, and -1 > 0 is false.
             return QVariant(result);
         },
         clickOk, -1, 0, false, 0},
        // The field typed is added to the table by the dialog itself.
        {"promptForField", "frmAddFields",
         [this](frmOUDoc *w) {
             // The launcher's success is read from the table itself, so a field that the dialog
             // accepted but did not write would fail the row.
             clsDBSettings *settings = settingsOf(w->document());
             modDialogs::promptForField(
                 1, "People", modDialogsRecords::fieldCreatorFor(settings->getDBConnection()));
             return QVariant(peopleColumns().contains("Zip"));
         },
         [](QDialog &dialog) {
             dialog.findChild<QLineEdit *>("txtFieldName")->setText("Zip");
             // The button that writes the field is cmdAdd, which confirmDialog does not look for.
             dialog.findChild<QAbstractButton *>("cmdAdd")->click();
             return QVariant();
         },
         true, false, false, 0},
        // Closing the record entry without printing leaves the document unmarked.
        {"showDBAddNewRecord", "frmRecord",
         [](frmOUDoc *w) { return QVariant(modDialogs::showDBAddNewRecord(w->document())); },
         nullptr, QVariant(), false, false, 0},
        // The editor marks nothing.
        {"showDBEditorDialog", "frmDBEditor",
         [](frmOUDoc *w) {
             modDialogs::showDBEditorDialog(w->document());
             return QVariant();
         },
         nullptr, QVariant(), QVariant(), false, 0},
        // OK without another picture chosen keeps the bytes: false.
        {"showImagePreviewDialog", "frmImagePreview",
         [](frmOUDoc *) {
             // Passed to the launcher as the variable it may overwrite; the check after the call
             // makes sure that the bytes, and not just the answer, stay as they were in every run.
             QVariant bytes = QByteArray("not changed");
             const bool changed = modDialogs::showImagePreviewDialog(bytes);
             EXPECT_EQ(bytes.toByteArray(), "not changed");
             return QVariant(changed);
         },
         clickOk, false, false, false, 0},
        // Shown on a text file: true whether confirmed or not.
        {"showDefineTextFormatDialog", "frmDefineTextFormat",
         [this](frmOUDoc *) {
             return QVariant(modDialogs::showDefineTextFormatDialog(contentsFile()));
         },
         clickOk, true, true, false, 0},
    };
    runRows(rows, [this] { return linkedWindow(); });
}

// On a machine without any printer Print says so, shows no dialog and leaves the out argument
// as it was.
TEST_F(Launchers, PrintWithoutPrintersSaysSoAndShowsNothing) {
    // Opened while the printers are still there, so that only the launcher meets a machine without
    // any.
    frmOUDoc *window = freshWindow();
    ASSERT_NE(window, nullptr);
    spooler::setPrinterSource(
        [](QString &) { return std::vector<std::shared_ptr<spooler::PrinterDriver>>(); });
    // Makes the spooler ask the new source; it follows each change of the source, here and when
    // the source is put back.
    spooler::resetPrinters();
    messages->clear();
    // Starts as true because false could not be told from a launcher that clears it.
    bool modified = true;
    const bool printed = modPrintDialogs::showPrintDialog(window->document(), true, modified);
    // The source is put back before the first check, since the fatal one below would otherwise
    // leave the tests that follow without printers.
    spooler::setPrinterSource(nullptr);
    spooler::resetPrinters();
    EXPECT_FALSE(printed);
    EXPECT_TRUE(modified);
    EXPECT_EQ(runner->shownDialogs(), QStringList());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown().front().title, "No Printers Installed");
    EXPECT_FALSE(window->document()->getDocumentHistory()->needToSave());
}

// A label of no width or height before Page Setup gives no ratio to scale by: the failure is
// reported and nothing is recorded, while the settings confirmed stay in the document.
TEST_F(Launchers, PageSetupFromASizeOfNoneReportsAndRecordsNothing) {
    // Width and height are zeroed one at a time, each on a fresh window, so each is shown to be
    // enough on its own to stop the scaling.
    for (const bool noWidth : {true, false}) {
        SCOPED_TRACE(noWidth ? "no width" : "no height");
        frmOUDoc *window = freshWindow();
        ASSERT_NE(window, nullptr);
        const auto document = window->document();
        const auto outline = document->getPageSettings()->getTemplateInfo()->getOutlineObject();
        ASSERT_TRUE(outline);
        // Both sizes are kept, as the answer below writes both back and the last checks compare
        // with them.
        const double keptWidth = outline->getLabelWidth();
        const double keptHeight = outline->getLabelHeight();
        if (noWidth)
            outline->setLabelWidth(0);
        else
            outline->setLabelHeight(0);
        // The size was changed directly on the outline, after freshWindow's markSaved(), and the
        // check below relies on that not setting the save mark.
        const auto history = document->getDocumentHistory();
        const int undoBefore = history->getBackwardHistoryCount();
        messages->clear();
        runner->addAnswer([&](QDialog &dialog) {
            // The user gives the label its size back in the stock editor.
            auto *stock = dialog.findChild<ucLabelTemplate *>("ucTemplate");
            // Leaves only the answer, not the test: the dialog is then not confirmed and the
            // checks after the launcher fail as well.
            ASSERT_TRUE(stock);
            // The size is changed in the stock editor's own template and reaches the document only
            // through the confirmation, as a user's change would.
            const auto edited = stock->getTemplateInfo()->getOutlineObject();
            edited->setLabelWidth(keptWidth);
            edited->setLabelHeight(keptHeight);
            confirmDialog(dialog);
        });
        EXPECT_FALSE(modTemplateDialogs::showPageSetupDialog(document));
        // The last dialog, because this test keeps one runner for both passes and its list grows.
        EXPECT_EQ(runner->shownDialogs().last(), "frmPageSettings");
        ASSERT_EQ(messages->shown().size(), 1);
        // The prefix is the same one runRows rejects; here it is the expected outcome.
        EXPECT_TRUE(messages->shown().front().text.startsWith("Error in : showPageSetupDialog"))
            << messages->shown().front().text.toStdString();
        EXPECT_EQ(history->getBackwardHistoryCount(), undoBefore);
        EXPECT_FALSE(history->needToSave());
        // Fetched again instead of using `outline`, since confirming may have put another object
        // in its place.
        const auto now = document->getPageSettings()->getTemplateInfo()->getOutlineObject();
        // Compared exactly: the same value is handed through, so no rounding is allowed for.
        EXPECT_EQ(now->getLabelWidth(), keptWidth);
        EXPECT_EQ(now->getLabelHeight(), keptHeight);
    }
}

// Each launcher is called with a null document, a null editor or an argument that leaves it
// nothing to show, and has to return its neutral value. A real document stays open meanwhile, so a
// launcher that fell back on the active window would show a dialog or mark that document.
TEST_F(Launchers, WithoutWhatTheyWorkOnShowNothing) {
    frmOUDoc *window = freshWindow();
    ASSERT_NE(window, nullptr);
    const std::shared_ptr<clsDocument> none;
    struct Case {
        const char *launcher;
        std::function<QVariant()> call;
        // What the launcher answers when it shows nothing. It is compared by plain equality,
        // without the rule for bools in runRows.
        QVariant neutral;
    };
    const Case cases[] = {
        {"showPasswordDialog", [&] { return QVariant(modDialogs::showPasswordDialog(none)); },
         false},
        {"showPageSetupDialog",
         [&] { return QVariant(modTemplateDialogs::showPageSetupDialog(none)); }, false},
        {"showPageSettingsDialog",
         [&] { return QVariant(modTemplateDialogs::showPageSettingsDialog(none)); }, false},
        {"showDBSettingsDialog", [&] { return QVariant(modDialogs::showDBSettingsDialog(none)); },
         false},
        {"showSaveDPIDialog", [&] { return QVariant(modDialogs::showSaveDPIDialog(none)); }, 0},
        {"showGridPropertiesDialog",
         [] {
             modDialogs::showGridPropertiesDialog(nullptr);
             return QVariant();
         },
         QVariant()},
        {"showInterspacingDialog",
         [] {
             modDialogs::showInterspacingDialog(nullptr, 1);
             return QVariant();
         },
         QVariant()},
        {"showPrintDialog",
         [&] {
             bool modified = true;
             const bool printed = modPrintDialogs::showPrintDialog(none, true, modified);
             // Joins two checks into one value: it is false only if nothing was printed and the
             // argument kept its true.
             return QVariant(printed || !modified);
         },
         false},
        {"showDBRecordSelectionDialog",
         [&] { return QVariant(modDialogs::showDBRecordSelectionDialog(none, true)); }, false},
        {"showDBAddNewRecord", [&] { return QVariant(modDialogs::showDBAddNewRecord(none)); },
         false},
        {"showDBEditorDialog",
         [&] {
             modDialogs::showDBEditorDialog(none);
             return QVariant();
         },
         QVariant()},
        {"showInsertDBFieldDialog",
         [&] { return QVariant(modDialogs::showInsertDBFieldDialog(none, false)); }, QString()},
        {"showInsertSymbolDialog",
         [] {
             modDialogs::showInsertSymbolDialog(nullptr);
             return QVariant();
         },
         QVariant()},
        {"showContentsForFileDialog",
         [this] {
             // No test here writes this file, so there is nothing to view.
             modDialogs::showContentsForFileDialog(temp.filePath("missing.csv"));
             return QVariant();
         },
         QVariant()},
        // A blank text: 5, nothing shown.
        {"showReplaceFilesDialog",
         [] { return QVariant(showReplaceFilesDialog("Two files exist.", "  ", "Export")); }, 5},
        {"showDBFilterDialog",
         [] {
             clsDBFilter filter;
             // An empty table name and no connection: the answer is the same 0 as for a cancelled
             // filter dialog.
             return QVariant(int(modDialogs::showDBFilterDialog("", nullptr, &filter)));
         },
         0},
        {"showMagStripeDialog", [&] { return QVariant(modDialogs::showMagStripeDialog(none)); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.launcher);
        EXPECT_EQ(c.call(), c.neutral);
    }
    // Checked once for the whole table; the runner's list names a dialog that appeared, though not
    // the launcher that showed it.
    EXPECT_EQ(runner->shownDialogs(), QStringList());
    EXPECT_FALSE(window->document()->getDocumentHistory()->needToSave());
}
} // namespace
