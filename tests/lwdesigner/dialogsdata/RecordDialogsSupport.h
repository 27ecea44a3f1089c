// What the record dialogs' tests share: the UI kit answered by the test, preferences, a folder,
// SQLite databases made and read back with the sqlite3 program, documents linked to a table
// whose text merges its fields, and the PDF printer of this process writing into the folder.
#pragma once
#include "TestSupport.h"
#include "database/clsDBSettings.h"
#include "document/clsDocument.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace recordtest {
constexpr int kYes = 6;
constexpr int kNo = 7;

// Runs the sqlite3 program on the database with the statements; its output, lines trimmed.
QString sqlite(const QString &database, const QString &statements);

class RecordDialogs : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A document of three labels a page (one column) printing the text, on the PDF printer,
    // linked to the table of the SQLite database (a .mdb file).
    std::shared_ptr<clsDocument> linkedDocument(const QString &database, const QString &table,
                                                const QString &text);
    static clsDBSettings *settingsOf(const std::shared_ptr<clsDocument> &document);
    // The text of the PDF files printed into the folder since the last call, which removes them.
    QString printedText();
    QStringList shownTexts() const;
    QStringList shownTitles() const;

    QTemporaryDir folder;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
    std::shared_ptr<ScriptedFileDialogService> files =
        std::make_shared<ScriptedFileDialogService>();
    std::shared_ptr<common::ScriptedDialogRunner> runner =
        std::make_shared<common::ScriptedDialogRunner>();
};
} // namespace recordtest
