// Random trees of every node kind, and random assertion lists: each prints to a canonical text
// that reads back to an equal tree, which prints the same text again. The seeds are fixed, so
// a failure names the seed and the text that reproduce it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <locale>
#include <sstream>
#include <utility>
#include <vector>

#include "ParseCheck.hpp"
#include "TreeGenerator.hpp"
#include "mf/core/Pretty.hpp"
#include "mf/core/Walk.hpp"

namespace {

using mf::core::Expression;

constexpr std::uint64_t base_seed = 20240611;
constexpr std::uint64_t seed_count = 2000;
constexpr int max_reported = 20;

// Depths 4 to 6, by seed.
int depth_of(std::uint64_t seed) { return 4 + static_cast<int>(seed % 3); }

TEST(RoundTripProperty, RandomTreesReadBackEqualAndPrintTheSame) {
    int failures = 0;
    for (std::uint64_t seed = base_seed; seed < base_seed + seed_count && failures < max_reported; ++seed) {
        mftest::TreeGenerator generate(seed);
        Expression const tree = generate.expression(depth_of(seed));
        auto const result = mftest::round_trips(tree);
        if (!result) ++failures;
        EXPECT_TRUE(result) << "seed " << seed << ", depth " << depth_of(seed);
    }
}

TEST(RoundTripProperty, RandomAssertionListsReadBackEqualAndPrintTheSame) {
    int failures = 0;
    for (std::uint64_t seed = base_seed; seed < base_seed + seed_count && failures < max_reported; ++seed) {
        mftest::TreeGenerator generate(seed);
        mf::core::Vector<mf::core::Assert> const list = generate.asserts(depth_of(seed) - 1);
        auto const result = mftest::round_trips(list);
        if (!result) ++failures;
        EXPECT_TRUE(result) << "seed " << seed << ", depth " << depth_of(seed) - 1;
    }
}

// Digits grouped in threes, as a program may set for its global locale.
struct GroupedDigits : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

std::size_t first_difference(std::string const& a, std::string const& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

// Trees are full of numbers of every size; none of them may take the locale's number format,
// whether it is the global one or one given to the stream, in the canonical or the pretty text.
TEST(RoundTripProperty, RandomTreesPrintTheSameTextUnderAnyLocale) {
    std::vector<std::pair<std::string, std::string>> classic;  // canonical and pretty texts
    for (std::uint64_t seed = base_seed; seed < base_seed + seed_count / 4; ++seed) {
        mftest::TreeGenerator generate(seed);
        Expression const tree = generate.expression(depth_of(seed));
        classic.emplace_back(mf::core::to_string(tree), mf::core::to_pretty_string(tree));
    }
    std::locale const grouped(std::locale::classic(), new GroupedDigits);
    struct Restore {
        std::locale previous;
        ~Restore() { std::locale::global(previous); }
    } const restore{std::locale::global(grouped)};
    int failures = 0;
    for (std::uint64_t seed = base_seed; seed < base_seed + seed_count / 4 && failures < max_reported; ++seed) {
        mftest::TreeGenerator generate(seed);
        Expression const tree = generate.expression(depth_of(seed));
        std::ostringstream imbued;
        imbued.imbue(grouped);
        imbued << tree;
        auto const& [canonical, pretty] = classic[seed - base_seed];
        std::pair<std::string, std::string const&> const texts[] = {{mf::core::to_string(tree), canonical},
                                                                    {imbued.str(), canonical},
                                                                    {mf::core::to_pretty_string(tree), pretty}};
        for (auto const& [printed, expected] : texts) {
            if (printed == expected) continue;
            ++failures;
            std::size_t const at = first_difference(printed, expected);
            std::size_t const from = at < 40 ? 0 : at - 40;
            ADD_FAILURE() << "seed " << std::to_string(seed) << ": the text differs at byte " << std::to_string(at)
                          << ": '..." << printed.substr(from, 80) << "...' instead of '..." << expected.substr(from, 80)
                          << "...'";
        }
    }
}

bool is_suffix(mf::core::Kind kind) {
    using mf::core::Kind;
    return kind == Kind::BlockIndex || kind == Kind::ArrayIndex || kind == Kind::ScalarIndex || kind == Kind::Extract;
}

Expression const& suffix_base(Expression const& e) {
    if (auto b = e.get_if<mf::core::BlockIndex>()) return b->operands()[0];
    if (auto a = e.get_if<mf::core::ArrayIndex>()) return a->base();
    if (auto s = e.get_if<mf::core::ScalarIndex>()) return s->base();
    return e.get<mf::core::Extract>().base();
}

// Guards the property above: the trees it checks hold every node kind, below other nodes and
// as the base of a suffix, so that no kind escapes the round trip unnoticed.
TEST(RoundTripProperty, RandomTreesHoldEveryNodeKindAsChildAndAsSuffixBase) {
    constexpr std::size_t kinds = mf::core::kind_count;
    std::array<unsigned, kinds> asChild{}, asSuffixBase{};
    for (std::uint64_t seed = base_seed; seed < base_seed + seed_count; ++seed) {
        mftest::TreeGenerator generate(seed);
        Expression const tree = generate.expression(depth_of(seed));
        mf::core::walk(tree, [&](Expression const& e, std::size_t depth) {
            if (depth > 0) ++asChild[e.id()];
            if (is_suffix(e.kind())) ++asSuffixBase[suffix_base(e).id()];
            return true;
        });
    }
    for (std::size_t kind = 0; kind < kinds; ++kind) {
        EXPECT_GT(asChild[kind], 0u) << mf::core::kind_name(kind) << " never appears below another node";
        EXPECT_GT(asSuffixBase[kind], 0u) << mf::core::kind_name(kind) << " never appears as a suffix base";
    }
}

}  // namespace
