// What every preferences test starts from: the Data folder as start-up leaves it, the classes
// the preferences own registered, the reserved colours of a 32-bit screen, and no process-wide
// preferences object.
#pragma once
#include "database/modDatabaseClasses.h"
#include "foundation/IPersistentObject.h"
#include "foundation/modClassFactory.h"
#include "foundation/modColorHooks.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modStringHandler.h"
#include "graphics/modColor.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The crop area's box as the preferences see it: its element "BoundingBox" with X, Y, Width and
// Height. It stands in for the graphics core's box in these tests.
class TestBox : public IPersistentObject {
public:
    int x = 0, y = 0, width = 1, height = 1;
    QString getClassName() const override { return QStringLiteral("clsBoundingBox"); }
    QString getSaveTag() const override { return QStringLiteral("BoundingBox"); }
    QString writeObject() const override {
        using namespace modStringHandler;
        return writeTaggedObject(u"BoundingBox", writeTaggedValue(u"X", x) +
                                                     writeTaggedValue(u"Y", y) +
                                                     writeTaggedValue(u"Width", width) +
                                                     writeTaggedValue(u"Height", height));
    }
    bool readObject(const QString &buffer) override {
        using namespace modStringHandler;
        x = readTaggedValue(buffer, u"X").toInt();
        y = readTaggedValue(buffer, u"Y").toInt();
        width = readTaggedValue(buffer, u"Width").toInt();
        height = readTaggedValue(buffer, u"Height").toInt();
        return true;
    }
    bool assignObject(const IPersistentObject &other) override {
        const auto *box = dynamic_cast<const TestBox *>(&other);
        if (!box) return false;
        x = box->x, y = box->y, width = box->width, height = box->height;
        return true;
    }
};

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(modFilePaths::getDataFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(modFilePaths::getUserDataFolder()));
        modClassFactory::registerFoundationClasses();
        modDatabaseClasses::registerDatabaseClasses();
        modClassFactory::registerClass<TestBox>(QStringLiteral("clsBoundingBox"));
        modColor::setScreenBitsPerPixel(32);
        modColor::initializeReservedColors();
        modColorHooks::install(
            {&modColor::replaceReservedColor, &modColor::initializeCustomColors});
    }
    void TearDown() override {
        modMisc::releasePreferences();
        modColorHooks::install({});
    }
    static QString iniPath() { return modFilePaths::getPreferencesFilePath(); }
    static void putIni(const QByteArray &bytes) {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray iniBytes() {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};
