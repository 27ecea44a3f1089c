#pragma once
// The libraries of the desktop-file readers and of ODBC, opened on their first use
// (platform/dynload) rather than at every program's start.
#include "platform/dynload/LazyLibrary.h"

namespace ado {
lazylib::Library &freexlLibrary();
lazylib::Library &mdbLibrary();
lazylib::Library &odbcLibrary();
lazylib::Library &odbcInstallerLibrary();
} // namespace ado
