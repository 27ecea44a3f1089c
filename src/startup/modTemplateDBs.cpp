/*
 * Opens the two template databases through services that a higher layer installs, creating the
 * custom file by copying the standard one when it is absent.
 */
#include "modTemplateDBs.h"

#include "foundation/clsMousePointer.h"
#include "foundation/modFileOperations.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "text/modMSGDB.h"

namespace modMisc {
namespace {
TemplateDBServices &services() {
    static TemplateDBServices installed;
    return installed;
}
} // namespace

void setTemplateDBServices(TemplateDBServices templateServices) {
    services() = std::move(templateServices);
}

void openTemplateDB() {
    const TemplateDBServices &s = services();
    if (!s.open) return;
    // The wait cursor goes back when this object ends, on every way out.
    clsMousePointer pointer;
    pointer.showWaitingState();
    const QString standardPath = modFilePaths::getStandardTemplateDBPath();
    const QString customPath = modFilePaths::getCustomTemplateDBPath();
    bool copied = false;
    if (!modFileOperations::doesFileExist(customPath)) {
        if (!modFileOperations::copyFileAPI(standardPath, customPath)) {
            modMSGDB::showTemplateDatabaseInitErrorMsg();
            return;
        }
        copied = true;
    }
    const auto standard = s.open(standardPath);
    // The standard database is published before the custom one is opened, with null standing for
    // the custom one meanwhile.
    setTemplateDBs(standard, nullptr);
    const auto custom = s.open(customPath);
    setTemplateDBs(standard, custom);
    // Only a file copied just now is emptied; an existing custom file would lose the templates
    // stored in it.
    if (copied && custom && s.convertToCustomDatabase) s.convertToCustomDatabase(*custom);
    pointer.restorePreviousState();
}
} // namespace modMisc
