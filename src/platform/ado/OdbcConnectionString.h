// How a connection string of the data layer reaches the ODBC driver manager. The ODBC bridge's
// forms ("Provider=MSDASQL.1;Data Source=name", "Provider=MSDASQL.1;FILEDSN=path",
// "Provider=MSDASQL.1;Extended Properties=\"DSN=...\"") and plain ODBC strings ("DSN=...",
// "DRIVER={...};...", "FILEDSN=...") become one ODBC connection string: a file data source is
// read here (its [ODBC] section, keys of the string winning), and the user and password of the
// connection's properties go in as UID and PWD. Strings naming one of the desktop drivers whose
// files the program reads itself (Excel, text, dBase, FoxPro) are not ODBC requests.
#pragma once
#include "Backend.h"

#include <QString>
#include <vector>

namespace ado {
struct OdbcKey {
    QString key;
    QString value;
};

// "key=value" pairs separated by ";", in order; a value in braces may hold ";" ("}}" inside
// stands for "}"). Blanks around keys and unbraced values are dropped.
std::vector<OdbcKey> parseOdbcConnectionString(const QString &text);
// The pairs joined again; a value holding ";", a brace, or blanks at either end goes in braces.
QString joinOdbcConnectionString(const std::vector<OdbcKey> &keys);
// The value of a key (letter case ignored); "" when absent.
QString odbcValue(const std::vector<OdbcKey> &keys, const QString &key);
// Sets a key's value in place, or appends the key.
void setOdbcValue(std::vector<OdbcKey> &keys, const QString &key, const QString &value);

// The text of a small file: UTF-16 or UTF-8 as its byte-order mark says, UTF-8 without one.
QString decodeTextFile(const QByteArray &bytes);

// The drivers the program stands in for with its own file readers.
bool isDesktopDriver(const QString &driver);
// True when the request is for the ODBC driver manager: the ODBC bridge provider, or no
// provider and an ODBC key (DSN, DRIVER, FILEDSN); never for a desktop driver.
bool isOdbcRequest(const OpenRequest &request);
// The ODBC connection string of the request; false with error set when a file data source
// cannot be read or the string names no data source.
bool odbcConnectionString(const OpenRequest &request, QString &odbc, QString &error);
} // namespace ado
