/*
 * Drives a dialog the way a user would and reads text files back through the data source. The free
 * helpers look up a control, assert that it exists, then act on it; a failed assertion leaves only
 * the helper, so the test body goes on. The fixture installs the scripted runner after the base
 * set-up and removes it before the base tear-down.
 */
#include "TextFormatTestSupport.h"

#include "database/clsDBConnection.h"
#include "foundation/modFileOperations.h"
#include "text/modL10.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

namespace texttest {
void pick(QComboBox *list, int index) {
    ASSERT_TRUE(list);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, list->count());
    list->setCurrentIndex(index);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // it is emitted by hand.
    emit list->activated(index);
}

void pick(QComboBox *list, const QString &text) {
    ASSERT_TRUE(list);
    // A text not in the list gives -1, which the index overload rejects.
    pick(list, list->findText(text));
}

void type(QLineEdit *box, const QString &text) {
    ASSERT_TRUE(box);
    box->setFocus();
    box->selectAll();
    // Deleting and inserting edits the box as typing does; setText would not emit textEdited.
    box->del();
    box->insert(text);
}

void click(QDialog &d, const char *button) {
    QAbstractButton *found = d.findChild<QAbstractButton *>(QString::fromLatin1(button));
    ASSERT_TRUE(found) << button;
    found->click();
}

void activate(QDialog &d) {
    QApplication::setActiveWindow(&d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d, lwtest::kStateWaitMs));
}

QStringList fieldNames(QDialog &d) {
    QStringList names;
    for (int i = 0; i < fields(d)->count(); ++i) names << fields(d)->item(i)->text();
    return names;
}

void TextFormatTest::SetUp() {
    DatabaseTest::SetUp();
    modL10::installServices(); // messages with their placeholders filled, as the program has
    common::setDialogRunner(runner);
}

void TextFormatTest::TearDown() {
    common::setDialogRunner(nullptr);
    DatabaseTest::TearDown();
}

QString TextFormatTest::file(const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    dbtest::writeFile(path, bytes);
    return path;
}

QStringList TextFormatTest::fieldTypesOf(const QString &path) {
    clsDBConnection connection;
    if (!connection.openConnection(dbtest::textAddress(path)))
        return {connection.peekErrorMessage()};
    return dbtest::fieldTypes(connection, QFileInfo(path).fileName());
}

QStringList TextFormatTest::rowsOf(const QString &path) {
    clsDBConnection connection;
    if (!connection.openConnection(dbtest::textAddress(path)))
        return {connection.peekErrorMessage()};
    const QString table = QFileInfo(path).fileName();
    // The brackets let a file name with a dot, such as orders.txt, stand as a table name.
    return dbtest::walk(connection, table, QStringLiteral("select * from [") + table + "]");
}
} // namespace texttest
