#pragma once
// Value paths (a.b(2, 3, 4).c{1, 5}), container paths (a.b) and their parts.
#include <vector>

#include <boost/container/small_vector.hpp>

#include "lang/core/Path.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/FirstSets.hpp"
#include "mf/expr/parse/impl/OrnIdGrammar.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"
#include "mf/expr/parse/impl/QuotedStringGrammar.hpp"

namespace mf {
namespace core {

// A quoted name or an identifier.
struct PathElementNameGrammar : syntax::Grammar<lang::core::PathElementName()> {
    PathElementNameGrammar();
    QuotedStringGrammar mQuoted;
    OrnIdGrammar mIds;
    syntax::Rule<lang::core::PathElementName()> mPathElementName;
};

// An index and the array size it indexes into: 2, 3, 4 is index 2 in a 3x4 array.
struct PathElementIndexGrammar : syntax::Grammar<lang::core::PathElementIndex()> {
    PathElementIndexGrammar();
    syntax::Rule<unsigned long()> mIndex;
    // The numbers in place: an index and its extents are a few numbers.
    using Numbers = boost::container::small_vector<unsigned long, 4>;
    syntax::Rule<Numbers()> mIndexList;
    syntax::Rule<lang::core::PathElementIndex()> mPathElementIndex;
};

// A name with an optional index in parentheses; without one it carries the default index.
struct ContainerPathElementGrammar : syntax::Grammar<lang::core::ContainerPathElement()> {
    ContainerPathElementGrammar();
    PathElementNameGrammar mNames;
    PathElementIndexGrammar mIndexes;
    syntax::Rule<lang::core::ContainerPathElement()> mContainerPathElement;
};

// Container elements joined by "."; may be empty.
struct ContainerPathGrammar : syntax::Grammar<lang::core::ContainerPath()> {
    ContainerPathGrammar();
    ContainerPathElementGrammar mElements;
    syntax::Rule<std::vector<lang::core::ContainerPathElement>()> mContainerPathElements;
    syntax::Rule<lang::core::ContainerPath()> mContainerPath;
};

// A name with an optional index in braces.
struct ValueTailGrammar : syntax::Grammar<lang::core::ValueTail()> {
    ValueTailGrammar();
    PathElementNameGrammar mNames;
    PathElementIndexGrammar mIndexes;
    syntax::Rule<lang::core::ValueTail()> mValueTail;
};

}  // namespace core
}  // namespace mf

namespace mf {
namespace core {
namespace syntax {

// Consumes nothing; fails where no container step (element, then ".") can start: at an
// identifier followed by neither "(" nor ".". Lets a value path skip reading its last name
// twice; where it succeeds, the step itself decides. A shortcut: with the parse's shortcuts
// off it lets every step be tried.
struct MayStartContainerStep : qi::primitive_parser<MayStartContainerStep> {
    template <typename Context, typename It> struct attribute { using type = qi::unused_type; };

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context&, SkipperType const& skipper, Attribute&) const {
        if (!state().shortcuts) return true;
        It p = first;
        qi::skip_over(p, last, skipper);
        if (p == last) return false;
        if (!path_name_starts(*p)) return false;
        if (!is_letter(*p)) return true;  // a quoted name: the step decides
        while (p != last && is_identifier_char(*p)) ++p;
        qi::skip_over(p, last, skipper);
        return p != last && container_step_after_name(*p);
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("container-step"); }
};

}  // namespace syntax
}  // namespace core
}  // namespace mf

namespace lang {
namespace core {

// Container elements, each followed by "." and a name, then the value tail: the last name
// of the text is always the tail.
struct ValuePathGrammar : mf::core::syntax::Grammar<ValuePath()> {
    ValuePathGrammar();
    mf::core::ContainerPathElementGrammar mElements;
    mf::core::ValueTailGrammar mTails;
    mf::core::syntax::Rule<std::vector<ContainerPathElement>()> mValuePathPrefix;
    mf::core::syntax::Rule<ValuePath()> mValuePath;
};

}  // namespace core
}  // namespace lang

namespace mf {
namespace core {

class SubsystemValuePath;

// <container path>:value path, as in <a.b>:c.
struct SubsystemValuePathGrammar : syntax::Grammar<SubsystemValuePath()> {
    SubsystemValuePathGrammar();
    ContainerPathGrammar mContainers;
    lang::core::ValuePathGrammar mValues;
    syntax::Rule<SubsystemValuePath()> mSubsystemValuePath;
};

}  // namespace core
}  // namespace mf
