# Sound: effect recipes (sox arguments), scores (turned into MIDI and rendered by fluidsynth) and voice
# lines (espeak-ng) become Ogg Vorbis clips under baked/audio/. index.txt names every clip; the game
# finds clips only through it. Each clip depends on its own source, so editing one re-bakes only that one.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(GEARFANG_SOX sox REQUIRED)
find_program(GEARFANG_FLUIDSYNTH fluidsynth REQUIRED)
find_program(GEARFANG_ESPEAK espeak-ng REQUIRED)
find_file(GEARFANG_SOUNDFONT MuseScore_General_Lite.sf3 PATHS /usr/share/sounds/sf3 REQUIRED)

set(audio_baked ${PROJECT_BINARY_DIR}/baked/audio)
set(audio_baker ${PROJECT_SOURCE_DIR}/tools/bake/AudioBake.py)
set(audio_sources ${PROJECT_SOURCE_DIR}/content/audio)
set(audio_outputs)
set(audio_index "# clip name, file below this folder\n")

file(GLOB audio_recipes CONFIGURE_DEPENDS ${audio_sources}/sfx/*.sox)
foreach(source IN LISTS audio_recipes)
    get_filename_component(name ${source} NAME_WE)
    set(out ${audio_baked}/sfx/${name}.ogg)
    add_custom_command(OUTPUT ${out}
        COMMAND Python3::Interpreter ${audio_baker} sfx ${source} ${out}
        DEPENDS ${source} ${audio_baker} COMMENT "Baking sound sfx/${name}" VERBATIM)
    list(APPEND audio_outputs ${out})
    string(APPEND audio_index "sfx/${name} sfx/${name}.ogg\n")
endforeach()

file(GLOB audio_lines CONFIGURE_DEPENDS ${audio_sources}/voice/*.txt)
foreach(source IN LISTS audio_lines)
    get_filename_component(name ${source} NAME_WE)
    set(out ${audio_baked}/voice/${name}.ogg)
    add_custom_command(OUTPUT ${out}
        COMMAND Python3::Interpreter ${audio_baker} voice ${source} ${out}
        DEPENDS ${source} ${audio_baker} COMMENT "Baking voice line voice/${name}" VERBATIM)
    list(APPEND audio_outputs ${out})
    string(APPEND audio_index "voice/${name} voice/${name}.ogg\n")
endforeach()

file(GLOB audio_scores CONFIGURE_DEPENDS ${audio_sources}/music/*.score)
foreach(source IN LISTS audio_scores)
    get_filename_component(name ${source} NAME_WE)
    set(parts)
    foreach(part intro loop end)
        list(APPEND parts ${audio_baked}/music/${name}-${part}.ogg)
        string(APPEND audio_index "music/${name}-${part} music/${name}-${part}.ogg\n")
    endforeach()
    add_custom_command(OUTPUT ${parts}
        COMMAND Python3::Interpreter ${audio_baker} score ${source} ${GEARFANG_SOUNDFONT} ${audio_baked}/music
        DEPENDS ${source} ${audio_baker} COMMENT "Rendering music music/${name}" VERBATIM)
    list(APPEND audio_outputs ${parts})
endforeach()

file(GENERATE OUTPUT ${audio_baked}/index.txt CONTENT "${audio_index}")
add_custom_target(audio_assets DEPENDS ${audio_outputs})
add_dependencies(assets audio_assets)
