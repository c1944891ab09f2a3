#pragma once
// Shape catalogues as data (content/shapes/*.json, format in content/shapes/FORMAT.md): the records read from
// one catalogue file, and the loader that checks them. A broken record is reported through Trace::Error with
// the file and the shape, and left out; the rest of the file still loads. Records are plain values, owned by
// their Catalogue.
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tracing/stroke_math.h"

namespace ABC::Tracing {

enum class StrokeKind { Linear, Radial, Point };

// The letter box's lines (box units, y up; the base line is 0).
constexpr float CAP_LINE = 1.0f;
constexpr float DESCENDER_LINE = -0.4f;

// What a record may hold. Far beyond every authored shape, and near enough that what loads can be built and
// traced: points (a linear stroke's ends, an arc all along, a dot) lie within BOX_MARGIN of the letter box
// (x from 0 to the advance width, y from the descender line to the cap line).
constexpr float MAX_WIDTH = 3.0f;                  // advance width, box units
constexpr float BOX_MARGIN = 1.0f;                 // box units
constexpr float MAX_RADIUS = 2.0f;                 // box units
constexpr float MAX_START_DEGREES = 360.0f;        // |start|
constexpr std::size_t MAX_SHAPE_STROKES = 64;      // per shape
constexpr std::size_t MAX_SHAPE_COLLIDERS = 1024;  // body colliders per shape
constexpr std::size_t MAX_COMPOUND_MEMBERS = 32;   // per compound

// One stroke in letter-box units (x right, y up, base line 0, mid line 0.6, cap line 1, descender -0.4).
struct StrokeRecord {
    StrokeKind kind = StrokeKind::Linear;
    Point2 from, to;        // linear, in drawing direction
    Point2 center;          // radial
    float radius = 0;
    float start = 0;        // degrees, 0 = +x, counter-clockwise positive
    float sweep = 0;        // signed degrees, positive = counter-clockwise
    Point2 at;              // point
    bool badge = true;      // false: continues the previous stroke's motion, no number badge

    Point2 StartPoint() const;
    Point2 EndPoint() const;
};

struct ShapeRecord {
    std::string name;                   // title, "-", more text: "A-upper", "12-number", "cat-word"
    float width = 0;                    // advance width; computed from the members for a compound
    std::vector<StrokeRecord> strokes;  // in tracing order; empty for a compound
    std::vector<std::string> members;   // member shape names, left to right; empty for a single shape
    std::vector<char32_t> emoji;        // picture of a word, as code points

    bool IsCompound() const { return !members.empty(); }
    std::string Title() const;
};

// The text of a shape name before its first "-".
std::string ShapeTitle(std::string_view name);

struct Catalogue {
    std::string file;                // as given to the parser, for reports
    std::string objectName;          // "UShapesManager", "LShapesManager", "NShapesManager", "WShapesManager"
    std::vector<ShapeRecord> shapes;  // one per cell of the selection table, in table order
    std::vector<ShapeRecord> parts;   // shapes used only as compound members (the digit 0)

    // A shape or part of this catalogue by name; nullptr when there is none. A hash look-up once the lists are
    // indexed (ParseCatalogue does it); when the index does not match the lists (by size, or a hit by name),
    // the lists are searched in full.
    const ShapeRecord* Find(std::string_view name) const;
    void Index();

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // Name to position in shapes followed by parts.
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> byName_;
};

// Reads one catalogue file's text. Compound members are looked up in this catalogue, then in `others`.
Catalogue ParseCatalogue(std::string_view file, std::string_view text,
                         std::span<const Catalogue* const> others = {});

// The four catalogues of a content folder. Words are made of lower-case letters, so lower.json loads first.
struct ShapeCatalogues {
    Catalogue upper, lower, numbers, words;

    const Catalogue* ByObjectName(std::string_view objectName) const;
    // A shape of any catalogue by name; nullptr when there is none.
    const ShapeRecord* Find(std::string_view name) const;
};

// A missing or unreadable file is reported and gives an empty catalogue with its expected object name.
ShapeCatalogues LoadShapeCatalogues(const std::filesystem::path& folder);

}  // namespace ABC::Tracing
