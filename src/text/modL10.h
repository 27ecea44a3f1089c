// Turns the English texts of the user interface into the chosen language: the in-memory lookup,
// line-break marks and placeholder filling. The store that fills the lookup is modL10Store.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace modL10 {
// Language numbers as the preferences keep them.
enum Language : int { English = 0, French = 1, Spanish = 2, Dutch = 3 };

// The text to show: translated when the lookup is active, "{\n}" turned into CR LF and each
// "{%s}" filled with the next value. When the first value is itself a list, its elements are
// the values and any further values are ignored.
QString localizeString(const QString &text, const QVariantList &values = {});
template <typename... Values> QString localizeText(const QString &text, const Values &...values) {
    return localizeString(text, QVariantList{QVariant::fromValue(values)...});
}

// One sense of an English word, kept in the store under "word|sense" ("text|kind": an object's
// kind as the Layers window lists it, which also begins a new object's name): its translation,
// or the word as it is in English and where the store has no such row.
QString localizeSense(const QString &text, const QString &sense);

QString getLanguageName(int language);
QString getLanguageColumnName(int language);

bool isL10Active();
QString escapeL10Key(const QString &text);
bool findKeyIndex(const QString &key, int &index);
QString findL10String(const QString &text);

// The order of the key list, and of the search over it: case-insensitive.
int compareKeys(const QString &a, const QString &b);

// Module state, written by the store when it opens (keys escaped, sorted by compareKeys;
// translations in the same order). activeLanguage 0 makes every lookup English.
void setLookupTables(int activeLanguage, QStringList keys, QStringList translations);
int activeLanguage();
const QStringList &keyList();

// The store (lbwL10.mdb, table "L10Strings", one column per language, keys escaped).
// openL10Database reads the key column and the language's column once; a language other than
// French, Spanish or Dutch, or a missing store file, leaves every text English. Closing drops
// the connection and keeps the lists.
void openL10Database(int language); // the store of the Data folder
void openL10Database(const QString &storePath, int language);
void closeL10Database();
QString getLanguageQuery(const QString &column);
QStringList getLanguageStrings(const QString &column);

// Qt's own words in the windows it makes (the buttons of message boxes, the file dialog, the
// standard menus of text boxes and scroll bars, a document window's menu) are looked up in the
// store too, from the first store opened once the application object exists; a word without a
// translation stays Qt's.
void translateQtTexts();

// Called with each text an active lookup finds no row of its own for (checks of the store): none
// in the key list, or only a row of another letter case ("ON" for "On").
void setMissingKeyObserver(std::function<void(const QString &text)> observer);

// Hands the lookup and the run-time error messages to the foundation's message wrapper.
// Both programs call it at start-up, before anything can be reported.
void installServices();
} // namespace modL10
