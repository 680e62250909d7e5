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
    /// For a refused provider sign-in: true when the caller must raise the connection-lost screen itself
    /// (no error, or a code this does not handle); false when it has raised a screen.
    static bool LoginErrorHandler(const std::optional<ServerError>& error);

    /// Starts a raiser on the overlay, so that it outlives the scene that asked. Nothing without an overlay.
    static void Raise(Task<> raiser);
};

} // namespace gf
