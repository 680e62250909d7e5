#pragma once
// Raising a system screen from anywhere in the game. Each raiser is a task to run on a persistent object;
// Raise starts it on the overlay:
//
//   PresentationUtilities::Raise(PresentationUtilities::ConnectionError());

#include "core/data/records/ServerError.h"
#include "engine/tasks/Task.h"

#include <optional>

namespace gf {

class PresentationUtilities {
public:
    /// Overlay up, bar closed, then the connection-lost screen.
    static Task<> ConnectionError();
    /// Overlay up, bar closed, then the race-cancelled screen.
    static Task<> RaceCancelled();
    /// The season-end screen first, then overlay up and bar closed.
    static Task<> SeasonEnd();
    static Task<> MaintenanceMode();
    static Task<> HackAlert();
    /// For a refused provider sign-in: false when it has raised a screen (211, 1); true otherwise, and then a
    /// caller holding an error raises the connection-lost screen itself.
    static bool LoginErrorHandler(const std::optional<ServerError>& error);
    /// True while a raiser brings up the overlay for a screen it has not shown yet.
    static bool Raising();

    /// Starts a raiser on the overlay, so that it outlives the scene that asked. Nothing without an overlay.
    static void Raise(Task<> raiser);
};

} // namespace gf
