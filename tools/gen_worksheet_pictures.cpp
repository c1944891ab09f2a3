// Draws the worksheet pages: colouring-book outlines (thick dark lines, transparent everywhere else) of the
// letters, numbers, basic shapes and object shapes, and the worksheet screen's two arrow buttons.
// Authoring tool only: built and run by tools/gen_worksheet_pictures.py, never by the app build.
//   gen_worksheet_pictures FONT.ttf OUT_DIR
// Letters and numbers are the font's glyphs drawn hollow: a line along the glyph's edge, its inside left empty,
// so a flood fill colours the glyph (and each counter, as in A or 8, on its own). Shapes are signed-distance
// outlines; every part is a closed line, so each region fills separately.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Draws every picture as per-pixel coverage and writes it as a PNG with transparency. Shapes are
// functions that return the signed distance from a point to an edge; a Page samples them at each
// pixel and keeps the strongest coverage, which becomes alpha when saved. Glyphs take another
// road: the font's bitmap becomes an inside and an outside mask, two distance transforms measure
// how far each pixel is from the edge, and the same coverage formula draws the line. The main
// function runs all the sets, counts failures and carries on after each one. The output folders
// must already exist, since nothing here creates them.
constexpr int W = 1024, H = 768;
constexpr float LINE = 14.0f;  // line width in pixels: thick enough for a flood fill to stop at
constexpr unsigned char INK[3] = {38, 34, 58};
constexpr float PI = 3.14159265358979f;

using Sdf = std::function<float(float, float)>;

struct Pt {
    float x, y;
};

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// ---------------------------------------------------------------- signed distances (negative inside)

Sdf Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// An estimate of the distance, not the exact one: k0 is 1 on the edge, and dividing by k1 turns
// the scaled excess back into pixels. It is exact along the axes: with rx = 270, a point 297 from
// the centre has k0 = 1.1 and gives 27.
Sdf Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float px = (x - cx) / rx, py = (y - cy) / ry;
        const float k0 = std::hypot(px, py);
        const float k1 = std::hypot(px / rx, py / ry);
        // At the very centre k1 is 0, so the division is replaced by the depth to the nearest
        // edge.
        return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
    };
}

// The half sizes shrink by r and r is subtracted again at the end, so rounding the corners keeps
// the outer size. For a box 100 wide with r = 10, hw is 40; at the side's middle dx is 10 and the
// result is 0. r must not exceed half the shorter side.
Sdf Box(float x0, float y0, float x1, float y1, float r = 0) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2 - r, hh = (y1 - y0) / 2 - r;
    return [=](float x, float y) {
        const float dx = std::fabs(x - cx) - hw, dy = std::fabs(y - cy) - hh;
        // The first term measures points outside, the second the depth of points inside; one of
        // them is always 0.
        return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - r;
    };
}

// The corners may run either way round, and the last one joins to the first by itself because j
// starts at the end of the list.
Sdf Polygon(std::vector<Pt> v) {
    return [v](float x, float y) {
        float d = std::numeric_limits<float>::max();
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = x - v[i].x, wy = y - v[i].y;
            // The nearest point on the edge's line, clamped so that it stays between the two
            // corners.
            const float t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
            d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
            // Even-odd test: each edge crossed to the right of the point flips the sign. Comparing
            // one end with > and the other with the same > counts a shared corner once and skips
            // level edges, so the division never meets a zero height.
            if (((v[i].y > y) != (v[j].y > y)) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

// The smallest distance wins, so edges buried inside another part draw no line. In the apple,
// (620, 450) lies on the left circle's edge but 164 inside the right one; the result is -164, far
// from any line.
Sdf Union(std::vector<Sdf> parts) {
    return [parts](float x, float y) {
        float d = std::numeric_limits<float>::max();
        for (const Sdf& p : parts) d = std::min(d, p(x, y));
        return d;
    };
}

// What is left of a takes b's edge as its own where b cuts into it. When b is outlined as well,
// the two lines fall on each other and the cut part still closes.
Sdf Minus(Sdf a, Sdf b) {
    return [a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// Page y grows downwards, so the default start of -PI / 2 puts the first corner at the top. The
// hexagon passes 0 and gets corners at its left and right instead.
std::vector<Pt> Regular(float cx, float cy, float r, int n, float rot = -PI / 2) {
    std::vector<Pt> p;
    for (int i = 0; i < n; ++i) p.push_back({cx + r * std::cos(rot + 2 * PI * i / n), cy + r * std::sin(rot + 2 * PI * i / n)});
    return p;
}

// Corners alternate between the outer and inner radius, starting with an outer one at the top; n =
// 5 gives ten corners 36 degrees apart.
std::vector<Pt> StarPoints(float cx, float cy, float ro, float ri, int n) {
    std::vector<Pt> p;
    for (int i = 0; i < 2 * n; ++i) {
        const float a = -PI / 2 + PI * i / n, r = i % 2 ? ri : ro;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

std::vector<Pt> HeartPoints(float cx, float cy, float s) {
    std::vector<Pt> p;
    // Stops one step short of a full turn, because Polygon closes the curve and a repeated first
    // point would make an edge of no length.
    for (int i = 0; i < 160; ++i) {
        const float t = 2 * PI * i / 160;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y points up, so it is subtracted. It spans 16 units to each side, so s = 18
        // makes a heart 576 pixels wide.
        p.push_back({cx + s * x, cy - s * y});
    }
    return p;
}

// An almond (leaf or petal) from a to b, `w` wide at its middle.
std::vector<Pt> Leaf(Pt a, Pt b, float w) {
    // (nx, ny) is the unit normal of the line from a to b. The two points must differ, or the
    // division by len has no meaning.
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy), nx = -dy / len, ny = dx / len;
    std::vector<Pt> p;
    for (int i = 0; i <= 40; ++i) {
        const float t = i / 40.0f, off = w / 2 * std::sin(PI * t);
        p.push_back({a.x + dx * t + nx * off, a.y + dy * t + ny * off});
    }
    // The way back runs from 39 to 1, leaving out both tips, which the first loop has already
    // added.
    for (int i = 39; i > 0; --i) {
        const float t = i / 40.0f, off = w / 2 * std::sin(PI * t);
        p.push_back({a.x + dx * t - nx * off, a.y + dy * t - ny * off});
    }
    return p;
}

// ---------------------------------------------------------------- pages

struct Page {
    // Line coverage from 0 to 1, row by row; it stays a float until Save so that overlapping
    // outlines lose nothing to rounding.
    std::vector<float> alpha = std::vector<float>(static_cast<size_t>(W) * H, 0.0f);

    // A closed line along the edge of `f`.
    void Outline(const Sdf& f) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Sampled at the pixel's centre. Dropping the sign puts half of the line inside
                // the edge and half outside.
                const float d = std::fabs(f(x + 0.5f, y + 0.5f));
                float& a = alpha[static_cast<size_t>(y) * W + x];
                // With LINE = 14 coverage is full up to 6.5 pixels from the edge, 0.5 at 7 and
                // gone at 7.5, which smooths the rim over one pixel. Taking the maximum means
                // crossing lines do not add up and drawing order does not matter.
                a = std::max(a, Clamp01(LINE / 2 + 0.5f - d));
            }
    }
    // An open line (whiskers, antennae).
    void Line(Pt a, Pt b) {
        const float ex = b.x - a.x, ey = b.y - a.y;
        // This distance is never negative, so the band forms around the segment itself, and
        // clamping t gives it round ends. The two ends must differ.
        Outline([=](float x, float y) {
            const float t = Clamp01(((x - a.x) * ex + (y - a.y) * ey) / (ex * ex + ey * ey));
            return std::hypot(x - a.x - ex * t, y - a.y - ey * t);  // a line of LINE width along the axis
        });
    }

    bool Save(const std::string& path) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        for (int y = 0; y < H; ++y) {
            // Rows are stepped by pitch, which is in bytes and may be larger than W * 4.
            auto* row = static_cast<unsigned char*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            for (int x = 0; x < W; ++x) {
                const float a = alpha[static_cast<size_t>(y) * W + x];
                // The ink colour is written even where alpha is 0, so blending neighbouring pixels
                // during scaling changes only the alpha and brings in no other colour.
                row[x * 4 + 0] = INK[0];
                row[x * 4 + 1] = INK[1];
                row[x * 4 + 2] = INK[2];
                row[x * 4 + 3] = static_cast<unsigned char>(std::lround(a * 255));
            }
        }
        const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        if (!ok) std::fprintf(stderr, "%s: %s\n", path.c_str(), IMG_GetError());
        return ok;
    }
};

// Exact Euclidean distance transform (Felzenszwalb-Huttenlocher) of a mask: squared distance of every pixel to
// the nearest pixel where `target` is set.
std::vector<float> SquaredDistance(const std::vector<bool>& target) {
    // Large but finite: a true infinity would give infinity minus infinity, not a number, when two
    // unset pixels meet below. The largest real value, about 1.6 million for the page's diagonal
    // squared, stays far beneath it.
    const float INF = 1e12f;
    std::vector<float> g(static_cast<size_t>(W) * H);
    for (size_t i = 0; i < g.size(); ++i) g[i] = target[i] ? 0 : INF;
    // One-dimensional transform, in place. Each entry is a parabola standing at its index and
    // raised by its value; the result is the lowest parabola at each position. v holds the indices
    // of those on the lower envelope, and z[k] to z[k + 1] is the stretch where v[k] is lowest.
    auto pass = [INF](std::vector<float>& f, int n) {
        std::vector<float> d(n), z(n + 1);
        std::vector<int> v(n);
        int k = 0;
        v[0] = 0;
        z[0] = -INF;
        z[1] = INF;
        for (int q = 1; q < n; ++q) {
            float s;
            while (true) {
                // Where the parabola of q crosses the last one kept. For zero values at 0 and 4
                // this is 16 / 8 = 2, halfway between them.
                s = ((f[q] + q * float(q)) - (f[v[k]] + v[k] * float(v[k]))) / (2.0f * q - 2.0f * v[k]);
                // If q takes over no later than where the last one began, that one is lowest
                // nowhere and is dropped, then the one before it is tried. The first is never
                // dropped, so k stays at 0 or above.
                if (s <= z[k] && k > 0) --k;
                else break;
            }
            ++k;
            v[k] = q;
            z[k] = s;
            // Closes the last stretch so that the sweep below always stops; this is why z has one
            // entry more than n.
            z[k + 1] = INF;
        }
        // Positions rise, so k only ever moves forward and the whole pass takes linear time.
        k = 0;
        for (int q = 0; q < n; ++q) {
            while (z[k + 1] < q) ++k;
            d[q] = (q - v[k]) * float(q - v[k]) + f[v[k]];
        }
        f = d;
    };
    std::vector<float> col(H), row(W);
    // Columns first, then rows over their results: the second pass adds the horizontal part to the
    // best vertical one. A target 3 across and 4 down gives 16 after the columns and 9 + 16 = 25
    // after the rows.
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) col[y] = g[static_cast<size_t>(y) * W + x];
        pass(col, H);
        for (int y = 0; y < H; ++y) g[static_cast<size_t>(y) * W + x] = col[y];
    }
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) row[x] = g[static_cast<size_t>(y) * W + x];
        pass(row, W);
        for (int x = 0; x < W; ++x) g[static_cast<size_t>(y) * W + x] = row[x];
    }
    return g;
}

// The text's glyphs, as large as fit the page's middle, drawn hollow.
bool GlyphPage(TTF_Font* font, const std::string& text, const std::string& path) {
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return false;
    // The conversion fixes the byte order, so that alpha, which holds the glyph's coverage, can be
    // read at byte 3.
    SDL_Surface* g = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!g) return false;
    auto cov = [g](int x, int y) {
        return static_cast<const unsigned char*>(g->pixels)[static_cast<size_t>(y) * g->pitch + x * 4 + 3] / 255.0f;
    };
    // Starts as an inside-out box; x1 is still -1 afterwards if no pixel holds ink, and the page
    // then counts as failed.
    int x0 = g->w, y0 = g->h, x1 = -1, y1 = -1;
    for (int y = 0; y < g->h; ++y)
        for (int x = 0; x < g->w; ++x)
            if (cov(x, y) > 0.02f) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0) {
        SDL_FreeSurface(g);
        return false;
    }
    const float bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    // Only ever shrinks, which keeps the edge sharp, and leaves at least 100 pixels free at the
    // sides and 75 above and below. A text 1030 wide and low enough gets 824 / 1030 = 0.8.
    const float scale = std::min({1.0f, (W - 200.0f) / bw, (H - 150.0f) / bh});
    const float ox = (W - bw * scale) / 2, oy = (H - bh * scale) / 2;
    std::vector<bool> inside(static_cast<size_t>(W) * H), outside(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Bilinear sample of the glyph's coverage under this page pixel.
            const float sx = (x + 0.5f - ox) / scale + x0 - 0.5f, sy = (y + 0.5f - oy) / scale + y0 - 0.5f;
            const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            const float fx = sx - ix, fy = sy - iy;
            // Points beyond the bitmap read as empty, since cov itself checks no bounds and the
            // sample may need a neighbour outside.
            auto at = [&](int px, int py) { return px >= 0 && py >= 0 && px < g->w && py < g->h ? cov(px, py) : 0.0f; };
            const float c = (at(ix, iy) * (1 - fx) + at(ix + 1, iy) * fx) * (1 - fy) +
                            (at(ix, iy + 1) * (1 - fx) + at(ix + 1, iy + 1) * fx) * fy;
            // The masks are exact opposites, so every pixel is measured to the nearest pixel on
            // the other side of the edge.
            inside[static_cast<size_t>(y) * W + x] = c >= 0.5f;
            outside[static_cast<size_t>(y) * W + x] = c < 0.5f;
        }
    SDL_FreeSurface(g);
    const std::vector<float> toInside = SquaredDistance(inside), toOutside = SquaredDistance(outside);
    Page page;
    for (size_t i = 0; i < page.alpha.size(); ++i) {
        // Distances run between pixel centres while the edge lies halfway, hence the 0.5. Beside a
        // straight edge the seventh pixel gives 6.5 and full ink and the eighth 7.5 and none:
        // seven on each side, 14 in all.
        const float d = (inside[i] ? std::sqrt(toOutside[i]) : std::sqrt(toInside[i])) - 0.5f;
        page.alpha[i] = Clamp01(LINE / 2 + 0.5f - d);
    }
    return page.Save(path);
}

// ---------------------------------------------------------------- the shapes

constexpr float CX = W / 2.0f, CY = H / 2.0f;

void BasicShapes(const std::string& dir, int& failures) {
    // The star and the pentagon sit 20 lower because their bottom corners reach less far than
    // their top one. The star runs from 404 - 320 = 84 down to about 663.
    const struct {
        const char* name;
        Sdf shape;
    } shapes[] = {
        {"circle", Circle(CX, CY, 280)},
        {"square", Box(CX - 270, CY - 270, CX + 270, CY + 270)},
        {"triangle", Polygon({{CX, CY - 290}, {CX + 330, CY + 260}, {CX - 330, CY + 260}})},
        {"rectangle", Box(CX - 380, CY - 220, CX + 380, CY + 220)},
        {"oval", Ellipse(CX, CY, 380, 250)},
        {"star", Polygon(StarPoints(CX, CY + 20, 320, 135, 5))},
        {"heart", Polygon(HeartPoints(CX, CY - 10, 18))},
        {"diamond", Polygon({{CX, CY - 310}, {CX + 250, CY}, {CX, CY + 310}, {CX - 250, CY}})},
        {"pentagon", Polygon(Regular(CX, CY + 20, 310, 5))},
        {"hexagon", Polygon(Regular(CX, CY, 310, 6, 0))},
    };
    for (const auto& s : shapes) {
        Page p;
        p.Outline(s.shape);
        if (!p.Save(dir + "/" + s.name + ".png")) ++failures;
    }
}

void ObjectShapes(const std::string& dir, int& failures) {
    // Each function draws on an empty page. Nothing painted later covers what is earlier, so a
    // part that should look hidden has to be cut away with Minus.
    std::vector<std::pair<std::string, std::function<void(Page&)>>> objects = {
        {"house",
         [](Page& p) {
             const Sdf roof = Polygon({{262, 380}, {512, 140}, {762, 380}});
             p.Outline(roof);
             // At x = 650 the roof's edge is near y = 272, so the chimney's lower end, down to
             // 330, falls away and the rest closes on the roof's line.
             p.Outline(Minus(Box(620, 170, 680, 330), roof));  // chimney, behind the roof
             p.Outline(Box(312, 380, 712, 680));
             p.Outline(Box(462, 510, 562, 680, 10));
             p.Outline(Box(350, 440, 430, 520));
             p.Outline(Box(594, 440, 674, 520));
             p.Outline(Circle(512, 290, 38));  // round attic window
         }},
        {"tree",
         [](Page& p) {
             const Sdf crown = Union({Circle(512, 260, 160), Circle(382, 350, 115), Circle(642, 350, 115),
                                      Circle(512, 410, 120)});
             p.Outline(crown);
             // The trunk starts at 420, well inside the crown, whose lowest point is 530; only the
             // part below the leaves is drawn.
             p.Outline(Minus(Box(470, 420, 554, 700), crown));
             p.Outline(Circle(430, 300, 30));
             p.Outline(Circle(600, 250, 30));
             p.Outline(Circle(560, 400, 30));
         }},
        {"fish",
         [](Page& p) {
             const Sdf body = Ellipse(450, 384, 270, 160);
             p.Outline(body);
             // The tail's point at x = 680 lies 40 inside the body, which ends at 720, so the two
             // meet without a gap.
             p.Outline(Minus(Polygon({{680, 384}, {860, 250}, {860, 518}}), body));
             p.Outline(Circle(310, 340, 26));
             p.Outline(Minus(Polygon({{400, 240}, {470, 150}, {560, 236}}), body));  // top fin
             p.Outline(Polygon(Leaf({430, 420}, {560, 470}, 60)));                  // side fin
         }},
        {"apple",
         [](Page& p) {
             const Sdf apple = Union({Circle(430, 450, 190), Circle(594, 450, 190), Circle(512, 560, 150)});
             p.Outline(apple);
             p.Outline(Minus(Polygon({{500, 160}, {524, 160}, {534, 300}, {510, 300}}), apple));  // stem
             p.Outline(Polygon(Leaf({530, 210}, {690, 150}, 70)));
         }},
        {"sun",
         [](Page& p) {
             p.Outline(Circle(CX, CY, 170));
             for (int i = 0; i < 12; ++i) {
                 const float a = 2 * PI * i / 12, s = 0.16f;
                 // The base corners stand at radius 205 against the disc's 170, so each ray is a
                 // closed region of its own, apart from the disc.
                 p.Outline(Polygon({{CX + 205 * std::cos(a - s), CY + 205 * std::sin(a - s)},
                                    {CX + 330 * std::cos(a), CY + 330 * std::sin(a)},
                                    {CX + 205 * std::cos(a + s), CY + 205 * std::sin(a + s)}}));
             }
             p.Outline(Circle(CX - 60, CY - 40, 22));
             p.Outline(Circle(CX + 60, CY - 40, 22));
             p.Outline(Polygon(Leaf({CX - 80, CY + 50}, {CX + 80, CY + 50}, 70)));  // smile
         }},
        {"flower",
         [](Page& p) {
             const float fx = CX, fy = 280;
             p.Outline(Circle(fx, fy, 72));
             for (int i = 0; i < 6; ++i) {
                 // The quarter turn back points the first petal straight up. The petal opposite
                 // ends at y = 510, just above the stem's top at 520.
                 const float a = 2 * PI * i / 6 - PI / 2;
                 p.Outline(Polygon(Leaf({fx + 80 * std::cos(a), fy + 80 * std::sin(a)},
                                        {fx + 230 * std::cos(a), fy + 230 * std::sin(a)}, 120)));
             }
             p.Outline(Box(fx - 14, 520, fx + 14, 720));
             p.Outline(Polygon(Leaf({fx - 14, 640}, {fx - 170, 560}, 70)));
             p.Outline(Polygon(Leaf({fx + 14, 600}, {fx + 170, 520}, 70)));
         }},
        {"car",
         [](Page& p) {
             const Sdf wheels = Union({Circle(350, 560, 75), Circle(674, 560, 75)});
             // The cabin reaches down to 410 and the box begins at 400; this overlap removes the
             // seam, leaving one region for the bodywork.
             const Sdf body = Union({Box(180, 400, 844, 570, 30), Polygon({{330, 410}, {410, 260}, {640, 260},
                                                                           {730, 410}})});
             p.Outline(Minus(body, wheels));
             p.Outline(wheels);
             p.Outline(Circle(350, 560, 28));
             p.Outline(Circle(674, 560, 28));
             p.Outline(Polygon({{372, 390}, {428, 290}, {510, 290}, {510, 390}}));
             p.Outline(Polygon({{540, 390}, {540, 290}, {624, 290}, {690, 390}}));
             p.Outline(Box(780, 430, 830, 470, 8));  // head lamp
         }},
        {"boat",
         [](Page& p) {
             p.Outline(Polygon({{200, 480}, {824, 480}, {720, 630}, {304, 630}}));
             p.Outline(Box(500, 130, 524, 480));
             p.Outline(Polygon({{540, 150}, {540, 450}, {780, 450}}));
             p.Outline(Polygon({{484, 190}, {484, 450}, {300, 450}}));
             p.Outline(Circle(380, 555, 26));
             p.Outline(Circle(512, 555, 26));
             p.Outline(Circle(644, 555, 26));
         }},
        {"butterfly",
         [](Page& p) {
             const Sdf body = Ellipse(CX, 400, 26, 190);
             p.Outline(body);
             const Sdf wings = Union({Ellipse(360, 300, 150, 120), Ellipse(664, 300, 150, 120),
                                      Ellipse(392, 510, 110, 95), Ellipse(632, 510, 110, 95)});
             p.Outline(Minus(Ellipse(360, 300, 150, 120), body));
             p.Outline(Minus(Ellipse(664, 300, 150, 120), body));
             // The lower wing gives way to both the body and the upper wing: its top is at 415 and
             // the upper wing's bottom at 420, and without the cut their lines would cross.
             p.Outline(Minus(Minus(Ellipse(392, 510, 110, 95), body), Union({Ellipse(360, 300, 150, 120)})));
             p.Outline(Minus(Minus(Ellipse(632, 510, 110, 95), body), Union({Ellipse(664, 300, 150, 120)})));
             (void)wings;
             p.Outline(Circle(340, 290, 40));
             p.Outline(Circle(684, 290, 40));
             p.Line({500, 220}, {430, 110});
             p.Line({524, 220}, {594, 110});
         }},
        {"cat",
         [](Page& p) {
             const Sdf head = Circle(CX, 430, 220);
             p.Outline(head);
             // Two corners of the ear lie inside the head's radius of 220 and only the tip is
             // outside, so the ear closes along the head's curve.
             p.Outline(Minus(Polygon({{330, 330}, {330, 110}, {480, 220}}), head));
             p.Outline(Minus(Polygon({{694, 330}, {694, 110}, {544, 220}}), head));
             p.Outline(Ellipse(430, 390, 34, 46));
             p.Outline(Ellipse(594, 390, 34, 46));
             p.Outline(Polygon({{CX - 30, 470}, {CX + 30, 470}, {CX, 505}}));
             p.Line({440, 500}, {250, 470});
             p.Line({440, 525}, {250, 545});
             p.Line({584, 500}, {774, 470});
             p.Line({584, 525}, {774, 545});
         }},
    };
    for (auto& [name, draw] : objects) {
        Page p;
        draw(p);
        if (!p.Save(dir + "/" + name + ".png")) ++failures;
    }
}

// A round orange button with a white arrow pointing right (or left), `side` pixels square.
bool ArrowButton(const std::string& path, bool right, int side) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // The sizes below are given for a button of 128 pixels; k scales them to any other side.
    const float c = side / 2.0f, k = side / 128.0f;
    const Sdf disc = Circle(c, c, 60 * k), rim = Circle(c, c, 52 * k);
    std::vector<Pt> arrow = {{c - 30 * k, c - 12 * k}, {c + 2 * k, c - 12 * k}, {c + 2 * k, c - 32 * k},
                             {c + 34 * k, c},          {c + 2 * k, c + 32 * k}, {c + 2 * k, c + 12 * k},
                             {c - 30 * k, c + 12 * k}};
    if (!right)
        for (Pt& p : arrow) p.x = side - p.x;
    const Sdf shaft = Polygon(arrow);
    for (int y = 0; y < side; ++y) {
        auto* row = static_cast<unsigned char*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < side; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float a = Clamp01(0.5f - disc(px, py));
            // Dark rim, orange face, white arrow.
            const float face = Clamp01(0.5f - rim(px, py)), white = Clamp01(0.5f - shaft(px, py));
            // Blends from the rim colour to the face colour as face goes from 0 to 1; white is
            // then laid over the result, so the arrow covers both.
            float r = 191 + (245 - 191) * face, g = 54 + (124 - 54) * face, b = 12 + (0 - 12) * face;
            r += (255 - r) * white, g += (255 - g) * white, b += (255 - b) * white;
            row[x * 4 + 0] = static_cast<unsigned char>(std::lround(r));
            row[x * 4 + 1] = static_cast<unsigned char>(std::lround(g));
            row[x * 4 + 2] = static_cast<unsigned char>(std::lround(b));
            row[x * 4 + 3] = static_cast<unsigned char>(std::lround(a * 255));
        }
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

// Returns 2 for wrong arguments, 1 if setup or any picture failed, and 0 only when every picture
// was written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT OUT_DIR\n", argv[0]);
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    // Opened large because GlyphPage shrinks glyphs to fit but never enlarges them.
    TTF_Font* font = TTF_OpenFont(argv[1], 640);
    if (!font) {
        std::fprintf(stderr, "font: %s\n", TTF_GetError());
        return 1;
    }
    const std::string out = argv[2];
    int failures = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (!GlyphPage(font, std::string(1, c), out + "/worksheets/upper/" + c + ".png")) ++failures;
    for (char c = 'a'; c <= 'z'; ++c)
        if (!GlyphPage(font, std::string(1, c), out + "/worksheets/lower/" + c + ".png")) ++failures;
    // Twenty-one pages, 0 to 20. Two-digit numbers are rendered as one text, so both digits share
    // one scale.
    for (int n = 0; n <= 20; ++n)
        if (!GlyphPage(font, std::to_string(n), out + "/worksheets/numbers/" + std::to_string(n) + ".png"))
            ++failures;
    BasicShapes(out + "/worksheets/basic_shapes", failures);
    ObjectShapes(out + "/worksheets/object_shapes", failures);
    if (!ArrowButton(out + "/worksheet_ui/next.png", true, 128)) ++failures;
    if (!ArrowButton(out + "/worksheet_ui/previous.png", false, 128)) ++failures;
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    if (failures) std::fprintf(stderr, "%d pictures failed\n", failures);
    return failures ? 1 : 0;
}
