lw_fuzz(fuzz_picture_data SOURCE fuzz_picture_data.cpp DEPS lw_document)
