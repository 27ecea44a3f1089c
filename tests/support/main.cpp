// The main of every test program: a private LABELWRIGHT_HOME, no display, then GoogleTest.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#if defined(LW_TEST_MAIN_widgets)
#include <QApplication>
#include <limits>
#elif defined(LW_TEST_MAIN_gui)
#include <QGuiApplication>
#endif

int main(int argc, char **argv) {
    QTemporaryDir home;
    qputenv("LABELWRIGHT_HOME", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (the build does it for ctest) needs no application object.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
#if defined(LW_TEST_MAIN_widgets)
    QApplication app(argc, argv);
    // A list's type-ahead joins all the letters a test types into one search, as on the fastest
    // machine: a test that types into a list again without starting a new search
    // (lwtest::typeAhead) fails on every machine, not only on a fast one.
    QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
#elif defined(LW_TEST_MAIN_gui)
    QGuiApplication app(argc, argv);
#endif
    const int failed = RUN_ALL_TESTS();
    // ctest runs a suite per process: one whose every case was skipped is reported as skipped.
    const auto *run = ::testing::UnitTest::GetInstance();
    if (failed == 0 && run->skipped_test_count() > 0 && run->successful_test_count() == 0)
        return 77;
    return failed;
}
