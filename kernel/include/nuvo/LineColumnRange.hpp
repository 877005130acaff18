#pragma once
// A half-open range of source positions, [begin, end), each a line and a column.

namespace nuvo {

struct LineColumn {
    unsigned long line = 0;
    unsigned long column = 0;
    friend bool operator==(LineColumn const& a, LineColumn const& b) {
        return a.line == b.line && a.column == b.column;
    }
};

struct LineColumnRange {
    LineColumn begin;
    LineColumn end;
    friend bool operator==(LineColumnRange const& a, LineColumnRange const& b) {
        return a.begin == b.begin && a.end == b.end;
    }
};

}  // namespace nuvo
