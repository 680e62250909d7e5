// gearfang-bench start: how long the game takes to show its first frame and to bring a returning player into
// the menu, against the real server on loopback.

#include "bench/StartBench.h"

#include "bench/LocalServer.h"
#include "core/services/CommandLine.h"
#include "engine/app/Application.h"
#include "flow/presentation/Presentation.h"
#include "flow/presentation/PrivacyTerms.h"
#include "flow/tutorial/TutorialRaceController.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace gf::bench {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool InMenu(Application& app) {
    Scene* scene = app.GetWorld().ActiveScene();
    bool overlayAway = !Presentation::data || !Presentation::data->currentStatus;
    return scene && scene->Name() == "Menu" && overlayAway;
}

struct Run {
    double firstFrameMs = -1;
    double toMenuMs = -1;
};

/// One start of the game on the data folder, frames of their real length, until the menu is up.
Run StartOnce(const AppConfig& config, const GameOptions& options, double limitSeconds) {
    Run run;
    auto start = Clock::now();
    auto app = std::make_unique<Application>(config);
    OpenFirstScene(*app, options);
    auto last = Clock::now();
    app->Step(1.0 / 60.0);
    run.firstFrameMs = MsSince(start);
    while (MsSince(start) < limitSeconds * 1000) {
        auto now = Clock::now();
        double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        app->Step(seconds);
        if (PrivacyTerms::Instance && PrivacyTerms::Instance->active) PrivacyTerms::Instance->ClickAgree();
        // A first start races the tutorial; the bench leaves it by its Skip button, as a player may.
        if (TutorialRaceController::data) TutorialRaceController::data->Skip();
        if (InMenu(*app)) {
            run.toMenuMs = MsSince(start);
            break;
        }
    }
    return run;
}

} // namespace

int StartBench(const std::string& scene) {
    auto scratch = std::filesystem::temp_directory_path() / ("gearfang-bench-start-" + std::to_string(::getpid()));
    std::filesystem::remove_all(scratch);
    int status = 1;
    {
        LocalServer server(scratch / "server");
        auto& options = GameOptions::Current();
        options.server = server.Url();
        options.scene = scene;
        AppConfig config = MakeConfig(options);
        config.dataFolder = scratch / "client";
        config.seed = 1;

        // The first start registers the player (and agrees to the terms as a player would); the second is
        // the one a returning player waits through.
        Run first = StartOnce(config, options, 60);
        Run again = StartOnce(config, options, 60);
        std::printf("first_frame_ms %.0f\n", first.firstFrameMs);
        std::printf("to_menu_ms %.0f\n", again.toMenuMs);
        if (first.toMenuMs < 0) std::fprintf(stderr, "gearfang-bench: the first start never reached the menu\n");
        status = first.toMenuMs >= 0 && again.toMenuMs >= 0 ? 0 : 1;
    }
    std::filesystem::remove_all(scratch);
    return status;
}

} // namespace gf::bench
