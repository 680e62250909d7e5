/*
 * Finds the data folder and reads, writes and names small files in it. A write goes to a temporary
 * file that is renamed over the target only once its bytes are synced. LoadOrCreateId joins the
 * pieces: it reads the file, checks the text and falls back on RandomId and an atomic write.
 */
#include "engine/platform/PlatformFiles.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sodium.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace gf {
namespace fs = std::filesystem;

fs::path DefaultDataFolder() {
    // XDG_DATA_HOME counts only when absolute; a relative one is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "gearfang";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : ".";
    }
    return fs::path(home) / ".local" / "share" / "gearfang";
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, unsigned mode) {
    auto fail = [&](const char* step) {
        Log::Error("could not write {}: {} failed: {}", path.string(), step, std::strerror(errno));
        return false;
    };
    std::error_code ec;
    // A bare file name has an empty parent path, which could be neither created nor opened; "."
    // stands for it.
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::create_directories(folder, ec);
    fs::path temp = path;
    // The temporary file lies in the target's folder, so the rename stays on one file system; the
    // process id keeps two running games off each other's file.
    temp += ".tmp" + std::to_string(getpid());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return fail("opening a temporary file");
    // open() applies the umask; the file gets exactly the mode asked for.
    bool ok = fchmod(fd, mode) == 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        // write may take only part: of 10 bytes it may accept 6, and the next round then offers
        // the last 4.
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += size_t(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    ok = ok && fsync(fd) == 0;
    // close and unlink may change errno, and fail reports the errno of the step that went wrong.
    int savedErrno = errno;
    close(fd);
    if (!ok) {
        errno = savedErrno;
        unlink(temp.c_str());
        return fail("writing the temporary file");
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        unlink(temp.c_str());
        errno = savedErrno;
        return fail("renaming");
    }
    // The rename itself lives in the folder: sync it so that the new name survives a power cut.
    if (int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

std::string RandomId() {
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    unsigned char bits[16];
    randombytes_buf(bits, sizeof bits);
    // 16 bytes give 32 digits, plus one place for the terminating zero.
    char hex[sizeof bits * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bits, sizeof bits);
    return hex;
}

std::string LoadOrCreateId(const fs::path& path) {
    if (auto text = ReadWholeFile(path)) {
        std::string id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        bool valid = id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
                         return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                     });
        if (valid) return id;
        Log::Warning("{} is damaged; a new id replaces it", path.string());
    }
    std::string id = RandomId();
    WriteFileAtomically(path, id + "\n");
    return id;
}

} // namespace gf
