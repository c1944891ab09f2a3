#pragma once
// A pixel rectangle, half-open [x0,x1) x [y0,y1), used to tell a renderer which part of a layer changed.
#include <algorithm>

namespace paint {

struct DirtyRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return Empty() ? 0 : x1 - x0; }
    int Height() const { return Empty() ? 0 : y1 - y0; }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    void Include(const DirtyRect& o) {
        if (o.Empty()) return;
        if (Empty()) { *this = o; return; }
        x0 = std::min(x0, o.x0); y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1); y1 = std::max(y1, o.y1);
    }
    DirtyRect ClippedTo(int width, int height) const {
        DirtyRect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
        if (r.Empty()) return {};
        return r;
    }
};

}  // namespace paint
