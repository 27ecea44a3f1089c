// The chosen language in Qt itself: the process's locale and Qt's own translation of its words.
#pragma once
#include <QLocale>

namespace modL10 {
// The language's locale for the whole process (modLocale's session locale: every date and
// number shown, printed and read, Qt's windows among them) and Qt's own translation of its words
// where the system has it, behind the store's. Opening the store calls it.
void useLanguageInQt(int language);
} // namespace modL10
