// The race's figures, over one whole six-car race run twice on the same seed: once without drawing, for
// the cost of the rules and the heap traffic, and once drawn at 1280x720, for draw calls and CPU.
#include "bench/RaceBench.h"

#include "bench/DrawCosts.h"
#include "bench/FillTally.h"

#include "core/services/CommandLine.h"
#include "drive/lib/Autopilot.h"
#include "engine/app/Application.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSystem.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"

#include <box2d/box2d.h>
#include <execinfo.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

namespace {

std::atomic<uint64_t> allocations{0};

// With GEARFANG_BENCH_ALLOCS set, the places that allocate while racing are counted by call stack and the
// most frequent printed, so the figure can be brought down where it comes from.
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;
constexpr int traceDepth = 8;
struct Site {
    void* frames[traceDepth] = {};
    int depth = 0;
    uint64_t count = 0;
};
constexpr std::size_t siteSlots = 4096;
Site sites[siteSlots];
std::mutex sitesLock;

void Trace() {
    if (inTrace) return;
    inTrace = true;
    void* frames[traceDepth + 2];
    int depth = backtrace(frames, traceDepth + 2) - 2;
    if (depth > 0) {
        std::size_t hash = 0;
        for (int i = 0; i < depth; ++i) hash = hash * 31 + std::size_t(frames[i + 2]);
        std::lock_guard lock(sitesLock);
        for (std::size_t probe = 0; probe < siteSlots; ++probe) {
            Site& s = sites[(hash + probe) % siteSlots];
            if (s.depth == 0) {
                std::copy(frames + 2, frames + 2 + depth, s.frames);
                s.depth = depth;
            }
            if (s.depth == depth && std::equal(frames + 2, frames + 2 + depth, s.frames)) {
                ++s.count;
                break;
            }
        }
    }
    inTrace = false;
}

void PrintSites(int frames) {
    std::vector<Site*> all;
    for (Site& s : sites)
        if (s.count) all.push_back(&s);
    std::sort(all.begin(), all.end(), [](Site* a, Site* b) { return a->count > b->count; });
    inTrace = true;
    for (std::size_t i = 0; i < std::min<std::size_t>(all.size(), 25); ++i) {
        std::fprintf(stderr, "gearfang-bench: %.3f allocations a frame from\n", double(all[i]->count) / frames);
        backtrace_symbols_fd(all[i]->frames, all[i]->depth, 2);
    }
    inTrace = false;
}

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed)) Trace();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed)) Trace();
    std::size_t a = std::max(std::size_t(align), sizeof(void*));
    if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

} // namespace

// Every heap allocation of the program is counted; the figure is the mean over the frames of the race.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace gf::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double frameSeconds = 1.0 / 60.0;
/// Game seconds past the start after which a race that has not ended counts as failed.
constexpr double raceLimit = 240;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double CpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

bool AllFinished() {
    auto cars = RaceCars();
    return !cars.empty() && std::all_of(cars.begin(), cars.end(), [](RaceCar* c) { return c->StatisticsIsFinished(); });
}

bool Racing() {
    RaceGame* race = RaceGame::race.Get();
    return race && race->IsRaceStarted() && !AllFinished();
}

/// The track raced; set once before the races.
GameOptions raceOptions;

GameOptions RaceOptions() {
    return raceOptions;
}

AppConfig Config(const std::filesystem::path& folder, bool drawn) {
    AppConfig config = MakeConfig(RaceOptions());
    config.dataFolder = folder;
    config.seed = 1;
    config.headless = !drawn;
    config.width = 1280;
    config.height = 720;
    return config;
}

struct Race {
    std::vector<double> frameSeconds; // while racing
    uint64_t allocations = 0;
    int racingFrames = 0;
    double loadSeconds = 0;
    double cpuSeconds = 0;
    long drawCalls = 0;
    bool ended = false;
    /// Undrawn: the bare Box2D steps timed between the race's frames, and their total.
    int bareSteps = 0;
    double bareSeconds = 0;
};

/// Plain Box2D for six cars on the race's road: the floor the race's logic is set against.
class BareWorld {
public:
    explicit BareWorld(const std::vector<std::vector<Vec2>>& road);
    void Step() { world.Step(0.02f, 8, 3); }

private:
    b2World world{{0, -9.81f}};
};

/// The road of the scene's race, in the world: each chain's points.
std::vector<std::vector<Vec2>> Road(Application& app) {
    std::vector<std::vector<Vec2>> road;
    for (auto& root : app.GetWorld().ActiveScene()->Roots())
        for (auto* chain : root->GetAllInChildren<ChainCollider>(true)) {
            auto& points = road.emplace_back();
            for (Vec2 p : chain->points) points.push_back(chain->node().TransformPoint(p));
        }
    return road;
}

/// Steps the race from the scene's load until every car has finished.
Race Run(const std::filesystem::path& folder, bool drawn) {
    Race out;
    Application app(Config(folder, drawn));
    drive::Autopilot autopilot;
    autopilot.SetMode(drive::Autopilot::Mode::On);
    auto start = Clock::now();
    OpenFirstScene(app, RaceOptions());
    app.Step(frameSeconds);
    out.loadSeconds = Since(start);

    double startedAt = -1, clock = 0;
    auto* render = RenderSystem::Current();
    // With GEARFANG_BENCH_FILL set, the drawn race also tallies where its pixels go, every 20th frame.
    FillTally fill;
    bool tallying = drawn && std::getenv("GEARFANG_BENCH_FILL");
    // With GEARFANG_BENCH_DRAWS set, every 20th drawn frame finishes each draw before the next and charges it
    // the CPU it took: what each draw costs software GL, by layer, order, page and blending.
    DrawCosts drawCosts;
    bool timing = drawn && render && std::getenv("GEARFANG_BENCH_DRAWS");
    // The bare steps run between the race's frames, so that both see the same processor and the same
    // neighbours: on a shared machine a core's speed drifts over a run, and a ratio of two figures taken
    // minutes apart measured the drift.
    std::optional<BareWorld> bare;
    while (!AllFinished()) {
        bool racing = Racing();
        if (racing && startedAt < 0) {
            startedAt = clock;
            if (!drawn) {
                bare.emplace(Road(app));
                for (int i = 0; i < 50; ++i) bare->Step();
            }
        }
        if (startedAt >= 0 && clock - startedAt > raceLimit) {
            int finished = 0;
            for (RaceCar* car : RaceCars()) finished += car->StatisticsIsFinished() ? 1 : 0;
            std::fprintf(stderr, "gearfang-bench: %d of %zu cars finished\n", finished, RaceCars().size());
            return out;
        }
        autopilot.Frame();
        tracing.store(racing && !drawn && std::getenv("GEARFANG_BENCH_ALLOCS"), std::memory_order_relaxed);
        uint64_t before = allocations.load(std::memory_order_relaxed);
        double cpu = CpuSeconds();
        auto t = Clock::now();
        bool timed = timing && racing && out.racingFrames % 20 == 0;
        if (timed) drawCosts.Begin(*render);
        app.Step(frameSeconds);
        if (timed) drawCosts.End(*render);
        double spent = Since(t);
        tracing.store(false, std::memory_order_relaxed);
        if (racing) {
            out.frameSeconds.push_back(spent);
            out.allocations += allocations.load(std::memory_order_relaxed) - before;
            out.cpuSeconds += CpuSeconds() - cpu;
            if (render) out.drawCalls += render->Stats().batches;
            if (tallying && out.racingFrames % 20 == 0) fill.AddFrame();
            ++out.racingFrames;
            if (bare) {
                auto b = Clock::now();
                bare->Step();
                out.bareSeconds += Since(b);
                ++out.bareSteps;
            }
        }
        clock += frameSeconds;
    }
    if (timing) drawCosts.Print();
    out.ended = true;
    if (tallying) fill.Print();
    return out;
}

BareWorld::BareWorld(const std::vector<std::vector<Vec2>>& road) {
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    for (auto& points : road) {
        if (points.size() < 2) continue;
        std::vector<b2Vec2> vertices;
        for (Vec2 p : points) vertices.push_back({p.x, p.y});
        b2ChainShape chain;
        chain.CreateChain(vertices.data(), int(vertices.size()), vertices.front(), vertices.back());
        ground->CreateFixture(&chain, 0);
    }
    // Six cars of the race car's build near the road's start, driving on.
    float lowest = 1e9f;
    for (auto& points : road)
        for (Vec2 p : points) lowest = std::min(lowest, p.x);
    for (int c = 0; c < 6; ++c) {
        Vec2 at(lowest + 20 + 8 * float(c), 5);
        float top = -1e9f;
        for (auto& points : road)
            for (size_t i = 1; i < points.size(); ++i)
                if ((points[i - 1].x - at.x) * (points[i].x - at.x) <= 0)
                    top = std::max(top, std::max(points[i].y, points[i - 1].y));
        at.y = (top > -1e9f ? top : at.y) + 2.5f;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {at.x, at.y};
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(2.8f, 0.7f);
        body->CreateFixture(&box, 1.0f);
        for (float x : {-2.0f, 2.0f}) {
            b2BodyDef wheelDef;
            wheelDef.type = b2_dynamicBody;
            wheelDef.position = {at.x + x, at.y - 1.1f};
            b2Body* wheel = world.CreateBody(&wheelDef);
            b2CircleShape circle;
            circle.m_radius = 0.9f;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1;
            fixture.friction = 0.9f;
            wheel->CreateFixture(&fixture);
            b2WheelJointDef joint;
            joint.Initialize(body, wheel, wheel->GetPosition(), {0, 1});
            joint.enableMotor = true;
            joint.motorSpeed = -25;
            joint.maxMotorTorque = 400;
            b2LinearStiffness(joint.stiffness, joint.damping, 4, 0.7f, body, wheel);
            world.CreateJoint(&joint);
        }
    }
}

std::filesystem::path Scratch() {
    std::string folder = (std::filesystem::temp_directory_path() / "gearfang-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a data folder");
    return folder;
}

} // namespace

std::vector<RaceCar*> RaceCars() {
    std::vector<RaceCar*> cars;
    if (RaceGame* race = RaceGame::race.Get())
        for (auto& node : race->GetCars())
            if (Node* n = node.Get())
                if (auto* car = n->Get<RaceCar>()) cars.push_back(car);
    return cars;
}

int RaceBench(const std::string& scene, const std::string& track, const std::vector<std::string>& modifiers) {
    raceOptions.scene = scene;
    raceOptions.track = track;
    raceOptions.modifiers = modifiers;
    GameOptions::Current() = raceOptions;
    auto folder = Scratch();
    Race logic = Run(folder, false);
    if (!logic.ended || logic.frameSeconds.empty()) {
        std::fprintf(stderr, "gearfang-bench: the race did not end within %.0f s\n", raceLimit);
        std::filesystem::remove_all(folder);
        return 1;
    }
    if (std::getenv("GEARFANG_BENCH_ALLOCS")) PrintSites(logic.racingFrames);
    double bare = logic.bareSteps > 0 ? logic.bareSeconds / logic.bareSteps : 0;
    {
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        std::fprintf(stderr, "gearfang-bench: after the undrawn race %.0f MiB\n", double(use.ru_maxrss) / 1024);
    }
    Race drawn = Run(folder, true);
    std::filesystem::remove_all(folder);
    if (!drawn.ended || drawn.racingFrames == 0) {
        std::fprintf(stderr, "gearfang-bench: the drawn race did not end within %.0f s\n", raceLimit);
        return 1;
    }

    auto sorted = logic.frameSeconds;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double s : sorted) mean += s;
    mean /= double(sorted.size());
    double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    rusage use{};
    getrusage(RUSAGE_SELF, &use);

    std::printf("logic_vs_physics %.2f\n", mean / bare);
    std::printf("logic_p99_us %.0f\n", p99 * 1e6);
    std::printf("allocs_per_frame %.2f\n", double(logic.allocations) / double(logic.racingFrames));
    std::printf("draw_calls %.1f\n", double(drawn.drawCalls) / double(drawn.racingFrames));
    std::printf("cpu_ms_per_frame %.2f\n", drawn.cpuSeconds / double(drawn.racingFrames) * 1000);
    std::printf("peak_rss_mib %.0f\n", double(use.ru_maxrss) / 1024);
    std::printf("load_ms %.0f\n", drawn.loadSeconds * 1000);
    return 0;
}

} // namespace gf::bench
