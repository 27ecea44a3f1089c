/*
 * Turns an English text into the active language by a binary search over an in-memory key list.
 * The store hands over the language and two parallel lists through setLookupTables; until then the
 * language is English and texts keep their English wording. A lookup escapes the text into its key
 * form, finds its index and takes the translation at that index, falling back to the English text
 * when the result is empty. Localizing then restores line breaks and, in localizeString, fills the
 * placeholders.
 */
#include "modL10.h"

#include "foundation/modMisc.h"
#include "foundation/modUtilities.h"
#include "modMessages.h"
#include "platform/vb/VbText.h"

#include <cmath>

namespace modL10 {
namespace {
struct LookupState {
    int activeLanguage = English;
    QStringList keys;
    QStringList translations;
    std::function<void(const QString &)> missingKeyObserver;
};

LookupState &state() {
    static LookupState s;
    return s;
}

const QString kLineBreakMark = QStringLiteral("{\\n}");
const QString kCrLf = QStringLiteral("\r\n");

// Round half to even, as the store's binary search has always split its range.
int middleOf(int low, int high) {
    // The result stays within low..high, so the search range shrinks at each step: 0 and 3 give
    // 1.5, rounded to 2, while 2 and 3 give 2.5, also rounded to 2.
    return static_cast<int>(std::nearbyint((low + high) / 2.0));
}
} // namespace

// The keys must arrive escaped and sorted by compareKeys, since nothing is checked here. The
// observer is left in place when the tables change.
void setLookupTables(int activeLanguage, QStringList keys, QStringList translations) {
    LookupState &s = state();
    s.activeLanguage = activeLanguage;
    s.keys = std::move(keys);
    s.translations = std::move(translations);
}

void setMissingKeyObserver(std::function<void(const QString &text)> observer) {
    state().missingKeyObserver = std::move(observer);
}

int activeLanguage() {
    return state().activeLanguage;
}
const QStringList &keyList() {
    return state().keys;
}

bool isL10Active() {
    return state().activeLanguage != English;
}

int compareKeys(const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
}

QString escapeL10Key(const QString &text) {
    QString key = text;
    // The opening bracket goes first because the next three steps insert brackets of their own:
    // "a_[b" becomes "a_[[]b", then "a[_][[]b". Done later, it would escape those too.
    key.replace(QLatin1String("["), QLatin1String("[[]"));
    key.replace(QLatin1String("_"), QLatin1String("[_]"));
    key.replace(QLatin1String("%"), QLatin1String("[%]"));
    key.replace(QLatin1String("^"), QLatin1String("[^]"));
    key.replace(QLatin1String("'"), QLatin1String("''"));
    key.replace(kCrLf, kLineBreakMark);
    return key;
}

bool findKeyIndex(const QString &key, int &index) {
    const QStringList &keys = state().keys;
    int low = 0;
    int high = static_cast<int>(keys.size()) - 1;
    while (low <= high) {
        const int middle = middleOf(low, high);
        const int order = compareKeys(key, keys[middle]);
        if (order == 0) {
            index = middle;
            return true;
        }
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    index = -1;
    return false;
}

namespace {
// Whether an observer watches the lookups and the text has no row of its own: the lookup finds
// none, or finds it only through a row of another letter case.
bool isMissingForObserver(const QString &text) {
    const LookupState &s = state();
    if (!s.missingKeyObserver) return false;
    int index = -1;
    const QString key = escapeL10Key(text);
    return !findKeyIndex(key, index) || s.keys[index] != key;
}
} // namespace

QString findL10String(const QString &text) {
    const LookupState &s = state();
    if (s.keys.isEmpty()) return QString();
    int index = -1;
    if (!findKeyIndex(escapeL10Key(text), index)) return QString();
    // The store passes an empty translation list when its two columns differ in length, so a found
    // key may have no translation.
    return index < s.translations.size() ? s.translations[index] : QString();
}

QString localizeString(const QString &text, const QVariantList &values) {
    if (text.isEmpty()) return QString();
    QVariantList fill = values;
    if (!values.isEmpty() && values.first().typeId() == QMetaType::QVariantList)
        fill = values.first().toList();
    QString result = text;
    if (isL10Active()) {
        result = findL10String(text);
        if (result.isEmpty()) result = text;
        // A row with an empty translation is not reported; a row of another letter case is,
        // although its translation is used.
        if (isMissingForObserver(text)) state().missingKeyObserver(text);
    }
    // Marks are replaced before filling, so a value that contains the mark is shown unchanged.
    result.replace(kLineBreakMark, kCrLf);
    return vb::fillPlaceholders(result, fill);
}

QString localizeSense(const QString &text, const QString &sense) {
    if (text.isEmpty() || !isL10Active()) return text;
    const QString key = text + QLatin1Char('|') + sense;
    QString result = findL10String(key);
    if (isMissingForObserver(key)) state().missingKeyObserver(key);
    // The fallback is the bare word, so the "|sense" suffix never reaches the user.
    if (result.isEmpty()) return text;
    return result.replace(kLineBreakMark, kCrLf);
}

QString getLanguageColumnName(int language) {
    switch (language) {
    case French:
        return QStringLiteral("French");
    case Spanish:
        return QStringLiteral("Spanish");
    case Dutch:
        return QStringLiteral("Dutch");
    default:
        return QStringLiteral("English");
    }
}

QString getLanguageName(int language) {
    return getLanguageColumnName(language);
}

void installServices() {
    modMisc::setLocalizer(&localizeString);
    modMisc::ErrorMessages messages;
    messages.unknownError = &modMessages::showUnknownErrorMsg;
    messages.outOfMemoryError = &modMessages::showOutOfMemoryErrorMsg;
    messages.printerError = &modMessages::showPrinterErrorMsg;
    messages.errorReport = &modMessages::showErrorReportMsg;
    modMisc::setErrorMessages(messages);
    modUtilities::setInputBox(&modMessages::showInputBox);
}
} // namespace modL10
