lw_fuzz(fuzz_rtf SOURCE fuzz_rtf.cpp DEPS lw_richtext)
