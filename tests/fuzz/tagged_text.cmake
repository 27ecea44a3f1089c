lw_fuzz(fuzz_tagged_text SOURCE fuzz_tagged_text.cpp DEPS lw_foundation)
