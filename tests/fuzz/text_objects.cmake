lw_fuzz(fuzz_text_objects SOURCE fuzz_text_objects.cpp DEPS lw_objects)
