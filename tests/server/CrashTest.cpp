// The server program killed outright while players are being served loses nothing it has acknowledged.

#include "../engine/platform/TempFolder.h"
#include "server/GameServer.h"
#include "support/ServerProgram.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gf::test {
namespace {

// Eight client threads post ratings with unique comments and note each one only after a 200 reply.
// The check runs one way: a stored rating whose reply never arrived is no failure.
TEST(CrashTest, AKilledServerKeepsEveryAcknowledgedOperation) {
    TempFolder folder;
    auto catalogue = gf::test::SourceDir() / "content" / "catalogue";
    std::string token;
    {
        // Seeded through the storage itself, before the program opens it.
        server::Database db(folder.path / "gearfang.sqlite");
        db.Transaction([&](SQLite::Database& handle) {
            auto offer = server::Catalogue::Load(catalogue);
            int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
            auto id = server::Accounts::Create(handle, offer, "Vanguard", "phone-1", now);
            token = server::Accounts::Issue(handle, id, now, {}).accessToken;
        });
    }
    auto [pid, port] = StartServerProgram(folder.path);
    // kill() given 0 or -1 would signal the test's own process group or every process it may
    // reach, so a failed start must end the test here.
    ASSERT_GT(pid, 0);
    ASSERT_GT(port, 0);

    std::mutex mutex;
    std::set<std::string> acknowledged;
    std::atomic<bool> stop{false};
    std::vector<std::thread> players;
    for (int p = 0; p < 8; ++p)
        players.emplace_back([&, p] {
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(1);
            client.set_read_timeout(2);
            for (int n = 0; n < 5000 && !stop; ++n) {
                std::string comment = "p" + std::to_string(p) + "-" + std::to_string(n);
                // The comments hold only letters, digits and hyphens, as in "p3-17", so they need
                // no form encoding.
                auto result = client.Post("/users/ratings", {{"Authorization", token}}, "rating=4&comment=" + comment,
                                          "application/x-www-form-urlencoded");
                // Another status is neither noted nor ends the loop; only a missing reply does.
                if (result && result->status == 200) {
                    std::lock_guard lock(mutex);
                    acknowledged.insert(comment);
                } else if (!result) {
                    break; // the server is gone
                }
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // SIGKILL cannot be caught, so the program gets no chance to flush or close its database.
    kill(pid, SIGKILL);
    // Returns once the process is gone, so the database is not reopened beside a running server.
    waitpid(pid, nullptr, 0);
    stop = true;
    // After the joins no thread writes to the set, so it is read below without the mutex.
    for (auto& t : players) t.join();
    // With an empty set the final loop would pass without checking anything.
    ASSERT_GT(acknowledged.size(), 50u) << "too little load reached the server before it was killed";

    server::Database reopened(folder.path / "gearfang.sqlite");
    std::set<std::string> stored;
    reopened.Transaction([&](SQLite::Database& db) {
        SQLite::Statement all(db, "SELECT comment FROM ratings");
        while (all.executeStep()) stored.insert(all.getColumn(0).getString());
    });
    for (auto& comment : acknowledged) EXPECT_TRUE(stored.count(comment)) << comment << " was acknowledged and lost";
}

} // namespace
} // namespace gf::test
