// Matrix literals of scalars built into one buffer.
#include "mf/expr/parse/impl/MatrixBuilder.hpp"

#include "lang/core/Exceptions.hpp"
#include "lang/core/Indexable.hpp"

namespace mf {
namespace core {
namespace syntax {

using lang::core::ArraySize;
using lang::core::ScalarConstant;
using lang::core::indexable::max_elements;

// Gathers the scalars of a matrix literal as 64-bit words, row after row, and makes the array
// constant from them at the end. add extends the current row, end_row closes it, and finish, which
// needs at least one closed row, checks the widths before it copies. A row takes the type of its
// first element and the matrix that of its first row.
void MatrixBuilder::add(ScalarConstant const& element) {
    if (mWidth++ == 0) mRowType = element.type();
    if (!mKeeping) return;
    if (++mCount > max_elements) {
        // Past the limit the words are freed, yet widths and row types are still gathered, as
        // finish checks the rows by them.
        mKeeping = false;
        std::vector<std::uint64_t>().swap(mWords);
        return;
    }
    // A word carries no type of its own, so all words of a row must share the one type that finish
    // reads them back with.
    mWords.push_back(
        lang::core::to_word(element.type() == mRowType ? element : lang::core::convert(element, mRowType)));
}

void MatrixBuilder::end_row() {
    mWidths.push_back(mWidth);
    mRowTypes.push_back(mRowType);
    mWidth = 0;
}

lang::core::Constant MatrixBuilder::finish() const {
    // Each row is made first: a row too long for an array raises before any mismatch.
    for (unsigned long width : mWidths)
        if (width > max_elements) throw lang::core::ArrayTooLarge(ArraySize{1, width});
    unsigned long const rows = mWidths.size(), columns = mWidths.front();
    if (rows > 1)
        for (unsigned long width : mWidths)
            if (width != columns) throw lang::core::DimensionMismatch(0, ArraySize{1, columns}, ArraySize{1, width});
    auto const type = mRowTypes.front();
    lang::core::Constant result = lang::core::indexable::Create<lang::core::Constant>(
        lang::core::ArrayType(type, ArraySize{rows, columns}));
    auto& words = result.mutable_array().words();
    // Read row after row, kept column after column.
    for (unsigned long r = 0; r < rows; ++r) {
        std::uint64_t const* row = mWords.data() + r * columns;
        auto const rowType = mRowTypes[r];
        for (unsigned long c = 0; c < columns; ++c) {
            std::uint64_t const word = row[c];
            // In a matrix of 2 rows and 3 columns, the element at r = 1, c = 0 is read from word 3
            // and stored at word 1.
            words[r + rows * c] = rowType == type ? word
                                                  : lang::core::to_word(lang::core::convert(
                                                        lang::core::from_word(rowType, word), type));
        }
    }
    return result;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
