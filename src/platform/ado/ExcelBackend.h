// Excel workbooks (BIFF 2 to 8, ".xls") as a read-only data source, read with freexl: each
// sheet is a table named after the sheet with "$" appended and listed as a system table, as the
// Excel driver lists sheets. The first row names the columns; a column of numbers only is a
// Double, one of dates only a DBTimeStamp, any other a VarChar whose numbers read as text.
// A driver connection naming a folder (Excel 3.0 and 4.0) makes each workbook of the folder a
// table of its first sheet, named after the file.
#pragma once
#include "LoadedFileBackend.h"

namespace ado {
class ExcelBackend : public LoadedFileBackend {
public:
    static bool accepts(const OpenRequest &request);
    static std::unique_ptr<IBackendConnection> open(const OpenRequest &request, QString &error);

protected:
    bool loadTable(const QString &name, QString &error) override;

private:
    ExcelBackend() : LoadedFileBackend(QStringLiteral("MSDASQL.1 Excel"), true) {}
    struct Sheet {
        QString file;
        unsigned short index = 0;
    };
    QHash<QString, Sheet> m_sheets; // by lower-case table name
};
} // namespace ado
