// How nodes hold what they hold: operand lists of one or two handles kept in the list itself
// and longer ones shared, paths whose parts live in their node's block, and one block per
// node of a parsed tree.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kernel_nodes.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "mf/core/Walk.hpp"
#include "nuvo/BlockCache.hpp"

namespace {

using namespace mf::core;
using namespace kerneltest;
namespace lc = lang::core;

std::vector<Expression> leaves(std::size_t n) {
    std::vector<Expression> items;
    for (std::size_t k = 0; k < n; ++k) items.push_back(k % 2 ? i(static_cast<int>(k)) : var("x" + std::to_string(k)));
    return items;
}

// The list holds exactly these nodes (the same nodes, not equal copies), in order, whichever
// way it is read.
::testing::AssertionResult holds(Exprs1 const& list, std::vector<Expression> const& items) {
    if (list.size() != items.size() || list.empty())
        return ::testing::AssertionFailure() << "size " << list.size() << ", expected " << items.size();
    if (static_cast<std::size_t>(list.end() - list.begin()) != items.size())
        return ::testing::AssertionFailure() << "iterators span " << (list.end() - list.begin());
    std::size_t k = 0;
    for (Expression const& e : list) {
        if (!e.same_node(items[k]) || !list[k].same_node(items[k]))
            return ::testing::AssertionFailure() << "item " << k << " is " << to_string(e);
        ++k;
    }
    if (!list.front().same_node(items.front()) || !list.back().same_node(items.back()))
        return ::testing::AssertionFailure() << "front or back";
    return ::testing::AssertionSuccess();
}

struct Making {
    char const* how;
    std::function<Exprs1(std::vector<Expression> const&)> make;
};

Making const makings[] = {
    {"initializer list",
     [](std::vector<Expression> const& v) {
         switch (v.size()) {
         case 1: return Exprs1{v[0]};
         case 2: return Exprs1{v[0], v[1]};
         case 3: return Exprs1{v[0], v[1], v[2]};
         default: return Exprs1{v[0], v[1], v[2], v[3]};
         }
     }},
    {"vector", [](std::vector<Expression> const& v) { return Exprs1(v); }},
    {"shared list kept elsewhere", [](std::vector<Expression> const& v) { return Exprs1(nuvo::SharedVector<Expression>(v)); }},
    {"shared list moved in",
     [](std::vector<Expression> const& v) {
         nuvo::SharedVector<Expression> list(v);
         return Exprs1(std::move(list));
     }},
    {"shared list moved in while a copy lives",
     [](std::vector<Expression> const& v) {
         nuvo::SharedVector<Expression> list(v);
         nuvo::SharedVector<Expression> const copy = list;
         Exprs1 made(std::move(list));
         EXPECT_EQ(copy.size(), v.size());  // the copy keeps its items
         for (std::size_t k = 0; k < v.size(); ++k) EXPECT_TRUE(copy[k].same_node(v[k]));
         return made;
     }},
    {"one or two handles",
     [](std::vector<Expression> const& v) { return v.size() == 1 ? Exprs1(v[0]) : v.size() == 2 ? Exprs1(v[0], v[1]) : Exprs1(v); }},
};

TEST(OperandLists, HoldTheirItemsHoweverTheyAreMade) {
    for (auto const& making : makings)
        for (std::size_t n = 1; n <= 4; ++n) {
            auto const items = leaves(n);
            Exprs1 const list = making.make(items);
            EXPECT_TRUE(holds(list, items)) << making.how << ", " << n << " items";
        }
}

TEST(OperandLists, AreNeverEmpty) {
    EXPECT_THROW(Exprs1(std::vector<Expression>{}), lc::InvalidExpressions1);
    EXPECT_THROW(Exprs1(nuvo::SharedVector<Expression>()), lc::InvalidExpressions1);
    nuvo::SharedVector<Expression> none;
    EXPECT_THROW(Exprs1(std::move(none)), lc::InvalidExpressions1);
    EXPECT_THROW(Exprs1(std::initializer_list<Expression>{}), lc::InvalidExpressions1);
    Exprs1 const defaulted;
    ASSERT_EQ(defaulted.size(), 1u);
    EXPECT_TRUE(defaulted[0] == Expression());
}

// Copies and assignments between lists of every length, the kept and the shared kind alike,
// leave each list with the items it was given; the source keeps its own.
TEST(OperandLists, CopiesAndAssignmentsKeepTheItems) {
    for (std::size_t from = 1; from <= 3; ++from)
        for (std::size_t to = 1; to <= 3; ++to) {
            auto const source = leaves(from), target = leaves(to);
            Exprs1 a(source), b(target);
            Exprs1 const copy(a);
            EXPECT_TRUE(holds(copy, source));
            b = a;
            EXPECT_TRUE(holds(b, source)) << from << " over " << to;
            EXPECT_TRUE(holds(a, source));
            Exprs1 c(target);
            c = std::move(b);
            EXPECT_TRUE(holds(c, source)) << from << " moved over " << to;
            Exprs1 moved(std::move(c));
            EXPECT_TRUE(holds(moved, source));
            auto& self = moved;
            moved = self;
            EXPECT_TRUE(holds(moved, source)) << "assigned to itself";
        }
}

TEST(OperandLists, CompareTheirItems) {
    auto const two = leaves(2), three = leaves(3);
    EXPECT_TRUE(Exprs1(two) == Exprs1(leaves(2)));  // distinct but equal trees
    EXPECT_TRUE(Exprs1(three) == Exprs1(leaves(3)));
    EXPECT_FALSE(Exprs1(two) == Exprs1(three));
    EXPECT_FALSE(Exprs1(three) == Exprs1(two));
    EXPECT_TRUE(Exprs1(two) != Exprs1(two[1], two[0]));
    EXPECT_TRUE((Exprs1(three) != Exprs1{three[0], three[1], i(99)}));
}

// A node keeps its operands when every other handle of them is gone.
TEST(OperandLists, ANodeKeepsItsOperands) {
    for (std::size_t n = 1; n <= 3; ++n) {
        Expression node;
        {
            auto items = leaves(n);
            node = Op(Exprs1(std::move(items)), lc::op::plus);
        }
        std::string expected = "plus(";
        for (std::size_t k = 0; k < n; ++k) expected += (k ? ", " : "") + to_string(leaves(n)[k]);
        EXPECT_EQ(to_string(node), expected + ")");
    }
}

// Paths of every shape: a bare name, one too long for a string's own buffer, container
// elements, indexes.
std::vector<lc::ValuePath> paths() {
    lc::PathElementIndex const index(3, lc::ArraySize{4, 5});
    return {vpath("a"),
            vpath("a_name_longer_than_a_short_string"),
            vpath("a.b.c"),
            lc::ValuePath(lc::ContainerPath({element("s", index)}), lc::ValueTail(lc::PathElementName(u"t"), index)),
            lc::ValuePath(lc::PathElementName(u"name")),
            lc::ValuePath()};
}

// A path node keeps its path's parts in its own block; a path copied out of the node has
// them too once the node is gone.
TEST(PathNodes, APathCopiedOutOfItsNodeOutlivesIt) {
    for (auto const& path : paths()) {
        std::string const text = to_string(Expression(path));
        Expression node = path;
        lc::ValuePath copy = node.get<lc::ValuePath>();
        lc::ValuePath assigned;
        assigned = node.get<lc::ValuePath>();
        lc::ValuePath moved(std::move(copy));
        node = Expression();
        Expression const reuse = var("z.z");  // takes the block just freed, and writes over it
        EXPECT_TRUE(moved == path) << text;
        EXPECT_TRUE(assigned == path) << text;
        EXPECT_EQ(to_string(Expression(moved)), text);
        lc::ValuePath again = assigned;  // copies of a copy share its parts
        EXPECT_EQ(&again.tail(), &assigned.tail());
    }
}

// Making a node of a path leaves the path as it was, whether others share its parts or not.
TEST(PathNodes, MakingANodeLeavesThePathItCameFrom) {
    for (auto const& path : paths()) {
        lc::ValuePath const shared = path;
        lc::ValuePath alone = path;
        Expression const fromShared(shared);
        Expression const fromMoved(std::move(alone));
        EXPECT_TRUE(shared == path);
        EXPECT_TRUE(fromShared.get<lc::ValuePath>() == path);
        EXPECT_TRUE(fromMoved.get<lc::ValuePath>() == path);
        EXPECT_TRUE(fromShared == fromMoved);
        EXPECT_EQ(Expression::make<lc::ValuePath>(path.container(), path.tail()), fromShared);
    }
}

TEST(PathNodes, AreMadeFromTheArgumentsOfAnyPathConstructor) {
    lc::ValuePath const path = vpath("a.b");
    EXPECT_EQ(Expression::make<lc::ValuePath>(path), Expression(path));
    EXPECT_EQ(Expression::make<lc::ValuePath>(path.container(), path.tail()), Expression(path));
    EXPECT_EQ(Expression::make<lc::ValuePath>(), Expression(lc::ValuePath()));
    EXPECT_EQ(Expression::make<lc::ValuePath>(lc::PathElementName(u"n")), Expression(vpath("n")));
    EXPECT_TRUE(path == vpath("a.b"));
}

// A path node of one name made straight from the name's bytes is the node of that name.
TEST(PathNodes, AreMadeFromTheBytesOfAName) {
    for (std::string const& name :
         std::vector<std::string>{"n", "abcdefg", "abcdefgh", "a_name_longer_than_a_short_string", std::string(63, 'q')}) {
        Expression const made = Expression::make<lc::ValuePath>(name.data(), name.data() + name.size());
        EXPECT_EQ(made, Expression(vpath(name))) << name;
        EXPECT_TRUE(made.get<lc::ValuePath>().tail().name().text() == ascii(name)) << name;
        EXPECT_FALSE(made.get<lc::ValuePath>().tail().index()) << name;
        EXPECT_TRUE(made.get<lc::ValuePath>().container().empty()) << name;
        EXPECT_EQ(to_string(made), name);
    }
}

TEST(PathNodes, TheDefaultPathIsEmpty) {
    lc::ValuePath const none;
    EXPECT_TRUE(none.container().empty());
    EXPECT_TRUE(none.tail().name().text().empty());
    EXPECT_FALSE(none.tail().index());
    EXPECT_TRUE(none == lc::ValuePath());
    EXPECT_FALSE(none == vpath("a"));
}

#if NUVO_BLOCK_CACHE
// Freeing a tree gives back every block its nodes and lists took, and nothing that another
// handle still holds: operands and operand lists shared with a tree that lives on stay whole,
// through every kind of parent (operators with operands in the node or in a list of their
// own, constants that hold storage, kinds with operands of their own).
TEST(NodeBlocks, FreeingATreeGivesBackItsBlocksAndKeepsWhatIsShared) {
    struct Case {
        char const* what;
        // The tree to free, and a handle of something that outlives it (or none).
        std::function<std::pair<Expression, Expression>()> make;
    };
    auto const three = [] { return Exprs1{var("a"), i(2), var("b")}; };
    Case const cases[] = {
        {"two operands", [] { return std::make_pair(op(lc::op::plus, {var("a"), i(1)}), Expression()); }},
        {"a list of operands", [&] { return std::make_pair(Expression(Op(three(), lc::op::plus)), Expression()); }},
        {"an operand held elsewhere",
         [] {
             Expression const kept = op(lc::op::times, {var("x"), var("y")});
             return std::make_pair(op(lc::op::plus, {kept, op(lc::op::minus, {kept, i(3)})}), kept);
         }},
        {"a list shared with another node",
         [&] {
             Exprs1 const list = three();
             Expression const other = Op(list, lc::op::times);
             return std::make_pair(op(lc::op::minus, {Expression(Op(list, lc::op::plus)), i(4)}), other);
         }},
        {"constants with storage",
         [] {
             return std::make_pair(op(lc::op::plus, {array(lc::type::Int32, {2, 1}, {si(1), si(2)}), tuple({lc::Constant(si(1))})}),
                                   Expression());
         }},
        {"operators under and over other kinds",
         [] {
             Expression const kept = Expression(Extract(op(lc::op::uminus, {var("k")}), 2));
             Expression inner = op(lc::op::plus, {Expression(Extract(kept, 1)), var("z")});
             return std::make_pair(Expression(Extract(op(lc::op::times, {inner, Expression(ToArray(inner))}), 1)), kept);
         }},
        {"[x] within [x] around an operand held elsewhere",
         [] {
             Expression const kept = op(lc::op::plus, {var("p"), i(5)});
             return std::make_pair(Expression(ToArray(Expression(ToArray(kept)))), kept);
         }},
    };
    for (auto const& c : cases) {
        std::size_t const before = nuvo::detail::block_caches.handed;
        {
            auto made = c.make();
            std::string const keptText = to_string(made.second);
            made.first = Expression();
            // New nodes take the blocks just freed and write over them.
            Expression const churn = op(lc::op::plus, {op(lc::op::plus, {var("w.w"), i(7)}), op(lc::op::minus, {i(8), var("v")})});
            EXPECT_EQ(to_string(made.second), keptText) << c.what;
        }
        EXPECT_EQ(nuvo::detail::block_caches.handed, before) << c.what;
    }
}

// Each node of a parsed tree takes one block from the caches, and nothing else of them: a
// path node the block of a node and its path's parts, any other node a node's block. The
// parse's own working blocks are back by the time it ends.
TEST(NodeBlocks, ATreeHoldsOneBlockPerNode) {
    auto const block = [](std::size_t bytes) {
        return (bytes + nuvo::detail::block_granule - 1) / nuvo::detail::block_granule * nuvo::detail::block_granule;
    };
    for (char const* text : {"a", "2.5", "a + b", "sin(a) * 3", "(a - 10) / (b + c * 2)", "x'", "-y",
                             "a_name_longer_than_a_short_string + b"}) {
        Expression tree;
        Parse()("1", tree);  // the grammar is built
        std::size_t const before = nuvo::detail::block_caches.handed;
        Parse()(text, tree);
        // The node of "1" went back meanwhile.
        std::size_t const held = nuvo::detail::block_caches.handed - before + block(sizeof(detail::Node));
        std::size_t expected = 0;
        walk(tree, [&](Expression const& node, std::size_t) {
            expected += block(node.kind() == Kind::ValuePath ? detail::path_node_bytes : sizeof(detail::Node));
            return true;
        });
        EXPECT_EQ(held, expected) << text;
    }
}
#endif

}  // namespace
