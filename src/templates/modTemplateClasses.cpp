/*
 * Connects the page settings of a document to the template databases through two callbacks, one
 * that tests for a product and one that fetches its label data, so the document code needs no
 * knowledge of the manager.
 */
#include "modTemplateClasses.h"

#include "clsTemplateDB.h"
#include "clsTemplateDBManager.h"
#include "document/clsPageSettings.h"

namespace modTemplateClasses {
void registerTemplateClasses() {
    // Each call builds a new manager and so works with the databases as they are at that moment.
    // The base must be set before the lookup, as a manager starts at 0.
    clsPageSettings::setTemplateLibrary({[](int32_t base, const QString &productName) {
                                             clsTemplateDBManager manager;
                                             manager.setTemplateBase(base);
                                             return manager.isProductPresent(productName);
                                         },
                                         [](int32_t base, const QString &productName) {
                                             clsTemplateDBManager manager;
                                             manager.setTemplateBase(base);
                                             return manager.getLabelData(productName);
                                         }});
}

std::shared_ptr<clsTemplateDB> openTemplateDB(const QString &path) {
    auto database = std::make_shared<clsTemplateDB>();
    database->initializeLabelDatabase(path);
    return database;
}
} // namespace modTemplateClasses
