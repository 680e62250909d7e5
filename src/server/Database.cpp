#include "server/Database.h"

namespace gf::server {

namespace {

// Each step brings a file from the version before it to its own; a file never goes back.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE accounts (
        id TEXT PRIMARY KEY,
        device_id TEXT NOT NULL,
        created_at INTEGER NOT NULL,
        email TEXT UNIQUE,
        password_hash TEXT,
        provider_type TEXT,
        provider_code TEXT,
        trophies INTEGER NOT NULL DEFAULT 0,
        profile TEXT NOT NULL);
    CREATE UNIQUE INDEX accounts_provider ON accounts(provider_type, provider_code);
    CREATE INDEX accounts_device ON accounts(device_id, created_at);
    CREATE TABLE tokens (
        hash TEXT PRIMARY KEY,
        account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        kind TEXT NOT NULL,
        expires_at INTEGER NOT NULL);
    CREATE INDEX tokens_account ON tokens(account_id);)",
    R"(CREATE TABLE recoveries (
        email TEXT PRIMARY KEY,
        code_hash TEXT NOT NULL,
        expires_at INTEGER NOT NULL,
        tries INTEGER NOT NULL DEFAULT 0,
        window_start INTEGER NOT NULL,
        sent INTEGER NOT NULL);)",
    "CREATE INDEX accounts_trophies ON accounts(trophies DESC, created_at);",
    R"(CREATE TABLE claims (
        account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        claim TEXT NOT NULL,
        claimed_at INTEGER NOT NULL,
        PRIMARY KEY (account_id, claim));
    CREATE TABLE ratings (
        account_id TEXT NOT NULL,
        rating INTEGER NOT NULL,
        comment TEXT,
        rated_at INTEGER NOT NULL);)",
    R"(CREATE TABLE daily_rewards (
        account_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
        claimed_day INTEGER NOT NULL,
        ladder_day INTEGER NOT NULL);)",
    R"(CREATE TABLE races (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        game_mode TEXT NOT NULL,
        scene TEXT NOT NULL,
        track TEXT NOT NULL,
        master TEXT NOT NULL,
        started_at INTEGER NOT NULL,
        cancelled INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE race_players (
        race_id INTEGER NOT NULL REFERENCES races(id),
        account_id TEXT NOT NULL,
        car_id INTEGER NOT NULL,
        reported INTEGER NOT NULL DEFAULT 0,
        position INTEGER,
        time INTEGER,
        PRIMARY KEY (race_id, account_id));)",
    R"(CREATE TABLE tv_rewards (
        account_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
        day INTEGER NOT NULL,
        watched INTEGER NOT NULL);)",
    // Regional rankings and places read the region beside the profile, not out of it.
    R"(ALTER TABLE accounts ADD COLUMN region TEXT NOT NULL DEFAULT '';
    UPDATE accounts SET region = coalesce(json_extract(profile, '$.region'), '');
    CREATE INDEX accounts_region ON accounts(region, trophies DESC, created_at);)",
    // Seasons: a finished pass's unclaimed rewards, and each race's chips and their doubling.
    R"(CREATE TABLE pass_leftovers (
        account_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
        rewards TEXT NOT NULL);
    ALTER TABLE race_players ADD COLUMN reported_at INTEGER;
    ALTER TABLE race_players ADD COLUMN chips_doubled INTEGER NOT NULL DEFAULT 0;)",
    // The last story victory of each player, whose silver an advert may double once.
    R"(CREATE TABLE story_victories (
        account_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
        silver INTEGER NOT NULL,
        won_at INTEGER NOT NULL,
        doubled INTEGER NOT NULL DEFAULT 0);)",
    // Each operation asks whether its account is in the running season; the answer sits beside the profile.
    R"(ALTER TABLE accounts ADD COLUMN season INTEGER NOT NULL DEFAULT 0;
    UPDATE accounts SET season = coalesce(json_extract(profile, '$.season.season'), 0);)",
    // Players per trophy total, globally and per region, kept by triggers: a place in a ranking is a sum over
    // the totals above it instead of a count over the accounts.
    R"(CREATE TABLE trophy_counts (trophies INTEGER PRIMARY KEY, players INTEGER NOT NULL);
    CREATE TABLE region_trophy_counts (
        region TEXT NOT NULL,
        trophies INTEGER NOT NULL,
        players INTEGER NOT NULL,
        PRIMARY KEY (region, trophies)) WITHOUT ROWID;
    INSERT INTO trophy_counts SELECT trophies, count(*) FROM accounts GROUP BY trophies;
    INSERT INTO region_trophy_counts SELECT region, trophies, count(*) FROM accounts WHERE region <> ''
        GROUP BY region, trophies;
    CREATE TRIGGER accounts_counted AFTER INSERT ON accounts BEGIN
        INSERT INTO trophy_counts VALUES (NEW.trophies, 1)
            ON CONFLICT(trophies) DO UPDATE SET players = players + 1;
        INSERT INTO region_trophy_counts SELECT NEW.region, NEW.trophies, 1 WHERE NEW.region <> ''
            ON CONFLICT(region, trophies) DO UPDATE SET players = players + 1;
    END;
    CREATE TRIGGER accounts_uncounted AFTER DELETE ON accounts BEGIN
        UPDATE trophy_counts SET players = players - 1 WHERE trophies = OLD.trophies;
        UPDATE region_trophy_counts SET players = players - 1 WHERE region = OLD.region AND trophies = OLD.trophies;
    END;
    CREATE TRIGGER accounts_recounted AFTER UPDATE OF trophies, region ON accounts
        WHEN OLD.trophies <> NEW.trophies OR OLD.region <> NEW.region BEGIN
        UPDATE trophy_counts SET players = players - 1 WHERE trophies = OLD.trophies;
        UPDATE region_trophy_counts SET players = players - 1 WHERE region = OLD.region AND trophies = OLD.trophies;
        INSERT INTO trophy_counts VALUES (NEW.trophies, 1)
            ON CONFLICT(trophies) DO UPDATE SET players = players + 1;
        INSERT INTO region_trophy_counts SELECT NEW.region, NEW.trophies, 1 WHERE NEW.region <> ''
            ON CONFLICT(region, trophies) DO UPDATE SET players = players + 1;
    END;)",
};

} // namespace

Database::Database(const std::filesystem::path& path)
    : file(path), db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_FULLMUTEX) {
    db.exec("PRAGMA journal_mode = WAL");
    // Committed pages reach the log before the reply goes out; only a power cut could cost the last ones.
    db.exec("PRAGMA synchronous = NORMAL");
    db.exec("PRAGMA foreign_keys = ON");
    // Pages are read through a mapping and kept in a cache that holds a busy server's working set, so that an
    // operation holding the writer's turn seldom waits for a read from the disk.
    db.exec("PRAGMA mmap_size = 268435456");
    db.exec("PRAGMA cache_size = -65536");
    db.setBusyTimeout(5000);
    // The log is folded back into the file by a thread of its own, so that no operation waits for it.
    db.exec("PRAGMA wal_autocheckpoint = 0");
    int version = db.execAndGet("PRAGMA user_version").getInt();
    const int latest = int(std::size(kSchema));
    if (version > latest) throw std::runtime_error("the data file was made by a newer server");
    for (; version < latest; ++version) {
        SQLite::Transaction step(db);
        db.exec(kSchema[version]);
        db.exec("PRAGMA user_version = " + std::to_string(version + 1));
        step.commit();
    }
    StartCheckpoints();
}

Database::~Database() {
    {
        std::lock_guard lock(checkpointMutex);
        stopping = true;
    }
    checkpointWake.notify_all();
    if (checkpointer.joinable()) checkpointer.join();
}

void Database::StartCheckpoints() {
    checkpointer = std::thread([this] {
        SQLite::Database own(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
        own.setBusyTimeout(5000);
        std::unique_lock lock(checkpointMutex);
        while (!checkpointWake.wait_for(lock, std::chrono::milliseconds(250), [this] { return stopping; })) {
            lock.unlock();
            // Passive: copies what no reader still needs, never blocking the writer or a reader.
            own.exec("PRAGMA wal_checkpoint(PASSIVE)");
            lock.lock();
        }
    });
}

} // namespace gf::server
