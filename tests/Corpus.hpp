#pragma once
// The grammar's test cases, read from the plain-text files of tests/corpus/ (their format is
// described in tests/corpus/README.md). corpus() reads the files once, on its first call.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace mftest {

struct CorpusCase {
    std::string file;  // file name, e.g. "operators.txt"
    std::size_t line;  // line of its "===" line
    std::string name;
    bool asserts = false;  // parsed with the assertion-list operator
    std::string input;
    std::string expected;  // canonical text when it parses
    std::string error;     // qualified exception type when it does not (then expected is empty)
    std::string pretty;    // expected pretty text if the case gives one, else empty
};

// The cases of every DIR/*.txt, files in name order, and what is wrong with the files, one
// "FILE:LINE: what" each (line 0: the file as a whole). The reading of a file stops at its first
// problem, so a test must fail on every problem.
struct CorpusFiles {
    std::vector<CorpusCase> cases;
    std::vector<std::string> problems;
};
CorpusFiles read_corpus(std::string const& dir);

// Every well-formed case of tests/corpus/*.txt, files in name order, cases in file order.
std::vector<CorpusCase> const& corpus();

// The problems of those files (see read_corpus); empty when all are well formed.
std::vector<std::string> const& corpus_problems();

// "FILE:LINE name", for test output.
void PrintTo(CorpusCase const& c, std::ostream* out);

}  // namespace mftest
