// Parses each argument as an expression and prints its canonical and its pretty text:
//   $ consumer 'a + b * 2'
//   plus(a, mtimes(b, 2))
//   a + b * 2
#include <iostream>

#include "lang/core/Exceptions.hpp"
#include "mf/core/Pretty.hpp"
#include "mf/expr/parse/Parse.hpp"

int main(int argc, char** argv) {
    mf::core::Parse const parse;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        mf::core::Expression e;
        try {
            parse(argv[i], e);
        } catch (lang::core::SyntaxError const& error) {
            std::cerr << "syntax error: " << error.what() << '\n';
            status = 1;
            continue;
        } catch (nuvo::MessageException const& error) {
            std::cerr << "error: " << error.what() << '\n';
            status = 1;
            continue;
        }
        std::cout << mf::core::to_string(e) << '\n' << mf::core::to_pretty_string(e) << '\n';
    }
    return status;
}
