/*
 * Reads library files through the separate sqlite3 program, so the stored rows are checked without
 * the code under test, and puts a scripted file chooser in place for the length of each test.
 * productRows builds its query and passes it to sqlite, which returns the output as lines.
 * chooseFiles queues the picks, so it has to be called before the chooser opens.
 */
#include "TemplateFilesSupport.h"

#include "WaitBounds.h"

#include <QProcess>

namespace tplui {
QStringList sqlite(const QString &databasePath, const QString &sql) {
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {databasePath, sql});
    EXPECT_TRUE(process.waitForFinished(lwtest::kProgramWaitMs));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

void TemplateManagers::SetUp() {
    TemplateScreens::SetUp();
    setFileDialogService(files);
}

void TemplateManagers::TearDown() {
    // The scripted chooser is withdrawn before the base class cleans up, the reverse of SetUp.
    setFileDialogService(nullptr);
    TemplateScreens::TearDown();
}

QStringList TemplateManagers::productRows(const QString &databasePath,
                                          const QString &product) const {
    QString name = product;
    // A quote inside an SQL string is written twice, so 5' roll becomes 5'' roll.
    name.replace('\'', QStringLiteral("''"));
    const QString id = "(select ProductId from Product where ProductName = '" + name + "')";
    return sqlite(databasePath,
                  "select ProductName, PageType, PageOrientation, PageWidth, PageHeight, Columns, "
                  "Rows, LeftMargin, TopMargin, RowSeparation, ColumnSeparation, PageAlignment "
                  "from Product where ProductId = " +
                      id +
                      "; select RegionIndex, ShapeType, XOffSet, YOffSet, Width, Height, "
                      "EllipseWidth, EllipseHeight, CombineMode from Region where ProductId = " +
                      id + " order by RegionIndex");
}

void TemplateManagers::chooseFiles(const QString &folderPath, const QStringList &names) {
    QString text;
    // Each name is quoted and separated by a space, so a and b give "a" "b".
    for (const QString &name : names) text += (text.isEmpty() ? "\"" : " \"") + name + "\"";
    files->queueSelection(folderPath, text);
    files->queueOk();
}
} // namespace tplui
