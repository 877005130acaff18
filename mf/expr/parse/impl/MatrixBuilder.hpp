#pragma once
// Builds the array of a matrix literal [a, b; c, d] of scalars straight into one buffer,
// element by element as they are read, with exactly the result of making every element a
// 1x1 array, concatenating each row along the second dimension and the rows along the first:
// each element is converted to the type of its row's first element, each row to the type of
// the first row; rows of different widths raise DimensionMismatch and more than
// indexable::max_elements elements ArrayTooLarge, in the order the concatenations raise them.
#include <cstdint>
#include <vector>

#include "lang/core/Constant.hpp"

namespace mf {
namespace core {
namespace syntax {

class MatrixBuilder {
public:
    // The next element of the current row.
    void add(lang::core::ScalarConstant const& element);
    // Ends the current row (which has at least one element).
    void end_row();
    // The array of all rows ended so far, or the exception the concatenations raise.
    lang::core::Constant finish() const;

private:
    std::vector<std::uint64_t> mWords;  // row after row, each element in its row's type
    std::vector<unsigned long> mWidths;
    std::vector<lang::core::type::Id> mRowTypes;
    unsigned long mWidth = 0;  // of the current row, so far
    lang::core::type::Id mRowType = lang::core::type::Int32;
    unsigned long mCount = 0;  // elements read
    // Past max_elements elements the result can only be an exception, which depends on the
    // widths alone: the elements are no longer kept.
    bool mKeeping = true;
};

}  // namespace syntax
}  // namespace core
}  // namespace mf
