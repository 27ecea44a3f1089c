// The record range selector and the record selection dialog on a SQLite table of 2345 numbered
// records: pages and their position texts, the range list typed, painted across pages, dragged
// and Shift-clicked with the mouse, Select All and Unselect All, a changed filter; the dialog's
// Ok, Cancel and Print, with the printed records (through the print engine to PDF, and by
// lwprint from the saved document) equal to the selection.
#include "DataSourceFiles.h"
#include "RecordDialogsSupport.h"

#include "database/clsFilterCriteria.h"
#include "document/clsEditHistory.h"
#include "foundation/clsArrayList.h"
#include "lwdesigner/dbeditor/modDialogsDBFilter.h"
#include "lwdesigner/dialogs/data/frmDBSelectRecords.h"
#include "lwdesigner/dialogs/data/modDialogsRecords.h"
#include "lwdesigner/dialogs/data/modRecordPrinting.h"
#include "lwdesigner/dialogs/data/ucRecordRangeSelector.h"
#include "samples/modSampleDocuments.h"

#include "WaitBounds.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace recordtest;

namespace {
class RecordSelection : public RecordDialogs {
protected:
    void SetUp() override {
        RecordDialogs::SetUp();
        database = folder.filePath("numbers.mdb");
        ASSERT_EQ(sqlite(database, "create table Numbers (N integer, Label text);"
                                   "with recursive c(x) as (select 1 union all select x + 1 "
                                   "from c where x < 2345) insert into Numbers select x, "
                                   "'No ' || x from c;"),
                  "");
        document = linkedDocument(database, "Numbers", "<<Label>>");
        settings = settingsOf(document);
        settings->synchronizePrintSelection();
        ucRecordRangeSelector::setFilterDialog([](const QString &table,
                                                  std::shared_ptr<clsDBConnection> connection,
                                                  clsDBFilter *filter) {
            return modDialogs::showDBFilterDialog(table, std::move(connection), filter) != 0;
        });
    }
    void attach(ucRecordRangeSelector &selector) {
        selector.resize(640, 480);
        selector.setDBSettings(settings, settings->getDBFilterForPrinting());
        selector.setSelectRecords(settings->getPrintSelection());
    }
    // The grid rows (from 1) painted as chosen among the first rows of the page.
    static QList<int> paintedRows(const ucRecordRangeSelector &selector, int upTo) {
        const FlexGrid *grid = selector.ui.msgRecords;
        const QColor chosen = grid->palette().color(QPalette::Highlight);
        QList<int> rows;
        for (int r = 1; r <= upTo && r < grid->rows(); ++r)
            if (grid->cellBackColor(r, 1) == chosen) rows << r;
        return rows;
    }
    // The filter and sort dialog's answer: the custom statement, then Ok.
    void useStatement(const QString &statement) {
        runner->addAnswer([statement](QDialog &d) {
            d.findChild<QRadioButton *>("optUseCustomQuery")->click();
            auto *text = d.findChild<QPlainTextEdit *>("txtCustomQuery");
            text->setPlainText(statement);
            d.findChild<QPushButton *>("cmdOk")->click();
        });
    }
    static void typeRanges(ucRecordRangeSelector &selector, const QString &text) {
        selector.ui.txtSelectedRecords->clear();
        QTest::keyClicks(selector.ui.txtSelectedRecords, text);
        QTest::keyClick(selector.ui.txtSelectedRecords, Qt::Key_Return);
    }

    QString database;
    std::shared_ptr<clsDocument> document;
    clsDBSettings *settings = nullptr;
};

QList<int> rowsFrom(int first, int last) {
    QList<int> rows;
    for (int r = first; r <= last; ++r) rows << r;
    return rows;
}

// A thousand records a page: the position text, the page buttons, the rows of the last page;
// a refresh keeps the page while it exists and falls back to the first; without records the
// page text is empty and the selection controls go. With selection switched off only the
// paging is left.
TEST_F(RecordSelection, PagesShowAThousandRecordsAndFollowARefresh) {
    ucRecordRangeSelector selector;
    attach(selector);
    const FlexGrid *grid = selector.ui.msgRecords;
    EXPECT_EQ(selector.ui.lblRecordPosition->text(), "1-1000 of 2345");
    EXPECT_EQ(grid->rows(), 1001);
    EXPECT_EQ(grid->textMatrix(1, 0), "1");
    EXPECT_EQ(grid->textMatrix(0, 2), "Label");
    EXPECT_EQ(grid->textMatrix(1000, 2), "No 1000");
    EXPECT_FALSE(selector.ui.cmdPreviousPage->isEnabled());
    EXPECT_TRUE(selector.ui.cmdNextPage->isEnabled());
    EXPECT_EQ(grid->toolTip(), "Drag mouse to select records");
    selector.cmdNextPage_Click();
    selector.cmdNextPage_Click();
    EXPECT_EQ(selector.ui.lblRecordPosition->text(), "2001-2345 of 2345");
    EXPECT_EQ(grid->rows(), 346);
    EXPECT_EQ(grid->textMatrix(345, 2), "No 2345");
    EXPECT_TRUE(selector.ui.cmdPreviousPage->isEnabled());
    EXPECT_FALSE(selector.ui.cmdNextPage->isEnabled());

    struct Refresh {
        int keep;
        QString position;
    };
    const Refresh refreshes[] = {{2100, "2001-2100 of 2100"}, {1500, "1-1000 of 1500"}};
    for (const Refresh &r : refreshes) {
        SCOPED_TRACE(r.keep);
        ASSERT_EQ(sqlite(database, QString("delete from Numbers where N > %1;").arg(r.keep)), "");
        selector.refreshRecordSet();
        EXPECT_EQ(selector.ui.lblRecordPosition->text(), r.position);
        EXPECT_EQ(selector.getSelectedRecords()->getRangeList(), QString("1-%1").arg(r.keep));
    }
    ASSERT_EQ(sqlite(database, "delete from Numbers;"), "");
    selector.refreshRecordSet();
    EXPECT_EQ(selector.ui.lblRecordPosition->text(), "");
    EXPECT_FALSE(selector.ui.cmdPreviousPage->isEnabled());
    EXPECT_FALSE(selector.ui.cmdNextPage->isEnabled());
    EXPECT_FALSE(selector.ui.txtSelectedRecords->isVisibleTo(&selector));
    EXPECT_FALSE(selector.ui.cmdSelectAll->isVisibleTo(&selector));

    // A preview of records only: paging and nothing of the selection.
    ASSERT_EQ(sqlite(database, "with recursive c(x) as (select 1 union all select x + 1 from c "
                               "where x < 1200) insert into Numbers select x, 'No ' || x from c;"),
              "");
    ucRecordRangeSelector preview;
    preview.disableRecordSelection();
    attach(preview);
    preview.refreshRecordSet(); // the records the other program added
    for (QWidget *w : {static_cast<QWidget *>(preview.ui.cmdFilter),
                       static_cast<QWidget *>(preview.ui.lblSelectedRecords),
                       static_cast<QWidget *>(preview.ui.txtSelectedRecords),
                       static_cast<QWidget *>(preview.ui.cmdSelectAll),
                       static_cast<QWidget *>(preview.ui.cmdUnselectAll)})
        EXPECT_FALSE(w->isVisibleTo(&preview)) << w->objectName().toStdString();
    EXPECT_EQ(preview.ui.msgRecords->toolTip(), "");
    EXPECT_TRUE(paintedRows(preview, 20).isEmpty());
    preview.cmdNextPage_Click();
    EXPECT_EQ(preview.ui.lblRecordPosition->text(), "1001-1200 of 1200");
}

// The range list typed and applied with Enter comes back normalised, clamped to the records,
// and painted on the page that shows it: a range crossing pages is painted from the first row
// of the later page and to the last row of the earlier one. Select All and Unselect All are
// each enabled only while they would change something.
TEST_F(RecordSelection, TypedRangesAreNormalisedAndPaintedOnEveryPageTheyCross) {
    ucRecordRangeSelector selector;
    attach(selector);
    QSignalSpy changed(&selector, &ucRecordRangeSelector::selectionChanged);
    struct Typed {
        QString keys;
        QString list;
        QList<int> painted; // among the first 15 rows of page 1
    };
    const Typed typed[] = {
        {"12,2,5-9", "2,5-9,12", {2, 5, 6, 7, 8, 9, 12}},
        {"9-5", "5-9", {5, 6, 7, 8, 9}},
        {"3a;b,1", "1", {1}}, // keys that are no part of a list are left out
        {"2340-9999", "2340-2345", {}},
    };
    for (const Typed &t : typed) {
        SCOPED_TRACE(t.keys.toStdString());
        typeRanges(selector, t.keys);
        EXPECT_EQ(selector.ui.txtSelectedRecords->text(), t.list);
        EXPECT_EQ(selector.getSelectedRecords()->getRangeList(), t.list);
        EXPECT_EQ(paintedRows(selector, 15), t.painted);
    }
    EXPECT_EQ(changed.count(), 4);

    typeRanges(selector, "990-1010");
    EXPECT_EQ(paintedRows(selector, 1000), rowsFrom(990, 1000));
    selector.cmdNextPage_Click();
    EXPECT_EQ(paintedRows(selector, 1000), rowsFrom(1, 10));
    selector.cmdPreviousPage_Click();
    EXPECT_EQ(paintedRows(selector, 1000), rowsFrom(990, 1000));

    selector.cmdSelectAll_Click();
    EXPECT_EQ(selector.ui.txtSelectedRecords->text(), "1-2345");
    EXPECT_FALSE(selector.ui.cmdSelectAll->isEnabled());
    EXPECT_TRUE(selector.ui.cmdUnselectAll->isEnabled());
    EXPECT_EQ(paintedRows(selector, 1000).size(), 1000);
    selector.cmdUnselectAll_Click();
    EXPECT_EQ(selector.ui.txtSelectedRecords->text(), "");
    EXPECT_TRUE(selector.ui.cmdSelectAll->isEnabled());
    EXPECT_FALSE(selector.ui.cmdUnselectAll->isEnabled());
    EXPECT_TRUE(paintedRows(selector, 1000).isEmpty());
    EXPECT_EQ(changed.count(), 7);
}

// A list naming records the table does not hold, or that cannot be read, selects only what it
// names among the records and says what it left out: nothing is moved onto the first or last
// record ("25" on 20 records once printed record 20, "0" record 1, "1-3,x-7" records 1 to 7). Of
// a range partly outside the records, only the part outside is named. A list that names no record
// at all is refused whole: the selection stays as it was, never emptied.
TEST_F(RecordSelection, TypedPartsThatNameNoRecordAreLeftOutAndSaidSo) {
    ucRecordRangeSelector selector;
    attach(selector);
    struct Typed {
        const char *text; // pasted, as keys that are no part of a list cannot be typed
        const char *list;
        const char *leftOut; // "" when nothing was
    };
    const Typed typed[] = {
        {"2346", "1-2345", "2346"},
        {"0", "1-2345", "0"},
        {"99999999999", "1-2345", "99999999999"},
        {"1-3,x-7", "1-3", "x-7"},
        {"3-", "1-3", "3-"},
        {"2340-9999", "2340-2345", "2346-9999"},
        {"12,2,5-9", "2,5-9,12", ""},
        {"0-3", "1-3", "0"},
        {"2345-2346", "2345", "2346"},
        {"9999-2340", "2340-2345", "2346-9999"},
    };
    for (const Typed &t : typed) {
        SCOPED_TRACE(t.text);
        messages->clear();
        QLineEdit *box = selector.ui.txtSelectedRecords;
        box->selectAll();
        box->insert(QString::fromLatin1(t.text)); // as a paste puts it
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), t.list);
        EXPECT_EQ(selector.getSelectedRecords()->getRangeList(), t.list);
        if (!*t.leftOut) {
            EXPECT_TRUE(messages->shown().empty());
            continue;
        }
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Record Selection"));
        EXPECT_EQ(messages->shown()[0].text,
                  QStringLiteral("Not selected: %1\r\n\r\nThe records are numbered 1 to 2345; a "
                                 "selection lists numbers and ranges such as 2,5-9,12.")
                      .arg(QLatin1String(t.leftOut)));
    }
}

// The dialog opens at the first record and the first field, though filling a picture field's
// cells moves the grid's current cell to the last of them.
TEST_F(RecordSelection, TheDialogOpensAtTheFirstRecordAndField) {
    ASSERT_EQ(sqlite(database, "create table Wide (A text, B text, C text, D text, E text, "
                               "F text, G text, H text, I text, J text, K text, Photo blob);"
                               "with recursive c(x) as (select 1 union all select x + 1 from c "
                               "where x < 300) insert into Wide select 'a' || x, 'b', 'c', 'd', "
                               "'e', 'f', 'g', 'h', 'i', 'j', 'k', x'00' from c;"),
              "");
    auto wide = linkedDocument(database, "Wide", "<<A>>");
    settingsOf(wide)->synchronizePrintSelection();
    frmDBSelectRecords dialog;
    dialog.setDocument(wide);
    dialog.resize(500, 300);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, lwtest::kStateWaitMs));
    QApplication::processEvents();
    const FlexGrid *grid = dialog.ui.ucRecordRangeSelector1->ui.msgRecords;
    EXPECT_EQ(grid->topRow(), 1);
    EXPECT_EQ(grid->leftCol(), 1);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    dialog.hide();
}

// The mouse on the grid: a drag from an unchosen row chooses the rows passed over, one from a
// chosen row lets them go; a Shift-click extends from the last anchor and is committed when
// Shift is released; on a later page the rows stand for that page's records.
TEST_F(RecordSelection, DragAndShiftClickChooseTheRowsPassedOver) {
    ucRecordRangeSelector selector;
    attach(selector);
    selector.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&selector, lwtest::kStateWaitMs));
    selector.cmdUnselectAll_Click();
    FlexGrid *grid = selector.ui.msgRecords;
    QWidget *viewport = grid->viewport();
    const auto at = [grid](int row) {
        const int view = grid->viewRow(row);
        return QPoint(grid->columnViewportPosition(1) + 5,
                      grid->rowViewportPosition(view) + grid->rowHeight(view) / 2);
    };
    // The range box gives up the focus before (and applies its list then).
    grid->setFocus();
    QApplication::processEvents();
    QSignalSpy changed(&selector, &ucRecordRangeSelector::selectionChanged);
    const auto drag = [&](int from, int to) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, at(from));
        QMouseEvent move(QEvent::MouseMove, at(to), viewport->mapToGlobal(at(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(to));
    };
    drag(3, 6);
    EXPECT_EQ(selector.getSelectedRecords()->getRangeList(), "3-6");
    drag(4, 5);
    EXPECT_EQ(selector.getSelectedRecords()->getRangeList(), "3,6");
    EXPECT_EQ(paintedRows(selector, 20), (QList<int>{3, 6}));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at(10));
    EXPECT_EQ(selector.getSelectedRecords()->getRangeList(), "3,6,10");
    EXPECT_EQ(changed.count(), 3);

    // Shift-click on row 14: shown at once, committed only when Shift is let go.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ShiftModifier, at(14));
    EXPECT_EQ(paintedRows(selector, 20), (QList<int>{3, 6, 10, 11, 12, 13, 14}));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ShiftModifier, at(14));
    EXPECT_EQ(selector.getSelectedRecords()->getRangeList(), "3,6,10");
    EXPECT_EQ(changed.count(), 3);
    QTest::keyRelease(grid, Qt::Key_Shift);
    EXPECT_EQ(selector.getSelectedRecords()->getRangeList(), "3,6,10-14");
    EXPECT_EQ(changed.count(), 4);

    // Rows of the second page are records 1001 on.
    selector.cmdNextPage_Click();
    drag(2, 1);
    EXPECT_EQ(selector.getSelectedRecords()->getRangeList(), "3,6,10-14,1001-1002");
}

// Filter & Sort: a filter taken in the filter and sort dialog selects every record it yields, in
// its order, and is announced; a cancelled dialog changes nothing.
TEST_F(RecordSelection, ANewFilterSelectsAllItsRecords) {
    ucRecordRangeSelector selector;
    attach(selector);
    typeRanges(selector, "5");
    runner->addAnswer([](QDialog &d) { d.findChild<QPushButton *>("cmdCancel")->click(); });
    QSignalSpy filtered(&selector, &ucRecordRangeSelector::filterChanged);
    selector.cmdFilter_Click();
    EXPECT_EQ(filtered.count(), 0);
    EXPECT_EQ(selector.ui.txtSelectedRecords->text(), "5");
    EXPECT_EQ(selector.ui.lblRecordPosition->text(), "1-1000 of 2345");
    // The records of N up to 12, the highest first.
    useStatement("select * from Numbers where N <= 12 order by N desc");
    selector.cmdFilter_Click();
    ASSERT_EQ(filtered.count(), 1);
    EXPECT_EQ(selector.ui.msgRecords->textMatrix(1, 2), "No 12");
    EXPECT_EQ(selector.ui.lblRecordPosition->text(), "1-12 of 12");
    EXPECT_EQ(selector.ui.txtSelectedRecords->text(), "1-12");
    EXPECT_EQ(paintedRows(selector, 20), rowsFrom(1, 12));
    EXPECT_FALSE(settings->getDBFilterForPrinting()->getApplyMatchCondition());
}

// The dialog: Enter in the range box applies the list and keeps the dialog open; Print prints
// exactly the chosen records and leaves the document's own choice alone, or says that nothing
// is chosen; Ok keeps the choice, and the saved document then prints those records; Cancel and
// the close box keep nothing.
TEST_F(RecordSelection, TheDialogPrintsAndKeepsExactlyTheChosenRecords) {
    const QString before = settings->getPrintSelection()->getRangeList();
    ASSERT_EQ(before, "1-2345");
    runner->addAnswer([&](QDialog &d) {
        auto &dialog = dynamic_cast<frmDBSelectRecords &>(d);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, lwtest::kStateWaitMs));
        EXPECT_TRUE(dialog.ui.cmdPrint->isVisible());
        QLineEdit *box = dialog.ui.ucRecordRangeSelector1->ui.txtSelectedRecords;
        box->setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(dialog.ui.cmdOK->isDefault());
        box->clear();
        QTest::keyClicks(box, "7,2-3");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(box->text(), "2-3,7");
        dialog.ui.cmdPrint->click();
        EXPECT_EQ(printedText(), "No 2 No 3 No 7");
        EXPECT_EQ(settings->getPrintSelection()->getRangeList(), before);

        dialog.ui.ucRecordRangeSelector1->cmdUnselectAll_Click();
        dialog.ui.cmdPrint->click();
        EXPECT_EQ(shownTitles(), QStringList{"No Records Selected To Print"});
        EXPECT_EQ(printedText(), "");
        typeRanges(*dialog.ui.ucRecordRangeSelector1, "2344,1,1001");
        dialog.ui.ucRecordRangeSelector1->ui.msgRecords->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.ui.cmdOK->isDefault());
        dialog.ui.cmdOK->click();
    });
    EXPECT_TRUE(modDialogs::showDBRecordSelectionDialog(document, true));
    EXPECT_EQ(settings->getPrintSelection()->getRangeList(), "1,1001,2344");
    EXPECT_TRUE(document->getDocumentHistory()->needToSave());

    // The saved document prints those records with lwprint.
    const QString path = folder.filePath("numbers.lbw");
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, path));
    QString output;
    EXPECT_EQ(datafiles::printedText(path, &output).simplified(), "No 1 No 1001 No 2344")
        << output.toStdString();

    // Cancel and the close box keep nothing.
    for (const bool closeBox : {false, true}) {
        runner->addAnswer([&](QDialog &d) {
            auto &dialog = dynamic_cast<frmDBSelectRecords &>(d);
            dialog.ui.ucRecordRangeSelector1->cmdSelectAll_Click();
            if (closeBox)
                dialog.close();
            else
                dialog.ui.cmdCancel->click();
        });
        EXPECT_FALSE(modDialogs::showDBRecordSelectionDialog(document, false));
        EXPECT_EQ(settings->getPrintSelection()->getRangeList(), "1,1001,2344");
    }
}

// A printing filter that yields nothing still opens the dialog (it has a match condition), says
// so once on opening and leaves the filter to be changed; a print that changed the document
// makes even Cancel report a change. The window is never smaller than its designed size.
TEST_F(RecordSelection, AnEmptyFilterOpensTheDialogAndAPrintThatChangedTheDocumentCounts) {
    auto criterion = std::make_shared<clsFilterCriteria>();
    criterion->setFieldName("N");
    criterion->setCompareMethod(4); // greater than
    criterion->setFieldValue("99999");
    criterion->setLogicalOperation(1);
    settings->getDBFilterForPrinting()->getFilterCriteria()->add(criterion);
    settings->getDBFilterForPrinting()->setApplyMatchCondition(true);
    modDialogs::setPrintDialog([](const std::shared_ptr<clsDocument> &, bool, bool *modified) {
        *modified = true;
        return false;
    });
    runner->addAnswer([&](QDialog &d) {
        auto &dialog = dynamic_cast<frmDBSelectRecords &>(d);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, lwtest::kStateWaitMs));
        QApplication::processEvents();
        dialog.hide();
        dialog.show();
        QApplication::processEvents();
        ASSERT_EQ(messages->shown().size(), 1u) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts()[0].contains("no records", Qt::CaseInsensitive))
            << shownTexts()[0].toStdString();
        EXPECT_EQ(dialog.ui.ucRecordRangeSelector1->ui.lblRecordPosition->text(), "");
        dialog.resize(100, 100);
        EXPECT_GE(dialog.width(), 7440 / 15);
        EXPECT_GE(dialog.height(), 4845 / 15);
        // The filter changed to one with records, then printed.
        useStatement("select * from Numbers");
        dialog.ui.ucRecordRangeSelector1->cmdFilter_Click();
        EXPECT_EQ(dialog.ui.ucRecordRangeSelector1->ui.lblRecordPosition->text(), "1-1000 of 2345");
        typeRanges(*dialog.ui.ucRecordRangeSelector1, "3");
        dialog.ui.cmdPrint->click();
        dialog.ui.cmdCancel->click();
    });
    EXPECT_TRUE(modDialogs::showDBRecordSelectionDialog(document, true));
    EXPECT_TRUE(document->getDocumentHistory()->needToSave());
    // Cancel kept nothing of the dialog's choice.
    EXPECT_TRUE(settings->getDBFilterForPrinting()->getApplyMatchCondition());
}
} // namespace
