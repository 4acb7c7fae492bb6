/*
 * Swaps a forked child for the program whose path is args[0].
 */
#include "support/HeadlessChild.h"

#include <unistd.h>

#include <cstdlib>

void ExecHeadless(const std::vector<std::string>& args, int outFd, int errFd) {
    dup2(outFd, 1);
    dup2(errFd, 2);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit skips the parent's copied exit handlers.
    _exit(127);
}
