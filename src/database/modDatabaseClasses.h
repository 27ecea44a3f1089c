// The data-access classes the class factory can create, and what the data layer installs in the
// libraries below it (the reader of the localisation store, the records of a data set).
#pragma once

namespace modDatabaseClasses {
void registerDatabaseClasses();
} // namespace modDatabaseClasses
