/*
 * Lists ODBC data source names and opens the dialogs that set up ODBC and OLE DB sources. The two
 * dialogs are replaceable functions held in static storage and looked up at each call, so the
 * setters take effect from the next call on. An absent administrator falls back to the ODBC layer,
 * whereas an absent data-link editor is reported as an error.
 */
#include "modDataSourceOleODBC.h"

#include "foundation/ControlAdapters.h"
#include "foundation/modMisc.h"
#include "foundation/modUtilities.h"
#include "platform/ado/OdbcAdministration.h"

namespace modDataSourceOleODBC {
namespace {
// A local static is built on first use, so a setter works even when called during the start-up of
// another source file.
Administrator &administrator() {
    static Administrator installed;
    return installed;
}
DataLinkEditor &dataLinkEditor() {
    static DataLinkEditor installed;
    return installed;
}
constexpr int kCannotCreateObject = 429;
constexpr int kCannotLoad = 48; // "Error in loading DLL"
} // namespace

void setAdministrator(Administrator a) {
    administrator() = std::move(a);
}

void setDataLinkEditor(DataLinkEditor editor) {
    dataLinkEditor() = std::move(editor);
}

int32_t getFetchDirection(int32_t kind) {
    switch (kind) {
    case 1:
        return ado::odbc::FetchFirstUser;
    case 2:
        return ado::odbc::FetchFirstSystem;
    default:
        return ado::odbc::FetchFirst;
    }
}

void fillBoxWithODBCDataSources(controls::IListControl *box, int32_t kind,
                                const QString &nameToSelect) {
    if (!box) return;
    box->clear();
    for (const ado::odbc::DataSourceName &dsn : ado::odbc::dataSources(getFetchDirection(kind))) {
        box->addItem(dsn.name);
        if (dsn.name.compare(nameToSelect, Qt::CaseInsensitive) == 0)
            modUtilities::selectListItem(box, box->listCount() - 1);
    }
    // Reached without a selection when no name matched, for instance because the saved name is no
    // longer on this machine.
    if (!modUtilities::hasListSelection(box) && box->listCount() > 0)
        modUtilities::selectListItem(box, 0);
}

bool showDSNAdmin(quintptr ownerWindow) {
    // An installed administrator's answer is final; a false from it does not lead on to the driver
    // manager.
    if (administrator()) return administrator()(ownerWindow);
    QString error;
    if (ado::odbc::manageDataSources(ownerWindow, error)) return true;
    // A failure without error text returns false silently.
    if (!error.isEmpty()) modMisc::reportError(QStringLiteral("showDSNAdmin"), kCannotLoad, error);
    return false;
}

bool showOleDBPrompt(quintptr ownerWindow, QString &connectionString) {
    if (!dataLinkEditor()) {
        modMisc::reportError(QStringLiteral("showOleDBPrompt"), kCannotCreateObject);
        return false;
    }
    // The editor works on a copy, so the caller's string stays untouched unless a change is
    // accepted below.
    QString edited = connectionString;
    dataLinkEditor()(ownerWindow, edited);
    if (edited.compare(connectionString, Qt::CaseInsensitive) == 0) return false;
    connectionString = edited;
    return true;
}
} // namespace modDataSourceOleODBC
