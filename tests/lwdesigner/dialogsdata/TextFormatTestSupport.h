// What the text-file format dialog's tests share: a folder of text files, a scripted dialog
// runner and message service, the dialog's controls by name, the user's picks and key presses,
// and the text data source reading a file the way documents read it.
#pragma once
#include "FileSourceFixture.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace texttest {
template <typename T> T *control(QDialog &dialog, const char *name) {
    T *found = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}
inline QComboBox *combo(QDialog &d, const char *name) {
    return control<QComboBox>(d, name);
}
inline QLineEdit *box(QDialog &d, const char *name) {
    return control<QLineEdit>(d, name);
}
inline QCheckBox *check(QDialog &d, const char *name) {
    return control<QCheckBox>(d, name);
}
inline QListWidget *fields(QDialog &d) {
    return control<QListWidget>(d, "lstFields");
}
inline QTabWidget *tabs(QDialog &d) {
    return control<QTabWidget>(d, "SSTab1");
}
// A list entry picked by the user.
void pick(QComboBox *list, int index);
void pick(QComboBox *list, const QString &text);
// A text typed over the box's text.
void type(QLineEdit *box, const QString &text);
void click(QDialog &d, const char *button);
// Makes the dialog the active window, so focus moves between its boxes as a user's would.
void activate(QDialog &d);
// The names of the field list, in order.
QStringList fieldNames(QDialog &d);

class TextFormatTest : public dbtest::DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString file(const QString &name, const QByteArray &bytes);
    QString schemaPath() const { return dir.filePath(QStringLiteral("schema.ini")); }
    // The next dialog shown is answered by the action.
    void answer(common::ScriptedDialogRunner::Answer action) {
        runner->addAnswer(std::move(action));
    }
    // The file read through the text data source: "name:type" of each field, then its rows.
    QStringList fieldTypesOf(const QString &path);
    QStringList rowsOf(const QString &path);

    std::shared_ptr<common::ScriptedDialogRunner> runner =
        std::make_shared<common::ScriptedDialogRunner>();
};
} // namespace texttest
