/*
 * Finds a command's parameters by name and runs the command by opening a static, read-only
 * Recordset on it, whose last error is passed on when that fails.
 */
#include "Command.h"

#include "Recordset.h"

namespace ado {
// The pointer goes into the vector, so adding or removing parameters can invalidate it.
Parameter *Command::findParameter(const QString &parameterName) {
    for (Parameter &p : parameters)
        if (p.name.compare(parameterName, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

std::shared_ptr<Recordset> Command::execute(QString &error) const {
    auto rowset = std::make_shared<Recordset>();
    if (!rowset->open(*this, adOpenStatic, adLockReadOnly)) {
        error = rowset->lastError();
        return nullptr;
    }
    return rowset;
}
} // namespace ado
