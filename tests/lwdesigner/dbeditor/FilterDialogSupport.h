// The filter dialog shown on a SQLite table People, and a user's hands on it: clicks on grid
// cells, picks from the in-place lists by arrow keys, typing and navigation keys.
#pragma once
#include "database/clsDBConnection.h"
#include "database/clsDBFilter.h"
#include "database/widgets/FlexGrid.h"
#include "lwdesigner/dbeditor/frmDBFilter.h"

#include "DatabaseFixture.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

// Lists of texts in failure messages (a text's own comes from the common test support).
inline void PrintTo(const QStringList &texts, std::ostream *os) {
    *os << '{' << texts.join(QStringLiteral("\", \"")).toStdString() << '}';
}

namespace dbeditortest {
inline QStringList peopleTable() {
    return {"CREATE TABLE People (Name VARCHAR(30), Age INTEGER, Small SMALLINT, Byte TINYINT, "
            "Score DOUBLE, Born DATE, Member BOOLEAN, Photo BLOB)",
            "INSERT INTO People VALUES ('Ann', 34, 1, 1, 7.5, '1990-03-15', 1, NULL)",
            "INSERT INTO People VALUES ('O''Brien', 51, 2, 2, 6.25, '1973-11-02', 0, NULL)",
            "INSERT INTO People VALUES ('Bob', 40, 3, 3, 5.5, '1984-01-09', 0, NULL)"};
}

class FilterDialogTest : public dbtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        path = dbtest::makeDatabase(dir.filePath("people.db"), peopleTable());
        connection = std::make_shared<clsDBConnection>();
        ASSERT_TRUE(connection->openConnection(dbtest::accessAddress(path)));
        filter.setTargetTable("People");
    }
    // The dialog on the filter, shown and active.
    void open() {
        form = std::make_unique<frmDBFilter>();
        form->initializeFilterData(connection, &filter);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), lwtest::kStateWaitMs));
    }
    FlexGrid *criteria() const { return form->ui.msgFilterCriteria; }
    FlexGrid *sortKeys() const { return form->ui.msgSortCriteria; }
    void clickCell(FlexGrid *grid, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        const QModelIndex index = grid->model()->index(grid->viewRow(row), grid->viewColumn(col));
        QTest::mouseClick(grid->viewport(), button, {}, grid->visualRect(index).center());
    }
    // The editor that has the focus now.
    QWidget *editor() const { return QApplication::focusWidget(); }
    // Picks the item as a user's click in the open list does: the item becomes current and the
    // list reports it activated (once, unlike arrow keys, which report every item passed).
    void pick(const QString &text) {
        auto *combo = qobject_cast<QComboBox *>(editor());
        ASSERT_TRUE(combo) << "a list editor has the focus";
        const int target = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(target, 0) << text.toStdString();
        combo->setCurrentIndex(target);
        emit combo->activated(target);
    }
    // Ticks, clears or selects a check box or option button by a click on its box.
    void clickCheckBox(QAbstractButton *box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    QString editorName() const { return editor() ? editor()->objectName() : QString(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(editor(), k, modifiers);
    }
    // Typed into the focused control a key at a time, letters beyond ASCII ("ë") as a keyboard
    // layout that has them sends them.
    void typeText(const QString &text) {
        for (const QChar c : text)
            if (c.unicode() < 128)
                QTest::keyClick(editor(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QString(c), {});
    }
    QStringList row(const FlexGrid *grid, int r) const {
        QStringList texts;
        for (int c = 0; c < grid->cols(); ++c) texts << grid->textMatrix(r, c);
        return texts;
    }
    QString statement() const { return form->ui.txtCustomQuery->toPlainText(); }
    QStringList shownMessages() const {
        QStringList list;
        for (const auto &m : this->messages->shown()) list << m.title + ": " + m.text;
        return list;
    }

    QString path;
    std::shared_ptr<clsDBConnection> connection;
    clsDBFilter filter;
    std::unique_ptr<frmDBFilter> form;
};
} // namespace dbeditortest
