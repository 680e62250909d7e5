// gearfang-bench server: the game server under a crowd of players on loopback. 10,000 accounts, each in a
// trophy race that has run for ten minutes; clients that keep their connections read profiles and report
// those races.

#include "bench/ServerBench.h"

#include "server/GameServer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

namespace gf::bench {

// Fills a fresh game server's database with accounts and one open race for each, then times 32
// client threads that send requests to it over HTTP. Seeding finishes before the port is bound, so
// no request meets a half-filled table. The threads share only the token list, which they read,
// and two atomic counters; the latencies are merged after the join. The result is 0 only when
// every request was answered with status 200.
int ServerBench(const std::filesystem::path& folder) {
    using Clock = std::chrono::steady_clock;
    constexpr int kAccounts = 10'000, kClients = 32, kRequestsEach = 900;

    server::GameServerOptions options;
    options.dataFolder = folder / "server";
    options.catalogueFolder = std::filesystem::path("content") / "catalogue";
    server::GameServer server(options);

    std::vector<std::string> tokens;
    server.Storage().Transaction([&](SQLite::Database& db) {
        SQLite::Statement race(db, "INSERT INTO races(id, game_mode, scene, track, master, started_at) "
                                   "VALUES (?, 'trophy', 'DesertTown', 'Highway9', ?, ?)");
        SQLite::Statement player(db, "INSERT INTO race_players(race_id, account_id, car_id) VALUES (?, ?, 1)");
        for (int i = 0; i < kAccounts; ++i) {
            auto id = server::Accounts::Create(db, server.Offer(), "Bench", "bench-" + std::to_string(i), server.Now());
            tokens.push_back(server::Accounts::Issue(db, id, server.Now(), options.tokens).accessToken);
            // Race ids run from 1 while tokens are indexed from 0, so the race of tokens[i] is i +
            // 1; the report form below relies on this.
            race.bind(1, i + 1);
            race.bind(2, id);
            // Milliseconds: 10 * 60'000 puts the start ten minutes back, well before the roughly
            // 60 s race time that the clients report.
            race.bind(3, server.Now() - 10 * 60'000);
            race.exec();
            race.reset();
            player.bind(1, i + 1);
            player.bind(2, id);
            player.exec();
            player.reset();
        }
    });
    int port = server.Bind("127.0.0.1", 0);
    server.ServeInBackground();

    std::atomic<int> failures{0}, nextReport{0};
    // Sized before the threads start and never resized, so each client can append to its own inner
    // vector without a lock.
    std::vector<std::vector<double>> latencies(kClients);
    auto start = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(10);
            std::mt19937 pick{static_cast<unsigned>(c)};
            for (int i = 0; i < kRequestsEach; ++i) {
                // Two reads for each write, as a player reads menus between races; each race is reported once.
                bool report = i % 3 == 2;
                // Each client reports on 300 of its 900 turns, so 32 clients take indices 0 to
                // 9599, which stays within the 10,000 accounts. Raising kClients or kRequestsEach
                // must keep that total at or below kAccounts.
                int account = report ? nextReport++ : int(pick() % tokens.size());
                httplib::Headers headers = {{"Authorization", tokens[size_t(account)]}};
                std::string form = "raceId=" + std::to_string(account + 1) + "&position=" + std::to_string(1 + i % 6) +
                                   "&time=" + std::to_string(60'000 + i) + "&flips=4&damage=120&kills=1&deaths=0";
                auto sent = Clock::now();
                auto result = report
                                  ? client.Post("/races/finished", headers, form, "application/x-www-form-urlencoded")
                                  : client.Get("/users", headers);
                latencies[size_t(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                // A request that got no response has no result to dereference, so that is tested
                // first. Failed requests still count in the latencies and the rate.
                if (!result || result->status != 200) ++failures;
            }
        });
    for (auto& t : clients) t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    // With all 28,800 requests the index is 28,512.
    double p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
    std::printf("server   %d accounts, %zu requests (2 profile reads : 1 race report), %d failed\n", kAccounts,
                all.size(), failures.load());
    std::printf("requests_per_s %.0f\n", double(all.size()) / seconds);
    std::printf("p99_ms %.2f\n", p99);
    return failures.load() == 0 ? 0 : 1;
}

} // namespace gf::bench
