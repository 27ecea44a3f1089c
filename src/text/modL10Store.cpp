// The localisation store: opened once at start-up, its key column and the chosen language's
// column read into the lookup of modL10.
#include "foundation/modFilePaths.h"
#include "foundation/modMisc.h"
#include "modL10.h"
#include "platform/vb/VbError.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <numeric>

namespace modL10 {
namespace {
const QString kConnection = QStringLiteral("lbwL10");
const QString kTable = QStringLiteral("L10Strings");

QSqlDatabase connection() {
    return QSqlDatabase::contains(kConnection) ? QSqlDatabase::database(kConnection, false)
                                               : QSqlDatabase();
}

QString quoted(const QString &identifier) {
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}
} // namespace

QString getLanguageQuery(const QString &column) {
    return QStringLiteral("SELECT ") + quoted(column) + QStringLiteral(" FROM ") + quoted(kTable) +
           QStringLiteral(" ORDER BY ") + quoted(QStringLiteral("English"));
}

QStringList getLanguageStrings(const QString &column) {
    QSqlDatabase db = connection();
    if (!db.isOpen()) {
        modMisc::reportError(QStringLiteral("getLanguageStrings"), vb::errObjectNotSet);
        return {};
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(getLanguageQuery(column))) {
        modMisc::reportError(QStringLiteral("getLanguageStrings"), vb::errObjectNotSet);
        return {};
    }
    QStringList values;
    while (query.next()) values << (query.isNull(0) ? QString() : query.value(0).toString());
    return values;
}

void openL10Database(const QString &storePath, int language) {
    if (!QFileInfo(storePath).isFile()) return;
    closeL10Database();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(storePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
    }
    // Only the three translated languages activate the lookup: any other number means English,
    // never the key column read as its own translation.
    if (language != French && language != Spanish && language != Dutch) {
        setLookupTables(English, {}, {});
        return;
    }
    QStringList keys = getLanguageStrings(QStringLiteral("English"));
    QStringList translations = getLanguageStrings(getLanguageColumnName(language));
    // The search needs the keys in compareKeys order, which the database's own ORDER BY does not
    // promise; the rows are sorted again here, translations moving with their keys.
    if (translations.size() != keys.size()) translations.clear();
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return compareKeys(keys[a], keys[b]) < 0; });
    QStringList sortedKeys, sortedTranslations;
    for (qsizetype i : order) {
        sortedKeys << keys[i];
        if (!translations.isEmpty()) sortedTranslations << translations[i];
    }
    setLookupTables(language, sortedKeys, sortedTranslations);
}

void openL10Database(int language) {
    openL10Database(modFilePaths::getL10DBPath(), language);
}

void closeL10Database() {
    if (!QSqlDatabase::contains(kConnection)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
}
} // namespace modL10
