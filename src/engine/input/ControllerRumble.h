#pragma once
// Rumble on the connected game controllers, for haptic pulses on a machine without a touch screen.

#include <cstdint>
#include <map>

namespace gf {

class ControllerRumble {
public:
    ControllerRumble() = default;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;
    ~ControllerRumble() { Stop(); }

    /// Starts finding controllers; does nothing when they are already found by someone else.
    void Start();
    /// Closes the controllers opened here and stops finding them if Start began it.
    void Stop();
    /// Rumbles every controller with the two motors' strengths for `ms` milliseconds; returns how many did.
    int Rumble(uint16_t low, uint16_t high, uint32_t ms);

private:
    /// Controllers opened for rumble, by joystick instance id.
    std::map<int, void*> controllers;
    bool ownsSubsystem = false;
};

} // namespace gf
