// Access databases (Jet 3 and 4, ACE: ".mdb", ".accdb") as a read-only data source, read with
// mdbtools' library: the user tables in the catalogue's order, their columns with the Jet data
// types, and OLE object fields as their whole bytes (the picture helpers take the OLE wrapping
// off). Every change is refused as for a read-only database.
#pragma once
#include "LoadedFileBackend.h"

namespace ado {
class AccessBackend : public LoadedFileBackend {
public:
    // A file whose header says Jet or ACE.
    static bool accepts(const OpenRequest &request);
    static std::unique_ptr<IBackendConnection> open(const OpenRequest &request, QString &error);
    ~AccessBackend() override;

protected:
    bool loadTable(const QString &name, QString &error) override;

private:
    AccessBackend() : LoadedFileBackend(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), true) {}
    void *m_mdb = nullptr; // the library's handle of the open file
    QString m_path;
};
} // namespace ado
