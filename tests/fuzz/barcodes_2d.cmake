lw_fuzz(fuzz_barcodes_2d SOURCE fuzz_barcodes_2d.cpp DEPS lw_barcode)
