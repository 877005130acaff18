#pragma once
// The text mfparse prints for a parsed expression or assertion list, in each of its forms,
// line feed included:
//
//   std::string const text = mf::tools::render(tree, mf::tools::Form::Json);
//
// The text is whole or not at all: running out of memory while it is written raises
// std::bad_alloc (nuvo/TextStream.hpp), never a shorter text.
#include <string>

#include "mf/core/Pretty.hpp"
#include "nuvo/TextStream.hpp"
#include "tools/JsonDocument.hpp"
#include "tools/TreeView.hpp"

namespace mf {
namespace tools {

enum class Form { Canonical, Pretty, Tree, Json };

// Adds the text to the end of `out`. `ranges`, the source map of the parse, adds the range of
// each node to the tree and JSON forms.
template <typename Tree>
void write_form(std::string& out, Tree const& tree, Form form, core::SourceMap const* ranges = nullptr) {
    switch (form) {
        case Form::Canonical: core::append_text(out, tree); break;
        case Form::Pretty: core::append_pretty_text(out, tree); break;
        case Form::Tree: write_tree(out, Item(tree), ranges); return;
        case Form::Json: write_json_document(out, Item(tree), ranges); break;
    }
    out += '\n';
}

template <typename Tree> std::string render(Tree const& tree, Form form, core::SourceMap const* ranges = nullptr) {
    return nuvo::built_text([&](std::string& out) { write_form(out, tree, form, ranges); });
}

}  // namespace tools
}  // namespace mf
