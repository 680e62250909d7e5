// Loads every scene and template and lists each problem with file and line; exits 1 when there is any.
#include "NamesInUse.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/text/TextSystem.h"

#include <cstdio>

int main(int argc, char** argv) {
    auto content = argc > 1 ? std::filesystem::path(argv[1]) : gf::ProgramFolder() / "content";
    auto baked = gf::ProgramFolder() / "baked";
    std::vector<std::string> errors;
    try {
        // What content names must be known: sprites, clips and fonts. Nothing draws or plays.
        gf::World world;
        gf::TextSystem text(content.string());
        world.AddSubsystem(text);
        gf::Localization strings(content.string());
        world.AddSubsystem(strings);
        for (auto& problem : strings.CheckFiles()) errors.push_back(problem);
        if (!gf::SpriteAtlas::Load((baked / "art").string())) errors.push_back("the baked art is missing: build first");
        gf::AudioClips::SetFolder((baked / "audio").string());
        // Layer names that nodes name come from the physics settings.
        if (!gf::PhysicsSystem::LoadSettings(content / "physics.xml")) errors.push_back("physics.xml is broken");
        gf::Content::Get().Open(content);
        auto found = gf::Content::Get().CheckAll();
        errors.insert(errors.end(), found.begin(), found.end());
        // The code's names too: the content check sees only what the content itself names.
        auto src = std::filesystem::canonical(content).parent_path() / "src";
        if (!std::filesystem::is_directory(src)) {
            errors.push_back(src.string() + ": the sources are not beside the content");
        } else {
            auto named = gf::check::CheckNames(gf::check::CollectNames(src, content), content);
            errors.insert(errors.end(), named.begin(), named.end());
        }
    } catch (const std::exception& e) {
        errors.push_back(e.what());
    }
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "content: %zu problem(s)\n", errors.size());
        return 1;
    }
    std::printf("content: every scene and template loads; every tween id and string key is authored\n");
    return 0;
}
