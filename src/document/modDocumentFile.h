// Reading a document file ("lbw") whole, as both programs open one: its packing, its blocks and
// the designs no document is without, and, when it cannot be read, why, in the user's language.
#pragma once
#include <QString>

class clsLBWFile;

namespace modDocumentFile {
// Reads the file (packed or plain text) into file. True when it holds a whole document; false
// otherwise, reason then saying why when it is a document damaged or cut short (its packing,
// the part where reading stopped, or the part it lacks) and empty when it is no document at all.
// What was read before a damaged part stays in file.
bool readDocumentFile(const QString &path, clsLBWFile &file, QString &reason);
} // namespace modDocumentFile
