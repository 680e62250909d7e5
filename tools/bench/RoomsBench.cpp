// The room service under full rooms: six players a room, each sending its car's pose 35 times a second, as in
// a close race. The relay steps on one thread; players are simulated by a few threads, each one transport with
// many peers. rooms_held is the most rooms whose poses cross the relay within 10 ms at the 99th percentile,
// with few lost; kib_per_s is what one game client receives in such a room.

#include "bench/RoomsBench.h"

#include "engine/net/EnetHost.h"
#include "engine/net/RoomClient.h"
#include "server/rooms/RoomRelay.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <thread>
#include <unordered_map>
#include <vector>

namespace gf::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kPlayers = 6;
constexpr int kRate = 35;
constexpr int kThreads = 4;
// A car's pose: position, angle, velocity, spin.
constexpr int kPoseValues = 6;

const Clock::time_point epoch = Clock::now();

uint32_t Micros() {
    return uint32_t(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - epoch).count());
}

/// Six peers of one room, driven by raw protocol messages.
struct BenchRoom {
    uint32_t peers[kPlayers] = {};
    int actors[kPlayers] = {};
    bool signedIn[kPlayers] = {};
    bool joinSent[kPlayers] = {};
    std::string name;
    int joined = 0;
};

class Players {
public:
    Players(uint16_t port, int count)
        : host(EnetHost::Client(rooms::kChannels, count * kPlayers)), list(size_t(count)), port(port) {
        for (BenchRoom& room : list)
            for (uint32_t& peer : room.peers) {
                peer = host->Connect("127.0.0.1", port).value_or(0);
                host->SetTimeout(peer, 8000);
                owner[peer] = {&room, int(&peer - room.peers)};
            }
    }

    /// Signs every peer in and fills every room; false when that took too long.
    bool Fill(Clock::time_point until) {
        while (Clock::now() < until) {
            Step();
            bool full = std::all_of(list.begin(), list.end(), [](const BenchRoom& r) { return r.joined == kPlayers; });
            if (full) return true;
        }
        return false;
    }

    /// Answers the relay without sending poses.
    void Idle(const std::function<bool()>& done) {
        while (!done()) Step();
    }

    void Race(Clock::time_point until, bool measuring) {
        // Counted are the poses sent inside the window, wherever they are received.
        if (measuring && !this->measuring) windowFrom = Micros();
        if (!measuring && this->measuring) windowTo = Micros();
        this->measuring = measuring;
        auto period = std::chrono::microseconds(1000000 / kRate);
        // Each room starts at its own moment, as real races do.
        std::vector<Clock::time_point> due(list.size());
        for (size_t i = 0; i < list.size(); ++i) due[i] = Clock::now() + period * i / list.size();
        while (Clock::now() < until) {
            Step();
            auto now = Clock::now();
            for (size_t i = 0; i < list.size(); ++i) {
                if (now < due[i]) continue;
                due[i] += period;
                for (int p = 0; p < kPlayers; ++p) SendPose(list[i], p);
            }
        }
    }

    std::vector<uint32_t> latencies; // microseconds
    uint64_t sent = 0, received = 0;

private:
    void SendPose(BenchRoom& room, int p) {
        uint32_t t = Micros();
        rooms::SendPose pose{.view = uint32_t(room.actors[p]) * rooms::kViewsPerActor + 1,
                             .sequence = ++sequence,
                             .timeMs = t / 1000,
                             .values = std::vector<float>(kPoseValues, 1.5f)};
        // The send time travels in two exact halves.
        pose.values[0] = float(t >> 16);
        pose.values[1] = float(t & 0xffff);
        host->Send(room.peers[p], rooms::kPoseChannel, rooms::Encode(pose), false);
        if (measuring) sent += kPlayers - 1;
    }

    void Step() {
        for (EnetEvent& e : host->Poll(1)) {
            auto found = owner.find(e.peer);
            if (found == owner.end()) continue;
            auto [room, p] = found->second;
            if (e.kind == EnetEvent::Kind::Connected) {
                host->Send(e.peer, rooms::kReliableChannel, rooms::Encode(rooms::Hello{.token = "bench"}), true);
                continue;
            }
            // A connect lost in the storm of a few thousand at once is tried again; the slot it held is free.
            if (e.kind == EnetEvent::Kind::Disconnected && !room->signedIn[p]) {
                owner.erase(found);
                if (auto again = host->Connect("127.0.0.1", port)) {
                    room->peers[p] = *again;
                    owner[*again] = {room, p};
                }
                continue;
            }
            if (e.kind != EnetEvent::Kind::Received) continue;
            std::optional<rooms::Message> m = rooms::Decode(e.data);
            if (!m) continue;
            if (auto* pose = std::get_if<rooms::Pose>(&*m)) {
                if (pose->values.size() != kPoseValues) continue;
                uint32_t t = (uint32_t(pose->values[0]) << 16) | uint32_t(pose->values[1]);
                if (t < windowFrom || t >= windowTo) continue;
                latencies.push_back(Micros() - t);
                ++received;
            } else if (std::holds_alternative<rooms::Welcome>(*m)) {
                room->signedIn[p] = true;
                if (p == 0)
                    host->Send(e.peer, rooms::kReliableChannel,
                               rooms::Encode(rooms::CreateRoom{.maxPlayers = kPlayers, .visible = false}), true);
            } else if (auto* joined = std::get_if<rooms::Joined>(&*m)) {
                room->actors[p] = joined->actor;
                ++room->joined;
                if (p == 0) room->name = joined->room;
            }
        }
        // The others join once the first made the room.
        for (BenchRoom& room : list) {
            if (room.name.empty()) continue;
            for (int p = 1; p < kPlayers; ++p)
                if (room.signedIn[p] && !room.joinSent[p]) {
                    room.joinSent[p] = true;
                    host->Send(room.peers[p], rooms::kReliableChannel,
                               rooms::Encode(rooms::JoinRoom{.room = room.name}), true);
                }
        }
    }

    std::unique_ptr<EnetHost> host;
    std::vector<BenchRoom> list;
    uint16_t port;
    std::unordered_map<uint32_t, std::pair<BenchRoom*, int>> owner;
    uint32_t sequence = 0;
    bool measuring = false;
    uint32_t windowFrom = UINT32_MAX, windowTo = UINT32_MAX;
};

struct Outcome {
    bool filled = false;
    double p99Ms = 0;
    double lostShare = 0;
};

std::unique_ptr<server::RoomRelay> StartRelay() {
    server::RoomRelayOptions options;
    options.authenticate = [](const std::string& token) -> std::optional<std::string> { return token; };
    auto relay = std::make_unique<server::RoomRelay>(options);
    if (!relay->Listen("127.0.0.1", 0)) return nullptr;
    relay->Start();
    return relay;
}

Outcome Run(int rooms) {
    auto relay = StartRelay();
    if (!relay) return {};
    std::vector<std::unique_ptr<Players>> groups;
    for (int t = 0; t < kThreads; ++t) {
        int share = rooms / kThreads + (t < rooms % kThreads ? 1 : 0);
        if (share > 0) groups.push_back(std::make_unique<Players>(relay->Port(), share));
    }
    std::atomic<int> filled = 0, settled = 0;
    std::vector<std::thread> threads;
    auto fillBy = Clock::now() + 30s;
    for (auto& g : groups)
        threads.emplace_back([&, g = g.get()] {
            if (g->Fill(fillBy)) ++filled;
            ++settled;
            // Everybody races together: each answers the relay until the last room is full.
            g->Idle([&] { return settled == int(groups.size()) || Clock::now() > fillBy; });
            auto start = Clock::now();
            g->Race(start + 1s, false);
            g->Race(start + 4s, true);
            g->Race(start + 4300ms, false); // stragglers in flight are not counted as lost
        });
    for (auto& t : threads) t.join();
    Outcome out;
    out.filled = filled == int(groups.size());
    std::vector<uint32_t> all;
    uint64_t sent = 0, received = 0;
    for (auto& g : groups) {
        all.insert(all.end(), g->latencies.begin(), g->latencies.end());
        sent += g->sent;
        received += g->received;
    }
    out.lostShare = sent ? 1.0 - double(received) / double(sent) : 1.0;
    if (all.empty()) return out;
    std::sort(all.begin(), all.end());
    out.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)] / 1000.0;

    return out;
}

/// What one game client receives in a full room where the five others send at the high rate.
double ClientKibPerSecond() {
    auto relay = StartRelay();
    if (!relay) return -1;
    std::vector<std::unique_ptr<RoomClient>> clients;
    for (int i = 0; i < kPlayers; ++i) {
        clients.push_back(std::make_unique<RoomClient>());
        clients.back()->Connect("127.0.0.1", relay->Port(), "player" + std::to_string(i));
    }
    auto pump = [&] {
        for (auto& c : clients) {
            c->Update();
            while (c->NextEvent()) {}
        }
        std::this_thread::sleep_for(1ms);
    };
    auto until = Clock::now() + 10s;
    auto wait = [&](const std::function<bool()>& done) {
        while (!done() && Clock::now() < until) pump();
        return done();
    };
    if (!wait([&] { return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->IsReady(); }); }))
        return -1;
    clients[0]->CreateRoom({.maxPlayers = kPlayers, .visible = false});
    if (!wait([&] { return clients[0]->InRoom(); })) return -1;
    for (int i = 1; i < kPlayers; ++i) clients[size_t(i)]->JoinRoom(clients[0]->Room().name);
    if (!wait([&] {
            return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->Actors().size() == kPlayers; });
        }))
        return -1;
    std::vector<uint32_t> views;
    for (auto& c : clients) views.push_back(c->AllocateView());
    auto run = [&](std::chrono::milliseconds time) {
        auto end = Clock::now() + time;
        auto next = Clock::now();
        while (Clock::now() < end) {
            if (Clock::now() >= next) {
                next += std::chrono::microseconds(1000000 / kRate);
                for (size_t i = 0; i < clients.size(); ++i)
                    clients[i]->SendPose(views[i], std::vector<float>(kPoseValues, 1.5f));
            }
            pump();
        }
    };
    run(1000ms);
    uint64_t before = clients[0]->BytesReceived();
    auto start = Clock::now();
    run(5000ms);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return double(clients[0]->BytesReceived() - before) / 1024.0 / seconds;
}

} // namespace

int RoomsBench() {
    // Every simulated player holds a peer; a few hundred rooms need more descriptors than some shells allow.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    int held = 0;
    for (int rooms = 25; rooms <= 1000; rooms += rooms < 100 ? 25 : 50) {
        Outcome o = Run(rooms);
        std::printf("rooms    %4d rooms of %d at rate %d: p99 %.2f ms, %.1f %% lost%s\n", rooms, kPlayers, kRate,
                    o.p99Ms, o.lostShare * 100, o.filled ? "" : ", not all filled");
        std::fflush(stdout);
        if (!o.filled || o.p99Ms >= 10.0 || o.lostShare > 0.01) break;
        held = rooms;
    }
    double kib = ClientKibPerSecond();
    std::printf("rooms_held %d\n", held);
    std::printf("kib_per_s %.2f\n", kib);
    return held > 0 && kib >= 0 ? 0 : 1;
}

} // namespace gf::bench
