lw_fuzz(fuzz_document_file SOURCE fuzz_document_file.cpp DEPS lw_document)
