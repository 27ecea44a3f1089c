// What the document asks of its card modules (the magnetic stripe and its tracks; the ID_MODULES
// block). The label-object library implements it with its module class and installs a maker
// (clsDocument::setIDModulesMaker); until then a document keeps the block as it was read
// (clsKeptIDModules).
#pragma once
#include "foundation/IPersistentObject.h"
#include "foundation/modEnumeratedFields.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

class clsArrayList;
class clsDBSettings;
class clsDrawContext;

class IDocumentIDModules : public IPersistentObject {
public:
    virtual bool isSerialized() const = 0;
    virtual bool needsSerialUpdate(int32_t sequencePosition) const = 0;
    virtual bool isLinkedWithDB(const clsDBSettings *settings) const = 0;
    virtual bool containsDBField(const QString &fieldName) const = 0;
    virtual bool containsAnyDBField() const = 0;
    virtual bool requiresPrompting() const = 0;
    virtual int32_t getNumberOfPrompts() const = 0;
    // Never none.
    virtual std::shared_ptr<clsArrayList> getPrompts() const = 0;
    // Drawn in the design view only; a print run encodes the stripe instead.
    virtual void draw(clsDrawContext *context) = 0;
    virtual bool setProperty(int32_t propertyId, const QVariant &value) = 0;
    // The enumerated fields of the modules' records, as their reading checks them; none for
    // modules kept as read.
    virtual std::vector<modEnumeratedFields::Field> getEnumeratedFields() const { return {}; }
};
