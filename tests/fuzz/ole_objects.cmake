lw_fuzz(fuzz_ole_objects SOURCE fuzz_ole_objects.cpp DEPS lw_database)
