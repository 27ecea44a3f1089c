lw_fuzz(fuzz_ini SOURCE fuzz_ini.cpp DEPS lw_ini)
