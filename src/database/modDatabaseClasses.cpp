/*
 * Registers the data classes with the class factory by name and plugs the data layer's own
 * routines into the modules that call them through hooks. It has to run before a class is created
 * by one of these names or a hook is relied on.
 */
#include "modDatabaseClasses.h"

#include "clsDBAddress.h"
#include "clsDBFilter.h"
#include "clsDBQuantity.h"
#include "clsDBSettings.h"
#include "clsDocumentDBSettings.h"
#include "clsField.h"
#include "clsFilterCriteria.h"
#include "clsSelectionList.h"
#include "clsSortCriteria.h"
#include "foundation/modClassFactory.h"
#include "foundation/modMisc.h"
#include "modDataSetRecords.h"
#include "modL10StoreReader.h"
#include "platform/ado/Messages.h"

namespace modDatabaseClasses {
void registerDatabaseClasses() {
    // The string is the key of the class in the factory and is separate from the C++ name:
    // renaming the type leaves the key as it is.
    modClassFactory::registerClass<clsDBAddress>(QStringLiteral("clsDBAddress"));
    modClassFactory::registerClass<clsField>(QStringLiteral("clsField"));
    modClassFactory::registerClass<clsFilterCriteria>(QStringLiteral("clsFilterCriteria"));
    modClassFactory::registerClass<clsSortCriteria>(QStringLiteral("clsSortCriteria"));
    modClassFactory::registerClass<clsDBFilter>(QStringLiteral("clsDBFilter"));
    modClassFactory::registerClass<clsSelectionRange>(QStringLiteral("clsSelectionRange"));
    modClassFactory::registerClass<clsSelectionList>(QStringLiteral("clsSelectionList"));
    modClassFactory::registerClass<clsDBQuantity>(QStringLiteral("clsDBQuantity"));
    modClassFactory::registerClass<clsDBSettings>(QStringLiteral("clsDBSettings"));
    clsDocumentDBSettings::install();
    modL10StoreReader::install();
    modDataSetRecords::install();
    // The lambda captures nothing, so it can outlive this call without holding a dangling
    // reference.
    ado::setMessageLocalizer([](const QString &text, const QVariantList &values) {
        return modMisc::localize(text, values);
    });
}
} // namespace modDatabaseClasses
