// The print library's persistent classes for the class factory.
#pragma once

namespace modPrintClasses {
void registerPrintClasses();
}
