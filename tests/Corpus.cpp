/*
 * Turns the .txt files of a corpus directory into one list of test cases and one list of problems.
 * The files are read in sorted order; each is split into lines, and a single line index is handed
 * down through the case and section readers, each leaving it at the first line it has not used. A
 * malformed line throws, which ends that file only: the cases completed before it are kept and the
 * problem is noted as text. The result is built on first use and shared by both accessors, so a
 * caller sees problems only by asking for them.
 */
#include "Corpus.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

namespace mftest {

namespace {

namespace fs = std::filesystem;

// A file's problem at one line; it ends the reading of that file.
struct Malformed {
    // Counted from 1; 0 stands for the file as a whole, as when it cannot be read or holds no
    // case.
    std::size_t line;
    std::string what;
};

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The input of an [escaped] case: \n \t \r \0 \xHH \\ stand for their bytes.
std::string decode_escapes(std::string const& text, std::size_t line) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the end of the line yields a NUL here, which no case label matches, so it
        // is reported as an unknown escape.
        char const e = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '0': out += '\0'; break;
            case '\\': out += '\\'; break;
            case 'x': {
                auto const high = i + 2 < text.size() ? hex_digit(text[i + 2]) : std::nullopt;
                auto const low = i + 3 < text.size() ? hex_digit(text[i + 3]) : std::nullopt;
                if (!high || !low) throw Malformed{line, "\\x needs two hex digits"};
                out += static_cast<char>(*high * 16 + *low);
                // Skips the two hex digits; the shared step below skips the "x" and the loop's own
                // step moves on. For "\x41" at 0, i goes to 2, 3 and then 4, and "A" is appended.
                i += 2;
                break;
            }
            default: throw Malformed{line, "unknown escape in an [escaped] input (\\n \\t \\r \\0 \\xHH \\\\)"};
        }
        ++i;
    }
    return out;
}

// Searching backwards from position 0 can only match at the start, so the rest of the text is not
// scanned.
bool starts_with(std::string const& text, char const* prefix) { return text.rfind(prefix, 0) == 0; }

bool is_blank(std::string const& line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return c == ' ' || c == '\t'; });
}

// Where a case or a comment may stand: a blank line, a comment or the next case ends a section.
bool ends_section(std::string const& line) {
    // An expected or pretty text therefore cannot contain such a line. Inputs are not bound by
    // this: read_case looks only for their "---".
    return is_blank(line) || starts_with(line, "#") || starts_with(line, "===");
}

// "=== name" or "=== name [flags]"; true when the flags hold "escaped".
bool read_header(std::string const& line, std::size_t number, CorpusCase& c) {
    bool escaped = false;
    // The caller has already checked for the "===", so there are at least three characters.
    std::string rest = line.substr(3);
    if (!rest.empty() && rest.back() == ']') {
        // The last "[" opens the flags, so "a[0] [escaped]" keeps "a[0]" as its name. A name that
        // itself ends in "]" is taken to end in flags: "a[0]" alone fails on the unknown flag "0".
        auto const open = rest.rfind('[');
        if (open == std::string::npos) throw Malformed{number, "']' without '[' in the case's line"};
        // For "=== sum [asserts escaped]" the rest has 22 characters with "[" at 5, so 15
        // characters from 6 on are the flags.
        std::istringstream flags(rest.substr(open + 1, rest.size() - open - 2));
        for (std::string flag; flags >> flag;) {
            if (flag == "asserts")
                c.asserts = true;
            else if (flag == "escaped")
                escaped = true;
            else
                throw Malformed{number, "unknown flag '" + flag + "' (asserts, escaped)"};
        }
        rest.erase(open);
    }
    auto const first = rest.find_first_not_of(" \t");
    auto const last = rest.find_last_not_of(" \t");
    if (first == std::string::npos) throw Malformed{number, "a case without a name"};
    c.name = rest.substr(first, last - first + 1);
    return escaped;
}

// The lines of one file, each without its line feed.
std::vector<std::string> lines_of(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    // Opened as binary so that carriage returns reach the check below on every platform.
    if (!in) throw Malformed{0, "cannot be read"};
    std::string const text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        // The last line counts with or without its line feed: "a\nb" and "a\nb\n" both give two
        // lines.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty() && lines[i].back() == '\r')
            throw Malformed{i + 1, "line ends in a carriage return (write \\r in an [escaped] input)"};
    return lines;
}

// Reads lines from `i` up to the end of the section; joined by line feeds.
std::string read_section(std::vector<std::string> const& lines, std::size_t& i, char const* what) {
    // The section must have at least one line. The text gets no line feed at its end, and `i`
    // stays on the line that ended it.
    std::size_t const start = i;
    while (i < lines.size() && !ends_section(lines[i]) && lines[i] != "--- pretty") ++i;
    if (i == start) throw Malformed{start + 1, std::string("no ") + what};
    std::string text = lines[start];
    for (std::size_t k = start + 1; k < i; ++k) text += "\n" + lines[k];
    return text;
}

// One case from its "===" line at `i`; leaves `i` after it.
CorpusCase read_case(std::vector<std::string> const& lines, std::size_t& i, std::string const& file) {
    CorpusCase c;
    c.file = file;
    c.line = i + 1;
    bool const escaped = read_header(lines[i], c.line, c);
    // Only a line that is exactly "---" ends the input, so blank lines, "#" and even "===" lines
    // may be part of it. A "---" right after the header gives an empty input.
    std::size_t const input_start = ++i;
    while (i < lines.size() && lines[i] != "---") ++i;
    if (i == lines.size()) throw Malformed{c.line, "no \"---\" line after the input"};
    for (std::size_t k = input_start; k < i; ++k) {
        if (k > input_start) c.input += '\n';
        // Decoded line by line, so that a bad escape is reported at its own line.
        c.input += escaped ? decode_escapes(lines[k], k + 1) : lines[k];
    }
    ++i;
    // Noted now, since read_section moves `i` past the text.
    std::size_t const expected_line = i + 1;
    std::string const expected = read_section(lines, i, "expected text after \"---\"");
    if (starts_with(expected, "!")) {
        auto const type = expected.substr(1);
        auto const first = type.find_first_not_of(' ');
        // The search also covers line feeds, so a second line after the type is refused, as is a
        // trailing space. Blanks between "!" and the type are allowed.
        if (first == std::string::npos || type.find_first_of(" \t\n", first) != std::string::npos)
            throw Malformed{expected_line, "\"!\" must be followed by one exception type, alone on its line"};
        c.error = type.substr(first);
    } else {
        c.expected = expected;
    }
    if (i < lines.size() && lines[i] == "--- pretty") {
        if (!c.error.empty()) throw Malformed{i + 1, "a case that fails has no pretty text"};
        ++i;
        c.pretty = read_section(lines, i, "pretty text after \"--- pretty\"");
    }
    return c;
}

// Appends the file's cases; a problem ends the file and is noted.
void read_file(fs::path const& path, CorpusFiles& corpus) {
    std::string const file = path.filename().string();
    std::vector<CorpusCase> cases;
    // Names need to be unique within a file only; two files may use the same one.
    std::set<std::string> names;
    try {
        auto const lines = lines_of(path);
        std::size_t i = 0;
        while (i < lines.size()) {
            if (is_blank(lines[i]) || starts_with(lines[i], "#")) {
                ++i;
            } else if (starts_with(lines[i], "===")) {
                std::size_t const line = i + 1;
                // A case that throws while being read is never appended. A duplicate name is found
                // only after the append, so that second case stays in the list beside its problem.
                cases.push_back(read_case(lines, i, file));
                if (!names.insert(cases.back().name).second)
                    throw Malformed{line, "a second case named '" + cases.back().name + "'"};
            } else {
                throw Malformed{i + 1, "text outside a case (cases begin with \"===\", comments with \"#\")"};
            }
        }
        if (cases.empty()) throw Malformed{0, "holds no case"};
    } catch (Malformed const& m) {
        corpus.problems.push_back(file + ":" + std::to_string(m.line) + ": " + m.what);
    }
    // Reached after a problem too, which is how the cases read before it are kept.
    std::move(cases.begin(), cases.end(), std::back_inserter(corpus.cases));
}

}  // namespace

CorpusFiles read_corpus(std::string const& directory) {
    CorpusFiles corpus;
    fs::path const dir = directory;
    std::vector<fs::path> files;
    std::error_code error;
    // With the error code, a missing directory does not throw: the loop ends and the error is
    // noted below, along with the lack of files. If listing fails midway, the files found so far
    // are still read. Subdirectories are not entered.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".txt") files.push_back(it->path());
    if (error) corpus.problems.push_back(dir.string() + ": " + error.message());
    if (files.empty()) corpus.problems.push_back(dir.string() + ": no .txt files");
    // Directory order is unspecified; sorting gives the cases the same order on each run.
    std::sort(files.begin(), files.end());
    for (auto const& path : files) read_file(path, corpus);
    return corpus;
}

namespace {

CorpusFiles const& the_corpus() {
    // Initialised once, on the first call, even if threads race for it; the references handed out
    // below stay valid until static objects are destroyed at exit.
    static CorpusFiles const corpus = read_corpus(MFPARSE_CORPUS_DIR);
    return corpus;
}

}  // namespace

std::vector<CorpusCase> const& corpus() { return the_corpus().cases; }

std::vector<std::string> const& corpus_problems() { return the_corpus().problems; }

// Has the signature GoogleTest looks for when printing a parameter, so a failing case is shown by
// file, header line and name.
void PrintTo(CorpusCase const& c, std::ostream* out) { *out << c.file << ":" << c.line << " " << c.name; }

}  // namespace mftest
