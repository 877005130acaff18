// mfparse: parses expressions (or assertion lists) given as arguments or on standard input and
// prints each one's canonical text. Run `mfparse --help` for the usage.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "mf/expr/parse/Parse.hpp"
#include "tools/ErrorName.hpp"

namespace {

char const usage_text[] =
    "Usage: mfparse [--asserts] [--] TEXT...\n"
    "       mfparse --batch [--asserts]\n"
    "       mfparse --help\n"
    "\n"
    "Parses each TEXT as an expression and prints its canonical text on its own line on\n"
    "standard output. With --asserts each TEXT is read as a braced list of assertions,\n"
    "\"{A1 A2 ...}\", instead.\n"
    "\n"
    "A text that does not parse prints one line\n"
    "    error: TYPE: MESSAGE\n"
    "TYPE being the qualified type of the exception raised (e.g. lang::core::SyntaxError)\n"
    "and MESSAGE its message, with each line feed written as \\n and each carriage return as\n"
    "\\r so that the error stays on one line. Without --batch, error lines go to standard\n"
    "error.\n"
    "\n"
    "Options (recognised only before the first TEXT; \"--\" ends them, so that a TEXT may\n"
    "begin with \"--\"; a TEXT beginning with a single '-', such as -2.5e3, needs no \"--\"):\n"
    "  --asserts   read assertion lists instead of expressions\n"
    "  --batch     read the texts from standard input, one per line (every byte of a line\n"
    "              but its final line feed is part of the text, a carriage return included),\n"
    "              and write exactly one line per text to standard output, in order: the\n"
    "              canonical text or the error line. Goes on after errors. Output is\n"
    "              buffered and written in blocks, not line by line.\n"
    "  --help      print this help and exit\n"
    "\n"
    "Exit status: 0 when every text parsed, 1 when any did not (or output failed),\n"
    "2 for a usage error.\n";

struct Options {
    bool asserts = false;
    bool batch = false;
    std::vector<std::string> texts;
};

int usage_error(std::string const& message) {
    std::cerr << "mfparse: " << message << "\n" << usage_text;
    return 2;
}

// Parses `text` and returns its canonical text; throws what the parser throws.
std::string canonical(mf::core::Parse const& parse, std::string const& text, bool asserts) {
    if (asserts) {
        mf::core::Vector<mf::core::Assert> result;
        parse(text, result);
        return mf::core::to_string(result);
    }
    mf::core::Expression result;
    parse(text, result);
    return mf::core::to_string(result);
}

// Parses `text`; writes the canonical text to `out`, or the error line to `errors`. Returns
// whether it parsed.
bool run_one(mf::core::Parse const& parse, std::string const& text, bool asserts, std::ostream& out,
             std::ostream& errors) {
    std::string line;
    try {
        line = canonical(parse, text, asserts);
    } catch (...) {
        errors << "error: " << mf::tools::escape_line_breaks(mf::tools::describe_error(std::current_exception()))
               << '\n';
        return false;
    }
    out << line << '\n';
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        std::string const arg = argv[i];
        if (!options_done && arg.size() >= 2 && arg.compare(0, 2, "--") == 0) {
            if (arg == "--") {
                options_done = true;
            } else if (arg == "--help") {
                std::cout << usage_text;
                return std::cout.flush() ? 0 : 1;
            } else if (arg == "--asserts") {
                options.asserts = true;
            } else if (arg == "--batch") {
                options.batch = true;
            } else {
                return usage_error("unknown option: " + arg);
            }
            continue;
        }
        options_done = true;
        options.texts.push_back(arg);
    }
    if (options.batch && !options.texts.empty()) return usage_error("--batch takes no TEXT arguments");
    if (!options.batch && options.texts.empty()) return usage_error("no TEXT given");

    std::ios::sync_with_stdio(false);
    mf::core::Parse const parse;
    bool all_parsed = true;

    if (options.batch) {
        std::string line;
        while (std::getline(std::cin, line))
            all_parsed = run_one(parse, line, options.asserts, std::cout, std::cout) && all_parsed;
        if (std::cin.bad()) {
            std::cout.flush();
            std::cerr << "mfparse: error reading standard input\n";
            return 1;
        }
    } else {
        for (auto const& text : options.texts) {
            all_parsed = run_one(parse, text, options.asserts, std::cout, std::cerr) && all_parsed;
            std::cout.flush();  // keeps results and errors in order on a terminal
        }
    }

    if (!std::cout.flush()) {
        std::cerr << "mfparse: error writing standard output\n";
        return 1;
    }
    return all_parsed ? 0 : 1;
}
