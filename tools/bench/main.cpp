// gearfang-bench: how fast the engine runs its hot paths on this machine. Prints one line a measure.
//
//   frame    the gallery scene drawn every frame (software GL when there is no display)
//   physics  six two-wheeled cars driving over a hilly chain: 3000 steps of 0.02 s in batches of 100, each
//            batch on the next processor and timed in this thread's CPU time, so other work on the machine is
//            left out. The figure is the 10th percentile of the batches' cost a step: a processor whose core the
//            host shares with a busy neighbour runs the same steps up to half as slow again, and the median,
//            p95 and wall median that follow show how much of that there was.
//   mixer    64 looping voices mixed, as a share of one core
//   content  every scene and template loaded and checked
//
// `gearfang-bench server` measures the game server alone instead (ServerBench.cpp), and `gearfang-bench race`
// a whole six-car race (RaceBench.cpp), `gearfang-bench tracks` every track raced by bots (TracksBench.cpp),
// `gearfang-bench start` the start-up into the menu (StartBench.cpp), `gearfang-bench menu` the menu scene
// itself (MenuBench.cpp), `gearfang-bench rooms` the realtime room service under full rooms (RoomsBench.cpp).
// `gearfang-bench physics` runs the physics measure alone, to repeat it or to profile it.
#include "GearfangVersion.h"
#include "bench/MenuBench.h"
#include "bench/RaceBench.h"
#include "bench/RoomsBench.h"
#include "bench/ServerBench.h"
#include "bench/StartBench.h"
#include "bench/TracksBench.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sched.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// This thread's CPU time: the time the machine gives other work while a batch runs is left out.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Spread {
    double median = 0, p95 = 0;
};
Spread Measure(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    if (samples.empty()) return {};
    return {samples[samples.size() / 2], samples[std::min(samples.size() - 1, samples.size() * 95 / 100)]};
}

void Frames(gf::Application& app) {
    app.GetWorld().LoadSceneNow("Gallery");
    for (int i = 0; i < 30; ++i) app.Step(1.0 / 60.0); // warm the glyph and texture caches
    std::vector<double> ms;
    for (int i = 0; i < 300; ++i) {
        auto start = Clock::now();
        app.Step(1.0 / 60.0);
        ms.push_back(Since(start) * 1000);
    }
    auto s = Measure(ms);
    auto& stats = gf::RenderSystem::Current()->Stats();
    std::printf("frame    %6.2f ms median, %6.2f ms p95 (%d batches, %d vertices)\n", s.median, s.p95, stats.batches,
                stats.vertices);
}

void Physics(gf::Application& app) {
    gf::Scene& scene = *app.GetWorld().ActiveScene();
    gf::Node& ground = scene.CreateRoot("BenchGround");
    auto& body = ground.Add<gf::Rigidbody>();
    body.SetBodyType(gf::BodyType::Static);
    auto& chain = ground.Add<gf::ChainCollider>();
    for (int i = 400; i >= -20; --i) chain.points.push_back({float(i) * 2.5f, std::sin(float(i) * 0.35f) * 1.5f});
    chain.Refresh();
    for (int c = 0; c < 6; ++c) {
        gf::Node& car = scene.CreateRoot("BenchCar");
        car.localPosition = {float(c) * 8.0f, 4, 0};
        car.Add<gf::Rigidbody>();
        car.Add<gf::BoxCollider>().size = {5.5f, 1.2f};
        for (float x : {-1.9f, 1.9f}) {
            gf::Node& wheel = scene.CreateRoot("BenchWheel");
            wheel.localPosition = {car.localPosition.x + x, 3, 0};
            auto& rb = wheel.Add<gf::Rigidbody>();
            wheel.Add<gf::CircleCollider>().radius = 0.8f;
            auto& joint = car.Add<gf::WheelJoint>();
            joint.connectedBody = rb;
            joint.anchor = {x, -1};
            joint.useMotor = true;
            joint.motorSpeed = -1400;
            joint.TryConnect();
        }
    }
    auto* physics = gf::PhysicsSystem::Current();
    for (int i = 0; i < 50; ++i) physics->Step(0.02f);
    const int steps = 3000, batch = 100;
    // The batches take the processors in turn: on a shared host one processor can run a third slower than the
    // rest for seconds together, and a run left on it would report that processor instead of the step.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    bool turns = sched_getaffinity(0, sizeof allowed, &allowed) == 0;
    std::vector<int> processors;
    for (int c = 0; turns && c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed)) processors.push_back(c);
    std::vector<double> cpu, wall;
    for (int done = 0; done < steps; done += batch) {
        if (!processors.empty()) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(processors[std::size_t(done / batch) % processors.size()], &one);
            sched_setaffinity(0, sizeof one, &one);
            for (int i = 0; i < 5; ++i) physics->Step(0.02f); // not timed: the new processor's caches fill
        }
        double cpuStart = ThreadSeconds();
        auto start = Clock::now();
        for (int i = 0; i < batch; ++i) physics->Step(0.02f);
        wall.push_back(Since(start) / batch * 1e6);
        cpu.push_back((ThreadSeconds() - cpuStart) / batch * 1e6);
    }
    if (turns) sched_setaffinity(0, sizeof allowed, &allowed);
    auto s = Measure(cpu);
    std::sort(cpu.begin(), cpu.end());
    std::printf("physics  %6.1f us a step for 6 cars (p10 of %d batches of %d steps in CPU time on %zu processors; "
                "median %.1f, p95 %.1f, wall median %.1f)\n",
                cpu[cpu.size() / 10], steps / batch, batch, std::max<std::size_t>(processors.size(), 1), s.median,
                s.p95, Measure(wall).median);
}

void Mixer(gf::Application& app) {
    auto* audio = gf::AudioSystem::Current();
    gf::AudioClip clip = gf::AudioClips::Find("music/race-loop");
    if (!audio || !clip) {
        std::printf("mixer    (no sound system or clip)\n");
        return;
    }
    gf::Node& holder = app.GetWorld().ActiveScene()->CreateRoot("BenchVoices");
    for (int i = 0; i < 64; ++i) {
        auto& source = holder.CreateChild("Voice").Add<gf::AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.pitch = 0.8f + 0.01f * float(i);
        source.Play();
    }
    const int seconds = 10, block = 512;
    std::vector<float> out(std::size_t(block) * 2);
    auto start = Clock::now();
    for (int done = 0; done < seconds * audio->Rate(); done += block) audio->Render(out.data(), block);
    std::printf("mixer    %6.2f %% of a core for 64 voices\n", Since(start) / seconds * 100);
}

void ContentLoad() {
    auto folder = gf::Content::Get().Folder();
    auto start = Clock::now();
    gf::Content::Get().Open(folder); // from the files again, not what the game already read
    auto problems = gf::Content::Get().CheckAll();
    std::printf("content  %6.1f ms for every scene and template (%zu problems)\n", Since(start) * 1000,
                problems.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "server") {
        std::string folder = (std::filesystem::temp_directory_path() / "gearfang-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) return 1;
        int status = 1;
        try {
            status = gf::bench::ServerBench(folder);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "gearfang-bench: %s\n", e.what());
        }
        std::filesystem::remove_all(folder);
        return status;
    }
    if (argc > 1 && std::string(argv[1]) == "rooms") {
        try {
            return gf::bench::RoomsBench();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "gearfang-bench: %s\n", e.what());
            return 1;
        }
    }
    if (argc > 1 && std::string(argv[1]) == "tracks") {
        try {
            return gf::bench::TracksBench(std::vector<std::string>(argv + 2, argv + argc));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "gearfang-bench: %s\n", e.what());
            return 1;
        }
    }
    // Draw every frame even without a display: the software renderer is the floor this measures.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (argc > 1 && std::string(argv[1]) == "start") {
        try {
            if (argc == 4 && std::string(argv[2]) == "--scene") return gf::bench::StartBench(argv[3]);
            if (argc != 2) {
                std::fprintf(stderr, "gearfang-bench start [--scene SCENE]\n");
                return 2;
            }
            return gf::bench::StartBench();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "gearfang-bench: %s\n", e.what());
            return 1;
        }
    }
    if (argc > 1 && std::string(argv[1]) == "menu") {
        try {
            if (argc != 2) {
                std::fprintf(stderr, "gearfang-bench menu\n");
                return 2;
            }
            return gf::bench::MenuBench();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "gearfang-bench: %s\n", e.what());
            return 1;
        }
    }
    if (argc > 1 && std::string(argv[1]) == "race") {
        try {
            std::string scene = "DesertTown", track = "Highway9";
            std::vector<std::string> modifiers;
            bool sceneNamed = false, trackNamed = false, good = true;
            for (int i = 2; i < argc; i += 2) {
                std::string option = argv[i];
                if (i + 1 >= argc)
                    good = false;
                else if (option == "--scene")
                    scene = argv[i + 1], sceneNamed = true;
                else if (option == "--track")
                    track = argv[i + 1], trackNamed = true;
                else if (option == "--modifier")
                    modifiers.push_back(argv[i + 1]);
                else
                    good = false;
            }
            // A scene and a track are named together, or neither is.
            if (!good || sceneNamed != trackNamed) {
                std::fprintf(stderr, "gearfang-bench race [--scene SCENE --track TRACK] [--modifier NAME]...\n");
                return 2;
            }
            return gf::bench::RaceBench(scene, track, modifiers);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "gearfang-bench: %s\n", e.what());
            return 1;
        }
    }
    bool physicsOnly = argc > 1 && std::string(argv[1]) == "physics";
    if (argc > 1 && (!physicsOnly || argc != 2)) {
        std::fprintf(stderr, "gearfang-bench [physics | server | rooms | tracks | start | menu | race]\n");
        return 2;
    }
    try {
        gf::AppConfig config;
        config.seed = 1;
        std::string folder = (std::filesystem::temp_directory_path() / "gearfang-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a data folder");
        config.dataFolder = folder;
        gf::Application app(config);
        std::printf("Gearfang %s\n", GEARFANG_VERSION);
        if (physicsOnly) {
            app.GetWorld().LoadSceneNow("Gallery"); // the scene the cars are added to after the frames
            Physics(app);
        } else {
            Frames(app);
            Physics(app);
            Mixer(app);
            ContentLoad();
        }
        std::filesystem::remove_all(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gearfang-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
