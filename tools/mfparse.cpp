// mfparse: parses expressions (or assertion lists) given as arguments, in files or on standard
// input and prints each one's canonical text, pretty text, tree or JSON document. Run
// `mfparse --help` for the usage.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "lang/core/Exceptions.hpp"

#include "mf/expr/Version.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "tools/Batch.hpp"
#include "tools/Caret.hpp"
#include "tools/ErrorName.hpp"
#include "tools/JsonDocument.hpp"
#include "tools/Render.hpp"
#include "tools/TreeView.hpp"

namespace {

char const usage_text[] =
    "Usage: mfparse [--asserts] [FORM [--ranges]] [--color=WHEN] [--] TEXT...\n"
    "       mfparse [--asserts] [FORM [--ranges]] [--color=WHEN] --file PATH...\n"
    "       mfparse --batch [--jobs N] [--asserts] [FORM [--ranges]]\n"
    "       mfparse --help | -h | --version\n"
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
    "              place of the error line, on standard output, with the error's offset,\n"
    "              line, column and expected words (docs/json.md has the form of both).\n"
    "\n"
    "A text that does not parse prints, on standard error, one line\n"
    "    SOURCE:LINE:COLUMN: error: TYPE: MESSAGE\n"
    "SOURCE being the PATH of --file (\"-\" for standard input) or \"<text N>\" for the\n"
    "N-th TEXT, LINE and COLUMN (from 1, columns in code points) the place of the error,\n"
    "TYPE the qualified type of the exception raised (e.g. lang::core::SyntaxError) and\n"
    "MESSAGE its message, with each line feed written as \\n, each carriage return as \\r\n"
    "and each NUL byte as \\0 so that the error stays on one line. The line of input\n"
    "follows (at most 100 columns of it around the place) with a caret under the place.\n"
    "With --batch, the error line is \"error: TYPE: MESSAGE\" on standard output, alone.\n"
    "\n"
    "Options (recognised only before the first TEXT; \"--\" ends them, so that a TEXT may\n"
    "begin with \"--\"; a TEXT beginning with a single '-', such as -2.5e3, needs no \"--\"):\n"
    "  --asserts   read assertion lists instead of expressions\n"
    "  --ranges    with --tree or --json: each expression node with the bytes [begin, end)\n"
    "              of the text it was read from (\"Op plus [0, 5)\", \"range\": [0, 5])\n"
    "  --file PATH, --file=PATH\n"
    "              read the whole file PATH as one text, line feeds included (\"-\": all of\n"
    "              standard input); may be given more than once, and takes the place of\n"
    "              the TEXT arguments. A file that cannot be read is reported on standard\n"
    "              error (\"mfparse: cannot read PATH: REASON\") and counts as a failure.\n"
    "  --batch     read the texts from standard input, one per line (every byte of a line\n"
    "              but its final line feed is part of the text, a carriage return included),\n"
    "              and write one result per text to standard output, in order: the text in\n"
    "              the chosen FORM or the error line (one line each, except a --tree, whose\n"
    "              root is its only unindented line). Goes on after errors. Output is\n"
    "              buffered and written in blocks, not line by line.\n"
    "  --jobs N    with --batch: parse in N threads (N from 1 to 1024, default 1); the\n"
    "              results are still written in input order\n"
    "  --color=WHEN  colour the error lines and carets: auto (the default: when standard\n"
    "              error is a terminal and NO_COLOR is not set), always or never\n"
    "  --help, -h  print this help and exit\n"
    "  --version   print \"mfparse VERSION\", the version of the parser library, and exit\n"
    "\n"
    "Exit status: 0 when every text parsed, 1 when any did not (or output failed),\n"
    "2 for a usage error.\n";

using mf::tools::Form;

struct Options {
    bool asserts = false;
    bool batch = false;
    unsigned jobs = 0;  // 0: not given
    Form form = Form::Canonical;
    bool formGiven = false;
    bool ranges = false;
    std::vector<std::string> texts;
    std::vector<std::string> files;
};

int usage_error(std::string const& message) {
    std::cerr << "mfparse: " << message << "\ntry 'mfparse --help'\n";
    return 2;
}

// Parses `text` and adds what to print for it to the end of `out`, all of it; throws what the
// parser throws, and std::bad_alloc when memory runs out while the text is written (`out`
// may then hold a part of it).
template <typename Tree>
void parse_and_render_as(mf::core::Parse const& parse, std::string const& text, Form form, bool ranges,
                         std::string& out) {
    Tree result;
    if (!ranges) {  // no source map to make and give back for each text
        parse(text, result);
        mf::tools::write_form(out, result, form);
        return;
    }
    mf::core::SourceMap map;
    parse(text, result, map);
    mf::tools::write_form(out, result, form, &map);
}

void parse_and_render(mf::core::Parse const& parse, std::string const& text, bool asserts, Form form, bool ranges,
                      std::string& out) {
    if (asserts)
        parse_and_render_as<mf::core::Vector<mf::core::Assert>>(parse, text, form, ranges, out);
    else
        parse_and_render_as<mf::core::Expression>(parse, text, form, ranges, out);
}

// Escape sequences of the error lines, or nothing without colour.
struct Colors {
    char const* error = "";
    char const* caret = "";
    char const* reset = "";
};
Colors colors_for(bool on) { return on ? Colors{"\033[1;31m", "\033[1;32m", "\033[0m"} : Colors{}; }

// Where a text came from, for its error lines ("PATH" or "<text N>"); empty in batch mode,
// whose error lines stay "error: TYPE: MESSAGE".
struct Source {
    std::string name;
    Colors colors;
};

// Parses `text`; adds the result to the end of `out`, or the error line to that of `errors` (a
// --json error document to `out`). Returns whether it parsed. Outside batch mode the error
// line starts with the source and the place, and the line of input follows with a caret
// under the place.
bool run_one(mf::core::Parse const& parse, std::string const& text, Options const& options, Source const& source,
             std::string& out, std::string& errors) {
    std::size_t const before = out.size();
    try {
        parse_and_render(parse, text, options.asserts, options.form, options.ranges, out);
        return true;
    } catch (...) {
        out.resize(before);  // nothing of a result written in part
        std::exception_ptr const error = std::current_exception();
        std::optional<mf::core::SyntaxDiagnosis> const diagnosis = mf::tools::syntax_diagnosis(error, text,
                                                                                               options.asserts);
        if (options.form == Form::Json) {
            out += mf::tools::json_error_document(error, diagnosis ? &*diagnosis : nullptr);
            out += '\n';
            return false;
        }
        Colors const& c = source.colors;
        if (!source.name.empty()) {
            errors += source.name;
            if (diagnosis) errors += ':' + std::to_string(diagnosis->line) + ':' + std::to_string(diagnosis->column);
            errors += ": ";
        }
        errors += std::string(c.error) + "error:" + c.reset + ' ' +
                  mf::tools::escape_line_breaks(mf::tools::describe_error(error)) + '\n';
        if (diagnosis && !source.name.empty()) {
            std::string const picture = mf::tools::caret_picture(text, *diagnosis);
            std::size_t const caret = picture.find('\n') + 1;  // the caret line follows the input line
            errors += picture.substr(0, caret) + c.caret + picture.substr(caret, picture.size() - caret - 1) +
                      c.reset + '\n';
        }
        return false;
    }
}

// run_one, with what it writes written to standard output and standard error at once.
bool run_one_shown(mf::core::Parse const& parse, std::string const& text, Options const& options,
                   Source const& source) {
    std::string out, errors;
    bool const parsed = run_one(parse, text, options, source, out, errors);
    std::cout << out;
    std::cerr << errors;
    std::cout.flush();  // keeps results and errors in order on a terminal
    return parsed;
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

// The N of --jobs N, a number of threads from 1 to 1024, into `jobs`; false if it is none.
bool read_jobs(std::string const& text, unsigned& jobs) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    unsigned long const n = std::stoul(text);
    if (n < 1 || n > 1024) return false;
    jobs = static_cast<unsigned>(n);
    return true;
}

// Records the output form chosen by an option; false if another form was chosen before.
bool set_form(Options& options, Form form) {
    if (options.formGiven && options.form != form) return false;
    options.form = form;
    options.formGiven = true;
    return true;
}

// Whether error lines are coloured: --color=WHEN, "auto" when standard error is a terminal
// and NO_COLOR is unset or empty.
bool color_wanted(std::string const& when) {
    if (when != "auto") return when == "always";
    char const* const no_color = std::getenv("NO_COLOR");
    return (no_color == nullptr || *no_color == '\0') && isatty(STDERR_FILENO);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string color = "auto";
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        std::string const arg = argv[i];
        if (!options_done && arg == "-h") {
            std::cout << usage_text;
            return std::cout.flush() ? 0 : 1;
        }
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
            } else if (arg == "--jobs") {
                if (i + 1 == argc || !read_jobs(argv[++i], options.jobs))
                    return usage_error("--jobs needs a number of threads from 1 to 1024");
            } else if (arg == "--file") {
                if (i + 1 == argc) return usage_error("--file needs a PATH");
                options.files.push_back(argv[++i]);
            } else if (arg.compare(0, 7, "--file=") == 0) {
                if (arg.size() == 7) return usage_error("--file needs a PATH");
                options.files.push_back(arg.substr(7));
            } else if (arg.compare(0, 8, "--color=") == 0) {
                color = arg.substr(8);
                if (color != "auto" && color != "always" && color != "never")
                    return usage_error("--color takes auto, always or never, not " + color);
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
    if (options.jobs != 0 && !options.batch) return usage_error("--jobs needs --batch");
    if (options.batch && !options.files.empty()) return usage_error("--batch and --file exclude each other");
    if (!options.files.empty() && !options.texts.empty()) return usage_error("--file takes no TEXT arguments");
    if (std::count(options.files.begin(), options.files.end(), "-") > 1)
        return usage_error("standard input can be read only once (--file - given twice)");
    if (!options.batch && options.texts.empty() && options.files.empty()) return usage_error("no TEXT given");

    std::ios::sync_with_stdio(false);
    Colors const colors = colors_for(color_wanted(color));
    mf::core::Parse const parse;
    bool all_parsed = true;

    if (options.batch) {
        Source const batch;  // error lines as they are, on standard output
        auto const outcome = mf::tools::run_batch(
            std::cin, std::cout, std::max(options.jobs, 1u),
            [&](std::string const& line, std::string& out) { return run_one(parse, line, options, batch, out, out); });
        all_parsed = outcome.allParsed;
        if (outcome.readFailed) {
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
            all_parsed = run_one_shown(parse, text, options, Source{path, colors}) && all_parsed;
        }
    } else {
        for (std::size_t n = 0; n < options.texts.size(); ++n) {
            Source const source{"<text " + std::to_string(n + 1) + ">", colors};
            all_parsed = run_one_shown(parse, options.texts[n], options, source) && all_parsed;
        }
    }

    if (!std::cout.flush()) {
        std::cerr << "mfparse: error writing standard output\n";
        return 1;
    }
    return all_parsed ? 0 : 1;
}
