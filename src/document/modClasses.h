// Creating objects from data: a persistent object by its class name (through the class factory's
// registry, which every library fills with its own classes), and a label-object holder for an
// object-type code. The table lists the names stored documents and lists use.
#pragma once
#include "clsObject.h"
#include "foundation/IPersistentObject.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>

class ILabelObject;

namespace modClasses {
struct ClassName {
    const char16_t *name;      // as stored under "TypeName"
    const char16_t *className; // the class it creates
    const char *library;       // the library that registers it
    bool stored;               // false for classes that only live while the program runs
};
// The 38 names, 36 classes.
std::span<const ClassName> classNames();
// The stored names of the table that no library has registered (yet).
QStringList unregisteredClassNames();

// A new default object of the class named (exact name, case included); none, after the critical
// message "lbwCreateObject: Doesn't know how to instantiate <name>.", for an unknown name.
std::shared_ptr<IPersistentObject> lbwCreateObject(const QString &name);
// A new holder holding a new default object of the type.
clsObjectPtr createObject(int32_t objectType);
// A new holder of the type holding a copy of the object (the caller's object is not shared).
clsObjectPtr createObjectWithData(int32_t objectType, const ILabelObject *data);
} // namespace modClasses
