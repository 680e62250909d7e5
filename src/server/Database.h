#pragma once
// The server's storage: one SQLite file, one transaction per operation. Writers take turns; a committed
// transaction survives the process being killed (write-ahead log).

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <mutex>

namespace gf::server {

class Database {
public:
    /// Opens or creates the file and brings its schema up to date.
    explicit Database(const std::filesystem::path& file);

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
    std::mutex mutex;
    SQLite::Database db;
};

} // namespace gf::server
