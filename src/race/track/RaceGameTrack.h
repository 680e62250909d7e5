#pragma once
// A race scene's track variants. Each variant is a node that carries a RaceGameTrack (its spots, camera
// marks and lighting) and, usually, a RaceTrackBuilder that builds its road. The manager switches on the
// variant the race asks for; the others stay off.
//
//   <Node name="Tracks">
//     <RaceGameTrackManager tracks="Highway9"/>
//     <Node name="Highway9" template="track/DesertTown_Highway9" active="false"/>
//   </Node>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace gf {

class Animator;
class RaceGameObjectFinishAnimation;

/// A lighting preset kind of the track ambience.
enum class RaceGameAmbientLight { Brightess, Darkness, Darkness2 };

class RaceGameTrack final : public Behaviour {
public:
    /// The title card reads "track-" followed by this.
    std::string trackName;
    AudioClip presentationClip;
    Ref<Animator> flagGirlAnimator;
    /// The camera's slow pan while players are awaited.
    Ref<Node> waitingStart, waitingEnd;
    /// The grid's anchor (slot 0, facing along its rotation) and the finish line.
    Ref<Node> spotStart, spotEnd;
    /// The roll-call: target 1 frames the head of the grid, target 2 its tail.
    std::vector<CinematicTarget> cinematicTarget;
    /// The finish celebration: one effect per place.
    std::vector<Ref<RaceGameObjectFinishAnimation>> objectFinishAnimationScripts;
    RaceGameAmbientLight lightType = RaceGameAmbientLight::Brightess;
    FIELDS(trackName, presentationClip, flagGirlAnimator, waitingStart, waitingEnd, spotStart, spotEnd, cinematicTarget,
           objectFinishAnimationScripts, lightType)
};

class RaceGameTrackManager final : public Behaviour {
public:
    static inline Ref<RaceGameTrackManager> Instance;

    std::vector<Ref<RaceGameTrack>> tracks;
    FIELDS(tracks)

    /// The first variant whose node is named exactly so; null when none.
    RaceGameTrack* GetTrack(const std::string& name) const;
    /// The variant a race of this name runs on: the named one, else the first.
    RaceGameTrack* Choose(const std::string& name) const;
    /// Switches on the race's variant and hands it to the camera, the race, its ending and celebration, and
    /// the lighting. Returns the chosen variant; null when the scene has none.
    RaceGameTrack* Setup(int totalCars);
    RaceGameTrack* Current() const { return current.Get(); }

    /// The track the race asks for; empty when it names none (the first variant is taken).
    static std::string WantedTrack();

protected:
    void Awake() override;

private:
    Ref<RaceGameTrack> current;
};

} // namespace gf

GF_ENUM_NAMES(gf::RaceGameAmbientLight, Brightess, Darkness, Darkness2);
