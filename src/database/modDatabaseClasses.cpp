#include "modDatabaseClasses.h"

#include "clsDBAddress.h"
#include "foundation/modClassFactory.h"

namespace modDatabaseClasses {
void registerDatabaseClasses() {
    modClassFactory::registerClass<clsDBAddress>(QStringLiteral("clsDBAddress"));
}
} // namespace modDatabaseClasses
