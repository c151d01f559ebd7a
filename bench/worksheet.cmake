# The worksheet's benchmarks draw the PDF with Qt.
target_link_libraries(umbrograf-bench PRIVATE umbro_worksheet_pdf)
