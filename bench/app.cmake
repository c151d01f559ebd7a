# The shadow simulation's benchmarks link the app library.
target_link_libraries(umbrograf-bench PRIVATE umbro_app)
