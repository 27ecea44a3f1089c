#include "graphics/modGraphicsClasses.h"

#include "foundation/modClassFactory.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"

namespace modGraphicsClasses {
void registerGraphicsClasses() {
    modClassFactory::registerClass<clsPoint>(QStringLiteral("clsPoint"));
    modClassFactory::registerClass<clsBoundingBox>(QStringLiteral("clsBoundingBox"));
    modClassFactory::registerClass<clsControlPoints>(QStringLiteral("clsControlPoints"));
}
} // namespace modGraphicsClasses
