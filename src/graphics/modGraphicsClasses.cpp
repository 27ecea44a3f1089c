/*
 * Hands the point, box, control point and property classes to the class factory, each under a name
 * given as a string.
 */
#include "graphics/modGraphicsClasses.h"

#include "foundation/modClassFactory.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsDrawProperties.h"
#include "graphics/clsFillProperties.h"

namespace modGraphicsClasses {
void registerGraphicsClasses() {
    // The name is separate from the type, so renaming a class leaves its registered name unchanged
    // until the string is edited too.
    modClassFactory::registerClass<clsPoint>(QStringLiteral("clsPoint"));
    modClassFactory::registerClass<clsBoundingBox>(QStringLiteral("clsBoundingBox"));
    modClassFactory::registerClass<clsControlPoints>(QStringLiteral("clsControlPoints"));
    modClassFactory::registerClass<clsDrawProperties>(QStringLiteral("clsDrawProperties"));
    modClassFactory::registerClass<clsFillProperties>(QStringLiteral("clsFillProperties"));
    modClassFactory::registerClass<clsGradientProperties>(QStringLiteral("clsGradientProperties"));
}
} // namespace modGraphicsClasses
