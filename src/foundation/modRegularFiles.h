// foundation/modRegularFiles.h: reading a file that may be anything the user named.
#pragma once
#include "platform/files/RegularFile.h"

namespace modFileOperations {
// The bytes of a regular file (a link to one is followed) of at most maxBytes; false, with bytes
// left empty, for anything else: a pipe or device is never waited on or read, a larger file is
// not read at all. The one reader of such files, shared with the data layer's platform part.
using files::readRegularFile;
} // namespace modFileOperations
