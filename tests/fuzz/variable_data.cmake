lw_fuzz(fuzz_variable_data SOURCE fuzz_variable_data.cpp DEPS lw_objects)
