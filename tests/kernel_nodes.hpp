/*
 * Turns plain C++ literals into kernel trees, so that a test can write a whole expression in one
 * line. Numbers become scalar constants, which are wrapped as constant expressions or assigned one
 * by one into arrays; dotted strings are split into names and become value paths, which serve as
 * variables, subsystem paths and function parameters. The larger builders take vectors of these
 * results and hand them to the node constructors. The functions keep no state, so calls can nest
 * in whatever order a test needs.
 */
#pragma once
// Short builders of kernel values and expression nodes, for the kernel tests.
#include <limits>
#include <string>
#include <vector>

#include "lang/core/Indexable.hpp"
#include "lang/core/QuotedString.hpp"
#include "mf/core/Expression.hpp"

namespace kerneltest {

using namespace mf::core;
namespace lc = lang::core;

using Exprs = lc::tmpl::Expressions<Expression>;
using Exprs1 = lc::tmpl::Expressions1<Expression>;

inline lc::ScalarConstant si(int v) { return lc::Scalar<int>(v); }
inline lc::ScalarConstant su(unsigned long v) { return lc::Scalar<unsigned long>(v); }
inline lc::ScalarConstant sd(double v) { return lc::Scalar<double>(v); }
inline lc::ScalarConstant sb(bool v) { return lc::Scalar<bool>(v); }

inline Expression constant(lc::ScalarConstant const& s) { return lc::Constant(s); }
inline Expression i(int v) { return constant(si(v)); }
inline Expression u(unsigned long v) { return constant(su(v)); }
inline Expression d(double v) { return constant(sd(v)); }
inline Expression b(bool v) { return constant(sb(v)); }

// An array of the type and size with the given leading elements, in storage order.
inline lc::Constant array_value(lc::type::Id base, lc::ArraySize const& size,
                                std::vector<lc::ScalarConstant> const& linear) {
    // The array starts with the elements Create gives it and then has just the listed ones
    // overwritten, so the list may be shorter than the array: Int32 of size {1, 2} with the list
    // {-1} prints as [-1, 0].
    lc::Constant c = lc::indexable::Create<lc::Constant>(lc::ArrayType(base, size));
    // Only the first index moves, so k walks the storage with the first extent running fastest:
    // for size {2, 2} the list 1, 3, 2, 4 gives the rows 1, 2 and 3, 4.
    for (unsigned long k = 0; k < linear.size(); ++k)
        lc::indexable::Assign(c, lc::Indexer(k, 1, 1, 1), lc::Constant(linear[k]), lc::Indexer(0, 1, 1, 1));
    return c;
}
inline Expression array(lc::type::Id base, lc::ArraySize const& size,
                        std::vector<lc::ScalarConstant> const& linear = {}) {
    return array_value(base, size, linear);
}
inline Expression tuple(std::vector<lc::Constant> const& items) { return lc::Constant(lc::Tuple(items)); }
inline lc::Constant value(Expression const& constant) { return constant.get<lc::Constant>(); }

// Widens each char by itself, with no UTF-8 decoding, so it suits ASCII text alone.
inline std::u16string ascii(std::string const& s) { return std::u16string(s.begin(), s.end()); }

inline lc::ValuePath upath(std::vector<std::u16string> const& names) {
    lc::ContainerPath::Elements container;
    // The last name is left for the tail. The bound is k + 1 < size because size - 1 would wrap
    // around for an empty list; names.back() below needs at least one name.
    for (std::size_t k = 0; k + 1 < names.size(); ++k)
        container.emplace_back(lc::PathElementName(names[k]), lc::PathElementIndex::none());
    return lc::ValuePath(lc::ContainerPath(container), lc::ValueTail(lc::PathElementName(names.back()), boost::none));
}
// A dotted ASCII path: "a.b.c".
inline lc::ValuePath vpath(std::string const& dotted) {
    // Starting with one empty name gives back() something to append to and makes the empty string
    // a path of one empty name. A dot opens the next name, so "a.b" ends as a and b.
    std::vector<std::u16string> names{u""};
    for (char c : dotted) {
        if (c == '.')
            names.emplace_back();
        else
            names.back() += static_cast<char16_t>(c);
    }
    return upath(names);
}
inline Expression var(std::string const& dotted) { return vpath(dotted); }

inline lc::ContainerPathElement element(std::string const& name,
                                        lc::PathElementIndex const& index = lc::PathElementIndex::none()) {
    return lc::ContainerPathElement(lc::PathElementName(ascii(name)), index);
}

inline SubsystemValuePath subsystem_path(std::vector<std::string> const& subsystem, lc::ValuePath const& path) {
    SubsystemId id;
    for (auto const& name : subsystem) id.push_back(element(name));
    return SubsystemValuePath(id, path);
}

inline Expression op(lc::op::Id id, std::vector<Expression> const& operands) { return Op(Exprs1(operands), id); }

inline Function fn(std::vector<std::string> const& parameters, Expression const& body,
                   std::vector<Expression> const& extras = {}) {
    std::vector<lc::ValuePath> paths;
    for (auto const& p : parameters) paths.push_back(vpath(p));
    return Function(lc::tmpl::Expressions<lc::ValuePath>(paths), body, Exprs(extras));
}

inline nuvo::OrnId id(std::string const& text) { return nuvo::detail::OrnIdCheck()(text.data(), text.size()); }
inline nuvo::MessageId message_id(std::string const& text) {
    return nuvo::detail::MessageIdCheck()(text.data(), text.size());
}

inline Assert assertion(Expression const& condition, lc::AssertType type, std::string const& msgid,
                        std::u16string const& text, std::vector<std::string> const& ids) {
    std::vector<nuvo::OrnId> names;
    for (auto const& n : ids) names.push_back(id(n));
    return Assert(condition, type, message_id(msgid), lc::BasicQuotedString<std::u16string>(text),
                  nuvo::SharedVector<nuvo::OrnId>(names));
}

inline Expression tag(Expression const& x, TagData const& data) { return Tag(x, data); }

}  // namespace kerneltest
