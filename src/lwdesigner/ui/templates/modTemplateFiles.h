// Export of label-stock products to template files (".lbt") and import from them, shared by
// both template managers. Clashes are asked about with the replace question (0 Yes, 1 Yes to
// all, 2 No, 3 No to all, 4 Cancel, 5 not asked, 6 failure); Yes to all and No to all hold to
// the end of the run.
//
// Export replaces an existing file atomically (never deleting it first): the new file is
// written beside it and renamed over it, so a write that fails leaves the old file as it was.
// Import stores a product it already holds by updating it in place, and counts a product as
// imported only when the library took it.
#pragma once
#include <QString>
#include <QStringList>

class clsTemplateDBManager;
class QWidget;

namespace modTemplateFiles {
struct ExportResult {
    QStringList written; // destination paths written, in order
    QString failures;    // "\r\n" and a product name for each product not written
    bool cancelled = false;
};
// Writes each named product of the manager's library to the path at the same position. A
// product the library does not hold is listed as failed and the export goes on. The failures
// are shown in one "Error while saving" message at the end (or at Cancel).
ExportResult exportProducts(clsTemplateDBManager &manager, const QStringList &names,
                            const QStringList &files);

struct ImportResult {
    QStringList imported; // product names the library took, in file order
    QString failures;     // "\r\n" and a file path for each file not imported
    bool cancelled = false;
};
// Reads each file and adds its product, or replaces the stored one of that name after asking;
// each product taken is linked to the category when one is given (the library refusing the
// link, for example because it exists, is not a failure). The first clash is asked when
// firstAnswer is 0 or 2. Unreadable files and products the library refused are listed in one
// "Invalid template files" message at the end (or at Cancel).
ImportResult importFiles(clsTemplateDBManager &manager, const QStringList &files,
                         const QString &category, int firstAnswer);

// The template files chosen in "Import Template(s)"; empty when cancelled.
QStringList chooseImportFiles(QWidget *owner);
} // namespace modTemplateFiles
