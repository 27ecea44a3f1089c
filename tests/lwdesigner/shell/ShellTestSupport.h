// What the shell's tests share: handlers that record their calls, and a clean process state.
#pragma once
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMenuTables.h"

#include <QString>
#include <QStringList>
#include <set>
#include <utility>
#include <vector>

namespace shelltest {
// Every handler name the tables call.
inline std::set<QString> allHandlerNames() {
    std::set<QString> names;
    for (const auto &row : modMenuTables::menuRows())
        names.insert(QString::fromLatin1(row.name) + QLatin1String(modMenuTables::kClickSuffix));
    for (const auto &row : modMenuTables::mainToolbarRows())
        if (*row.handler) names.insert(QString::fromLatin1(row.handler));
    for (const auto &route : modMenuTables::popupRoutes())
        names.insert(QString::fromLatin1(route.handler));
    return names;
}

// Installs a recording handler under each name; calls are kept as "name:index".
struct RecordingHandlers {
    QStringList calls;
    explicit RecordingHandlers(const std::set<QString> &names) {
        for (const QString &name : names)
            modCommands::installHandler(name, [this, name](int index) {
                calls.append(name + QLatin1Char(':') + QString::number(index));
            });
    }
    ~RecordingHandlers() { modCommands::clearHandlers(); }
};
} // namespace shelltest
