# libFuzzer targets, built only with -DGEARFANG_FUZZ=ON (clang's -fsanitize=fuzzer). Each links just the
# code it exercises. Run: build/fuzz/fuzz-save -dict=tests/fuzz/save.dict -max_total_time=300 CORPUS tests/fuzz/corpus/save
set(fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1 -g)
add_executable(fuzz-save tests/fuzz/SaveReaderFuzz.cpp src/core/storage/BinaryRecord.cpp
    src/core/storage/StorageData.cpp src/core/audio/StorageSoundsData.cpp)
target_include_directories(fuzz-save PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(fuzz-save PRIVATE ${fuzz_flags})
target_link_options(fuzz-save PRIVATE ${fuzz_flags})

# Run: build/fuzz/fuzz-reply -dict=tests/fuzz/reply.dict -max_total_time=300 CORPUS tests/fuzz/corpus/reply
add_executable(fuzz-reply tests/fuzz/ReplyDecoderFuzz.cpp src/engine/content/Json.cpp)
target_include_directories(fuzz-reply PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(fuzz-reply PRIVATE ${fuzz_flags})
target_link_options(fuzz-reply PRIVATE ${fuzz_flags})
# RapidJSON 1.1's parse stack adds offsets to a null pointer before its first allocation.
set_source_files_properties(src/engine/content/Json.cpp PROPERTIES COMPILE_OPTIONS -fno-sanitize=pointer-overflow)

# Run: build/fuzz/fuzz-rooms -dict=tests/fuzz/rooms.dict -max_total_time=300 CORPUS tests/fuzz/corpus/rooms
add_executable(fuzz-rooms tests/fuzz/RoomPacketFuzz.cpp src/engine/net/RoomProtocol.cpp src/engine/net/RoomFilter.cpp)
target_include_directories(fuzz-rooms PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(fuzz-rooms PRIVATE ${fuzz_flags})
target_link_options(fuzz-rooms PRIVATE ${fuzz_flags})
