/*
 * Runs the filter dialog on a caller's filter and copies the result back on OK only. The table
 * name, then the connection and filter, are checked before any form is built.
 */
#include "modDialogsDBFilter.h"

#include "database/clsDBConnection.h"
#include "database/clsDBFilter.h"
#include "frmDBFilter.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/modMSGDB.h"

namespace modDialogs {
int16_t showDBFilterDialog(const QString &tableName, std::shared_ptr<clsDBConnection> connection,
                           clsDBFilter *filter) {
    if (tableName.isEmpty()) {
        modMSGDB::showNoTableToFilterMsg();
        return 0;
    }
    if (!connection || !filter || !connection->isConnectionOpen()) {
        modMSGDB::showVerifyDatabaseSettingsMsg();
        return 0;
    }
    // Set before the form loads the filter; unlike the criteria, the table name stays changed
    // after a cancel.
    filter->setTargetTable(tableName);
    frmDBFilter form;
    form.initializeFilterData(connection, filter);
    common::runDialog(form);
    const int16_t status = form.getExitStatus();
    if (status == -1) {
        const auto result = form.getDBFilter();
        filter->assignObject(*result);
    }
    return status;
}
} // namespace modDialogs
