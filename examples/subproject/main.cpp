// Prints the canonical text of each argument: canonical-app 'a + b * 2' prints
// plus(a, mtimes(b, 2)).
#include <exception>
#include <iostream>

#include "canonical.hpp"

int main(int argc, char** argv) {
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        try {
            std::cout << canonical(argv[i]) << '\n';
        } catch (std::exception const& error) {
            std::cerr << "error: " << error.what() << '\n';
            status = 1;
        }
    }
    return status;
}
