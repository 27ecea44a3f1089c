// Reading the keys of a connection string: "key=value" pairs separated by ";", a value quoted in
// apostrophes or double quotes (a doubled quote standing for itself) may hold ";". Keys are
// compared in lower case; the last of two equal keys wins.
#pragma once
#include <QString>
#include <map>

namespace ado {
std::map<QString, QString> parseConnectionString(const QString &text);
} // namespace ado
