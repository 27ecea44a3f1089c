// The data-access classes the class factory can create, and what the data layer installs in the
// libraries below it (the database settings of documents, the reader of the localisation store,
// the records of a data set and of the settings for printing).
#pragma once

namespace modDatabaseClasses {
void registerDatabaseClasses();
} // namespace modDatabaseClasses
