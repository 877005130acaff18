#pragma once
// The checks the fuzz targets make on every input, shared with tests/fuzz_regression_test.cpp,
// which replays the inputs the fuzzers have found:
//
//   - Only the library's own exceptions may leave Parse: nuvo::MessageException and its
//     subclasses, and nuvo::Positive<double>::NonPositiveValueFound.
//   - After such an exception the output argument still holds what it held before (it starts
//     from a value that is not the default one, so that a reset would show).
//   - On success, the canonical text reads back to an equal tree, which prints the same text.
//     A tree may nest deeper than the text it came from (a long chain "a + b + ..." prints as
//     nested calls), so when the canonical text nests deeper than the input, reading it back
//     may raise lang::core::NestingTooDeep; nowhere else. Canonical texts longer than
//     max_read_back are not read back (reading back is linear, but slow under the
//     sanitizers).
//   - On success, no form of the tree is much longer than the text: the canonical text, the
//     pretty text, the indented tree and the JSON document each stay within the bound below.
//   - The grammar rules alone (syntax::parse_with with the shortcuts off) read the input to
//     an equal tree, or raise an exception of the same type and message. Both readings fill
//     a SourceMap, and give every node a range, the same in both; Parse without a map gives
//     the same tree. Both readings run on
//     a thread with a stack large enough for the deepest nesting allowed, so that only the
//     nesting limit, never the stack, can stop either.
//   - A SyntaxError that Parse places with a diagnosis of the failed text has the offset,
//     line, column and expectations that diagnose (or diagnose_asserts) gives the text.
//
// check_expression() and check_asserts() return an empty string when every check holds, and
// otherwise say what went wrong.
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <typeinfo>

#include <boost/core/demangle.hpp>

#include "lang/core/Exceptions.hpp"
#include "fuzz/LargeStack.hpp"
#include "mf/core/Pretty.hpp"
#include "mf/core/Walk.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/ParseWith.hpp"
#include "nuvo/MessageException.hpp"
#include "nuvo/Positive.hpp"
#include "nuvo/TextStream.hpp"
#include "tools/ErrorName.hpp"
#include "tools/TreeView.hpp"

namespace mffuzz {

// The longest canonical text that is read back (1 MiB, 256 times the fuzzers' longest input).
constexpr std::size_t max_read_back = std::size_t(1) << 20;

// How long one input may take before the fuzzers (scripts/fuzz reads this number) and the
// regression test count it as a hang.
constexpr double seconds_per_input = 25;

// The longest each form of a parsed tree may be: factor bytes per byte of input, plus slack.
// The tightest inputs: a postfix operator of one byte (the transpose, a quote mark after its
// operand) prints as a call of 11 bytes, "transpose(" and ")"; a node of one or two bytes
// takes a line of the tree, indented by up to 80 spaces and led by its depth, or some 45
// bytes of JSON.
struct OutputBound {
    char const* form;
    std::size_t factor;
    std::size_t slack;
};
constexpr OutputBound canonical_bound{"canonical text", 16, 64};
constexpr OutputBound pretty_bound{"pretty text", 16, 64};
constexpr OutputBound tree_bound{"tree", 128, 256};
constexpr OutputBound json_bound{"JSON document", 64, 256};

// Empty when `output` keeps within `bound` for an input of `input` bytes.
inline std::string check_bound(OutputBound const& bound, std::size_t input, std::string const& output) {
    if (output.size() <= bound.factor * input + bound.slack) return {};
    return std::string("the ") + bound.form + " of a text of " + std::to_string(input) + " bytes has " +
           std::to_string(output.size()) + " bytes, more than " + std::to_string(bound.factor) + " per byte + " +
           std::to_string(bound.slack);
}

// Empty when every form of `tree`, read from `text`, keeps within its bound.
template <typename Result>
std::string check_output_bounds(std::string const& text, Result const& tree, std::string const& canonical) {
    std::string const tree_text = nuvo::written_text(
        [&](std::ostream& out) { mf::tools::write_tree(out, mf::tools::Item(tree)); });
    std::string const json_text = nuvo::written_text(
        [&](std::ostream& out) { mf::tools::write_json(out, mf::tools::Item(tree)); });
    for (std::string const& problem :
         {check_bound(canonical_bound, text.size(), canonical),
          check_bound(pretty_bound, text.size(), mf::core::to_pretty_string(tree)),
          check_bound(tree_bound, text.size(), tree_text), check_bound(json_bound, text.size(), json_text)})
        if (!problem.empty()) return problem;
    return {};
}

// The deepest bracket nesting of a text, not counting brackets inside quoted strings.
inline std::size_t bracket_depth(std::string const& text) {
    std::size_t depth = 0, deepest = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
            continue;
        }
        switch (c) {
            case '"': quoted = true; break;
            case '(':
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                break;
            case ')':
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

// An exception that should not have left Parse, with its dynamic type (describe_error names
// only the library's own types and a few standard ones).
inline std::string describe_unexpected(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (std::exception const& e) {
        return boost::core::demangle(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        return "an exception of a type not derived from std::exception";
    }
}

// The value each check starts its output from.
inline mf::core::Expression const& start_value(mf::core::Expression const*) {
    static mf::core::Expression const value = [] {
        mf::core::Expression e;
        mf::core::Parse()("sentinel(2, 3, 4).value + [1, 2; 3, 4]", e);
        return e;
    }();
    return value;
}

inline mf::core::Vector<mf::core::Assert> const& start_value(mf::core::Vector<mf::core::Assert> const*) {
    static mf::core::Vector<mf::core::Assert> const value = [] {
        mf::core::Vector<mf::core::Assert> v;
        mf::core::Parse()("{sentinel > 0 warning \"start:value\" \"before\" #s}", v);
        return v;
    }();
    return value;
}

// After an exception: empty when `out` still equals `start` and prints as `startText`.
template <typename Result> std::string unchanged(Result const& out, Result const& start, std::string const& startText) {
    std::string const now = mf::core::to_string(out);
    if (out == start && now == startText) return {};
    return "the output changed after " + mf::tools::describe_error(std::current_exception()) + " (it held '" +
           startText + "', now '" + now + "'" + (out == start ? ", still equal" : "") + ")";
}

// The stack both readings of the comparison run on (reserved, touched only as far as used):
// room for the deepest nesting allowed even for the rules alone, which take two to three
// times the stack of the shortcuts a level, and ten times that under the sanitizers.
constexpr std::size_t comparison_stack = std::size_t(1) << 30;

// What one reading gives: a tree and the ranges of its nodes in the order of a walk ("[b, e)"
// or "?" each), or the type and message of the exception.
template <typename Result> struct Reading {
    std::optional<Result> tree;
    std::string error;
    std::string ranges;
};

inline void append_ranges(mf::core::Expression const& tree, mf::core::SourceMap const& map, std::string& ranges) {
    mf::core::walk(tree, [&](mf::core::Expression const& node, std::size_t) {
        auto const range = map.range(node);
        ranges += range ? "[" + std::to_string(range->begin) + ", " + std::to_string(range->end) + ") " : "? ";
        return true;
    });
}
inline void append_ranges(mf::core::Vector<mf::core::Assert> const& asserts, mf::core::SourceMap const& map,
                          std::string& ranges) {
    for (auto const& a : asserts) append_ranges(a.condition(), map, ranges);
}

template <typename Result> Reading<Result> reading_of(std::string const& text, bool shortcuts) {
    Reading<Result> reading;
    try {
        Result out;
        mf::core::SourceMap map;
        mf::core::syntax::parse_with(text, out, mf::core::syntax::ParseOptions{shortcuts, nullptr, &map});
        append_ranges(out, map, reading.ranges);
        reading.tree = std::move(out);
    } catch (...) {
        reading.error = describe_unexpected(std::current_exception());
    }
    return reading;
}

// Empty when the shortcuts and the rules alone read `text` alike.
template <typename Result> std::string compare_with_rules(std::string const& text, Reading<Result>& fast) {
    Reading<Result> rules;
    if (!run_on_stack(comparison_stack, [&] {
            fast = reading_of<Result>(text, true);
            rules = reading_of<Result>(text, false);
        }))
        return "no thread for the comparison with the rules";
    auto said = [](Reading<Result> const& r) { return r.tree ? "a tree" : r.error; };
    if (fast.tree.has_value() != rules.tree.has_value() || (!fast.tree && fast.error != rules.error))
        return "the shortcuts give " + said(fast) + ", the rules alone " + said(rules);
    if (fast.tree && !(*fast.tree == *rules.tree))
        return "the shortcuts give '" + mf::core::to_string(*fast.tree) + "', the rules alone '" +
               mf::core::to_string(*rules.tree) + "'";
    if (fast.ranges.find('?') != std::string::npos) return "a node without a range: " + fast.ranges;
    if (fast.ranges != rules.ranges)
        return "the shortcuts give the ranges " + fast.ranges + ", the rules alone " + rules.ranges;
    return {};
}

inline mf::core::SyntaxDiagnosis diagnosis_of(std::string const& text, mf::core::Expression const*) {
    return mf::core::diagnose(text);
}
inline mf::core::SyntaxDiagnosis diagnosis_of(std::string const& text, mf::core::Vector<mf::core::Assert> const*) {
    return mf::core::diagnose_asserts(text);
}

// Empty when the place of `error`, a SyntaxError that Parse raised for `text`, is the place
// of the syntax error that the diagnosis of the text finds.
template <typename Result>
std::string placed_as_diagnosed(std::string const& text, lang::core::SyntaxError const& error) {
    mf::core::SyntaxDiagnosis const diagnosis = diagnosis_of(text, static_cast<Result const*>(nullptr));
    if (typeid(error) != typeid(lang::core::SyntaxError) || diagnosis.construction) return {};
    if (error.offset() == diagnosis.offset && error.line() == diagnosis.line && error.column() == diagnosis.column &&
        error.expected() == diagnosis.expected)
        return {};
    return "Parse places its syntax error at byte " + std::to_string(error.offset()) + ", the diagnosis says " +
           diagnosis.message();
}

template <typename Result> std::string check_parse(std::string const& text) {
    Reading<Result> mapped;
    if (std::string problem = compare_with_rules<Result>(text, mapped); !problem.empty()) return problem;
    using mf::tools::describe_error;
    Result const& start = start_value(static_cast<Result const*>(nullptr));
    std::string const startText = mf::core::to_string(start);
    Result out = start;
    try {
        mf::core::Parse()(text, out);
    } catch (lang::core::SyntaxError const& error) {
        if (std::string problem = unchanged(out, start, startText); !problem.empty()) return problem;
        return placed_as_diagnosed<Result>(text, error);
    } catch (nuvo::MessageException const&) {
        return unchanged(out, start, startText);
    } catch (nuvo::Positive<double>::NonPositiveValueFound const&) {
        return unchanged(out, start, startText);
    } catch (...) {
        return "unexpected exception " + describe_unexpected(std::current_exception());
    }

    if (!mapped.tree || !(*mapped.tree == out)) return "a parse with a source map gives another result";
    std::string const printed = mf::core::to_string(out);
    std::string const unbounded = check_output_bounds(text, out, printed);
    if (!unbounded.empty()) return unbounded;
    if (printed.size() > max_read_back) return {};
    Result again;
    try {
        mf::core::Parse()(printed, again);
    } catch (lang::core::NestingTooDeep const&) {
        if (bracket_depth(printed) > bracket_depth(text)) return {};
        return "canonical text '" + printed + "' does not read back: " + describe_error(std::current_exception());
    } catch (...) {
        return "canonical text '" + printed + "' does not read back: " + describe_error(std::current_exception());
    }
    if (!(again == out)) return "canonical text '" + printed + "' reads back to another tree";
    std::string const reprinted = mf::core::to_string(again);
    if (reprinted != printed) return "canonical text '" + printed + "' reprints as '" + reprinted + "'";
    return {};
}

inline std::string check_expression(std::string const& text) { return check_parse<mf::core::Expression>(text); }
inline std::string check_asserts(std::string const& text) {
    return check_parse<mf::core::Vector<mf::core::Assert>>(text);
}

}  // namespace mffuzz
