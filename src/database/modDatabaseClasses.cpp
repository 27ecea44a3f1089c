#include "modDatabaseClasses.h"

#include "clsDBAddress.h"
#include "clsField.h"
#include "foundation/modClassFactory.h"
#include "modDataSetRecords.h"
#include "modL10StoreReader.h"

namespace modDatabaseClasses {
void registerDatabaseClasses() {
    modClassFactory::registerClass<clsDBAddress>(QStringLiteral("clsDBAddress"));
    modClassFactory::registerClass<clsField>(QStringLiteral("clsField"));
    modL10StoreReader::install();
    modDataSetRecords::install();
}
} // namespace modDatabaseClasses
