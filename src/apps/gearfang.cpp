#include "GearfangVersion.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Gearfang %s\n", GEARFANG_VERSION);
        return 0;
    }
    std::fprintf(stderr, "gearfang: the game's window is not built yet\n");
    return 1;
}
