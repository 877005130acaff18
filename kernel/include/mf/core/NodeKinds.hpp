#pragma once
// The node kinds an Expression can hold, listed once: MF_CORE_NODE_KINDS below. The
// variant of the nodes (Expression::id() is an index into it), mf::core::Kind, the kind
// names and the trait that lets Expression's converting constructor accept exactly these
// types are all made from that list.
#include <cstddef>
#include <type_traits>

namespace lang {
namespace core {
class Constant;
class Colon;
class Eye;
class UniformArray;
class ValuePath;
namespace tmpl {
template <typename E, bool Checked> class Op;
template <typename E> class Conditional;
template <typename E> class ArrayConditional;
template <typename E> class BlockIndex;
template <typename E> class ArrayIndex;
template <typename E> class ScalarIndex;
template <typename E> class Extract;
template <typename E> class Concatenate;
template <typename E> class Join;
template <typename E> class Reshape;
template <typename E> class Repmat;
template <typename E> class Conversion;
template <typename E> class ToArray;
template <typename E> class Accum;
template <typename E> class Extrema;
template <typename E, typename F> class Call;
}  // namespace tmpl
}  // namespace core
}  // namespace lang

namespace nuvo {
template <unsigned N> class BasicOrnIdPath;
}

namespace mf {
namespace core {
class Expression;
class Der;
class Dot;
struct Time;
struct StartTime;
class Integ;
class Delay;
class TransferFunction;
class Edge;
class Last;
struct InitialEvent;
class Update;
class Sample;
class Function;
class Assertion;
class SubsystemValuePath;
class Tag;

namespace tmpl = lang::core::tmpl;

using Op = tmpl::Op<Expression, true>;
using Conditional = tmpl::Conditional<Expression>;
using ArrayConditional = tmpl::ArrayConditional<Expression>;
using BlockIndex = tmpl::BlockIndex<Expression>;
using ArrayIndex = tmpl::ArrayIndex<Expression>;
using ScalarIndex = tmpl::ScalarIndex<Expression>;
using Extract = tmpl::Extract<Expression>;
using Concatenate = tmpl::Concatenate<Expression>;
using Join = tmpl::Join<Expression>;
using Reshape = tmpl::Reshape<Expression>;
using Repmat = tmpl::Repmat<Expression>;
using Conversion = tmpl::Conversion<Expression>;
using ToArray = tmpl::ToArray<Expression>;
using Accum = tmpl::Accum<Expression>;
using Extrema = tmpl::Extrema<Expression>;
using FunctionCall = tmpl::Call<Expression, Function>;
using PathCall = tmpl::Call<Expression, nuvo::BasicOrnIdPath<1>>;

// Every kind of node as X(name, type), in the order of Expression::id(); the constant comes
// first (id 0). The name is that of mf::core::Kind's enumerator and of kind_name().
#define MF_CORE_NODE_KINDS(X)                 \
    X(Constant, lang::core::Constant)         \
    X(Colon, lang::core::Colon)               \
    X(Eye, lang::core::Eye)                   \
    X(UniformArray, lang::core::UniformArray) \
    X(Concatenate, Concatenate)               \
    X(Join, Join)                             \
    X(Reshape, Reshape)                       \
    X(Repmat, Repmat)                         \
    X(Conversion, Conversion)                 \
    X(Der, Der)                               \
    X(Dot, Dot)                               \
    X(Time, Time)                             \
    X(StartTime, StartTime)                   \
    X(ToArray, ToArray)                       \
    X(Op, Op)                                 \
    X(Accum, Accum)                           \
    X(Extrema, Extrema)                       \
    X(Integ, Integ)                           \
    X(Delay, Delay)                           \
    X(TransferFunction, TransferFunction)     \
    X(Edge, Edge)                             \
    X(Last, Last)                             \
    X(InitialEvent, InitialEvent)             \
    X(Update, Update)                         \
    X(Sample, Sample)                         \
    X(FunctionCall, FunctionCall)             \
    X(Assertion, Assertion)                   \
    X(ValuePath, lang::core::ValuePath)       \
    X(SubsystemValuePath, SubsystemValuePath) \
    X(PathCall, PathCall)                     \
    X(Tag, Tag)                               \
    X(Conditional, Conditional)               \
    X(ArrayConditional, ArrayConditional)     \
    X(BlockIndex, BlockIndex)                 \
    X(ArrayIndex, ArrayIndex)                 \
    X(ScalarIndex, ScalarIndex)               \
    X(Extract, Extract)

// The kind of node an Expression holds (Expression::kind()); its value is Expression::id().
enum class Kind : unsigned char {
#define MF_CORE_KIND_ENUMERATOR(name, type) name,
    MF_CORE_NODE_KINDS(MF_CORE_KIND_ENUMERATOR)
#undef MF_CORE_KIND_ENUMERATOR
};

// The number of node kinds.
constexpr std::size_t kind_count = 0
#define MF_CORE_KIND_ONE(name, type) +1
    MF_CORE_NODE_KINDS(MF_CORE_KIND_ONE)
#undef MF_CORE_KIND_ONE
    ;

namespace detail {
template <typename X> struct is_node : std::false_type {};
#define MF_CORE_IS_NODE(name, type) \
    template <> struct is_node<type> : std::true_type {};
MF_CORE_NODE_KINDS(MF_CORE_IS_NODE)
#undef MF_CORE_IS_NODE
}  // namespace detail
}  // namespace core
}  // namespace mf
