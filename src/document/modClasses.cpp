/*
 * Lists the class names that stored data may use and creates objects from a name or an object-type
 * code. Creation by name goes straight to the class factory and does not consult the table; the
 * table serves to list the names and to find stored ones that nobody has registered. That check is
 * only meaningful after the libraries have registered their classes. Label objects take another
 * route: a new clsObject holder builds its content from the type code.
 */
#include "modClasses.h"

#include "foundation/modClassFactory.h"

#include <QStringList>

namespace modClasses {
namespace {
// What documents, lists and the property dialogs create by name.
constexpr ClassName kClassNames[] = {
    {u"clsArrayList", u"clsArrayList", "foundation", true},
    {u"clsBarcode", u"clsBarcode", "barcode object", true},
    {u"clsBlockInfo", u"clsBlockInfo", "document", true},
    {u"clsBoundingBox", u"clsBoundingBox", "graphics", true},
    {u"clsCategoryInfo", u"clsCategoryInfo", "templates", true},
    {u"clsClipControl", u"clsClipControl", "graphics", false},
    {u"clsCollDesigns", u"clsCollDesigns", "document", true},
    {u"clsCollLayers", u"clsCollLayers", "document", true},
    {u"clsCollObj", u"clsCollObj", "document", true},
    {u"clsControlPoints", u"clsControlPoints", "graphics", true},
    {u"clsCounter", u"clsCounter", "objects", true},
    {u"clsDatabase", u"clsDBSettings", "database", true},
    {u"clsDBSettings", u"clsDBSettings", "database", true},
    {u"clsDate", u"clsDate", "objects", true},
    {u"clsDateData", u"clsDateData", "objects", true},
    {u"clsDBField", u"clsDBField", "objects", true},
    {u"clsDBFilter", u"clsDBFilter", "database", true},
    {u"clsDesign", u"clsDesign", "document", true},
    {u"clsEditOperation", u"clsEditOperation", "document", true},
    {u"clsEventLock", u"clsEventLock", "foundation", false},
    {u"clsEventQueue", u"clsEventQueue", "foundation", false},
    {u"clsField", u"clsField", "database", true},
    {u"clsFilterCriteria", u"clsFilterCriteria", "database", true},
    {u"clsFontSymbol", u"clsFontSymbol", "foundation", true},
    {u"clsLayer", u"clsLayer", "document", true},
    {u"clsNamedList", u"clsNamedList", "document", true},
    {u"clsObject", u"clsObject", "document", true},
    {u"clsPoint", u"clsPoint", "graphics", true},
    {u"clsPromptedData", u"clsPromptedData", "objects", true},
    {u"clsPromptedImage", u"clsPromptedImage", "objects", true},
    {u"clsPromptedField", u"clsPromptedText", "objects", true},
    {u"clsPromptedText", u"clsPromptedText", "objects", true},
    {u"clsSelectionRange", u"clsSelectionRange", "database", true},
    {u"clsSerializedData", u"clsSerializedData", "objects", true},
    {u"clsSortCriteria", u"clsSortCriteria", "database", true},
    {u"clsTimeData", u"clsTimeData", "objects", true},
    {u"clsUpdateArea", u"clsUpdateArea", "graphics", false},
    {u"clsVariableData", u"clsVariableData", "objects", true},
};
// Two classes have a second name: clsDatabase creates clsDBSettings and clsPromptedField creates
// clsPromptedText, so 38 names less 2 make 36 classes. Only the number of names is checked here;
// the class count in the message has to be kept right by hand.
static_assert(std::size(kClassNames) == 38, "38 names for 36 classes");
} // namespace

// The span points into a constant table, so it stays valid while the program runs and nothing is
// copied.
std::span<const ClassName> classNames() {
    return kClassNames;
}

QStringList unregisteredClassNames() {
    QStringList names;
    for (const ClassName &entry : kClassNames) {
        const QString name = QString::fromUtf16(entry.name);
        // The stored name is looked up, not className, so a second name such as clsDatabase needs
        // its own registration even when clsDBSettings has one. The four entries marked as not
        // stored are passed over.
        if (entry.stored && !modClassFactory::isKnown(name)) names << name;
    }
    return names;
}

// A class registered with the factory but absent from the table can still be created, and adding a
// row to the table does not by itself make a name work.
std::shared_ptr<IPersistentObject> lbwCreateObject(const QString &name) {
    return modClassFactory::createInstance(name);
}

clsObjectPtr createObject(int32_t objectType) {
    auto holder = std::make_shared<clsObject>();
    // The null data asks the holder for a default object of the type.
    holder->setObjectData(objectType, nullptr);
    return holder;
}

// Null data takes the same path as createObject and gives a default object.
clsObjectPtr createObjectWithData(int32_t objectType, const ILabelObject *data) {
    auto holder = std::make_shared<clsObject>();
    holder->setObjectData(objectType, data);
    return holder;
}
} // namespace modClasses
