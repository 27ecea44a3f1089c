#include "AdoLibraries.h"

#include <QtGlobal>

namespace ado {
lazylib::Library &freexlLibrary() {
    static lazylib::Library library(LW_FREEXL_SONAME);
    return library;
}

lazylib::Library &mdbLibrary() {
    static lazylib::Library library(LW_MDB_SONAME);
    return library;
}

lazylib::Library &odbcLibrary() {
    static lazylib::Library library(LW_ODBC_SONAME);
    // Drivers open the installer library around each question of their settings and close it
    // again; kept open here (as when the program was linked to it), its settings are read once
    // and stay reachable.
    static const bool installerOpen = odbcInstallerLibrary().load();
    Q_UNUSED(installerOpen);
    return library;
}

lazylib::Library &odbcInstallerLibrary() {
    static lazylib::Library library(LW_ODBCINST_SONAME);
    return library;
}

namespace {
const lazylib::Declaration declared[] = {
    lazylib::Declaration(&freexlLibrary), lazylib::Declaration(&mdbLibrary),
    lazylib::Declaration(&odbcLibrary), lazylib::Declaration(&odbcInstallerLibrary)};
} // namespace
} // namespace ado
