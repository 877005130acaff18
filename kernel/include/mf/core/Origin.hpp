#pragma once
// Source origins and the other kinds of tag data.
#include <cstdint>
#include <iosfwd>
#include <variant>

#include "lang/core/Expressions.hpp"
#include "mf/core/Variability.hpp"
#include "mf/kernel/Export.hpp"
#include "nuvo/LineColumnRange.hpp"

namespace mf {
namespace core {

// Where an expression came from: three 32-bit numbers (file, block, item) and a range of
// lines and columns. The default origin is the null origin, which differs from every origin
// made from numbers.
class Origin {
public:
    Origin() = default;
    Origin(unsigned int a, unsigned int b, unsigned int c, unsigned long beginLine, unsigned long beginColumn,
           unsigned long endLine, unsigned long endColumn)
        : mNull(false), mA(a), mB(b), mC(c), mRange{{beginLine, beginColumn}, {endLine, endColumn}} {}

    bool is_null() const { return mNull; }
    unsigned int a() const { return mA; }
    unsigned int b() const { return mB; }
    unsigned int c() const { return mC; }
    nuvo::LineColumnRange const& range() const { return mRange; }

    friend bool operator==(Origin const& x, Origin const& y) {
        return x.mNull == y.mNull && x.mA == y.mA && x.mB == y.mB && x.mC == y.mC && x.mRange == y.mRange;
    }
    friend bool operator!=(Origin const& x, Origin const& y) { return !(x == y); }

private:
    bool mNull = true;
    unsigned int mA = 0, mB = 0, mC = 0;
    nuvo::LineColumnRange mRange;
};

// "{null}" or "{a, b, c, [{d, e}, {f, g})}".
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, Origin const& origin);

struct NoEvent {
    friend bool operator==(NoEvent, NoEvent) { return true; }
};
struct ChartTransition {
    friend bool operator==(ChartTransition, ChartTransition) { return true; }
};
struct Timerep {
    friend bool operator==(Timerep, Timerep) { return true; }
};

class RequireVariability {
public:
    explicit RequireVariability(variability::Id id = variability::constant) : mId(id) {}
    variability::Id id() const { return mId; }
    friend bool operator==(RequireVariability a, RequireVariability b) { return a.mId == b.mId; }

private:
    variability::Id mId;
};

class NoImplicitAsserts {
public:
    explicit NoImplicitAsserts(FpType type = Double) : mType(type) {}
    FpType type() const { return mType; }
    friend bool operator==(NoImplicitAsserts a, NoImplicitAsserts b) { return a.mType == b.mType; }

private:
    FpType mType;
};

using Origins = lang::core::tmpl::Expressions1<Origin>;

// One item of annotation data.
class TagData {
public:
    using Value =
        std::variant<NoEvent, Origin, Origins, RequireVariability, ChartTransition, Timerep, NoImplicitAsserts>;
    TagData() = default;
    TagData(NoEvent v) : mValue(v) {}
    TagData(Origin v) : mValue(v) {}
    TagData(Origins v) : mValue(std::move(v)) {}
    TagData(RequireVariability v) : mValue(v) {}
    TagData(ChartTransition v) : mValue(v) {}
    TagData(Timerep v) : mValue(v) {}
    TagData(NoImplicitAsserts v) : mValue(v) {}
    Value const& value() const { return mValue; }
    friend bool operator==(TagData const& a, TagData const& b) { return a.mValue == b.mValue; }
    friend bool operator!=(TagData const& a, TagData const& b) { return !(a == b); }

private:
    Value mValue;
};

// noevent, timerep, transition, an origin, <o1, o2>, require<v>, noasserts<t>.
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, TagData const& data);

}  // namespace core
}  // namespace mf
