// Writes the mfparse --json document of every test case of the grammar (tests/corpus/), of
// texts that hold every kind of node, and of a few values at the limits of JSON, one line
// each: "WHERE<TAB>DOCUMENT", and each once more with --ranges. validate_documents.py checks them against the schema.
#include <iostream>
#include <string>
#include <vector>

#include "Corpus.hpp"
#include "TestSupport.hpp"
#include "tools/JsonDocument.hpp"

namespace {

struct Text {
    std::string where;
    std::string input;
    bool asserts;
};

std::vector<Text> texts() {
    std::vector<Text> all;
    for (mftest::CorpusCase const& c : mftest::corpus())
        all.push_back({c.file + ":" + std::to_string(c.line) + " " + c.name, c.input, c.asserts});
    for (char const* text : mftest::every_kind_texts()) all.push_back({"every kind", text, false});
    // Numbers JSON has no number for, or that a double does not hold exactly; an error that
    // is no syntax error; an empty list of assertions.
    for (char const* text : {"nan", "-inf", "18446744073709551615i", "9007199254740993i", "der<9007199254740993>(x)",
                             "uniform<18446744073709551615i, 2>", "colon<1, 9007199254740993>",
                             "(x)$[{1, 2, 3, [{4, 5}, {6, 7})}]", "\"\\uD800\".x", "a.\"\"", "@lib.\"\"(x)"})
        all.push_back({"limits", text, false});
    all.push_back({"limits", "{}", true});
    all.push_back({"limits", "{x > 0 error \"a:b\" \"\\uD800\" #x}", true});
    return all;
}

}  // namespace

int main() {
    mf::core::Parse const parse;
    for (Text const& text : texts()) {
        std::cout << text.where << '\t' << mf::tools::json_document(parse, text.input, text.asserts) << '\n';
        std::cout << text.where << " --ranges\t" << mf::tools::json_document(parse, text.input, text.asserts, true)
                  << '\n';
    }
    return std::cout ? 0 : 1;
}
