#pragma once
// The library of the project that adds MfExprParse to its own build.
#include <string>

// The canonical text of an expression; throws what mf::core::Parse throws.
std::string canonical(std::string const& text);
