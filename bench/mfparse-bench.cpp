// mfparse-bench [--asserts] [--ranges] [--repeat N] [--threads N] [--diagnose-thread] FILE
// Parses every line of FILE with mf::core::Parse: one untimed pass, then N timed passes
// (default 5), and prints the best:
//   parsed L lines, B bytes, best T ms, X MB/s
//   failed F lines
// B counts the bytes of the lines (without their line feeds); a MB is 10^6 bytes. Each
// timed pass only parses: the lines are read beforehand, nothing is printed inside.
// --ranges: each parse fills a SourceMap with the range of every node.
// --threads N: in each pass N threads parse the whole file at the same time; L and B count
// what all of them parsed, T is the time until the last one is done.
// --diagnose-thread: one more thread calls mf::core::diagnose (diagnose_asserts) on the
// failing lines (or on a failing text of its own when none fails) over and over while the
// timed passes run.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "mf/expr/parse/Parse.hpp"

namespace {

int usage() {
    std::cerr << "usage: mfparse-bench [--asserts] [--ranges] [--repeat N] [--threads N] [--diagnose-thread] FILE\n";
    return 2;
}

struct Options {
    bool asserts = false;
    bool ranges = false;
    int repeat = 5;
    int threads = 1;
    bool diagnoseThread = false;
};

// Parses every line once; appends the lines that fail to `failing`, if given.
// With `ranges`, each parse fills a source map.
template <typename Result>
std::size_t pass(std::vector<std::string> const& lines, bool ranges, std::vector<std::string>* failing = nullptr) {
    mf::core::Parse const parse;
    std::size_t failed = 0;
    for (auto const& line : lines) {
        Result result;
        try {
            if (ranges) {
                mf::core::SourceMap map;
                parse(line, result, map);
            } else {
                parse(line, result);
            }
        } catch (std::exception const&) {
            ++failed;
            if (failing) failing->push_back(line);
        }
    }
    return failed;
}

// Seconds for `threads` threads to parse all lines each, started together.
template <typename Result> double timed_pass(std::vector<std::string> const& lines, int threads, bool ranges) {
    if (threads == 1) {
        auto const start = std::chrono::steady_clock::now();
        pass<Result>(lines, ranges);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([&] {
            ++ready;
            while (!go) std::this_thread::yield();
            pass<Result>(lines, ranges);
        });
    while (ready < threads) std::this_thread::yield();
    auto const start = std::chrono::steady_clock::now();
    go = true;
    for (auto& worker : workers) worker.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Diagnoses the texts in a loop until `stop` is set.
template <typename Result> void diagnose_until(std::vector<std::string> const& texts, std::atomic<bool> const& stop) {
    auto const diagnose = [](std::string const& text) {
        try {
            return std::is_same<Result, mf::core::Expression>::value ? mf::core::diagnose(text)
                                                                     : mf::core::diagnose_asserts(text);
        } catch (std::exception const&) {  // an error other than a syntax error
            return mf::core::SyntaxDiagnosis();
        }
    };
    while (!stop)
        for (auto const& text : texts) {
            if (stop) return;
            diagnose(text);
        }
}

template <typename Result> int run(std::vector<std::string> const& lines, std::size_t bytes, Options const& options) {
    std::vector<std::string> failing;
    std::size_t const failed = pass<Result>(lines, options.ranges, &failing);  // builds the grammar, warms the caches
    if (failing.empty()) failing.push_back(std::is_same<Result, mf::core::Expression>::value ? "(a + b * " : "{a >");
    std::atomic<bool> stop{false};
    std::thread diagnoser;
    if (options.diagnoseThread) diagnoser = std::thread([&] { diagnose_until<Result>(failing, stop); });
    double best = 1e300;
    for (int i = 0; i < options.repeat; ++i)
        best = std::min(best, timed_pass<Result>(lines, options.threads, options.ranges));
    stop = true;
    if (diagnoser.joinable()) diagnoser.join();
    auto const n = static_cast<std::size_t>(options.threads);
    std::printf("parsed %zu lines, %zu bytes, best %.3f ms, %.2f MB/s\n", lines.size() * n, bytes * n, best * 1e3,
                bytes * n / best / 1e6);
    std::printf("failed %zu lines\n", failed);
    return 0;
}

// A whole number of at least 1, or 0.
int positive(char const* text) {
    char* end = nullptr;
    long const n = std::strtol(text, &end, 10);
    return *text && !*end && n >= 1 && n <= 4096 ? static_cast<int>(n) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    char const* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--asserts")) {
            options.asserts = true;
        } else if (!std::strcmp(argv[i], "--ranges")) {
            options.ranges = true;
        } else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc) {
            options.repeat = positive(argv[++i]);
            if (options.repeat < 1) return usage();
        } else if (!std::strcmp(argv[i], "--threads") && i + 1 < argc) {
            options.threads = positive(argv[++i]);
            if (options.threads < 1) return usage();
        } else if (!std::strcmp(argv[i], "--diagnose-thread")) {
            options.diagnoseThread = true;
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
    return options.asserts ? run<mf::core::Vector<mf::core::Assert>>(lines, bytes, options)
                           : run<mf::core::Expression>(lines, bytes, options);
}
