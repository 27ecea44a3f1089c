// What the tests of the template managers share: the rows of a library file as the sqlite3
// program reads them, template files, and the file chooser answered from a script.
#pragma once
#include "TemplatesTestSupport.h"
#include "TestSupport.h"
#include "foundation/widgets/ScriptedFileDialogService.h"

#include <QStringList>
#include <ostream>

namespace tplui {
// The output lines of the sqlite3 program run on the file with the statement.
QStringList sqlite(const QString &databasePath, const QString &sql);

class TemplateManagers : public TemplateScreens {
protected:
    void SetUp() override;
    void TearDown() override;
    QString standardPath() const { return folder.filePath("lbwdb.mdb"); }
    QString customPath() const { return folder.filePath("custom.mdb"); }
    // A product's page and label regions without its identifier, for comparing stores.
    QStringList productRows(const QString &databasePath, const QString &product) const;
    // The user picks these files of the folder in "Import Template(s)".
    void chooseFiles(const QString &folderPath, const QStringList &names);

    std::shared_ptr<ScriptedFileDialogService> files =
        std::make_shared<ScriptedFileDialogService>();
};
} // namespace tplui
