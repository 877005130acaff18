// mfparse: parses expressions (or assertion lists) given as arguments, in files or on standard
// input and prints each one's canonical text, pretty text, tree or JSON document. Run
// `mfparse --help` for the usage.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "lang/core/Exceptions.hpp"

#include "mf/expr/Version.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "tools/Caret.hpp"
#include "tools/ErrorName.hpp"
#include "tools/JsonDocument.hpp"
#include "tools/Render.hpp"
#include "tools/TreeView.hpp"

namespace {

char const usage_text[] =
    "Usage: mfparse [--asserts] [FORM [--ranges]] [--] TEXT...\n"
    "       mfparse [--asserts] [FORM [--ranges]] --file PATH...\n"
    "       mfparse --batch [--asserts] [FORM [--ranges]]\n"
    "       mfparse --help | --version\n"
    "\n"
    "Parses each TEXT as an expression and prints its canonical text on its own line on\n"
    "standard output. With --asserts each TEXT is read as a braced list of assertions,\n"
    "\"{A1 A2 ...}\", instead.\n"
    "\n"
    "FORM chooses what is printed for a text that parses (at most one):\n"
    "  (none)      the canonical text: operators as calls, reads back to the same tree\n"
    "  --pretty    infix text with the fewest parentheses that reads back to the same tree\n"
    "  --tree      the tree, one node per line: its kind and values, children indented by\n"
    "              two spaces (lines deeper than 40 levels start with their depth: \"[41] \")\n"
    "  --json      the tree as one JSON document on one line: {\"version\": 1, \"tree\":\n"
    "              {\"kind\": ..., values..., children by role...}}. An error is the document\n"
    "              {\"version\": 1, \"error\": {\"type\": TYPE, \"message\": MESSAGE, ...}} in\n"
    "              place of the error line (docs/json.md has the form of both).\n"
    "\n"
    "A text that does not parse prints one line\n"
    "    error: TYPE: MESSAGE\n"
    "TYPE being the qualified type of the exception raised (e.g. lang::core::SyntaxError)\n"
    "and MESSAGE its message, with each line feed written as \\n, each carriage return as\n"
    "\\r and each NUL byte as \\0 so that the error stays on one line. Without --batch,\n"
    "error lines go to standard error.\n"
    "\n"
    "Options (recognised only before the first TEXT; \"--\" ends them, so that a TEXT may\n"
    "begin with \"--\"; a TEXT beginning with a single '-', such as -2.5e3, needs no \"--\"):\n"
    "  --asserts   read assertion lists instead of expressions\n"
    "  --ranges    with --tree or --json: each expression node with the bytes [begin, end)\n"
    "              of the text it was read from (\"Op plus [0, 5)\", \"range\": [0, 5])\n"
    "  --file PATH read the whole file PATH as one text, line feeds included (\"-\": all of\n"
    "              standard input); may be given more than once, and takes the place of\n"
    "              the TEXT arguments. A file that cannot be read is reported on standard\n"
    "              error (\"mfparse: cannot read PATH: REASON\") and counts as a failure.\n"
    "  --batch     read the texts from standard input, one per line (every byte of a line\n"
    "              but its final line feed is part of the text, a carriage return included),\n"
    "              and write one result per text to standard output, in order: the text in\n"
    "              the chosen FORM or the error line (one line each, except a --tree, whose\n"
    "              root is its only unindented line). Goes on after errors. Output is\n"
    "              buffered and written in blocks, not line by line.\n"
    "  --help      print this help and exit\n"
    "  --version   print \"mfparse VERSION\", the version of the parser library, and exit\n"
    "\n"
    "Exit status: 0 when every text parsed, 1 when any did not (or output failed),\n"
    "2 for a usage error.\n";

using mf::tools::Form;

struct Options {
    bool asserts = false;
    bool batch = false;
    Form form = Form::Canonical;
    bool formGiven = false;
    bool ranges = false;
    std::vector<std::string> texts;
    std::vector<std::string> files;
};

int usage_error(std::string const& message) {
    std::cerr << "mfparse: " << message << "\n" << usage_text;
    return 2;
}

// Parses `text` and returns what to print for it, all of it; throws what the parser throws,
// and std::bad_alloc when memory runs out while the text is written.
std::string parse_and_render(mf::core::Parse const& parse, std::string const& text, bool asserts, Form form,
                             bool ranges) {
    mf::core::SourceMap map;
    mf::core::SourceMap const* const shown = ranges ? &map : nullptr;
    if (asserts) {
        mf::core::Vector<mf::core::Assert> result;
        ranges ? parse(text, result, map) : parse(text, result);
        return mf::tools::render(result, form, shown);
    }
    mf::core::Expression result;
    ranges ? parse(text, result, map) : parse(text, result);
    return mf::tools::render(result, form, shown);
}

// Parses `text`; writes the result to `out`, or the error line (or document) to `errors`.
// Returns whether it parsed.
// A syntax error is also drawn, with the line of input and a caret under the byte where the
// parse got no further (not in batch mode, which keeps one line per input).
bool run_one(mf::core::Parse const& parse, std::string const& text, Options const& options, std::ostream& out,
             std::ostream& errors, bool picture = true) {
    std::string result;
    try {
        result = parse_and_render(parse, text, options.asserts, options.form, options.ranges);
    } catch (...) {
        std::exception_ptr const error = std::current_exception();
        std::optional<mf::core::SyntaxDiagnosis> const diagnosis = mf::tools::syntax_diagnosis(error, text,
                                                                                               options.asserts);
        if (options.form == Form::Json) {
            errors << mf::tools::json_error_document(error, diagnosis ? &*diagnosis : nullptr) << '\n';
        } else {
            errors << "error: " << mf::tools::escape_line_breaks(mf::tools::describe_error(error)) << '\n';
            if (diagnosis && picture) errors << mf::tools::caret_picture(text, *diagnosis);
        }
        return false;
    }
    out << result;
    return true;
}

// The whole content of the file `path` ("-": standard input) into `text`; false, with the
// reason in `reason`, when it cannot be read.
bool read_file(std::string const& path, std::string& text, std::string& reason) {
    errno = 0;
    std::ifstream file;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file) {
            reason = errno ? std::strerror(errno) : "cannot open";
            return false;
        }
    }
    std::istream& in = path == "-" ? std::cin : file;
    try {
        // A failed read (of a directory, say) throws from the stream buffer.
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (std::exception const& e) {
        reason = errno ? std::strerror(errno) : e.what();
        return false;
    }
    if (in.bad()) {
        reason = errno ? std::strerror(errno) : "read error";
        return false;
    }
    return true;
}

// Records the output form chosen by an option; false if another form was chosen before.
bool set_form(Options& options, Form form) {
    if (options.formGiven && options.form != form) return false;
    options.form = form;
    options.formGiven = true;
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
            } else if (arg == "--version") {
                std::cout << "mfparse " << mf::expr::version() << '\n';
                return std::cout.flush() ? 0 : 1;
            } else if (arg == "--asserts") {
                options.asserts = true;
            } else if (arg == "--ranges") {
                options.ranges = true;
            } else if (arg == "--batch") {
                options.batch = true;
            } else if (arg == "--file") {
                if (i + 1 == argc) return usage_error("--file needs a PATH");
                options.files.push_back(argv[++i]);
            } else if (arg == "--pretty" || arg == "--tree" || arg == "--json") {
                Form const form = arg == "--pretty" ? Form::Pretty : arg == "--tree" ? Form::Tree : Form::Json;
                if (!set_form(options, form)) return usage_error("--pretty, --tree and --json exclude each other");
            } else {
                return usage_error("unknown option: " + arg);
            }
            continue;
        }
        options_done = true;
        options.texts.push_back(arg);
    }
    if (options.ranges && options.form != Form::Tree && options.form != Form::Json)
        return usage_error("--ranges needs --tree or --json");
    if (options.batch && !options.texts.empty()) return usage_error("--batch takes no TEXT arguments");
    if (options.batch && !options.files.empty()) return usage_error("--batch and --file exclude each other");
    if (!options.files.empty() && !options.texts.empty()) return usage_error("--file takes no TEXT arguments");
    if (std::count(options.files.begin(), options.files.end(), "-") > 1)
        return usage_error("standard input can be read only once (--file - given twice)");
    if (!options.batch && options.texts.empty() && options.files.empty()) return usage_error("no TEXT given");

    std::ios::sync_with_stdio(false);
    mf::core::Parse const parse;
    bool all_parsed = true;

    if (options.batch) {
        std::string line;
        while (std::getline(std::cin, line))
            all_parsed = run_one(parse, line, options, std::cout, std::cout, false) && all_parsed;
        if (std::cin.bad()) {
            std::cout.flush();
            std::cerr << "mfparse: error reading standard input\n";
            return 1;
        }
    } else if (!options.files.empty()) {
        for (auto const& path : options.files) {
            std::string text, reason;
            if (!read_file(path, text, reason)) {
                std::cout.flush();
                std::cerr << "mfparse: cannot read " << (path == "-" ? "standard input" : path) << ": " << reason
                          << '\n';
                all_parsed = false;
                continue;
            }
            all_parsed = run_one(parse, text, options, std::cout, std::cerr) && all_parsed;
            std::cout.flush();
        }
    } else {
        for (auto const& text : options.texts) {
            all_parsed = run_one(parse, text, options, std::cout, std::cerr) && all_parsed;
            std::cout.flush();  // keeps results and errors in order on a terminal
        }
    }

    if (!std::cout.flush()) {
        std::cerr << "mfparse: error writing standard output\n";
        return 1;
    }
    return all_parsed ? 0 : 1;
}
