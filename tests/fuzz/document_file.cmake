# The shipped sample documents join the seeds: every kind of label object they hold.
lw_fuzz(fuzz_document_file SOURCE fuzz_document_file.cpp
    DEPS lw_document lw_objects lw_barcodeobject lw_database
    CORPORA ${LW_SHIPPED_DATA_DIR}/Samples)
add_dependencies(fuzz_document_file lw_sample_documents)
