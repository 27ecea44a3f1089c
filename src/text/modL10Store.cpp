// The localisation store: opened once at start-up, its key column and the chosen language's
// column read into the lookup of modL10. The store is a data source of the data layer, reached
// through the opener the data layer installs (IL10Store.h).
#include "IL10Store.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMisc.h"
#include "modL10.h"
#include "modL10Qt.h"
#include "platform/vb/VbError.h"

#include <QFileInfo>
#include <algorithm>
#include <numeric>

namespace modL10 {
namespace {
const QString kTable = QStringLiteral("L10Strings");

L10StoreOpener &storeOpener() {
    static L10StoreOpener opener;
    return opener;
}

std::unique_ptr<IL10Store> &store() {
    static std::unique_ptr<IL10Store> open;
    return open;
}

// The store's names are fixed and hold no quote character.
QString quoted(const QString &identifier) {
    const IL10Store *s = store().get();
    return s ? s->getIdentifierPrefix() + identifier + s->getIdentifierSuffix() : identifier;
}
} // namespace

void setStoreOpener(L10StoreOpener opener) {
    storeOpener() = std::move(opener);
}

QString getLanguageQuery(const QString &column) {
    return QStringLiteral("SELECT ") + quoted(column) + QStringLiteral(" FROM ") + quoted(kTable) +
           QStringLiteral(" ORDER BY ") + quoted(QStringLiteral("English"));
}

QStringList getLanguageStrings(const QString &column) {
    QStringList values;
    if (!store() || !store()->readColumn(getLanguageQuery(column), values)) {
        modMisc::reportError(QStringLiteral("getLanguageStrings"), vb::errObjectNotSet);
        return {};
    }
    return values;
}

void openL10Database(const QString &storePath, int language) {
    if (!QFileInfo(storePath).isFile()) return;
    closeL10Database();
    if (storeOpener()) store() = storeOpener()(storePath);
    // Only the three translated languages activate the lookup: any other number means English,
    // never the key column read as its own translation.
    if (language != French && language != Spanish && language != Dutch) {
        setLookupTables(English, {}, {});
        useLanguageInQt(English);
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
    translateQtTexts();
    useLanguageInQt(language);
}

void openL10Database(int language) {
    openL10Database(modFilePaths::getL10DBPath(), language);
}

void closeL10Database() {
    store().reset();
}
} // namespace modL10
