/*
 * Lets the localisation store read its strings through the ordinary data-access classes. install
 * registers an opener; each call of it builds a store object that opens its connection in the
 * constructor and keeps it as long as it lives. Queries then run one by one on that connection.
 */
#include "modL10StoreReader.h"

#include "clsDBConnection.h"
#include "modDatabase.h"
#include "platform/ado/AdoTypes.h"
#include "text/IL10Store.h"

namespace modL10StoreReader {
namespace {
class DBL10Store : public IL10Store {
public:
    explicit DBL10Store(const QString &path) {
        clsDBAddress address;
        address.setDataSourceType(1);
        address.setConnectionSettings(path);
        address.setUserPassword(modDatabase::getProgramDatabasePassword());
        address.setIsReadOnly(true);
        m_connection.openConnection(address);
    }
    QString getIdentifierPrefix() const override { return m_connection.getIdentifierPrefix(); }
    QString getIdentifierSuffix() const override { return m_connection.getIdentifierSuffix(); }
    bool readColumn(const QString &query, QStringList &values) override {
        values.clear();
        clsDBFilter filter;
        filter.setTargetTable(QStringLiteral("L10Strings"));
        filter.setUseCustomQuery(true);
        filter.setCustomQuery(query);
        const auto records = m_connection.fetchDBRecordset(&filter);
        // False means the query gave no recordset; values has already been cleared by then.
        if (!records) return false;
        values.reserve(records->getNumberOfRecords());
        // An empty recordset has no first record to move to, so a failed move counts as success
        // only when there are no records.
        if (!records->setRecordPosition(1)) return records->getNumberOfRecords() == 0;
        for (; !records->isEOF(); records->moveToNextRecord()) {
            const QVariant value = records->getFieldValue(0);
            // A Null still adds an entry, as an empty string, so entries stay aligned with the
            // records.
            values << (ado::isNull(value) ? QString() : value.toString());
        }
        return true;
    }

private:
    clsDBConnection m_connection;
};
} // namespace

void install() {
    modL10::setStoreOpener([](const QString &path) -> std::unique_ptr<IL10Store> {
        return std::make_unique<DBL10Store>(path);
    });
}
} // namespace modL10StoreReader
