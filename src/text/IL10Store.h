// What the localisation store reads through: the data layer (above this library) opens the
// store's file as a read-only data source and reads one column a query. The data layer
// installs its opener at start-up; without one the store is not read and every text stays
// English.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class IL10Store {
public:
    virtual ~IL10Store() = default;
    // The identifier quotes the store's data source reports ("" when it reports none).
    virtual QString getIdentifierPrefix() const = 0;
    virtual QString getIdentifierSuffix() const = 0;
    // The first field of every record the query gives, in order, a Null value as empty text.
    // False when the query cannot be run (a store that did not open included).
    virtual bool readColumn(const QString &query, QStringList &values) = 0;
};

namespace modL10 {
// Opens the store file (the connection may have failed to open: its reads then fail).
using L10StoreOpener = std::function<std::unique_ptr<IL10Store>(const QString &storePath)>;
void setStoreOpener(L10StoreOpener opener);
} // namespace modL10
