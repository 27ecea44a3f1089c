// The folder of the chosen user-interface language below the languages folder, and the help
// and tips files in it. They follow the language preference at every call; a language whose
// folder is not installed falls back to the English one.
#pragma once
#include <QString>

namespace modFilePaths {
QString getLanguageFolder();
QString getTipOfTheDayFilePath(); // "tipoftheday.txt"
QString getHelpFilePath();        // "LabelwrightHelp.chm"
} // namespace modFilePaths
