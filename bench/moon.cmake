target_link_libraries(umbrograf-bench PRIVATE umbro_astro erfa)
