lw_fuzz(fuzz_text_files SOURCE fuzz_text_files.cpp DEPS lw_database lw_ado)
