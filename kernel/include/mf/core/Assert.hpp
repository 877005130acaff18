/*
 * Bundles an assertion's condition with its message data in one value that is filled at
 * construction, read through const accessors and changed afterwards by assigning a whole
 * assertion. The condition is a shared handle, so copying an assertion adds a reference to the
 * expression node instead of copying the tree.
 */
#pragma once
// Assertions: a condition, a type, a message id, a message text and identifiers.
#include <string>

#include "lang/core/Assert.hpp"
#include "lang/core/QuotedString.hpp"
#include "mf/core/ExpressionHandle.hpp"
#include "nuvo/MessageId.hpp"
#include "nuvo/OrnId.hpp"
#include "nuvo/SharedVector.hpp"

namespace mf {
namespace core {

// The kernel's shared vector.
template <typename T> using Vector = nuvo::SharedVector<T>;

class Assert {
public:
    // Gives type Error and, as its condition, the empty tuple constant {}, which a null handle
    // stands for.
    Assert() = default;
    Assert(Expression const& condition, lang::core::AssertType type, nuvo::MessageId const& id,
           lang::core::BasicQuotedString<std::u16string> const& text, nuvo::SharedVector<nuvo::OrnId> const& ids)
        : mCondition(condition), mType(type), mId(id), mText(text), mIds(ids) {}

    Expression const& condition() const { return mCondition; }
    lang::core::AssertType type() const { return mType; }
    nuvo::MessageId const& id() const { return mId; }
    lang::core::BasicQuotedString<std::u16string> const& text() const { return mText; }
    nuvo::SharedVector<nuvo::OrnId> const& ids() const { return mIds; }

    // The condition comes last because comparing it may walk two whole trees; a differing type or
    // id ends the test before that.
    friend bool operator==(Assert const& a, Assert const& b) {
        return a.mType == b.mType && a.mId == b.mId && a.mText == b.mText && a.mIds == b.mIds &&
               a.mCondition == b.mCondition;
    }
    friend bool operator!=(Assert const& a, Assert const& b) { return !(a == b); }

private:
    Expression mCondition;
    lang::core::AssertType mType = lang::core::AssertType::Error;
    nuvo::MessageId mId;
    lang::core::BasicQuotedString<std::u16string> mText;
    nuvo::SharedVector<nuvo::OrnId> mIds;
};

}  // namespace core
}  // namespace mf
