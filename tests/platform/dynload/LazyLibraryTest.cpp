#include "platform/dynload/LazyLibrary.h"

#include <dlfcn.h>
#include <freexl.h>
#include <gtest/gtest.h>
#include <string>
#include <zlib.h>

namespace {
lazylib::Library &zlibLibrary() {
    static lazylib::Library library("libz.so.1");
    return library;
}
lazylib::Library &freexlLibrary() {
    static lazylib::Library library(LW_TEST_FREEXL_SONAME);
    return library;
}
lazylib::Library &missingLibrary() {
    static lazylib::Library library("liblabelwright-missing.so.0");
    return library;
}
} // namespace

#define crc32 LW_LAZY_SYMBOL(zlibLibrary(), crc32)
#define adler32 LW_LAZY_SYMBOL(zlibLibrary(), adler32)
#define freexl_version LW_LAZY_SYMBOL(freexlLibrary(), freexl_version)

// Functions called through the library opened on first use give the library's own answers,
// with the header's types (the program is not linked to zlib).
TEST(LazyLibrary, CallsReachTheLibraryOpenedOnFirstUse) {
    const auto *text = reinterpret_cast<const Bytef *>("123456789");
    EXPECT_EQ(crc32(0L, text, 9), 0xCBF43926UL);
    EXPECT_EQ(adler32(1L, text, 9), 0x091E01DEUL);
    EXPECT_TRUE(zlibLibrary().load());
    EXPECT_EQ(zlibLibrary().error(), nullptr);

    // freexl is read by nothing else here: it is opened by its first call, not before.
    EXPECT_EQ(dlopen(LW_TEST_FREEXL_SONAME, RTLD_NOW | RTLD_NOLOAD), nullptr);
    const std::string version = freexl_version();
    EXPECT_FALSE(version.empty());
    void *opened = dlopen(LW_TEST_FREEXL_SONAME, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(opened, nullptr);
    if (opened) dlclose(opened);
}

// A library that is not installed: load answers false with the loader's message, and the
// declared libraries are reported as not all loaded; a call into it ends the program with that
// message, as the loader did at start.
TEST(LazyLibrary, MissingLibraryIsReportedAndEndsTheProgramOnCall) {
    EXPECT_FALSE(missingLibrary().load());
    ASSERT_NE(missingLibrary().error(), nullptr);
    EXPECT_NE(std::string(missingLibrary().error()).find("liblabelwright-missing.so.0"),
              std::string::npos);
    EXPECT_DEATH(missingLibrary().symbol("anything"), "liblabelwright-missing.so.0");
    EXPECT_DEATH(zlibLibrary().symbol("no_such_function_in_zlib"),
                 "undefined symbol: no_such_function_in_zlib");

    EXPECT_TRUE(lazylib::loadDeclaredLibraries()); // nothing declared yet in this program
    const lazylib::Declaration declared(&missingLibrary);
    const lazylib::Declaration alsoDeclared(&zlibLibrary);
    EXPECT_FALSE(lazylib::loadDeclaredLibraries());
}
