// Password recovery: a short code goes to the account's address (here an outbox file) and lets the player
// set a new password. Codes run out, allow few guesses, and only a few are sent an hour.

#include "server/GameServer.h"

#include <sodium.h>

#include <fstream>

namespace gf::server {

namespace {

constexpr int kCodesPerHour = 3;
// Milliseconds, the unit of call.now. The first factor is cast so that the whole product is
// computed in 64 bits.
constexpr int64_t kHour = int64_t(60) * 60 * 1000;

// Both the stored hash and the one made from a player's guess come from here, so they compare as
// equal hex strings. Hashing the address along with the code gives the same six digits a different
// hash for each address.
std::string CodeHash(const std::string& email, const std::string& code) {
    std::string keyed = email + '\n' + code;
    unsigned char hash[32];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(keyed.data()), keyed.size(), nullptr,
                       0);
    // Two hex digits for each of the 32 bytes and one place for the terminating zero, 65 in all;
    // the conversion to std::string relies on that zero.
    char hex[sizeof hash * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

// Draws each digit separately and evenly from 0 to 9. The code stays text throughout, so leading
// zeros as in 004217 count.
std::string NewCode() {
    std::string code(6, '0');
    for (char& c : code) c = char('0' + randombytes_uniform(10));
    return code;
}

// An account without a password hash does not qualify, so no code is sent for it.
bool HasAccount(SQLite::Database& db, const std::string& email) {
    SQLite::Statement find(db, "SELECT 1 FROM accounts WHERE email = ? AND password_hash IS NOT NULL");
    find.bind(1, email);
    return find.executeStep();
}

} // namespace

void GameServer::AddRecoveryOperations() {

    Route("POST", "/users/password/recovery", Access::Open, [this](Call& call) {
        std::string email = Accounts::NormalEmail(call.Text("email"));
        if (email.empty()) throw BadRequest("That is not an e-mail address");
        // The answer is the same whether or not the address has an account, so it tells nobody which do.
        if (!HasAccount(call.db, email)) return std::string();

        // The hour runs from the first code of a window and does not slide. Codes at minutes 0, 10
        // and 20 use up the allowance and a request at minute 30 is refused; at minute 60 the old
        // row no longer counts and a new window starts with sent at 0.
        int64_t windowStart = call.now;
        int sent = 0;
        SQLite::Statement previous(call.db, "SELECT window_start, sent FROM recoveries WHERE email = ?");
        previous.bind(1, email);
        if (previous.executeStep() && call.now - previous.getColumn(0).getInt64() < kHour) {
            windowStart = previous.getColumn(0).getInt64();
            sent = previous.getColumn(1).getInt();
        }
        if (sent >= kCodesPerHour)
            throw Refusal(429, kTooManyTries, "Too many codes were sent to that address; try again later");

        std::string code = NewCode();
        // The new row sets tries back to 0 but carries windowStart on, so asking again gives fresh
        // guesses without renewing the hourly allowance.
        SQLite::Statement store(call.db, "INSERT OR REPLACE INTO recoveries(email, code_hash, expires_at, tries, "
                                         "window_start, sent) VALUES (?, ?, ?, 0, ?, ?)");
        store.bind(1, email);
        store.bind(2, CodeHash(email, code));
        store.bind(3, call.now + options.recoveryMilliseconds);
        store.bind(4, windowStart);
        store.bind(5, sent + 1);
        store.exec();

        std::ofstream outbox(options.dataFolder / "outbox.txt", std::ios::app);
        outbox << "To: " << email << "\nDate: " << FormatTime(call.now) << "\nSubject: Your Gearfang password code\n\n"
               << "Type this code in the game to choose a new password: " << code << "\n"
               << "It works for " << options.recoveryMilliseconds / 60000 << " minutes.\n\n";
        // A stream that failed to open tests false here. Throwing rolls back the row stored above,
        // so the failed sending does not use up one of the hour's codes.
        if (!outbox) throw Refusal(503, kInternal, "The code could not be sent; try again");
        return std::string();
    });

    Route("POST", "/users/password/reset", Access::Open, [this](Call& call) {
        std::string email = Accounts::NormalEmail(call.Text("email"));
        // Despite its name, this parameter carries the code as typed; it is hashed below.
        std::string code = call.Text("hash", 16);
        std::string password = call.Text("password", 128);
        if (password.size() < 8) throw BadRequest("A password has at least 8 characters");

        SQLite::Statement find(call.db, "SELECT code_hash, expires_at, tries FROM recoveries WHERE email = ?");
        find.bind(1, email);
        // One refusal serves for no request, an expired code, a wrong code and a missing account,
        // so the answer does not tell them apart.
        Refusal wrong(400, kBadRequest, "The code is wrong or has expired");
        if (!find.executeStep() || find.getColumn(1).getInt64() <= call.now) throw wrong;
        // Tested before the code is compared, so once the tries are used up even the right code is
        // refused.
        if (find.getColumn(2).getInt() >= options.recoveryTries)
            throw Refusal(429, kTooManyTries, "Too many wrong codes; ask for a new one");
        std::string expected = find.getColumn(0).getString();
        std::string given = CodeHash(email, code);
        // Ends the read before the same row is updated or deleted. The stored hash has to be
        // copied out first, as no row is current afterwards.
        find.reset();
        // Compares in constant time, so the duration does not show how many characters matched.
        // Both strings come from CodeHash and have the same length.
        if (sodium_memcmp(expected.data(), given.data(), expected.size()) != 0) {
            SQLite::Statement count(call.db, "UPDATE recoveries SET tries = tries + 1 WHERE email = ?");
            count.bind(1, email);
            count.exec();
            // Throwing here would roll back the increment and wrong guesses would never add up.
            // The refusal is left in the call so that the count is committed first.
            call.refuseAfterCommit = wrong;
            return std::string();
        }
        SQLite::Statement owner(call.db, "SELECT id FROM accounts WHERE email = ?");
        owner.bind(1, email);
        if (!owner.executeStep()) throw wrong;
        std::string id = owner.getColumn(0).getString();
        owner.reset();
        Accounts::SetPassword(call.db, id, email, password);
        // Removing the row makes the code work only once.
        SQLite::Statement used(call.db, "DELETE FROM recoveries WHERE email = ?");
        used.bind(1, email);
        used.exec();
        return std::string();
    });
}

} // namespace gf::server
