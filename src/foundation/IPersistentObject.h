// What every persistent class provides: its tagged-text element, and copying another object of
// the same class into itself. The class factory creates them by class name.
#pragma once
#include <QString>

class IPersistentObject {
public:
    virtual ~IPersistentObject() = default;
    // The name the class factory knows the class by ("clsPoint"); lists store it as TypeName.
    virtual QString getClassName() const = 0;
    // The element name of the object's whole content ("BoundingBox").
    virtual QString getSaveTag() const = 0;
    // The object's element: its value elements first, then the texts of its nested objects.
    virtual QString writeObject() const = 0;
    // Reads the object's keys from the buffer; keys not present leave their defaults.
    // False when the buffer could not be read.
    virtual bool readObject(const QString &buffer) = 0;
    // Copies another object of the same class into this one; false (nothing copied) for an
    // object of another class.
    virtual bool assignObject(const IPersistentObject &other) = 0;
};
