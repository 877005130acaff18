#pragma once
// Where each primary form can start, and where the rules could go on after the shapes the
// direct readers know: the first and follow sets of the grammar, in one place. The primary
// dispatch takes the starts of its forms from the table of forms, the direct readers their
// stop characters from the follow sets, and the value path's look-ahead both.
#include <array>
#include <cstddef>

#include "lang/core/Keyword.hpp"
#include "mf/expr/parse/impl/CharClasses.hpp"

namespace mf {
namespace core {
namespace syntax {

// Which direct reader an alternative of the primary dispatch has, if any: a plain number or
// a bare name (FastOperands.hpp), or an operator call read by the operator layers, which
// read its arguments (OperatorLayers.hpp).
enum class FastReader : unsigned char { none, plain_number, bare_name, operator_call };

// The primary forms, in the order they are tried.
enum class Form : unsigned char {
    constant,
    colon,
    eye,
    uniform_array,
    concatenate,
    join,
    reshape,
    repmat,
    conversion,
    der,
    dot,
    time,
    start_time,
    to_array,
    op,
    accum,
    extrema,
    integ,
    delay,
    transfer_function,
    edge,
    last,
    initial_event,
    update,
    sample,
    call,
    assertion,
    value_path,
    subsystem_value_path,
    path_call,
    parenthesized
};
constexpr std::size_t form_count = static_cast<std::size_t>(Form::parenthesized) + 1;

// The printed names of an enumeration, a form can start where one of them begins.
enum class Names : unsigned char { none, operators, accumulations, extrema };

// What a form can start with: one of `chars`; a scalar literal; the text of `keyword`; one
// of `names`.
struct FormStart {
    Form form;
    CharClass chars;
    bool scalar;
    lang::core::keyword::Id keyword;
    Names names;
    FastReader fast;  // the direct reader tried in the form's place first, if any
};

constexpr auto no_keyword = static_cast<lang::core::keyword::Id>(lang::core::keyword::count);

// A path element's name starts with the quote of a quoted name or with an identifier.
inline constexpr CharClass path_name_starts = CharClass("\"") | identifier_starts;

inline constexpr std::array<FormStart, form_count> form_starts{{
    // {form, chars, scalar, keyword, names, fast reader}
    {Form::constant, CharClass("[{"), true, lang::core::keyword::Array, Names::none, FastReader::plain_number},
    {Form::colon, CharClass(), false, lang::core::keyword::Colon, Names::none, FastReader::none},
    {Form::eye, CharClass(), false, lang::core::keyword::Eye, Names::none, FastReader::none},
    {Form::uniform_array, CharClass(), false, lang::core::keyword::Uniform, Names::none, FastReader::none},
    {Form::concatenate, CharClass(), false, lang::core::keyword::Concat, Names::none, FastReader::none},
    {Form::join, CharClass("{"), false, lang::core::keyword::Join, Names::none, FastReader::none},
    {Form::reshape, CharClass(), false, lang::core::keyword::Reshape, Names::none, FastReader::none},
    {Form::repmat, CharClass(), false, lang::core::keyword::Repmat, Names::none, FastReader::none},
    {Form::conversion, CharClass(), false, lang::core::keyword::Cast, Names::none, FastReader::none},
    {Form::der, CharClass(), false, lang::core::keyword::Der, Names::none, FastReader::none},
    {Form::dot, CharClass(), false, lang::core::keyword::Dot, Names::none, FastReader::none},
    {Form::time, CharClass("$"), false, no_keyword, Names::none, FastReader::none},
    {Form::start_time, CharClass("$"), false, no_keyword, Names::none, FastReader::none},
    {Form::to_array, CharClass("["), false, lang::core::keyword::ToArray, Names::none, FastReader::none},
    {Form::op, CharClass(), false, no_keyword, Names::operators, FastReader::operator_call},
    {Form::accum, CharClass(), false, no_keyword, Names::accumulations, FastReader::none},
    {Form::extrema, CharClass(), false, no_keyword, Names::extrema, FastReader::none},
    {Form::integ, CharClass(), false, lang::core::keyword::Integ, Names::none, FastReader::none},
    {Form::delay, CharClass(), false, lang::core::keyword::Delay, Names::none, FastReader::none},
    {Form::transfer_function, CharClass(), false, lang::core::keyword::Tf, Names::none, FastReader::none},
    {Form::edge, CharClass(), false, lang::core::keyword::Edge, Names::none, FastReader::none},
    {Form::last, CharClass(), false, lang::core::keyword::Last, Names::none, FastReader::none},
    {Form::initial_event, CharClass(), false, lang::core::keyword::InitEvent, Names::none, FastReader::none},
    {Form::update, CharClass(), false, lang::core::keyword::Update, Names::none, FastReader::none},
    {Form::sample, CharClass(), false, lang::core::keyword::Sample, Names::none, FastReader::none},
    {Form::call, CharClass("@"), false, no_keyword, Names::none, FastReader::none},
    {Form::assertion, CharClass(), false, lang::core::keyword::Assert, Names::none, FastReader::none},
    {Form::value_path, path_name_starts, false, no_keyword, Names::none, FastReader::bare_name},
    {Form::subsystem_value_path, CharClass("<"), false, no_keyword, Names::none, FastReader::none},
    {Form::path_call, CharClass("@"), false, no_keyword, Names::none, FastReader::none},
    {Form::parenthesized, CharClass("("), false, no_keyword, Names::none, FastReader::none},
}};

constexpr bool forms_in_order() {
    for (std::size_t k = 0; k < form_count; ++k)
        if (static_cast<std::size_t>(form_starts[k].form) != k) return false;
    return true;
}
static_assert(forms_in_order(), "the table of forms lists each form at its own place");

constexpr FormStart const& start_of(Form form) { return form_starts[static_cast<std::size_t>(form)]; }

// The starts of a form as the primary dispatch takes them, with the language core's texts.
struct Starts;
Starts starts_of(Form form);

// Where a path goes on after a name (and white space): "(" of a container element's index
// and "." of a container step; "{" of the value tail's index.
inline constexpr CharClass container_step_after_name{"(."};
inline constexpr CharClass path_goes_on_after_name = container_step_after_name.with('{');

// Where the scalar rule goes on after the digits of a plain number (and its fraction of
// digits): a fraction, an exponent or the "i" of an unsigned number, or a run into a name,
// which makes it no scalar at all.
inline constexpr CharClass number_goes_on_after_digits = identifier_chars.with('.');

// The characters a suffix starts with: "#[" and "@[" of the block and array index, "[" of
// the scalar index and "{" of the extract (the postfix operator's spelling comes on top).
inline constexpr char suffix_start_set[] = "#@[{";

}  // namespace syntax
}  // namespace core
}  // namespace mf
