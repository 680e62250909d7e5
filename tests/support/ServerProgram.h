#pragma once
// The real gearfang-server program, run beside a test on a free port.

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace gf::test {

/// Starts gearfang-server (next to the test program) on `data`; returns its process id and the port it
/// listens on, once it says so (-1 and 0 when it could not start).
inline std::pair<pid_t, int> StartServerProgram(const std::filesystem::path& data) {
    int out[2];
    if (pipe(out) != 0) return {-1, 0};
    std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "gearfang-server").string();
    std::string folder = data.string();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execl(program.c_str(), program.c_str(), "--port", "0", "--data-dir", folder.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    int port = 0;
    std::sscanf(line.c_str(), "listening on http://127.0.0.1:%d/", &port);
    return {pid, port};
}

} // namespace gf::test
