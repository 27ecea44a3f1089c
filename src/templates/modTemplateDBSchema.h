// The structure every template database file shares: the tables Group, Category, Product, Region,
// GroupedCategories and CategorizedProducts, the triggers that take a deleted entry's links and
// label regions with it, and the stored queries through which the program does every read and
// every change. Lengths are stored in inches.
#pragma once
#include <QString>
#include <vector>

namespace modTemplateDBSchema {
// One stored query: its name, its parameters as "name TYPE" pieces separated by commas (empty
// for a query without parameters) and its statement, each parameter written ":name".
struct QueryDefinition {
    QString name;
    QString parameters;
    QString sql;
};

// The statements that make the tables, their indexes and triggers, in order.
const std::vector<QString> &getTableDefinitions();
// Every stored query, the select queries first.
const std::vector<QueryDefinition> &getStoredQueries();

// Writes a new, empty template database at the path: the tables and every stored query. False
// with the reason in error when the file exists or cannot be written (nothing is left behind).
bool createTemplateDatabase(const QString &path, QString &error);
} // namespace modTemplateDBSchema
