# The planet series and the driver for the planets, against ERFA's eraPlan94.
target_link_libraries(umbrograf-bench PRIVATE umbro_astro erfa)
