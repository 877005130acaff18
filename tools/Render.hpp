#pragma once
// The text mfparse prints for a parsed expression or assertion list, in each of its forms,
// line feed included:
//
//   std::string const text = mf::tools::render(tree, mf::tools::Form::Json);
//
// The text is whole or not at all: running out of memory while it is written raises
// std::bad_alloc (nuvo/TextStream.hpp), never a shorter text.
#include <ostream>
#include <string>

#include "mf/core/Pretty.hpp"
#include "nuvo/TextStream.hpp"
#include "tools/JsonDocument.hpp"
#include "tools/TreeView.hpp"

namespace mf {
namespace tools {

enum class Form { Canonical, Pretty, Tree, Json };

// `ranges`, the source map of the parse, adds the range of each node to the tree and JSON forms.
template <typename Tree>
void write_form(std::ostream& out, Tree const& tree, Form form, core::SourceMap const* ranges = nullptr) {
    switch (form) {
        case Form::Canonical: out << tree << '\n'; return;
        case Form::Pretty:
            core::print_pretty(out, tree);
            out << '\n';
            return;
        case Form::Tree: write_tree(out, Item(tree), ranges); return;
        case Form::Json:
            write_json_document(out, Item(tree), ranges);
            out << '\n';
            return;
    }
}

template <typename Tree> std::string render(Tree const& tree, Form form, core::SourceMap const* ranges = nullptr) {
    return nuvo::written_text([&](std::ostream& out) { write_form(out, tree, form, ranges); });
}

}  // namespace tools
}  // namespace mf
