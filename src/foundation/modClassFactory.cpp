/*
 * Keeps one map for the whole process from class name to creator function, and makes objects by
 * calling the creator found. A class has to be registered before its name is asked for. isKnown
 * and createInstance both look names up through creatorOf, so they agree on which names work,
 * older ones included.
 */
#include "modClassFactory.h"

#include "clsArrayList.h"
#include "clsFontSymbol.h"
#include "modMisc.h"
#include "platform/ui/MessageService.h"

#include <QHash>

namespace modClassFactory {
namespace {
// A static inside the function is built at the first call, so the map exists however early the
// first registration comes.
QHash<QString, Creator> &registry() {
    static QHash<QString, Creator> creators;
    return creators;
}

// Names older files and callers use for a class that has another name now.
struct Alias {
    const char16_t *name;
    const char16_t *className;
};
constexpr Alias kAliases[] = {
    {u"clsDatabase", u"clsDBSettings"},
    {u"clsPromptedField", u"clsPromptedText"},
};

// A registration under the exact name wins over the alias table. An alias is followed one step
// only and gives null while its target is unregistered: "clsDatabase" works only once
// "clsDBSettings" is there.
Creator creatorOf(const QString &className) {
    const auto &creators = registry();
    if (const auto it = creators.constFind(className); it != creators.constEnd()) return *it;
    for (const Alias &alias : kAliases)
        if (className == QStringView(alias.name))
            return creators.value(QString::fromUtf16(alias.className), nullptr);
    return nullptr;
}
} // namespace

void registerClass(const QString &className, Creator creator) {
    registry().insert(className, creator);
}

bool isKnown(const QString &className) {
    return creatorOf(className) != nullptr;
}

std::shared_ptr<IPersistentObject> createInstance(const QString &className) {
    if (const Creator creator = creatorOf(className)) return creator();
    modMisc::showMessage(QStringLiteral("{%s} Doesn't know how to instantiate {%s}."),
                         ui::MB_OK | ui::MB_ICONSTOP, QString(), true,
                         {QStringLiteral("lbwCreateObject:"), className});
    return nullptr;
}

void registerFoundationClasses() {
    registerClass<clsArrayList>(QStringLiteral("clsArrayList"));
    registerClass<clsFontSymbol>(QStringLiteral("clsFontSymbol"));
}
} // namespace modClassFactory
