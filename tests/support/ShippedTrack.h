#pragma once
// A shipped track variant built into a test scene with real physics: the shipped layers, materials, art
// and sounds, put back when the test ends.

#include "engine/audio/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Sprite.h"
#include "race/track/TrackFile.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"

#include <filesystem>
#include <string>

namespace gf::test {

class ShippedTrackTest : public EngineTest {
protected:
    ~ShippedTrackTest() override {
        world.reset();
        SpriteAtlas::Clear();
        Layers::Reset();
        PhysicsMaterial::Clear();
    }

    /// Builds the variant `track/NAME` under a root "Tracks" and runs one frame.
    void BuildTrack(const std::string& name) {
        const auto shipped = gf::test::SourceDir() / "content";
        EXPECT_TRUE(PhysicsSystem::LoadSettings(shipped / "physics.xml"));
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
        AudioClips::SetFolder((std::filesystem::path(SpriteAtlas::DefaultFolder()).parent_path() / "audio").string());
        Content::Get().Open(shipped);
        TrackFiles::Reset();
        world->AddSubsystem(physics);
        track = &Content::Get().Instantiate("track/" + name, stage.CreateRoot("Tracks"));
        Frames(1);
    }

    Scene& stage = OpenScene();
    PhysicsSystem physics;
    Node* track = nullptr;
};

} // namespace gf::test
