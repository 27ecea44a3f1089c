// The launcher of the filter and sort dialog, for the database editor's records filter and the
// record range selector's print filter.
#pragma once
#include <QString>
#include <cstdint>
#include <memory>

class clsDBConnection;
class clsDBFilter;

namespace modDialogs {
// Shows the dialog for the table on the connection's records, starting from the filter; on OK
// the dialog's filter is copied into the given one. Nothing is shown, and 0 returned, for an
// empty table name ("No table is selected to filter."), a missing filter or connection, or a
// closed connection ("Please verify the database settings."). -1 after OK, 0 otherwise.
int16_t showDBFilterDialog(const QString &tableName, std::shared_ptr<clsDBConnection> connection,
                           clsDBFilter *filter);
} // namespace modDialogs
