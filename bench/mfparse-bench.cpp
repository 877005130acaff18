// mfparse-bench [--asserts] [--repeat N] FILE
// Parses every line of FILE with mf::core::Parse: one untimed pass, then N timed passes
// (default 5), and prints the best:
//   parsed L lines, B bytes, best T ms, X MB/s
//   failed F lines
// B counts the bytes of the lines (without their line feeds); a MB is 10^6 bytes. Each
// timed pass only parses: the lines are read beforehand, nothing is printed inside.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "mf/expr/parse/Parse.hpp"

namespace {

int usage() {
    std::cerr << "usage: mfparse-bench [--asserts] [--repeat N] FILE\n";
    return 2;
}

// Parses every line once; returns how many failed.
template <typename Result>
std::size_t pass(std::vector<std::string> const& lines) {
    mf::core::Parse const parse;
    std::size_t failed = 0;
    for (auto const& line : lines) {
        Result result;
        try {
            parse(line, result);
        } catch (std::exception const&) {
            ++failed;
        }
    }
    return failed;
}

template <typename Result>
int run(std::vector<std::string> const& lines, std::size_t bytes, int repeat) {
    std::size_t const failed = pass<Result>(lines);  // builds the grammar, warms the caches
    double best = 1e300;
    for (int i = 0; i < repeat; ++i) {
        auto start = std::chrono::steady_clock::now();
        pass<Result>(lines);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("parsed %zu lines, %zu bytes, best %.3f ms, %.2f MB/s\n", lines.size(), bytes, best * 1e3,
                bytes / best / 1e6);
    std::printf("failed %zu lines\n", failed);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool asserts = false;
    int repeat = 5;
    char const* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--asserts")) {
            asserts = true;
        } else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc) {
            repeat = std::atoi(argv[++i]);
            if (repeat < 1) return usage();
        } else if (argv[i][0] == '-' && argv[i][1] == '-') {
            return usage();
        } else if (!file) {
            file = argv[i];
        } else {
            return usage();
        }
    }
    if (!file) return usage();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "mfparse-bench: cannot read " << file << '\n';
        return 2;
    }
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    for (std::string line; std::getline(in, line);) {
        bytes += line.size();
        lines.push_back(std::move(line));
    }
    return asserts ? run<mf::core::Vector<mf::core::Assert>>(lines, bytes, repeat)
                   : run<mf::core::Expression>(lines, bytes, repeat);
}
