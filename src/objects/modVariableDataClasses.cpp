/*
 * Ties class names to C++ types in the class factory, which can create an object from its name
 * only once this has run.
 */
#include "modVariableDataClasses.h"

#include "clsDateData.h"
#include "clsFieldValue.h"
#include "clsPromptedData.h"
#include "clsSerializedData.h"
#include "clsTimeData.h"
#include "clsVariableData.h"

#include "foundation/modClassFactory.h"

namespace modVariableDataClasses {
void registerVariableDataClasses() {
    // The string is the key, separate from the C++ name: if a class is renamed, its string must
    // stay for stored names to resolve.
    modClassFactory::registerClass<clsVariableData>(QStringLiteral("clsVariableData"));
    modClassFactory::registerClass<clsSerializedData>(QStringLiteral("clsSerializedData"));
    modClassFactory::registerClass<clsPromptedData>(QStringLiteral("clsPromptedData"));
    modClassFactory::registerClass<clsFieldValue>(QStringLiteral("clsFieldValue"));
    modClassFactory::registerClass<clsDateData>(QStringLiteral("clsDateData"));
    modClassFactory::registerClass<clsTimeData>(QStringLiteral("clsTimeData"));
}
} // namespace modVariableDataClasses
