#pragma once
// Forward declarations of every node kind an Expression can hold, and the trait that
// marks them, so that Expression's converting constructor accepts exactly these.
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

namespace detail {
template <typename X>
struct is_node : std::false_type {};
template <> struct is_node<lang::core::Constant> : std::true_type {};
template <> struct is_node<lang::core::Colon> : std::true_type {};
template <> struct is_node<lang::core::Eye> : std::true_type {};
template <> struct is_node<lang::core::UniformArray> : std::true_type {};
template <> struct is_node<lang::core::tmpl::Concatenate<Expression>> : std::true_type {};
template <> struct is_node<lang::core::tmpl::Join<Expression>> : std::true_type {};
template <> struct is_node<lang::core::tmpl::Reshape<Expression>> : std::true_type {};
template <> struct is_node<lang::core::tmpl::Repmat<Expression>> : std::true_type {};
template <> struct is_node<lang::core::tmpl::Conversion<Expression>> : std::true_type {};
template <> struct is_node<Der> : std::true_type {};
template <> struct is_node<Dot> : std::true_type {};
template <> struct is_node<Time> : std::true_type {};
template <> struct is_node<StartTime> : std::true_type {};
template <> struct is_node<lang::core::tmpl::ToArray<Expression>> : std::true_type {};
template <> struct is_node<lang::core::tmpl::Op<Expression, true>> : std::true_type {};
template <> struct is_node<lang::core::tmpl::Accum<Expression>> : std::true_type {};
template <> struct is_node<lang::core::tmpl::Extrema<Expression>> : std::true_type {};
template <> struct is_node<Integ> : std::true_type {};
template <> struct is_node<Delay> : std::true_type {};
template <> struct is_node<TransferFunction> : std::true_type {};
template <> struct is_node<Edge> : std::true_type {};
template <> struct is_node<Last> : std::true_type {};
template <> struct is_node<InitialEvent> : std::true_type {};
template <> struct is_node<Update> : std::true_type {};
template <> struct is_node<Sample> : std::true_type {};
template <> struct is_node<lang::core::tmpl::Call<Expression, Function>> : std::true_type {};
template <> struct is_node<Assertion> : std::true_type {};
template <> struct is_node<lang::core::ValuePath> : std::true_type {};
template <> struct is_node<SubsystemValuePath> : std::true_type {};
template <> struct is_node<lang::core::tmpl::Call<Expression, nuvo::BasicOrnIdPath<1>>> : std::true_type {};
template <> struct is_node<Tag> : std::true_type {};
template <> struct is_node<lang::core::tmpl::Conditional<Expression>> : std::true_type {};
template <> struct is_node<lang::core::tmpl::ArrayConditional<Expression>> : std::true_type {};
template <> struct is_node<lang::core::tmpl::BlockIndex<Expression>> : std::true_type {};
template <> struct is_node<lang::core::tmpl::ArrayIndex<Expression>> : std::true_type {};
template <> struct is_node<lang::core::tmpl::ScalarIndex<Expression>> : std::true_type {};
template <> struct is_node<lang::core::tmpl::Extract<Expression>> : std::true_type {};
}  // namespace detail
}  // namespace core
}  // namespace mf
