// What a connection to a database server that did not answer in time says: the server waited
// for, named as the connection string names it (its host and port, or the data source name that
// holds them), and how long it was waited for.
#pragma once
#include <QString>
#include <functional>

namespace ado {
// "host:port" (or "host") of an ODBC connection string; "" when it names no server itself.
QString serverOfOdbcConnectionString(const QString &odbc);
// The message for a connection that was not answered within the seconds given, in the user's
// language.
QString serverDidNotAnswerMessage(const QString &odbc, int seconds);

struct OpenRequest;
// The server a request for a connection reaches, as the user knows it: "host:port", or the data
// source name that holds it; "" when it names neither.
QString serverOfRequest(const OpenRequest &request);

// How a program waits while a connection to a database server is being made, where it can show
// that it is and let the user stop waiting: given the server and whether the attempt has ended,
// the waiter returns once it has, or once the user gave up waiting (the attempt then goes on
// unseen to its own end, and its connection is dropped). Without a waiter the connection is
// made where it is asked for, waiting as long as it takes.
using ServerWaiter =
    std::function<void(const QString &server, const std::function<bool()> &attemptEnded)>;
void setServerWaiter(ServerWaiter waiter);
const ServerWaiter &serverWaiter();
// What a connection the user stopped waiting for says, in the user's language.
QString connectionCancelledMessage(const QString &server);
} // namespace ado
