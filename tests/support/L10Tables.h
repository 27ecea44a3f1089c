// Lookup tables of one language made from (English text, translation) rows, as the store makes
// them from its file: the keys escaped and in the lookup's order. For the tests of translated
// windows and texts; they link the text library.
#pragma once
#include "text/modL10.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace lwtest {
inline void loadTranslations(int language, std::vector<std::pair<QString, QString>> rows) {
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return modL10::compareKeys(a.first, b.first) < 0;
    });
    QStringList keys, translations;
    for (const auto &[key, translation] : rows) {
        keys << modL10::escapeL10Key(key);
        translations << translation;
    }
    modL10::setLookupTables(language, keys, translations);
}
} // namespace lwtest
