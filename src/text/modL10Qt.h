// The chosen language in Qt itself: the process's locale and Qt's own translation of its words.
#pragma once
#include <QLocale>

namespace modL10 {
// The locale of a language: the environment's when it is of that language (or the language is
// English), else the language's own (fr_FR, es_ES, nl_NL).
QLocale localeOf(int language);
// The language's locale for the whole process (numbers and dates in Qt's windows and the
// program's own words) and Qt's own translation of its words where the system has it, behind
// the store's. Opening the store calls it.
void useLanguageInQt(int language);
} // namespace modL10
