lw_fuzz(fuzz_odbc_strings SOURCE fuzz_odbc_strings.cpp DEPS lw_ado)
