#pragma once
// A shared library opened on its first use instead of by the loader at program start.
//
// A layer over a system library declares its library once:
//     lazylib::Library &cups() { static lazylib::Library library(LW_CUPS_SONAME); return library; }
// and, after the library's own header, replaces each function it calls by the address found in
// the library when first called:
//     #define cupsGetDests2 LW_LAZY_SYMBOL(cups(), cupsGetDests2)
// The calls keep the header's declared types; the program is no longer linked to the library.
//
// A library or a function that cannot be found ends the program with the loader's own message,
// as a missing library did when the loader read it at start. The designer opens every declared
// library while its splash window waits (loadDeclaredLibraries), so a broken installation shows
// at start there too.
#include <mutex>

namespace lazylib {
class Library {
public:
    // soname: the file name the loader looks for, e.g. "libcups.so.2".
    explicit Library(const char *soname);
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    // Opens the library now when it is not open yet; false (and the loader's message kept in
    // error()) when it cannot be opened.
    bool load();
    // The address of a function of the library; ends the program when it is missing.
    void *symbol(const char *name);
    const char *soname() const { return m_soname; }
    const char *error() const { return m_error; }

private:
    const char *m_soname;
    std::once_flag m_once;
    void *m_handle = nullptr;
    const char *m_error = nullptr;
};

// Opens every library declared so far (each layer declares its own when its first file is
// linked in); false when one of them cannot be opened.
bool loadDeclaredLibraries();

// Declares a library for loadDeclaredLibraries at static initialisation.
struct Declaration {
    explicit Declaration(Library &(*library)());
};
} // namespace lazylib

#define LW_LAZY_SYMBOL(library, name)                                                              \
    ([]() -> decltype(&name) {                                                                     \
        static const auto address = reinterpret_cast<decltype(&name)>((library).symbol(#name));    \
        return address;                                                                            \
    }())
