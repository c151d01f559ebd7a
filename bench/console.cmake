# The console's benchmarks link the console.
target_link_libraries(umbrograf-bench PRIVATE umbro_console)
