// Loads the plugin at PLUGIN and prints the canonical text of each TEXT, or its error:
//   $ plugin-host ./mfparse-plugin.so 'a + b * 2' '12abc'
//   plus(a, mtimes(b, 2))
//   error: syntax error in expression: 12abc
// Exit status 0 when every text parsed, 1 when one did not, 2 when the plugin cannot be used.
#include <dlfcn.h>

#include <iostream>

#include "PluginApi.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: plugin-host PLUGIN TEXT...\n";
        return 2;
    }
    void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
        std::cerr << "plugin-host: " << dlerror() << '\n';
        return 2;
    }
    auto const parse = reinterpret_cast<mfparse_plugin_parse_fn>(dlsym(plugin, mfparse_plugin_parse_name));
    if (!parse) {
        std::cerr << "plugin-host: " << dlerror() << '\n';
        return 2;
    }
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        char const* result = nullptr;
        if (parse(argv[i], &result) == 0) {
            std::cout << result << '\n';
        } else {
            std::cout << "error: " << result << '\n';
            status = 1;
        }
    }
    return dlclose(plugin) == 0 ? status : 2;
}
