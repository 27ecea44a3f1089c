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

// The kinds of installed ODBC drivers whose connection-string keys the program knows, told by
// the driver's library file.
enum class OdbcDriverFamily { Other, SQLite, SQLite3, PostgreSQL, MDBTools };
OdbcDriverFamily odbcDriverFamily(const QString &library);
// The keys a connection string that comes with a document (its own, a data-link file's, a file
// data source's) gives a driver of the family: the driver or data source name, where the data
// is, how to sign in, the read-only switch. Every other key of the driver (one that loads a
// library, runs SQL at connect time, writes a log or a trace, changes how it reads) stays with
// the user's own data source names.
QStringList allowedOdbcKeys(OdbcDriverFamily family);
// False with error set (in the user's language) naming the first key a driver of the family is
// not given from a document, or a value that driver would cut at a ";" (the SQLite and MDBTools
// drivers read no value in braces).
bool checkOdbcKeys(const std::vector<OdbcKey> &keys, OdbcDriverFamily family, QString &error);

// The drivers the program stands in for with its own file readers.
bool isDesktopDriver(const QString &driver);
// True when the request is for the ODBC driver manager: the ODBC bridge provider, or no
// provider and an ODBC key (DSN, DRIVER, FILEDSN); never for a desktop driver.
bool isOdbcRequest(const OpenRequest &request);
// The ODBC connection string of the request; false with error set when a file data source
// cannot be read, the string names no data source, or it holds a key checkOdbcKeys refuses for
// the driver it names (or the driver of the data source name it names).
bool odbcConnectionString(const OpenRequest &request, QString &odbc, QString &error);
} // namespace ado
