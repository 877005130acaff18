#pragma once
// A number checked to be greater than zero when it is made.
#include <stdexcept>

namespace nuvo {

template <typename T> class Positive {
public:
    class NonPositiveValueFound : public std::logic_error {
    public:
        NonPositiveValueFound() : std::logic_error("non-positive value found where a positive value was expected.") {}
    };

    // Throws NonPositiveValueFound unless value > 0 (so NaN is rejected too).
    explicit Positive(T value) : mValue(value) {
        if (!(value > T(0))) throw NonPositiveValueFound();
    }
    T value() const { return mValue; }
    operator T() const { return mValue; }

private:
    T mValue;
};

}  // namespace nuvo
