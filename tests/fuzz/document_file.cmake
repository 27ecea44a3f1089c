# The shipped sample documents join the seeds: every kind of label object they hold. ./test
# hands over those its sanitizer tree has written (LW_FUZZ_SAMPLES), so this tree does not build
# and run the program that writes them; without that folder they are written here.
if(LW_FUZZ_SAMPLES)
    set(samples ${LW_FUZZ_SAMPLES})
else()
    set(samples ${LW_SHIPPED_DATA_DIR}/Samples)
endif()
lw_fuzz(fuzz_document_file SOURCE fuzz_document_file.cpp
    DEPS lw_document lw_objects lw_barcodeobject lw_database
    CORPORA ${samples})
if(NOT LW_FUZZ_SAMPLES)
    add_dependencies(fuzz_document_file lw_sample_documents)
endif()
