// Creates persistent objects by class name, for lists that rebuild and copy their items.
// Each library registers its classes with one explicit call at start-up (the programs and the
// tests make these calls); static registration would be dropped by the linker.
#pragma once
#include "IPersistentObject.h"

#include <QString>
#include <memory>

namespace modClassFactory {
using Creator = std::shared_ptr<IPersistentObject> (*)();

// Registers (or replaces) the creator of a class name. The names are exact, case included.
void registerClass(const QString &className, Creator creator);
template <class T> void registerClass(const QString &className) {
    registerClass(className,
                  []() -> std::shared_ptr<IPersistentObject> { return std::make_shared<T>(); });
}

// True when the name, or the class an older name stands for, is registered.
bool isKnown(const QString &className);

// A new object, in its default state, of the class named. Older names stand for their
// classes ("clsDatabase" creates a "clsDBSettings", "clsPromptedField" a "clsPromptedText").
// An unknown name shows the critical message "{%s} Doesn't know how to instantiate {%s}." and
// gives no object.
std::shared_ptr<IPersistentObject> createInstance(const QString &className);

// The foundation's own persistent classes (the array list).
void registerFoundationClasses();
} // namespace modClassFactory
