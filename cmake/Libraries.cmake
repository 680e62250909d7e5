# Debian's packages, as imported targets named pkg::NAME.
find_package(PkgConfig REQUIRED)
foreach(module sdl2 glesv2 egl freetype2 harfbuzz libcurl libenet libsodium libzstd pugixml spdlog fmt librsvg-2.0 gtest gmock cpp-httplib sqlite3 CLI11)
    pkg_check_modules(${module} REQUIRED IMPORTED_TARGET ${module})
    add_library(pkg::${module} ALIAS PkgConfig::${module})
endforeach()
find_package(box2d REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(Threads REQUIRED)

add_library(pkg_stb INTERFACE)
target_include_directories(pkg_stb SYSTEM INTERFACE /usr/include/stb)
target_link_libraries(pkg_stb INTERFACE stb)
add_library(pkg::stb ALIAS pkg_stb)
