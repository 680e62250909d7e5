#pragma once
// Plays the player's car the way a decent player does, through the same keys a player presses: it flies
// every jump it can, spinning backwards for as many whole flips as the air time allows, and lines the car
// up with the ground it is going to land on. Without flips it only lands the car level. It fires the skill
// when it is ready and a bot would fire it.
//
// It reads the car and the road, and decides once a frame which of A and D to hold; the HUD's controller
// turns the keys into commands as it does for a player. It also works the gun with the mouse on the fire
// control, while the keys are held: it presses the control when an enemy or something that can be shot
// down (a crate, a mine, a gate's switch) is in reach and drags toward it,
// holding a hold-to-fire gun and pressing again for each shot of the others. A jump that passes a gate's
// switch still standing is flown without flips, so that the gun bears on it.

#include "engine/base/Math.h"
#include "engine/physics/Layers.h"

#include <string>
#include <utility>
#include <vector>

namespace gf {
class RaceCar;
class InputSystem;
} // namespace gf

namespace gf::drive {

class Autopilot {
public:
    enum class Mode { Off, On, NoFlips };

    void SetMode(Mode mode);
    Mode GetMode() const { return mode; }
    /// Before each frame of the game: the keys for this frame.
    void Frame();

    /// Landings with at least one flip, and with two or more in one jump.
    int flipLandings = 0, multiFlipLandings = 0;
    int bestFlipsInOneJump = 0;
    /// Presses of the fire control.
    int triggerPulls = 0;

private:
    struct Landing {
        bool found = false;
        float seconds = 0;
        /// Degrees of the ground's slope where the car comes down.
        float slope = 0;
    };
    /// Where the car's flight meets the road, following its parabola.
    Landing PredictLanding(RaceCar& car) const;
    /// Finds the track's road switches, once a race.
    void FindRoadSwitches();
    /// Seconds to turn through `degrees` from a spin of `spin`, ending at rest, with full input.
    float TurnTime(float degrees, float spin) const;
    void Steer(RaceCar& car);
    void Hold(const char* key);
    /// Holds W while the skill is ready and would pay off now, as a bot judges it; lets go otherwise.
    void Skill(RaceCar* car);
    void Report(RaceCar& car);
    void Gun(RaceCar& car);
    /// Lets go of the fire control, if held.
    void ReleaseGun();

    Mode mode = Mode::Off;
    /// The fire control is held with the mouse, from this point in drawable pixels.
    bool gunHeld = false;
    Vec2 gunFrom{0, 0};
    std::string held; // "a", "d" or empty
    bool skillHeld = false;
    bool wasAirborne = false;
    int lastFlips = 0;
    bool reported = false;
    /// The car of the race being played.
    const RaceCar* raceCar = nullptr;
    /// Where the track switches the roads a car rides, left to right, and the roads it rides after: a flight
    /// past a fork comes down on the high road, which the car meets only once it passes the switch.
    std::vector<std::pair<float, LayerMask>> roadSwitches;
    bool roadSwitchesFound = false;
    /// The car's unwrapped angle in this air phase, and where the plan ends it.
    float unwrapped = 0, lastRotation = 0, lastSpin = 0, target = 0;
    bool planned = false;
    /// A key was held in this air phase: the car counts its rotation from then on.
    bool pressed = false;
    /// Seconds since take-off, and when the landing is expected, in the same clock.
    float flightClock = 0, landingAt = 0;
    /// What the car's spin does, learnt as it flies: top spin and angular acceleration, in degrees.
    float topSpin = 360, spinUp = 900;
    /// Degrees a second of spin the car may still have as it reaches the landing angle, and degrees off it
    /// that a landing takes.
    static constexpr float landingSpin = 90, landingSlack = 15;
    /// The body's height over the road when it stands on its wheels.
    float rideHeight = 1;
};

} // namespace gf::drive
