// A statement to run on a connection: text, a table, or a stored procedure with named
// parameters. Commands are described by their members and run by Recordset::open or execute.
#pragma once
#include "AdoTypes.h"
#include "Parameter.h"

#include <QString>
#include <memory>
#include <vector>

namespace ado {
class Connection;
class Recordset;

struct Command {
    std::shared_ptr<Connection> activeConnection;
    QString commandText;
    int commandType = adCmdUnknown;
    int commandTimeout = 30;
    QString name;
    bool prepared = false;
    // The text is a user's query: it is checked without running it and run so that it cannot
    // change the data source (IBackendConnection::checkQuery and runQuery); parameters play no
    // part.
    bool queryOnly = false;
    std::vector<Parameter> parameters;

    // The parameter of that name (letter case ignored); none when the command has no such one.
    Parameter *findParameter(const QString &parameterName);
    // Runs the command once. A row-returning command gives its rows as an open read-only
    // rowset; any other gives a closed one. None, with error set, on failure.
    std::shared_ptr<Recordset> execute(QString &error) const;
};
} // namespace ado
