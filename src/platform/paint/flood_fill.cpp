/*
 * Fills a region run by run, with a state map beside the layer that tells open, wall and finished
 * pixels apart. Only the outline's alpha stops the fill; paint already on the layer is overwritten
 * whatever its colour. The pixels are written directly through Row, so the touched box is reported
 * once at the end.
 */
#include "platform/paint/flood_fill.h"

#include <utility>
#include <vector>

namespace paint {

int FloodFill(PaintLayer& layer, const OutlinePicture& outline, int x, int y, Rgba8 color, std::uint8_t wallAlpha) {
    const int w = layer.width(), h = layer.height();
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    const bool walls = outline.width() == w && outline.height() == h;
    const std::uint8_t* alpha = walls ? outline.Pixels().data() + 3 : nullptr;
    // 0 open, 1 wall, 2 filled, 3 painted wall fringe
    std::vector<std::uint8_t> state(static_cast<std::size_t>(w) * h, 0);
    if (walls)
        for (std::size_t i = 0; i < state.size(); ++i) state[i] = alpha[i * 4] > wallAlpha ? 1 : 0;
    const auto at = [&](int px, int py) -> std::uint8_t& { return state[static_cast<std::size_t>(py) * w + px]; };
    if (at(x, y) != 0) return 0;

    const auto paint = [&](int px, int py) {
        std::uint8_t* p = layer.Row(py) + px * 4;
        p[0] = color.r; p[1] = color.g; p[2] = color.b; p[3] = color.a;
    };
    int filled = 0;
    DirtyRect box;
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        // A seed may have been covered by another run since it was pushed; skipping it keeps the
        // count right and ends the loop.
        if (at(sx, sy) != 0) continue;
        int l = sx, r = sx;
        while (l > 0 && at(l - 1, sy) == 0) --l;
        while (r < w - 1 && at(r + 1, sy) == 0) ++r;
        for (int i = l; i <= r; ++i) { at(i, sy) = 2; paint(i, sy); }
        filled += r - l + 1;
        const int fl = l > 0 ? l - 1 : l, fr = r < w - 1 ? r + 1 : r;
        for (int i : {fl, fr})
            if (at(i, sy) == 1) { at(i, sy) = 3; paint(i, sy); }
        box.Include({fl, sy - 1, fr + 1, sy + 2});
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            // Scans the neighbouring row one pixel wider than the run, so diagonal wall pixels get
            // painted, but seeds only within l..r, so the fill never slips through a diagonal gap.
            // For a run 3..6 with a wall at 4 above it, columns 2..7 are checked and seeds go to 3
            // and 5.
            for (int i = fl; i <= fr; ++i) {
                std::uint8_t& s = at(i, ny);
                if (s == 1) { s = 3; paint(i, ny); }
                const bool open = s == 0 && i >= l && i <= r;
                if (open && !inRun) stack.emplace_back(i, ny);
                inRun = open;
            }
        }
    }
    layer.MarkDirty(box);
    return filled;
}

}  // namespace paint
