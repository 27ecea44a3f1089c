#include "modCommands.h"

#include <map>

namespace modCommands {
namespace {
std::map<QString, Handler> &handlers() {
    static std::map<QString, Handler> table;
    return table;
}
} // namespace

void installHandler(const QString &name, Handler handler) {
    if (handler)
        handlers()[name] = std::move(handler);
    else
        handlers().erase(name);
}

void removeHandler(const QString &name) {
    handlers().erase(name);
}

bool hasHandler(const QString &name) {
    return handlers().count(name) != 0;
}

Handler handler(const QString &name) {
    const auto found = handlers().find(name);
    return found == handlers().end() ? Handler() : found->second;
}

bool runHandler(const QString &name, int index) {
    const auto found = handlers().find(name);
    if (found == handlers().end()) return false;
    // A copy: the handler may replace itself while it runs.
    const Handler handler = found->second;
    try {
        handler(index);
    } catch (...) {
        // Handlers trap their own failures; one that escapes ends only this command.
    }
    return true;
}

QStringList installedHandlers() {
    QStringList names;
    for (const auto &[name, handler] : handlers()) names.append(name);
    return names;
}

void clearHandlers() {
    handlers().clear();
}
} // namespace modCommands
