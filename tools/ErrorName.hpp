#pragma once
// Names the exceptions that parsing can raise, for the command-line tool, the tests and the
// benchmarks:
//
//   try { mf::core::Parse()(text, e); }
//   catch (...) { std::cerr << "error: " << describe_error(std::current_exception()) << '\n'; }
//
// prints e.g. "error: lang::core::SyntaxError: syntax error in expression: 12abc".
#include <exception>
#include <new>
#include <string>
#include <typeinfo>

#include <boost/lexical_cast.hpp>

#include "lang/core/Exceptions.hpp"
#include "nuvo/MessageException.hpp"
#include "nuvo/Positive.hpp"

namespace mf {
namespace tools {

namespace detail {

// Takes a pointer, not a reference: for T = std::exception the cast is no cast at all, and
// comparing the address of a reference with null draws a warning.
template <typename T> bool is_a(std::exception const* error) noexcept {
    return dynamic_cast<T const*>(error) != nullptr;
}

struct ErrorType {
    char const* name;
    bool (*matches)(std::exception const*) noexcept;
};

// Searched in order, so every type comes before the types it derives from. The last entry
// matches every standard exception.
inline constexpr ErrorType error_types[] = {
    {"lang::core::NestingTooDeep", &is_a<lang::core::NestingTooDeep>},
    {"lang::core::SyntaxError", &is_a<lang::core::SyntaxError>},
    {"lang::core::InvalidOpArity", &is_a<lang::core::InvalidOpArity>},
    {"lang::core::InvalidExpressions1", &is_a<lang::core::InvalidExpressions1>},
    {"lang::core::InvalidArgumentCount", &is_a<lang::core::InvalidArgumentCount>},
    {"lang::core::DimensionMismatch", &is_a<lang::core::DimensionMismatch>},
    {"lang::core::ArrayTooLarge", &is_a<lang::core::ArrayTooLarge>},
    {"lang::core::InvalidQuotedString", &is_a<lang::core::InvalidQuotedString>},
    {"nuvo::InvalidOrnId", &is_a<nuvo::InvalidOrnId>},
    {"nuvo::InvalidMessageId", &is_a<nuvo::InvalidMessageId>},
    {"nuvo::BadGet", &is_a<nuvo::BadGet>},
    {"nuvo::IdPathTooShort", &is_a<nuvo::IdPathTooShort>},
    {"nuvo::MessageException", &is_a<nuvo::MessageException>},
    {"nuvo::Positive<double>::NonPositiveValueFound", &is_a<nuvo::Positive<double>::NonPositiveValueFound>},
    {"boost::bad_lexical_cast", &is_a<boost::bad_lexical_cast>},
    {"std::bad_alloc", &is_a<std::bad_alloc>},
    {"std::exception", &is_a<std::exception>},
};

}  // namespace detail

// The qualified name of the most derived type in the list above that `error` is.
inline char const* error_type_name(std::exception const& error) noexcept {
    for (auto const& type : detail::error_types)
        if (type.matches(&error)) return type.name;
    return "std::exception";  // not reached: the last entry matches every std::exception
}

// The whole message of `error`: message() for the library's own exceptions, which may hold
// NUL bytes of the input, what() for the others.
inline std::string message_of(std::exception const& error) {
    if (auto const* own = dynamic_cast<nuvo::MessageException const*>(&error)) return own->message();
    return error.what();
}

// "TYPE: MESSAGE" for the exception `error` holds: TYPE as error_type_name() gives it and
// MESSAGE as message_of() gives it, unchanged (it may hold line breaks and NUL bytes; see
// escape_line_breaks). An exception not derived from std::exception is "unknown: exception of
// a type not derived from std::exception". A null `error` is "unknown: no exception".
inline std::string describe_error(std::exception_ptr error) {
    if (!error) return "unknown: no exception";
    try {
        std::rethrow_exception(error);
    } catch (std::exception const& e) {
        return std::string(error_type_name(e)) + ": " + message_of(e);
    } catch (...) {
        return "unknown: exception of a type not derived from std::exception";
    }
}

// `text` with every '\n' written as the two characters "\n", every '\r' as "\r" and every NUL
// byte as "\0", so that it fits on one line and nothing of it is lost to a C string. Nothing
// else changes (a backslash stays one backslash).
inline std::string escape_line_breaks(std::string const& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

}  // namespace tools
}  // namespace mf
