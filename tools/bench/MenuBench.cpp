// gearfang-bench menu: what the menu scene costs to load and to run, against the real server on loopback.

#include "bench/MenuBench.h"

#include "bench/DrawCosts.h"
#include "bench/FillTally.h"

#include "bench/LocalServer.h"
#include "core/services/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/render/RenderSystem.h"
#include "flow/presentation/Presentation.h"
#include "flow/presentation/PrivacyTerms.h"
#include "flow/scenes/SceneLoader.h"
#include "flow/tutorial/TutorialRaceController.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace gf::bench {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double frameSeconds = 1.0 / 60.0;

/// The resident set now, in MiB; the peak alone hides where it was reached.
double RssMib() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double CpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

bool InMenu(Application& app) {
    Scene* scene = app.GetWorld().ActiveScene();
    bool overlayAway = !Presentation::data || !Presentation::data->currentStatus;
    return scene && scene->Name() == "Menu" && overlayAway;
}

/// Steps on frames of their real length until the menu is up; false when it never came.
bool UntilMenu(Application& app, double limitSeconds) {
    auto start = Clock::now();
    auto last = start;
    while (MsSince(start) < limitSeconds * 1000) {
        auto now = Clock::now();
        app.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        if (PrivacyTerms::Instance && PrivacyTerms::Instance->active) PrivacyTerms::Instance->ClickAgree();
        // A first start races the tutorial; the bench leaves it by its Skip button, as a player may.
        if (TutorialRaceController::data) TutorialRaceController::data->Skip();
        if (InMenu(app)) return true;
    }
    return false;
}

} // namespace

int MenuBench() {
    auto scratch = std::filesystem::temp_directory_path() / ("gearfang-bench-menu-" + std::to_string(::getpid()));
    std::filesystem::remove_all(scratch);
    int status = 1;
    {
        LocalServer server(scratch / "server");
        auto& options = GameOptions::Current();
        options.server = server.Url();
        AppConfig config = MakeConfig(options);
        config.dataFolder = scratch / "client";
        config.seed = 1;
        config.width = 1280;
        config.height = 720;

        // The first start registers the player; the menu measured is a returning player's.
        bool reached = false;
        {
            auto first = std::make_unique<Application>(config);
            OpenFirstScene(*first, options);
            reached = UntilMenu(*first, 60);
        }
        auto app = std::make_unique<Application>(config);
        OpenFirstScene(*app, options);
        reached = reached && UntilMenu(*app, 60);
        if (!reached) {
            std::fprintf(stderr, "gearfang-bench: the menu was not reached\n");
        } else {
            std::fprintf(stderr, "gearfang-bench: %.0f MiB in the menu before its reload\n", RssMib());
            // A reload, as the game does on its way back to the menu. The overlay first fades in over the old
            // scene for a fixed stretch of game time, drawn at however many frames this machine manages; the
            // load itself runs at the end of one frame, and ends when the new scene has drawn its first.
            Scene* before = app->GetWorld().ActiveScene();
            auto start = Clock::now();
            SceneLoader::loader->StartTask(SceneLoader::loader->LoadScene(SceneLoader::SCENE_MENU, "START"));
            double loadMs = -1, requestMs = -1;
            while (MsSince(start) < 30'000) {
                auto frame = Clock::now();
                app->Step(frameSeconds);
                Scene* now = app->GetWorld().ActiveScene();
                if (now && now != before && now->Name() == "Menu") {
                    // The frame that loaded still drew the old scene: counted, so the figure errs high.
                    app->Step(frameSeconds);
                    loadMs = MsSince(frame);
                    requestMs = MsSince(start);
                    break;
                }
            }
            if (loadMs < 0 || !UntilMenu(*app, 30)) {
                std::fprintf(stderr, "gearfang-bench: the reloaded menu never came up\n");
            } else {
                constexpr int frames = 600;
                double cpu = CpuSeconds();
                for (int i = 0; i < frames; ++i) app->Step(frameSeconds);
                double cpuMs = (CpuSeconds() - cpu) / frames * 1000;
                // With GEARFANG_BENCH_DRAWS set, what the hub's draws cost, after the measured frames.
                if (auto* render = RenderSystem::Current(); render && std::getenv("GEARFANG_BENCH_DRAWS")) {
                    DrawCosts costs;
                    for (int i = 0; i < 20; ++i) {
                        costs.Begin(*render);
                        app->Step(frameSeconds);
                        costs.End(*render);
                    }
                    costs.Print();
                }
                // With GEARFANG_BENCH_FILL set, where the hub's pixels go, after the measured frames.
                if (std::getenv("GEARFANG_BENCH_FILL")) {
                    FillTally fill;
                    for (int i = 0; i < 10; ++i) {
                        app->Step(frameSeconds);
                        fill.AddFrame();
                    }
                    fill.Print();
                }
                std::fprintf(stderr, "gearfang-bench: %.0f MiB in the reloaded menu\n", RssMib());
                rusage use{};
                getrusage(RUSAGE_SELF, &use);
                std::printf("load_ms %.0f\n", loadMs);
                std::printf("request_to_first_frame_ms %.0f\n", requestMs);
                std::printf("cpu_ms_per_frame %.2f\n", cpuMs);
                std::printf("peak_rss_mib %.0f\n", double(use.ru_maxrss) / 1024);
                status = 0;
            }
        }
        app.reset();
    }
    std::filesystem::remove_all(scratch);
    return status;
}

} // namespace gf::bench
