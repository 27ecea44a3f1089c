/*
 * Opens each shared library once, on first need, and looks up its functions by name, while a
 * process-wide list lets all declared libraries be opened together.
 */
#include "LazyLibrary.h"

#include <QtGlobal>
#include <dlfcn.h>
#include <vector>

namespace lazylib {
namespace {
// A local static exists from its first use, so declarations made during static initialisation work
// in whatever order the files are initialised.
std::vector<Library &(*)()> &declared() {
    static std::vector<Library &(*)()> libraries;
    return libraries;
}
std::mutex &declaredLock() {
    static std::mutex lock;
    return lock;
}
} // namespace

Library::Library(const char *soname) : m_soname(soname) {}

bool Library::load() {
    std::call_once(m_once, [this] {
        // RTLD_GLOBAL: the library's own plug-ins (image codecs, backends) find its symbols as
        // they did when the program was linked to it.
        m_handle = dlopen(m_soname, RTLD_NOW | RTLD_GLOBAL);
        if (!m_handle) m_error = dlerror();
    });
    return m_handle != nullptr;
}

void *Library::symbol(const char *name) {
    if (!load()) qFatal("%s", m_error ? m_error : m_soname);
    void *address = dlsym(m_handle, name);
    if (!address) qFatal("%s: symbol lookup error: undefined symbol: %s", m_soname, name);
    return address;
}

bool loadDeclaredLibraries() {
    std::vector<Library &(*)()> libraries;
    {
        // The list is copied so that the lock is not held while libraries open, which may run
        // their initialisers.
        const std::lock_guard guard(declaredLock());
        libraries = declared();
    }
    bool loaded = true;
    for (Library &(*library)() : libraries)
        if (!library().load()) loaded = false;
    return loaded;
}

Declaration::Declaration(Library &(*library)()) {
    const std::lock_guard guard(declaredLock());
    declared().push_back(library);
}
} // namespace lazylib
