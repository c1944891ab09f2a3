#pragma once
// ShapeOutline: the strokes of one traced shape as the report needs them, looked up from the shape catalogues
// by the names a stroke attempt carries (catalogue object name and the title the child sees). A word or a
// two-digit number has one member per letter or digit, laid out left to right as the game lays them out; a
// single shape has one member. Positions are box units of the whole shape (member offsets applied).
#include <optional>
#include <string>
#include <vector>

#include "tracing/shape_record.h"

namespace progress {

struct OutlineStroke {
    ABC::Tracing::StrokeRecord record;  // offset into the whole shape's box
    int number = 1;                     // the badge number a child sees: continuations share the one before
};

struct OutlineMember {
    std::string title;  // "a" in "cat", "2" in "12"; the shape's own title for a single shape
    float offsetX = 0;  // where its own box begins in the whole shape's
    std::vector<OutlineStroke> strokes;
    int numberedStrokes = 0;  // how many badge numbers the member shows
};

struct ShapeOutline {
    std::string title;
    float width = 0;  // box units
    std::vector<OutlineMember> members;

    bool IsCompound() const { return members.size() > 1; }
    int StrokeCount() const;
    // The stroke, or null when the attempt names one the shape does not have.
    const OutlineStroke* Stroke(int member, int stroke) const;

    // `catalogue` is an object name ("UShapesManager"), `title` the text before the "-" ("A", "12", "cat").
    static std::optional<ShapeOutline> Find(const ABC::Tracing::ShapeCatalogues& content, const std::string& catalogue,
                                            const std::string& title);
};

}  // namespace progress
