// Choosing and setting up data sources outside the program's own lists: the ODBC data source
// names known to the machine (for addresses of type 8), the data-source administrator, and the
// data-link editor of a free connection string (type 10). The administrator and the data-link
// editor are dialogs of the designer, installed here at start-up; without them the driver
// manager's own administrator is asked and no data-link editor exists.
#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace controls {
class IListControl;
}

namespace modDataSourceOleODBC {
// Refills the box with the data source names of that kind (0 all, 1 user, 2 system), selecting
// the one equal to nameToSelect without regard to case, else the first; an empty box stays
// without selection.
void fillBoxWithODBCDataSources(controls::IListControl *box, int32_t kind,
                                const QString &nameToSelect);
// 31 (first user name) for 1, 32 (first system name) for 2, 2 (first of all) otherwise.
int32_t getFetchDirection(int32_t kind);
// Shows the administrator modal to the owner window; true when it reports success.
bool showDSNAdmin(quintptr ownerWindow);
// Lets the user edit the connection string in the data-link editor; true, with the text
// replaced, when the edited string differs from it other than in letter case.
bool showOleDBPrompt(quintptr ownerWindow, QString &connectionString);

using Administrator = std::function<bool(quintptr ownerWindow)>;
// Edits the string in place; its answer is not consulted (the string tells what changed).
using DataLinkEditor = std::function<bool(quintptr ownerWindow, QString &connectionString)>;
void setAdministrator(Administrator administrator);
void setDataLinkEditor(DataLinkEditor editor);
} // namespace modDataSourceOleODBC
