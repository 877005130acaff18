#pragma once
// The C interface of the plugin (plugin.cpp), as the host (host.cpp) finds it with dlsym().

extern "C" {
// Parses `text` as an expression. Returns 0 and sets *result to its canonical text, or
// returns 1 and sets *result to the error message. *result stays valid until the calling
// thread calls again.
using mfparse_plugin_parse_fn = int (*)(char const* text, char const** result);
}

// The name of the entry point.
inline constexpr char mfparse_plugin_parse_name[] = "mfparse_plugin_parse";
