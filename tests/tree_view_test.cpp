// The tree views of mfparse (tools/TreeView.hpp): the JSON document is valid JSON that holds
// the same nodes, in the same order and at the same depths, as the indented tree; the values
// come out as what they are; and trees a million levels deep are written without recursion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestSupport.hpp"
#include "mf/core/Walk.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "tools/TreeView.hpp"

namespace {

using mf::core::Expression;
using mf::core::Parse;
using Nodes = std::vector<std::pair<std::string, std::size_t>>;  // kind and depth, in order

std::string tree_of(mf::tools::Item const& item) {
    std::ostringstream out;
    mf::tools::write_tree(out, item);
    return out.str();
}

std::string json_of(mf::tools::Item const& item) {
    std::ostringstream out;
    mf::tools::write_json(out, item);
    return out.str();
}

// The kind and depth of each line of an indented tree (no line is deeper than max_indent).
Nodes tree_nodes(std::string const& tree) {
    Nodes nodes;
    std::istringstream lines(tree);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t const indent = line.find_first_not_of(' ');
        std::string const rest = line.substr(indent);
        nodes.emplace_back(rest.substr(0, rest.find(' ')), indent / 2);
    }
    return nodes;
}

// The nodes a member of a JSON node holds: an object, or the objects of an array.
template <typename Json, typename F> void for_each_child_node(Json const& node, F&& f) {
    for (auto const& [key, member] : node.items()) {
        if (member.is_object()) f(member);
        if (member.is_array())
            for (auto const& element : member)
                if (element.is_object()) f(element);
    }
}

// The kind and depth of each node of a JSON document, in order (members keep their order).
Nodes json_nodes(nlohmann::ordered_json const& document) {
    Nodes nodes;
    std::vector<std::pair<nlohmann::ordered_json const*, std::size_t>> stack{{&document, 0}};
    while (!stack.empty()) {
        auto const [node, depth] = stack.back();
        stack.pop_back();
        nodes.emplace_back(node->at("kind").get<std::string>(), depth);
        std::size_t const first = stack.size();
        for_each_child_node(*node, [&](nlohmann::ordered_json const& child) { stack.emplace_back(&child, depth + 1); });
        std::reverse(stack.begin() + first, stack.end());
    }
    return nodes;
}

TEST(TreeView, JsonIsValidAndHoldsTheNodesOfTheTree) {
    std::set<std::string> kinds;
    for (char const* text : mftest::every_kind_texts()) {
        Expression e;
        Parse()(text, e);
        std::string const json = json_of(mf::tools::Item(e));
        EXPECT_EQ(json.find('\n'), std::string::npos) << text;
        nlohmann::ordered_json document;
        ASSERT_NO_THROW(document = nlohmann::ordered_json::parse(json)) << json;
        Nodes const fromJson = json_nodes(document);
        EXPECT_EQ(fromJson, tree_nodes(tree_of(mf::tools::Item(e)))) << text;
        for (auto const& node : fromJson) kinds.insert(node.first);
    }
    // Guards the table above: it must hold every kind of node.
    for (std::size_t id = 0; id < mf::core::kind_count; ++id)
        EXPECT_EQ(kinds.count(mf::core::kind_name(id)), 1u) << mf::core::kind_name(id) << " is not in the table";
    EXPECT_EQ(kinds.count("Function"), 1u);
    EXPECT_EQ(kinds.count("Assert"), 1u);
}

nlohmann::json document_of(std::string const& text) {
    Expression e;
    Parse()(text, e);
    return nlohmann::json::parse(json_of(mf::tools::Item(e)));
}

// Children are members named by their role, or lists; taken in member order they are the
// children of mf::core::for_each_child.
TEST(TreeView, JsonChildrenAreNamedByRoleInTheOrderOfTheWalk) {
    for (char const* text : mftest::every_kind_texts()) {
        Expression e;
        Parse()(text, e);
        std::vector<std::string> walked, written;
        mf::core::walk(e, [&](Expression const& node, std::size_t) {
            walked.push_back(mf::core::kind_name(node.kind()));
            return true;
        });
        for (auto const& node : json_nodes(nlohmann::ordered_json::parse(json_of(mf::tools::Item(e)))))
            if (node.first != "Function" && node.first != "Assert") written.push_back(node.first);
        EXPECT_EQ(written, walked) << text;
    }
    struct Row {
        char const* text;
        char const* pointer;  // to a ValuePath child
        char const* path;
    };
    Row const rows[] = {
        {"(a ? b : c)", "/condition", "a"},
        {"(a .? b : c)", "/then", "b"},
        {"(a ? b : c)", "/else", "c"},
        {"x#[i]", "/index", "i"},
        {"x@[i, j]", "/indices/1", "j"},
        {"x[i]{2}", "/base/base", "x"},
        {"@f(a, b)", "/arguments/1", "b"},
        {"@(p)(p){q}(a)", "/callee/extras/0", "q"},
        {"update<@(p)(p){}>(a, b)", "/second", "b"},
        {"tf<p, @(s)(s){}, @(s)(q){}>(u)", "/denominator/body", "q"},
        {"tf<p, @(s)(s){}, @(s)(q){}>(u)", "/operand", "u"},
        {"assert x {y > 0 error \"a:b\" \"t\"}", "/asserts/0/condition/operands/0", "y"},
        {"(x)$[noevent]", "/operand", "x"},
        {"delay(a, b, c, d)", "/operands/3", "d"},
    };
    for (Row const& row : rows) {
        nlohmann::json const document = document_of(row.text);
        nlohmann::json::json_pointer const pointer(row.pointer);
        ASSERT_TRUE(document.contains(pointer)) << row.text << " " << row.pointer << ": " << document;
        EXPECT_EQ(document[pointer]["path"], row.path) << row.text << " " << row.pointer;
    }
}

TEST(TreeView, AssertionListsAreOneNode) {
    mf::core::Vector<mf::core::Assert> asserts;
    Parse()("{x > 0 error \"a:b\" \"t\" y < 1 info \"\" \"\"}", asserts);
    nlohmann::ordered_json const document = nlohmann::ordered_json::parse(json_of(mf::tools::Item(asserts)));
    Nodes const expected{{"AssertList", 0}, {"Assert", 1}, {"Op", 2},        {"ValuePath", 3}, {"Constant", 3},
                         {"Assert", 1},     {"Op", 2},     {"ValuePath", 3}, {"Constant", 3}};
    EXPECT_EQ(json_nodes(document), expected);
    EXPECT_EQ(tree_nodes(tree_of(mf::tools::Item(asserts))), expected);
    EXPECT_EQ(json_of(mf::tools::Item(mf::core::Vector<mf::core::Assert>())),
              "{\"kind\":\"AssertList\",\"asserts\":[]}");
}

TEST(TreeView, ScalarsAreJsonNumbersThatReadBackExactly) {
    for (char const* text : {"0.1", "-0.0", "1e-300", "4.9e-324", "1.7976931348623157e308", "-2.5"}) {
        nlohmann::json const document = document_of(text);
        EXPECT_EQ(document["type"], "double");
        ASSERT_TRUE(document["value"].is_number_float()) << text;
        Expression e;
        Parse()(text, e);
        double const expected = *e.get<lang::core::Constant>().scalar().get_if<double>();
        double const actual = document["value"].get<double>();
        EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0) << text;
    }
    EXPECT_EQ(document_of("nan")["value"], "nan");
    EXPECT_EQ(document_of("-inf")["value"], "-inf");
    // Integers a double cannot hold exactly are strings: common readers would round them.
    EXPECT_EQ(document_of("18446744073709551615i")["value"], "18446744073709551615");
    EXPECT_EQ(document_of("9007199254740993i")["value"], "9007199254740993");
    EXPECT_EQ(document_of("9007199254740992i")["value"], 9007199254740992u);
    EXPECT_EQ(document_of("der<9007199254740993>(x)")["n"], "9007199254740993");
    EXPECT_EQ(document_of("colon<1, 9007199254740993>")["bounds"], nlohmann::json::array({1, "9007199254740993"}));
    EXPECT_EQ(document_of("2147483648")["value"].get<int>(), -2147483647 - 1);
    EXPECT_EQ(document_of("true")["value"], true);
    nlohmann::json const uniform = document_of("uniform<5i, 2, 3>");
    EXPECT_EQ(uniform["type"], "uint64");
    EXPECT_EQ(uniform["value"], 5);
    EXPECT_EQ(uniform["size"], nlohmann::json::array({2, 3}));
}

TEST(TreeView, ValuesHaveTheirNames) {
    nlohmann::json const sample = document_of("sample(0.5, 0)");
    EXPECT_EQ(sample["period"], 0.5);
    EXPECT_EQ(sample["offset"], 0.0);
    nlohmann::json const accum = document_of("sum<2>(x)");
    EXPECT_EQ(accum["accum"], "sum");
    EXPECT_EQ(accum["n"], 2);
    nlohmann::json const array = document_of("[[1, 2], [3, 4]]");
    EXPECT_EQ(array["element"], "int32");
    EXPECT_EQ(array["size"], nlohmann::json::array({1, 2, 2}));
    EXPECT_EQ(array["text"], "[[1, 2], [3, 4]]");
    EXPECT_EQ(document_of("dot<<a>:b, 1>")["path"], "<a>:b");
    EXPECT_EQ(document_of("\"my block\".x")["path"], "\"my block\".x");
    EXPECT_EQ(document_of("@lib.f()")["callee"], "lib.f");
    EXPECT_EQ(document_of("(x)$[require<continuous>]")["tag"], "require<continuous>");
    nlohmann::json const function = document_of("@(a, b)(a){c}(1)")["callee"];
    EXPECT_EQ(function["kind"], "Function");
    EXPECT_EQ(function["parameters"], nlohmann::json::array({"a", "b"}));
    EXPECT_EQ(function["body"]["path"], "a");
    EXPECT_EQ(function["extras"][0]["path"], "c");
}

// A large zero array is given by its type and extents, not element by element: the 108 bytes
// below once made a JSON document of gigabytes.
TEST(TreeView, ZeroArraysAreDescribedNotListed) {
    std::string const zero = "array<double, 8192, 8192>";
    std::string const text = "{" + zero + ", " + zero + ", " + zero + ", " + zero + "}";
    Expression e;
    Parse()(zero, e);
    nlohmann::json const document = nlohmann::json::parse(json_of(mf::tools::Item(e)));
    EXPECT_EQ(document["element"], "double");
    EXPECT_EQ(document["size"], nlohmann::json::array({8192, 8192}));
    EXPECT_EQ(document["text"], zero);
    EXPECT_EQ(tree_of(mf::tools::Item(e)), "Constant " + zero + " (double array 8192x8192)\n");
    Parse()(text, e);
    EXPECT_LT(json_of(mf::tools::Item(e)).size(), 4 * text.size());
    EXPECT_LT(tree_of(mf::tools::Item(e)).size(), 4 * text.size());
}

// Message texts are UTF-16 in the tree and UTF-8 in JSON; a lone surrogate becomes U+FFFD.
TEST(TreeView, MessageTextsAreUtf8) {
    mf::core::Vector<mf::core::Assert> asserts;
    Parse()("{x > 0 error \"a:b\" \"caf\xc3\xa9 \\uD83D\\uDE00 \\uD800 \\\"q\\\"\" #x}", asserts);
    nlohmann::json const document = nlohmann::json::parse(json_of(mf::tools::Item(asserts)));
    auto const& assertion = document["asserts"][0];
    EXPECT_EQ(assertion["text"], "caf\xc3\xa9 \xf0\x9f\x98\x80 \xef\xbf\xbd \"q\"");
    EXPECT_EQ(assertion["type"], "error");
    EXPECT_EQ(assertion["id"], "a:b");
    EXPECT_EQ(assertion["ids"], nlohmann::json::array({"x"}));
    // The tree line keeps the text exactly, in its quoted form.
    std::string const tree = tree_of(mf::tools::Item(asserts));
    EXPECT_NE(tree.find("Assert error \"a:b\" \"caf\xc3\xa9 \xf0\x9f\x98\x80 \\uD800 \\\"q\\\"\" #x\n"),
              std::string::npos)
        << tree;
}

// A chain folds into a tree as deep as it is long.
TEST(TreeView, MillionLevelTreesAreWrittenWithoutRecursion) {
    std::size_t const n = 1000000;
    std::string text = "x";
    for (std::size_t k = 1; k < n; ++k) text += " + x";
    Expression e;
    Parse()(text, e);
    std::size_t const nodes = 2 * n - 1;

    std::string const tree = tree_of(mf::tools::Item(e));
    std::size_t lines = 0, longest = 0, start = 0;
    for (std::size_t end; (end = tree.find('\n', start)) != std::string::npos; start = end + 1) {
        ++lines;
        longest = std::max(longest, end - start);
    }
    EXPECT_EQ(lines, nodes);
    EXPECT_LE(longest, 2 * mf::tools::max_indent + std::string("[999999] ValuePath x").size());

    std::string const json = json_of(mf::tools::Item(e));
    std::size_t count = 0;
    for (std::size_t at = 0; (at = json.find("{\"kind\":", at)) != std::string::npos; ++at) ++count;
    EXPECT_EQ(count, nodes);
    std::string const opening = "{\"kind\":\"Op\",\"op\":\"plus\",\"operands\":[{\"kind\":\"Op\"";
    EXPECT_EQ(json.compare(0, opening.size(), opening), 0);
    std::string const end = "{\"kind\":\"ValuePath\",\"path\":\"x\"}]}";
    EXPECT_EQ(json.compare(json.size() - end.size(), end.size(), end), 0);
}

}  // namespace
