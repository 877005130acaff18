// Parses each argument as an expression and prints its canonical and its pretty text, the
// number of its nodes, and the variable paths and operators it uses (mf/core/Walk.hpp):
//   $ consumer 'a + b * 2'
//   plus(a, mtimes(b, 2))
//   a + b * 2
//   nodes: 5
//   paths: a b
//   operators: plus mtimes
// `consumer --check-walk` checks the walk itself: the node count of a + b * c, and a walk of
// a chain of 2,000,000 operands on a thread with a 256 KiB stack.
#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

#include "lang/core/Exceptions.hpp"
#include "lang/core/Operator.hpp"
#include "mf/core/Pretty.hpp"
#include "mf/core/Walk.hpp"
#include "mf/expr/parse/Parse.hpp"

namespace {

struct Uses {
    std::size_t nodes = 0;
    std::vector<std::string> paths, operators;  // each once, in the order of first use
};

void add_once(std::vector<std::string>& list, std::string const& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

Uses uses_of(mf::core::Expression const& e) {
    Uses uses;
    mf::core::walk(e, [&](mf::core::Expression const& node, std::size_t /*depth*/) {
        ++uses.nodes;
        switch (node.kind()) {
            case mf::core::Kind::ValuePath:
            case mf::core::Kind::SubsystemValuePath: add_once(uses.paths, mf::core::to_string(node)); break;
            case mf::core::Kind::Op:
                add_once(uses.operators, lang::core::op::name(node.get<mf::core::Op>().id()));
                break;
            default: break;
        }
        return true;
    });
    return uses;
}

void print_list(char const* title, std::vector<std::string> const& items) {
    std::cout << title << ':';
    for (auto const& item : items) std::cout << ' ' << item;
    std::cout << '\n';
}

// Runs body on a new thread with a stack of `bytes`; false when no such thread can be made.
template <typename Body> bool on_small_stack(std::size_t bytes, Body& body) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    auto run = [](void* b) -> void* {
        (*static_cast<Body*>(b))();
        return nullptr;
    };
    bool const made = pthread_create(&thread, &attributes, run, &body) == 0;
    if (made) pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    return made;
}

int check_walk(mf::core::Parse const& parse) {
    mf::core::Expression e;
    parse("a + b * c", e);
    Uses const small = uses_of(e);
    if (small.nodes != 5 || small.operators != std::vector<std::string>{"plus", "mtimes"}) {
        std::cerr << "a + b * c: " << small.nodes << " nodes\n";
        return 1;
    }
    std::size_t const n = 2000000;
    std::string chain = "a";
    for (std::size_t k = 1; k < n; ++k) chain += "+a";
    parse(chain, e);
    Uses deep;
    auto body = [&] { deep = uses_of(e); };
    if (!on_small_stack(256 * 1024, body)) {
        std::cerr << "no thread with a 256 KiB stack\n";
        return 1;
    }
    if (deep.nodes != 2 * n - 1 || deep.paths != std::vector<std::string>{"a"}) {
        std::cerr << "chain of " << n << " operands: " << deep.nodes << " nodes\n";
        return 1;
    }
    std::cout << "walk: 5 nodes in a + b * c, " << deep.nodes << " in a chain of " << n
              << " operands on a 256 KiB stack\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    mf::core::Parse const parse;
    if (argc == 2 && std::string(argv[1]) == "--check-walk") return check_walk(parse);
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
        Uses const uses = uses_of(e);
        std::cout << "nodes: " << uses.nodes << '\n';
        print_list("paths", uses.paths);
        print_list("operators", uses.operators);
    }
    return status;
}
