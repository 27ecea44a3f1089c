// SANE's "test" backend, which the acquisition tests scan from. Its reader thread sometimes
// leaves a buffer behind (a fault of the backend, not of our layer); SANE unloads the backend at
// each sane_exit, so the leak report could not name it. Keeping the backend loaded lets a test
// program's leak suppression name it: define LW_SANE_TEST_LEAK_SUPPRESSION in one file of it.
#pragma once
#include <dlfcn.h>

namespace lwtest {
inline bool keepSaneTestBackendLoaded() {
    return dlopen("libsane-test.so.1", RTLD_LAZY | RTLD_NODELETE) != nullptr ||
           dlopen("/usr/lib/x86_64-linux-gnu/sane/libsane-test.so.1", RTLD_LAZY | RTLD_NODELETE) !=
               nullptr;
}
} // namespace lwtest

#define LW_SANE_TEST_LEAK_SUPPRESSION                                                              \
    extern "C" const char *__lsan_default_suppressions() {                                         \
        return "leak:libsane-test.so\n";                                                           \
    }
