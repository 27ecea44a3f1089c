lw_fuzz(fuzz_linear_barcodes SOURCE fuzz_linear_barcodes.cpp DEPS lw_barcode)
