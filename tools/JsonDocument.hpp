#pragma once
// The JSON documents of mfparse --json (docs/json.md, docs/mfparse.schema.json): one per
// text, on one line,
//   {"version":1,"tree":NODE}                          the text parsed (NODE: TreeView.hpp;
//                                                      with --ranges each node has its "range")
//   {"version":1,"error":{"type":TYPE,"message":MESSAGE[,"offset":N,"line":L,"column":C,
//                          "expected":[...][,"range":[BEGIN,END]]]}}
// where offset, line and column place the error (for a syntax error the byte where the parse
// stopped, what the grammar expected there in expected) and range gives the bytes of the
// construct whose node could not be built; errors of the text only (not std::bad_alloc).
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "tools/ErrorName.hpp"
#include "nuvo/Positive.hpp"
#include "nuvo/TextStream.hpp"
#include "tools/TreeView.hpp"

namespace mf {
namespace tools {

// The form of the documents; changes that could break a reader of them change it.
constexpr int json_version = 1;

// {"version":1,"tree":NODE}, without the final line feed; with a source map, every
// expression node with its "range".
inline void write_json_document(std::string& out, Item const& root, core::SourceMap const* ranges = nullptr) {
    out += "{\"version\":" + std::to_string(json_version) + ",\"tree\":";
    write_json(out, root, ranges);
    out += '}';
}

// Where and why the parse of `text` failed, when `error` is an error of the text: a syntax
// error or an error raised while a node was built.
inline std::optional<core::SyntaxDiagnosis> syntax_diagnosis(std::exception_ptr error, std::string const& text,
                                                             bool asserts) {
    try {
        std::rethrow_exception(error);
    } catch (nuvo::MessageException const&) {
    } catch (nuvo::Positive<double>::NonPositiveValueFound const&) {
    } catch (...) {
        return std::nullopt;
    }
    try {
        core::SyntaxDiagnosis diagnosis = asserts ? core::diagnose_asserts(text) : core::diagnose(text);
        if (diagnosis.failed) return diagnosis;
    } catch (std::exception const&) {
        // out of memory for the diagnosis: the error goes without its place
    }
    return std::nullopt;
}

// The error document of the exception `error` holds. A message that is no valid UTF-8 (it
// may quote the input) has its bad bytes written as U+FFFD.
inline std::string json_error_document(std::exception_ptr error, core::SyntaxDiagnosis const* diagnosis) {
    detail::HeldJson details;  // emptied before it is freed, which cannot then fail
    try {
        std::rethrow_exception(error);
    } catch (std::exception const& e) {
        details.value["type"] = error_type_name(e);
        details.value["message"] = message_of(e);
    } catch (...) {
        details.value["type"] = "unknown";
        details.value["message"] = "exception of a type not derived from std::exception";
    }
    if (diagnosis) {
        details.value["offset"] = diagnosis->offset;
        details.value["line"] = diagnosis->line;
        details.value["column"] = diagnosis->column;
        detail::put(details.value, "expected", detail::HeldJson(diagnosis->expected));
        if (diagnosis->construction) details.value["range"] = {diagnosis->begin, diagnosis->end};
    }
    detail::HeldJson document;
    document.value["version"] = json_version;
    detail::put(document.value, "error", std::move(details));
    return dump(document.value);
}

// The document mfparse --json [--asserts] [--ranges] writes for `text`.
inline std::string json_document(core::Parse const& parse, std::string const& text, bool asserts, bool ranges = false) {
    try {
        return nuvo::built_text([&](std::string& out) {
            core::SourceMap map;
            core::SourceMap const* const shown = ranges ? &map : nullptr;
            if (asserts) {
                core::Vector<core::Assert> result;
                ranges ? parse(text, result, map) : parse(text, result);
                write_json_document(out, Item(result), shown);
            } else {
                core::Expression result;
                ranges ? parse(text, result, map) : parse(text, result);
                write_json_document(out, Item(result), shown);
            }
        });
    } catch (...) {
        std::exception_ptr const error = std::current_exception();
        std::optional<core::SyntaxDiagnosis> const diagnosis = syntax_diagnosis(error, text, asserts);
        return json_error_document(error, diagnosis ? &*diagnosis : nullptr);
    }
}

}  // namespace tools
}  // namespace mf
