/*
 * Turns one flag into enabled states, either for every row of the toolbox table or for the two
 * Insert entries that depend on the data source.
 */
#include "modRefreshToolBoxes.h"

#include "modMenuTables.h"

namespace modRefreshToolBoxes {
ControlStates toolBoxState(bool enabled) {
    ControlStates s;
    for (const auto &row : modMenuTables::toolboxRows())
        s.setEnabled(QString::fromLatin1(row.key), enabled);
    return s;
}

ControlStates insertDatabaseItems(bool sourceHasTables) {
    ControlStates s;
    // menuState passes true here when the document is linked and its source has tables.
    s.setEnabled(arrayKey("ObjectsText", 6), sourceHasTables);
    s.setEnabled(arrayKey("ObjectsImage", 5), sourceHasTables);
    return s;
}
} // namespace modRefreshToolBoxes
