# Sprite atlases: every SVG under content/art becomes atlas pages and an index in baked/art.
# Art is drawn for a 1280 x 720 canvas; three texels per art pixel keep it sharp up to 4K (2160 / 720).
if(NOT TARGET gearfang-bake)
    return()
endif()
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/art/*.svg)
set(art_out ${PROJECT_BINARY_DIR}/baked/art)
add_custom_command(
    OUTPUT ${art_out}/atlas.index
    # fontconfig, under librsvg, keeps its caches until the process ends: not a leak of ours.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:gearfang-bake> --art ${PROJECT_SOURCE_DIR}/content/art --out ${art_out} --scale 3
    DEPENDS gearfang-bake ${art_sources}
    COMMENT "Baking sprite atlases"
    VERBATIM)
add_custom_target(bake-art DEPENDS ${art_out}/atlas.index)
add_dependencies(assets bake-art)
