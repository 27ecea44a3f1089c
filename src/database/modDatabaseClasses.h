// The data-access classes the class factory can create.
#pragma once

namespace modDatabaseClasses {
void registerDatabaseClasses();
} // namespace modDatabaseClasses
