#pragma once
// The server's storage: one SQLite file, one transaction per operation. Operations take turns, queries too:
// in one queue every player waits about as long, where queries beside the writer let a crowd pile up behind
// it. A committed transaction survives the process being killed (write-ahead log).

#include <SQLiteCpp/SQLiteCpp.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace gf::server {

class Database {
public:
    /// Opens or creates the file and brings its schema up to date.
    explicit Database(const std::filesystem::path& file);
    ~Database();

    /// Runs `work(db)` as one transaction: committed when it returns, rolled back when it throws.
    template <class Work>
    auto Transaction(Work&& work) {
        std::lock_guard lock(mutex);
        SQLite::Transaction transaction(db);
        if constexpr (std::is_void_v<decltype(work(db))>) {
            work(db);
            transaction.commit();
        } else {
            auto result = work(db);
            transaction.commit();
            return result;
        }
    }

private:
    void StartCheckpoints();

    std::filesystem::path file;
    std::mutex mutex;
    SQLite::Database db;
    std::thread checkpointer;
    std::mutex checkpointMutex;
    std::condition_variable checkpointWake;
    bool stopping = false;
};

} // namespace gf::server
