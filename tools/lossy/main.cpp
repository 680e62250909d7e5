// gearfang-lossy --to PORT [--port PORT] [--delay MS] [--jitter MS] [--loss SHARE] [--seed N]: a poor UDP link
// on loopback, for racing the room service over lag, jitter and loss. Prints the port it listens on, then
// forwards until stopped.

#include "support/LossyLink.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>

int main(int argc, char** argv) {
    gf::test::LossyLinkOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* name = argv[i];
        const char* value = argv[i + 1];
        if (!std::strcmp(name, "--to"))
            options.toPort = uint16_t(std::atoi(value));
        else if (!std::strcmp(name, "--port"))
            options.port = uint16_t(std::atoi(value));
        else if (!std::strcmp(name, "--delay"))
            options.delayMs = std::atoi(value);
        else if (!std::strcmp(name, "--jitter"))
            options.jitterMs = std::atoi(value);
        else if (!std::strcmp(name, "--loss"))
            options.loss = std::atof(value);
        else if (!std::strcmp(name, "--seed"))
            options.seed = uint32_t(std::atoi(value));
        else {
            std::fprintf(stderr, "unknown option %s\n", name);
            return 2;
        }
    }
    if (options.toPort == 0) {
        std::fprintf(stderr,
                     "usage: gearfang-lossy --to PORT [--port PORT] [--delay MS] [--jitter MS] [--loss SHARE]\n");
        return 2;
    }
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    gf::test::LossyLink link(options);
    if (link.Port() == 0) {
        std::fprintf(stderr, "could not listen\n");
        return 1;
    }
    std::printf("listening on udp 127.0.0.1:%u\n", unsigned(link.Port()));
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopping, &signal);
    return 0;
}
