// The plugin: the parser behind one C function (see PluginApi.hpp). No exception leaves it.
#include <exception>
#include <string>

#include "PluginApi.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/Parse.hpp"

extern "C" __attribute__((visibility("default"))) int mfparse_plugin_parse(char const* text, char const** result) {
    thread_local std::string kept;
    try {
        mf::core::Expression e;
        mf::core::Parse()(text, e);
        kept = mf::core::to_string(e);
        *result = kept.c_str();
        return 0;
    } catch (std::exception const& error) {
        kept = error.what();
        *result = kept.c_str();
        return 1;
    }
}
