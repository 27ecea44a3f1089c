lw_fuzz(fuzz_block_reader SOURCE fuzz_block_reader.cpp DEPS lw_document)
