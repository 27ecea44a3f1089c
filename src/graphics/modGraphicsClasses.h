// graphics/modGraphicsClasses.h: registers the persistent classes of the geometry with the class
// factory ("clsPoint", "clsBoundingBox", "clsControlPoints"); the programs and tests call it once.
#pragma once

namespace modGraphicsClasses {
void registerGraphicsClasses();
}
