/*
 * Checks how a class name becomes a new object. The fixture registers the classes and records
 * messages; a test then asks modClassFactory for a name and looks at the type of the result or at
 * the message shown. An older name leads to the class registered under the current one, while an
 * unknown name gives null and one message.
 */
#include "foundation/clsArrayList.h"
#include "foundation/modClassFactory.h"
#include "foundation/modMisc.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
// A persistent class with empty behaviour. The tests need nothing but its type, which the dynamic
// cast recognises.
class clsFakeSettings : public IPersistentObject {
public:
    QString getClassName() const override { return QStringLiteral("clsDBSettings"); }
    QString getSaveTag() const override { return QStringLiteral("DBSettings"); }
    QString writeObject() const override { return QString(); }
    bool readObject(const QString &) override { return true; }
    bool assignObject(const IPersistentObject &) override { return true; }
};

class ClassFactory : public ::testing::Test {
protected:
    void SetUp() override {
        ui::setMessageService(scripted);
        modMisc::setLocalizer(nullptr); // English, its places filled
        modClassFactory::registerFoundationClasses();
        // The older name clsDatabase leads to the class registered as clsDBSettings, so without
        // this line it would be unknown.
        modClassFactory::registerClass<clsFakeSettings>(QStringLiteral("clsDBSettings"));
    }
    // Localizer and message service are set for the whole program, so both are put back for the
    // tests that follow.
    void TearDown() override {
        modMisc::setLocalizer(nullptr);
        ui::setMessageService(nullptr);
    }
    std::shared_ptr<ui::ScriptedMessageService> scripted =
        std::make_shared<ui::ScriptedMessageService>();
};
} // namespace

TEST_F(ClassFactory, CreatesRegisteredClassesAndTheirOlderNames) {
    EXPECT_TRUE(std::dynamic_pointer_cast<clsArrayList>(
        modClassFactory::createInstance(QStringLiteral("clsArrayList"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<clsFakeSettings>(
        modClassFactory::createInstance(QStringLiteral("clsDatabase"))));
    EXPECT_TRUE(modClassFactory::isKnown(QStringLiteral("clsDatabase")));
    // Each call gives a new object.
    EXPECT_NE(modClassFactory::createInstance(QStringLiteral("clsArrayList")),
              modClassFactory::createInstance(QStringLiteral("clsArrayList")));
    EXPECT_TRUE(scripted->shown().empty());
}

TEST_F(ClassFactory, UnknownNamesShowTheCriticalMessage) {
    // Names are exact; an alias whose class is not registered is unknown too.
    for (const char *name : {"clsarraylist", " clsArrayList", "clsPromptedField", ""}) {
        // The names share one message service, so the record is emptied before each to let the
        // count of 1 hold.
        scripted->clear();
        // The failure is reported by a null pointer as well as by the message, so callers have to
        // check the result.
        EXPECT_EQ(modClassFactory::createInstance(QString::fromLatin1(name)), nullptr) << name;
        ASSERT_EQ(scripted->shown().size(), 1u) << name;
        EXPECT_EQ(scripted->shown()[0].text,
                  QStringLiteral("lbwCreateObject: Doesn't know how to instantiate %1.")
                      .arg(QString::fromLatin1(name)));
        EXPECT_EQ(scripted->shown()[0].style, ui::MB_OK | ui::MB_ICONSTOP);
        EXPECT_EQ(scripted->shown()[0].title, modMisc::kProductName);
    }
}
