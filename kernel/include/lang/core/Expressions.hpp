#pragma once
// Shared lists of expressions (or other items): Expressions may be empty, Expressions1 never is.
#include <utility>
#include <vector>

#include "lang/core/Exceptions.hpp"
#include "nuvo/SharedVector.hpp"

namespace lang {
namespace core {
namespace tmpl {

template <typename T> class Expressions : public nuvo::SharedVector<T> {
public:
    using nuvo::SharedVector<T>::SharedVector;
    Expressions() = default;
    Expressions(nuvo::SharedVector<T> const& items) : nuvo::SharedVector<T>(items) {}
};

template <typename T> class Expressions1 : public nuvo::SharedVector<T> {
public:
    // One default item, so that the list is never empty. Every default list of a thread
    // shares one allocation: parsers default-construct nodes by the thousand before they
    // fill them in.
    Expressions1() : nuvo::SharedVector<T>(one_default()) {}
    // Throws InvalidExpressions1 when items is empty.
    Expressions1(nuvo::SharedVector<T> const& items) : nuvo::SharedVector<T>(items) { check(); }
    Expressions1(nuvo::SharedVector<T>&& items) : nuvo::SharedVector<T>(std::move(items)) { check(); }
    Expressions1(std::vector<T> items) : nuvo::SharedVector<T>(std::move(items)) { check(); }
    Expressions1(std::initializer_list<T> items) : nuvo::SharedVector<T>(items) { check(); }

private:
    static nuvo::SharedVector<T> const& one_default() {
        static thread_local nuvo::SharedVector<T> const list(std::vector<T>(1));
        return list;
    }
    void check() const {
        if (this->empty()) throw InvalidExpressions1();
    }
};

}  // namespace tmpl
}  // namespace core
}  // namespace lang
