lw_fuzz(fuzz_selection_list SOURCE fuzz_selection_list.cpp DEPS lw_database)
