// Value paths, container paths and subsystem value paths.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include <utility>

#include "mf/core/Nodes.hpp"
#include "mf/expr/parse/impl/PathGrammars.hpp"
#include "mf/expr/parse/impl/Placed.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

namespace {

using namespace lang::core;

// Builds path nodes in layers. A quoted string or an identifier gives a name, a name with an
// optional index gives a container step or a value tail, and steps followed by a tail give a value
// path. Each grammar matches its syntax first, then its action calls one of these function objects
// through a lazy phoenix wrapper to construct the node. Those that take non-const references move
// out of the parsed attributes, which are not used again afterwards.
struct NameFromQuotedImpl {
    PathElementName operator()(BasicQuotedString<std::u16string> const& text) const {
        return PathElementName(text.str());
    }
};
struct NameFromIdImpl {
    PathElementName operator()(nuvo::OrnId const& id) const { return PathElementName(id); }
};
// The first number is the index; the others are the extents of the array size.
struct MakeIndexImpl {
    // Needs at least one number, which mIndexList ensures by matching two or more: 3,4,5 gives
    // index 3 and an ArraySize made from the two extents 4 and 5.
    PathElementIndex operator()(PathElementIndexGrammar::Numbers const& numbers) const {
        return PathElementIndex(numbers.front(), ArraySize(numbers.data() + 1, numbers.size() - 1));
    }
};
struct MakeElementImpl {
    // A step without an index gets PathElementIndex::none(), whereas makeTail passes the optional
    // on as it is.
    ContainerPathElement operator()(PathElementName const& name, boost::optional<PathElementIndex> const& index) const {
        return ContainerPathElement(name, index ? *index : PathElementIndex::none());
    }
};
struct MakeContainerPathImpl {
    ContainerPath operator()(std::vector<ContainerPathElement>& elements) const {
        return ContainerPath(std::move(elements));
    }
};
struct MakeTailImpl {
    ValueTail operator()(PathElementName& name, boost::optional<PathElementIndex>& index) const {
        return ValueTail(std::move(name), std::move(index));
    }
};
struct MakeValuePathImpl {
    ValuePath operator()(std::vector<ContainerPathElement>& elements, ValueTail& tail) const {
        return ValuePath(ContainerPath(std::move(elements)), std::move(tail));
    }
};
struct MakeSubsystemPathImpl {
    SubsystemValuePath operator()(ContainerPath const& container, ValuePath const& path) const {
        // The steps are appended in path order; for an empty container path the loop adds nothing
        // and the id stays as default-constructed.
        SubsystemId subsystem;
        for (auto const& element : container) subsystem.push_back(element);
        return SubsystemValuePath(subsystem, path);
    }
};

boost::phoenix::function<NameFromQuotedImpl> const nameFromQuoted;
boost::phoenix::function<NameFromIdImpl> const nameFromId;
boost::phoenix::function<MakeIndexImpl> const makeIndex;
boost::phoenix::function<MakeElementImpl> const makeElement;
boost::phoenix::function<MakeContainerPathImpl> const makeContainerPath;
boost::phoenix::function<MakeTailImpl> const makeTail;
boost::phoenix::function<MakeValuePathImpl> const makeValuePath;
boost::phoenix::function<MakeSubsystemPathImpl> const makeSubsystemPath;

}  // namespace

using qi::_1;
using qi::_2;
using qi::_val;
using syntax::Expected;
using syntax::placed;
using namespace syntax::punct;

PathElementNameGrammar::PathElementNameGrammar() : PathElementNameGrammar::base_type(mPathElementName) {
    mPathElementName = placed(mQuoted.mQuotedString)[_val = nameFromQuoted(_1)] |
                       placed(mIds.mOrnId)[_val = nameFromId(_1)];
}

PathElementIndexGrammar::PathElementIndexGrammar() : PathElementIndexGrammar::base_type(mPathElementIndex) {
    qi::uint_parser<unsigned long> const uint;
    mIndex = uint;
    // The plus demands at least one extent after the index: "3,4" matches, "3" alone does not.
    mIndexList = placed(mIndex, Expected::index) >> +(comma >> placed(mIndex, Expected::index));
    mPathElementIndex = mIndexList[_val = makeIndex(_1)];
}

ContainerPathElementGrammar::ContainerPathElementGrammar()
    : ContainerPathElementGrammar::base_type(mContainerPathElement) {
    // The dot is not part of the step: in "a(1,2).b" this rule takes "a(1,2)" and leaves the dot
    // to the path rule that called it.
    mContainerPathElement = (placed(mNames.mPathElementName, Expected::name) >>
                             -('(' >> mIndexes.mPathElementIndex >> closeParen >>
                               syntax::expecting(Expected::dot)))[_val = makeElement(_1, _2)];
}

ContainerPathGrammar::ContainerPathGrammar() : ContainerPathGrammar::base_type(mContainerPath) {
    auto& element = mElements.mContainerPathElement;
    // eps lets an empty container path match, with no elements. A dot that no element follows is
    // given back by the list.
    mContainerPathElements = (element % '.') | qi::eps;
    mContainerPath = mContainerPathElements[_val = makeContainerPath(_1)];
}

ValueTailGrammar::ValueTailGrammar() : ValueTailGrammar::base_type(mValueTail) {
    // A tail has its index in braces, a container step in parentheses, so "x{1,2}" can only end a
    // value path.
    mValueTail = (placed(mNames.mPathElementName, Expected::name) >>
                  -('{' >> mIndexes.mPathElementIndex >> closeBrace))[_val = makeTail(_1, _2)];
}

SubsystemValuePathGrammar::SubsystemValuePathGrammar() : SubsystemValuePathGrammar::base_type(mSubsystemValuePath) {
    mSubsystemValuePath = ('<' >> mContainers.mContainerPath >> subsystemEnd >>
                           mValues.mValuePath)[_val = makeSubsystemPath(_1, _2)];
}

}  // namespace core
}  // namespace mf

namespace lang {
namespace core {

ValuePathGrammar::ValuePathGrammar() : ValuePathGrammar::base_type(mValuePath) {
    using mf::core::makeValuePath;
    using qi::_1;
    using qi::_2;
    using qi::_val;
    auto& element = mElements.mContainerPathElement;
    auto& tail = mTails.mValueTail;
    // Wrapped as a proto terminal so that it can stand in a Qi expression; where it fails, the
    // loop below ends before trying a step.
    typename boost::proto::terminal<mf::core::syntax::MayStartContainerStep>::type const mayStartStep{};
    // A step counts only if a dot and then another element or tail follow; & checks that without
    // consuming it. In "a.b.c" the loop takes "a." and "b.", finds no dot after c and backs up,
    // leaving c for the tail. Without the lookahead, "a.b." would lose b to the prefix and the
    // tail would have nothing to match.
    mValuePathPrefix = *(mayStartStep >> element >> '.' >> &(element | tail));
    mValuePath = (mValuePathPrefix >> tail)[_val = makeValuePath(_1, _2)];
}

}  // namespace core
}  // namespace lang
