/*
 * Builds paths below the folder of the preferred language, testing the disk at each call.
 */
#include "modLanguageFolder.h"

#include "foundation/clsPreferences.h"
#include "foundation/modFileOperations.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "text/modL10.h"

namespace modFilePaths {
QString getLanguageFolder() {
    const auto preferences = modMisc::getPreferences();
    // Without a preferences object English is used.
    const int language = preferences ? preferences->getL10Language() : modL10::English;
    const QString candidate =
        getLanguagesFolder() + QLatin1Char('/') + modL10::getLanguageName(language);
    if (modFileOperations::doesFolderExist(candidate)) return candidate;
    // The English folder is returned without a test, so a caller must be ready for a file that is
    // not there.
    return getLanguagesFolder() + QLatin1Char('/') + modL10::getLanguageName(modL10::English);
}

QString getTipOfTheDayFilePath() {
    return getLanguageFolder() + QStringLiteral("/tipoftheday.txt");
}

QString getHelpFilePath() {
    return getLanguageFolder() + QStringLiteral("/LabelwrightHelp.chm");
}
} // namespace modFilePaths
