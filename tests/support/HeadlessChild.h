#pragma once
// The child half of running the game from a test: standard output and error go to the given
// files, the video and audio drivers are the dummy ones, and the program replaces the child.
#include <string>
#include <vector>

[[noreturn]] void ExecHeadless(const std::vector<std::string>& args, int outFd, int errFd);
