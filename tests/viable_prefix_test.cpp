// Every prefix of a valid text can still go on, so where such a prefix is the whole text, or is
// followed by a byte that the language allows nowhere outside a quoted text, the parse must
// fail exactly at the prefix's end: that is the first byte that no valid continuation of the
// text read so far can contain. Checked at every cut point of every valid case of the grammar's
// corpus, for the SyntaxError of Parse and for the diagnosis in both readings (shortcuts on, and
// the rules alone), with its line and column. (The two readings may name different
// expectations there: the rules alone try forms that the shortcuts pass over.)
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Corpus.hpp"
#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/ParseWith.hpp"

namespace {

// Which entry a corpus case is read by.
enum class Entry { expression, asserts };

// The diagnosis of `text` by that entry, with the shortcuts on or off.
mf::core::SyntaxDiagnosis diagnosis(std::string const& text, Entry entry, bool shortcuts) {
    return mf::core::syntax::diagnose_with(text, entry == Entry::asserts, mf::core::syntax::ParseOptions{shortcuts});
}
using mftest::CorpusCase;

// A control byte: neither white space nor part of any token, so only a quoted text can hold it.
constexpr char stray = '\x01';

// For each cut point k of `text`, whether text[0, k) ends inside a quoted text (after its
// opening quote, before its closing one), where the stray byte would be read as content.
// As the grammar reads a quoted text: \" stands for a quote, any other byte for itself.
std::vector<bool> inside_quotes(std::string const& text) {
    std::vector<bool> inside(text.size() + 1, false);
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        inside[i] = open;
        if (!open) {
            open = text[i] == '"';
        } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
            inside[++i] = true;
        } else if (text[i] == '"') {
            open = false;
        }
    }
    inside[text.size()] = open;
    return inside;
}

// The line and column of `offset`, both from 1, a column counting code points; the end of a
// text that ends in a line feed is placed at that line feed, the end of its last line.
std::pair<std::size_t, std::size_t> line_and_column(std::string const& text, std::size_t offset) {
    if (offset > 0 && offset == text.size() && text[offset - 1] == '\n') --offset;
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        unsigned char const b = static_cast<unsigned char>(text[i]);
        if (b == '\n') {
            ++line;
            column = 1;
        } else if ((b & 0xC0) != 0x80) {
            ++column;  // a byte that starts a code point
        }
    }
    return {line, column};
}

std::string shown(std::string const& text) {
    std::string out;
    for (char c : text) {
        unsigned char const b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// What is wrong with the way `text` fails, where it must fail with a syntax error at `end`; an
// empty text when it does so.
std::string misplaced(std::string const& text, Entry entry, std::size_t end) {
    std::ostringstream problems;
    auto const at = [&](char const* who, std::size_t offset, std::size_t line, std::size_t column) {
        auto const [l, c] = line_and_column(text, end);
        if (offset != end)
            problems << who << " at " << offset << "; ";
        else if (line != l || column != c)
            problems << who << " at " << line << ":" << column << "; ";
    };
    mf::core::SyntaxDiagnosis const fast = diagnosis(text, entry, true);
    mf::core::SyntaxDiagnosis const rules = diagnosis(text, entry, false);
    for (auto const* d : {&fast, &rules}) {
        char const* who = d == &fast ? "diagnosis" : "rules-only diagnosis";
        if (!d->failed)
            problems << who << " parsed; ";
        else if (d->construction || d->error_type != "lang::core::SyntaxError")
            problems << who << " " << d->message() << "; ";
        else if (d->expected.empty())
            problems << who << " expected nothing; ";
        at(who, d->offset, d->line, d->column);
    }
    try {
        if (entry == Entry::asserts) {
            mf::core::Vector<mf::core::Assert> result;
            mf::core::Parse()(text, result);
        } else {
            mf::core::Expression result;
            mf::core::Parse()(text, result);
        }
        problems << "Parse succeeded; ";
    } catch (lang::core::SyntaxError const& error) {
        at("SyntaxError", error.offset(), error.line(), error.column());
    }
    if (problems.tellp() == 0) return {};
    return "'" + shown(text) + "' must fail at " + std::to_string(end) + ": " + problems.str() + fast.message();
}

// Whether the text parses as the entry reads it (a parse error of any kind counts as not).
bool parses(std::string const& text, Entry entry) { return !diagnosis(text, entry, true).failed; }

class ViablePrefix : public ::testing::TestWithParam<std::string> {};

TEST_P(ViablePrefix, FailsAtItsEnd) {
    std::size_t cuts = 0, misses = 0;
    for (CorpusCase const& c : mftest::corpus()) {
        if (c.file != GetParam() || !c.error.empty()) continue;
        Entry const entry = c.asserts ? Entry::asserts : Entry::expression;
        std::vector<bool> const inside = inside_quotes(c.input);
        for (std::size_t k = 0; k <= c.input.size(); ++k) {
            std::string const prefix = c.input.substr(0, k);
            std::vector<std::string> found;
            if (!inside[k]) found.push_back(misplaced(prefix + stray, entry, k));
            if (k < c.input.size() && !parses(prefix, entry)) found.push_back(misplaced(prefix, entry, k));
            for (std::string const& problem : found) {
                ++cuts;
                if (problem.empty()) continue;
                ++misses;
                ADD_FAILURE() << c.file << ":" << c.line << " " << c.name << ": " << problem;
            }
        }
    }
    EXPECT_GT(cuts, 0u) << "no valid case in " << GetParam();
    RecordProperty("cuts", static_cast<int>(cuts));
    RecordProperty("misses", static_cast<int>(misses));
}

std::vector<std::string> corpus_files() {
    std::set<std::string> files;
    for (CorpusCase const& c : mftest::corpus())
        if (c.error.empty()) files.insert(c.file);
    return {files.begin(), files.end()};
}

std::string file_stem(::testing::TestParamInfo<std::string> const& info) {
    return info.param.substr(0, info.param.rfind('.'));
}

INSTANTIATE_TEST_SUITE_P(Corpus, ViablePrefix, ::testing::ValuesIn(corpus_files()), file_stem);

}  // namespace
