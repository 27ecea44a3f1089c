// The leak SANE's test backend may leave, named for the program's leak checker (the scanner
// commands open the backend). The print server is kept out by tests/support/NoPrintServer.cpp.
#include "SaneTestBackend.h"

LW_SANE_TEST_LEAK_SUPPRESSION
