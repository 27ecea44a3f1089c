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
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(modFilePaths::getDataFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(modFilePaths::getUserDataFolder()));
        modClassFactory::registerFoundationClasses();
        modDatabaseClasses::registerDatabaseClasses();
        modGraphicsClasses::registerGraphicsClasses();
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
