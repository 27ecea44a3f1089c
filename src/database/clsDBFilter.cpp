#include "clsDBFilter.h"

#include "clsDBConnection.h"
#include "modDatabaseDriver.h"
#include "modSQLText.h"
#include "platform/ado/Command.h"
#include "text/modMSGDB.h"
#include "text/modMessages.h"

void clsDBFilter::setTargetTable(const QString &table) {
    if (table.compare(m_targetTable, Qt::CaseInsensitive) == 0) return;
    m_targetTable = table;
    setFilterToNone();
}

void clsDBFilter::setFilterToNone() {
    m_applyMatch = false;
    m_applySort = false;
    m_useCustomQuery = false;
}

bool clsDBFilter::isFilterOn() const {
    if (m_useCustomQuery) return !m_customQuery.isEmpty();
    return m_applyMatch || m_applySort;
}

void clsDBFilter::assignObject(const clsDBFilter &other) {
    m_targetTable = other.m_targetTable;
    m_applyMatch = other.m_applyMatch;
    m_applySort = other.m_applySort;
    m_useCustomQuery = other.m_useCustomQuery;
    m_customQuery = other.m_customQuery;
}

bool clsDBFilter::isSameAs(const clsDBFilter *other) const {
    if (!other || m_useCustomQuery != other->m_useCustomQuery) return false;
    if (m_useCustomQuery) return m_customQuery == other->m_customQuery;
    const QString prefix = QStringLiteral("["), suffix = QStringLiteral("]");
    return getSQLQuery(prefix, suffix) == other->getSQLQuery(prefix, suffix);
}

QString clsDBFilter::getSQLQuery(const QString &prefix, const QString &suffix) const {
    if (m_targetTable.isEmpty()) return {};
    QString table;
    if (!modSQLText::quoteName(m_targetTable, prefix, suffix, table)) {
        m_errorText =
            QStringLiteral("The name \"%1\" cannot be used in a query.").arg(m_targetTable);
        return {};
    }
    return QStringLiteral("select * from ") + table;
}

std::shared_ptr<ado::Command> clsDBFilter::getCommandObject(clsDBConnection *connection) {
    if (m_targetTable.isEmpty()) return nullptr;
    const QString statement = m_useCustomQuery
                                  ? m_customQuery
                                  : (connection ? getSQLQuery(connection->getIdentifierPrefix(),
                                                              connection->getIdentifierSuffix())
                                                : getSQLQuery(QString(), QString()));
    auto command = createCommandObject(connection, statement);
    if (!command && !m_errorText.isEmpty()) modMessages::showErrorMsg(readErrorMessage());
    return command;
}

std::shared_ptr<ado::Command> clsDBFilter::createCommandObject(clsDBConnection *connection,
                                                               const QString &statement) {
    if (statement.isEmpty() || !connection || !connection->isConnectionOpen()) {
        if (m_errorText.isEmpty()) m_errorText = modMSGDB::getCheckConnectionSettingsMsg();
        return nullptr;
    }
    auto command = std::make_shared<ado::Command>();
    command->activeConnection = connection->getConnection();
    modDatabaseDriver::setPrepared(command.get(), true);
    command->commandType = 1;
    command->commandText = statement;
    return command;
}

QString clsDBFilter::readErrorMessage() {
    const QString text = m_errorText;
    m_errorText.clear();
    return text;
}

bool clsDBFilter::isSQLStatementValid(clsDBConnection *connection, const QString &statement) {
    if (!connection || !connection->isConnectionOpen() || statement.trimmed().isEmpty())
        return false;
    const auto command = createCommandObject(connection, statement);
    if (!command) {
        if (!m_errorText.isEmpty()) modMessages::showErrorMsg(readErrorMessage());
        return false;
    }
    if (connection->getDBRecordsetFromCommandObject(command)) return true;
    if (!connection->peekErrorMessage().isEmpty())
        modMessages::showErrorMsg(connection->readErrorMessage());
    return false;
}
