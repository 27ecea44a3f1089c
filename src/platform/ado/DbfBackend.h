// dBase and Visual FoxPro tables as a data source. The dBase driver's folder (and a FoxPro
// connection to free tables) makes each ".dbf" file of the folder a table named after the file
// without its extension; a FoxPro database container (".dbc") lists its own tables. Deleted
// records are left out. Changed rows are written in place, added rows appended and deleted
// rows marked, record by record.
#pragma once
#include "DbfTable.h"
#include "LoadedFileBackend.h"

#include <map>

namespace ado {
class DbfBackend : public LoadedFileBackend {
public:
    static bool accepts(const OpenRequest &request);
    static std::unique_ptr<IBackendConnection> open(const OpenRequest &request, QString &error);

    // A numeric or float field keeps its decimals and what its width can write ("-99.99" to
    // "999.99" in N(6,2)); the other types as they say.
    NumberForm numberForm(const QString &table, const ColumnInfo &column) const override;

protected:
    bool loadTable(const QString &name, QString &error) override;
    bool writeChanges(const QString &table, const std::vector<RowChange> &changes,
                      QString &error) override;

private:
    DbfBackend(const QString &provider, bool readOnly) : LoadedFileBackend(provider, readOnly) {}
    struct OpenTable {
        std::unique_ptr<DbfTable> file;
        QHash<int64_t, uint32_t> recordOfRow; // where a row's id is not its record number
    };
    QHash<QString, QString> m_paths;       // table name in lower case to its file
    std::map<QString, OpenTable> m_tables; // by lower-case table name
};
} // namespace ado
