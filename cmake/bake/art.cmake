# Sprite atlases: every SVG under content/art becomes atlas pages and an index in baked/art.
# Art is drawn for a 1280 x 720 canvas. baked/art holds one texel per art pixel; baked/art/2x and
# baked/art/3x hold two and three, and the render system loads the one its drawable size needs (3x keeps 4K
# sharp: 2160 / 720). Small screens then neither pay for texels they cannot show nor split batches over pages.
if(NOT TARGET gearfang-bake)
    return()
endif()
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/art/*.svg)
set(art_out ${PROJECT_BINARY_DIR}/baked/art)
set(art_indexes)
foreach(scale 1 2 3)
    if(scale EQUAL 1)
        set(out ${art_out})
    else()
        set(out ${art_out}/${scale}x)
    endif()
    add_custom_command(
        OUTPUT ${out}/atlas.index
        # fontconfig, under librsvg, keeps its caches until the process ends: not a leak of ours.
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:gearfang-bake> --art ${PROJECT_SOURCE_DIR}/content/art --out ${out} --scale ${scale}
        DEPENDS gearfang-bake ${art_sources}
        COMMENT "Baking sprite atlases at ${scale}x"
        VERBATIM)
    list(APPEND art_indexes ${out}/atlas.index)
endforeach()
add_custom_target(bake-art DEPENDS ${art_indexes})
add_dependencies(assets bake-art)
