// Data-link files (".udl"): a text file, UTF-16 as written by the data-link tools, whose line
// "[oledb]" is followed by comment lines (";") and then the connection string. A connection
// string "File Name=path" opens what the file's string names.
#pragma once
#include <QString>

namespace ado {
// The connection string of the file; false with error set when the file cannot be read or holds
// no connection string after its "[oledb]" line.
bool readDataLinkFile(const QString &path, QString &connectionString, QString &error);
// Writes the file as the data-link tools do: UTF-16 with its byte-order mark, CR LF lines.
bool writeDataLinkFile(const QString &path, const QString &connectionString, QString &error);
} // namespace ado
