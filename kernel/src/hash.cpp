// The hash of expressions: the kinds of the nodes in pre-order, the number of children of
// each (together they fix the shape of the tree), and the values that tell most trees of one
// shape apart: constants' scalars, the last name of value paths, operator ids and orders.
// Each of these is compared by ==, so equal trees hash equal.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <boost/container_hash/hash.hpp>

#include "mf/core/Walk.hpp"

namespace mf {
namespace core {

namespace {

struct FieldHasher {
    std::size_t& seed;

    void operator()(lang::core::Constant const& c) const {
        if (!c.is_scalar()) return;
        std::visit(
            [&](auto const& s) {
                using T = std::decay_t<decltype(s.value)>;
                boost::hash_combine(seed, c.scalar().value().index());
                if constexpr (std::is_same_v<T, double>) {
                    std::uint64_t bits;  // == compares doubles by their bits
                    std::memcpy(&bits, &s.value, sizeof bits);
                    boost::hash_combine(seed, bits);
                } else {
                    boost::hash_combine(seed, s.value);
                }
            },
            c.scalar().value());
    }
    void operator()(lang::core::ValuePath const& p) const {
        boost::hash_combine(seed, std::hash<std::u16string>()(p.tail().name().text()));
    }
    void operator()(Op const& n) const { boost::hash_combine(seed, static_cast<unsigned>(n.id())); }
    void operator()(Der const& n) const { boost::hash_combine(seed, n.n()); }
    void operator()(Extract const& n) const { boost::hash_combine(seed, n.n()); }
    void operator()(Accum const& n) const { boost::hash_combine(seed, static_cast<unsigned>(n.id()) * 64 + n.n()); }
    void operator()(Extrema const& n) const { boost::hash_combine(seed, static_cast<unsigned>(n.id()) * 64 + n.n()); }
    // Other kinds add no more than their kind and shape.
    template <typename T> void operator()(T const&) const {}
};

}  // namespace

std::size_t hash_value(Expression const& expression) {
    std::size_t seed = 0;
    std::vector<Expression const*> pending{&expression};
    while (!pending.empty()) {
        Expression const& e = *pending.back();
        pending.pop_back();
        boost::hash_combine(seed, e.id());
        std::visit(FieldHasher{seed}, e.node().value);
        std::size_t const before = pending.size();
        for_each_child(e, [&](Expression const& child) { pending.push_back(&child); });
        boost::hash_combine(seed, pending.size() - before);
    }
    return seed;
}

}  // namespace core
}  // namespace mf
