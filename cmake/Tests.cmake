# One test program per top-level folder of tests/, each test a CTest case; every script in
# tests/journeys/ runs the driver as its own case.
include(GoogleTest)
# The sanitized tests carry a prefix of their own, so that the two builds' results never read alike.
set(test_prefix "")
if(GEARFANG_SANITIZE)
    set(test_prefix "sanitize.")
endif()
file(GLOB test_folders LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/*)
file(GLOB_RECURSE support_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
add_library(test_support OBJECT ${support_sources})
set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/SourceDir.cpp PROPERTIES
    COMPILE_DEFINITIONS GEARFANG_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(test_support PUBLIC game pkg::gtest pkg::gmock)
target_include_directories(test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tools)
foreach(folder IN LISTS test_folders)
    get_filename_component(topic ${folder} NAME)
    if(NOT IS_DIRECTORY ${folder} OR topic STREQUAL "support" OR topic STREQUAL "journeys" OR topic STREQUAL "fuzz"
       OR topic STREQUAL "layers")
        continue()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        continue()
    endif()
    # A folder named after a layer of its own (tests/server) also links that layer.
    set(own)
    if(TARGET ${topic} AND NOT topic STREQUAL "game")
        set(own ${topic})
    endif()
    gearfang_program(test-${topic} SOURCES ${sources} $<TARGET_OBJECTS:test_support> USES game test_support ${own})
    add_dependencies(test-${topic} assets)
    gtest_discover_tests(test-${topic} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_MODE PRE_TEST
        TEST_PREFIX "${test_prefix}" PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endforeach()

file(GLOB journeys CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/journeys/*.drive)
foreach(journey IN LISTS journeys)
    get_filename_component(name ${journey} NAME_WE)
    # The campaign measures the catalogue's balance, which is a matter of the optimised build's physics: the
    # sanitized build's floating point races the same stages to other ends.
    if(GEARFANG_SANITIZE AND name MATCHES "^campaign")
        continue()
    endif()
    # A first line "#! --scene NAME ..." gives the game's options the journey starts with.
    file(STRINGS ${journey} options REGEX "^#! " LIMIT_COUNT 1)
    string(REGEX REPLACE "^#! *" "" options "${options}")
    separate_arguments(options)
    # Seed 1 unless the journey names its own.
    set(seed --seed 1)
    if("${options}" MATCHES "--seed")
        set(seed "")
    endif()
    add_test(NAME ${test_prefix}journey.${name} COMMAND gearfang-drive ${seed} ${options} ${journey}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    set_tests_properties(${test_prefix}journey.${name} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endforeach()

# Separate game processes racing each other through one real game server, on the real clock; then a client,
# the master or the server killed at each step of the start and in the race.
set(online_scenarios plain lossy six late-load)
foreach(victim client master server)
    foreach(step search joined data grid countdown mid-race)
        list(APPEND online_scenarios ${victim}-at-${step})
    endforeach()
endforeach()
# A sanitized race of two keeps two fifths of a core busy over its run, more as its games load; optimised, a
# sixth. ./check runs the races in a ctest of their own beside the rest (label "online"), a slot a race, so that
# they keep to the wall clock without holding cores they leave idle; the slots being alike, the six-player race
# is not left waiting for several to come free at once. The races are the longest tests: they start first, even
# in a build that has no timings yet.
foreach(scenario IN LISTS online_scenarios)
    add_test(NAME ${test_prefix}online.${scenario} COMMAND ${PROJECT_SOURCE_DIR}/tests/online/online-race.sh ${PROJECT_BINARY_DIR}
        ${PROJECT_BINARY_DIR}/online/${scenario} ${scenario} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${test_prefix}online.${scenario} PROPERTIES TIMEOUT 400 COST 1000 LABELS online)
endforeach()

# The layering check on a small tree that breaks each of its rules once.
add_test(NAME layers.fixture COMMAND ${PROJECT_SOURCE_DIR}/tests/layers/layers-test.sh)
