// The check of a folder path the user typed: it offers to create a missing folder and either
// gives the path back checked or resets it to the application folder.
#pragma once
#include <QString>

namespace modFileOperations {
// The path comes back without one trailing "/" and trimmed. True when the caller may go on with
// it as it now stands; with resetOnFailure a failure resets it to the application folder, tells
// the user, and gives true.
bool rectifyDirectoryPath(QString &path, bool mayCreate, bool resetOnFailure);
} // namespace modFileOperations
