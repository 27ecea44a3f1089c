/*
 * Enters the text-like label objects in two registries, so that one can be created either from its
 * object type number or from its class name. One template call per class feeds both, which keeps
 * number, name and class together.
 */
#include "modTextObjectClasses.h"

#include "clsCounter.h"
#include "clsDBField.h"
#include "clsDBPicture.h"
#include "clsDate.h"
#include "clsPromptedImage.h"
#include "clsPromptedText.h"
#include "clsText.h"
#include "clsTime.h"

#include "document/clsObject.h"
#include "foundation/modClassFactory.h"

namespace modTextObjectClasses {
namespace {
template <class T> void registerObject(int32_t objectType, const QString &className) {
    // The factory makes a new object at each call, so T needs a constructor without arguments.
    clsObject::registerConcreteClass(objectType, [] { return std::make_shared<T>(); });
    modClassFactory::registerClass<T>(className);
}
} // namespace

void registerTextObjectClasses() {
    // Must run before anything asks either registry for these classes. The numbers have gaps: 7,
    // 11 and 14 are not registered here.
    registerObject<clsText>(5, QStringLiteral("clsText"));
    registerObject<clsCounter>(6, QStringLiteral("clsCounter"));
    registerObject<clsDBField>(8, QStringLiteral("clsDBField"));
    registerObject<clsDBPicture>(9, QStringLiteral("clsDBPicture"));
    registerObject<clsPromptedText>(10, QStringLiteral("clsPromptedText"));
    registerObject<clsDate>(12, QStringLiteral("clsDate"));
    registerObject<clsTime>(13, QStringLiteral("clsTime"));
    registerObject<clsPromptedImage>(15, QStringLiteral("clsPromptedImage"));
}
} // namespace modTextObjectClasses
