#include "engine/input/ControllerRumble.h"

#include <SDL.h>

namespace gf {

void ControllerRumble::Start() {
    // Controllers are found only while their subsystem runs; nothing else in the game needs it.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) ownsSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void ControllerRumble::Stop() {
    for (auto& [id, controller] : controllers)
        if (controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    controllers.clear();
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    ownsSubsystem = false;
}

int ControllerRumble::Rumble(uint16_t low, uint16_t high, uint32_t ms) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return 0;
    int count = 0;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        int id = SDL_JoystickGetDeviceInstanceID(i);
        auto& controller = controllers[id];
        // Kept open: closing the last handle would stop the rumble at once.
        if (!controller) controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller), low, high, ms) == 0)
            ++count;
    }
    return count;
}

} // namespace gf
