lw_fuzz(fuzz_dbf_tables SOURCE fuzz_dbf_tables.cpp DEPS lw_ado)
