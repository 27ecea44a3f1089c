/*
 * Registers three print settings classes with the class factory. Each name is a string literal
 * separate from the template argument, so renaming a class in C++ leaves its registered name
 * unchanged.
 */
#include "print/modPrintClasses.h"

#include "foundation/modClassFactory.h"
#include "print/clsAdvancedPrinterSettings.h"
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"

namespace modPrintClasses {
void registerPrintClasses() {
    modClassFactory::registerClass<clsPrintOptions>(QStringLiteral("clsPrintOptions"));
    modClassFactory::registerClass<clsPrinterSettings>(QStringLiteral("clsPrinterSettings"));
    modClassFactory::registerClass<clsAdvancedPrinterSettings>(
        QStringLiteral("clsAdvancedPrinterSettings"));
}
} // namespace modPrintClasses
