// gearfang-bake: turns every SVG under an art folder into atlas pages and an index.
//
//   gearfang-bake --art content/art --out build/baked/art [--scale 2] [--page 4096]
//
// A sprite is named by its path under the art folder without ".svg": "cars/ripsaw-body".
// The root <svg> element may carry:
//   data-pivot="0.5 0"         pivot, 0..1 from the bottom-left (default the centre)
//   data-ppu="100"             SVG pixels per world unit (default 100)
//   data-border="24 24 24 24"  nine-slice border in SVG pixels: left, bottom, right, top
// Transparent borders are trimmed, except on nine-slice sprites whose borders must keep their size.
// --scale renders that many texels per art pixel; every size in the index stays in art pixels.

#include "bake/AtlasPacker.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    gf::bake::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "gearfang-bake: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--art")
            options.artFolder = value();
        else if (arg == "--out")
            options.outFolder = value();
        else if (arg == "--scale")
            options.scale = std::atoi(value().c_str());
        else if (arg == "--page")
            options.pageSize = std::atoi(value().c_str());
        else {
            std::fprintf(stderr, "usage: gearfang-bake --art FOLDER --out FOLDER [--scale N] [--page PIXELS]\n");
            return 2;
        }
    }
    if (options.artFolder.empty() || options.outFolder.empty() || options.scale < 1 || options.scale > 8 ||
        options.pageSize < 64) {
        std::fprintf(stderr, "usage: gearfang-bake --art FOLDER --out FOLDER [--scale N] [--page PIXELS]\n");
        return 2;
    }
    std::string error;
    if (!gf::bake::BakeAtlas(options, error)) {
        std::fprintf(stderr, "gearfang-bake: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
