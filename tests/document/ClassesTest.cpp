// Creating objects by class name and holders by object type.
#include "DocumentTestSupport.h"
#include "document/clsCollDesigns.h"
#include "document/clsDesign.h"
#include "document/modClasses.h"
#include "foundation/modClassFactory.h"

#include <gtest/gtest.h>

using namespace doctest;

TEST(Classes, TheDocumentsOwnNamesAreKnownAndEveryStoredNameOfItsLibrariesIsRegistered) {
    EXPECT_NE(std::dynamic_pointer_cast<clsDesign>(modClasses::lbwCreateObject("clsDesign")),
              nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<clsCollDesigns>(modClasses::lbwCreateObject("clsCollDesigns")),
        nullptr);
    // 38 names for 36 classes; the older names stand for the classes of today.
    EXPECT_EQ(modClasses::classNames().size(), 38u);
    // What this test program links has registered every stored name of its libraries.
    const QStringList missing = modClasses::unregisteredClassNames();
    for (const auto &entry : modClasses::classNames()) {
        const QString library = QString::fromLatin1(entry.library);
        if (library == "foundation" || library == "graphics" || library == "document") {
            EXPECT_FALSE(missing.contains(QString::fromUtf16(entry.name)))
                << QString::fromUtf16(entry.name).toStdString();
        }
    }
}

TEST(Classes, ANameInAnotherCaseIsUnknown) {
    clearReports();
    EXPECT_EQ(modClasses::lbwCreateObject("clsdesign"), nullptr);
    EXPECT_EQ(modClasses::lbwCreateObject("clsDesign "), nullptr);
}

TEST(Classes, HoldersAreMadeForTypesAndCopyTheObjectGiven) {
    const auto text = modClasses::createObject(5);
    EXPECT_EQ(text->getObjectType(), 5);
    EXPECT_EQ(text->getObjectIdentifier(), "text");
    EXPECT_EQ(boxText(*text), "0,0,1,1"); // the object's defaults

    FakeObject given;
    given.box.setBounds(1, 2, 3, 4);
    const auto copy = modClasses::createObjectWithData(1, &given);
    EXPECT_EQ(boxText(*copy), "1,2,3,4");
    EXPECT_NE(copy->getObjectData().get(), &given);
    given.box.setX(50);
    EXPECT_EQ(boxText(*copy), "1,2,3,4");
    // Type 14 makes nothing: the holder keeps its line.
    const auto none = modClasses::createObject(14);
    EXPECT_EQ(none->getObjectType(), 14);
    EXPECT_EQ(none->getObjectIdentifier(), "line");
}
