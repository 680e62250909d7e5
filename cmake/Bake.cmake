# Baking: sources under content/ become what the programs load, under build/baked/. Each baker adds its
# outputs to the target `assets`.
add_custom_target(assets ALL)
file(GLOB bakers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/bake/*.cmake)
foreach(baker IN LISTS bakers)
    include(${baker})
endforeach()
