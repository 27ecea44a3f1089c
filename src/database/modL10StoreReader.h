// The localisation store as a data source: an Access address (type 1) on the store's file with
// the program's database password, read-only, and each column read through a filter whose
// custom query is the store's query.
#pragma once

namespace modL10StoreReader {
// Hands the localisation store its opener (text/IL10Store.h).
void install();
} // namespace modL10StoreReader
