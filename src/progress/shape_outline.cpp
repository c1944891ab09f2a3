/*
 * Builds a shape's outline by title from one catalogue. Find takes the record, or for a compound
 * shape each member's record, and MemberOf copies its strokes shifted into the whole shape's box.
 * Stroke then looks one up by the two indices an attempt carries.
 */
#include "progress/shape_outline.h"

#include "tracing/stroke_geometry.h"

namespace progress {

using ABC::Tracing::ShapeRecord;
using ABC::Tracing::StrokeRecord;

namespace {

// Only x moves, as members sit side by side on one base line. A stroke with a badge starts a new
// number and one without shares the last: badges yes, no, yes give 1, 1, 2.
OutlineMember MemberOf(const ShapeRecord& record, float offsetX) {
    OutlineMember member;
    member.title = record.Title();
    member.offsetX = offsetX;
    for (const StrokeRecord& stroke : record.strokes) {
        StrokeRecord moved = stroke;
        moved.from.x += offsetX;
        moved.to.x += offsetX;
        moved.center.x += offsetX;
        moved.at.x += offsetX;
        // The first stroke always shows a number, whatever its record says.
        if (stroke.badge || member.strokes.empty()) ++member.numberedStrokes;
        member.strokes.push_back({moved, member.numberedStrokes});
    }
    return member;
}

}  // namespace

int ShapeOutline::StrokeCount() const {
    int count = 0;
    for (const OutlineMember& m : members) count += static_cast<int>(m.strokes.size());
    return count;
}

// The pointer leads into `members`, so it holds only while the outline lives and its vectors stay
// unchanged.
const OutlineStroke* ShapeOutline::Stroke(int member, int stroke) const {
    if (member < 0 || member >= static_cast<int>(members.size())) return nullptr;
    const auto& strokes = members[static_cast<size_t>(member)].strokes;
    if (stroke < 0 || stroke >= static_cast<int>(strokes.size())) return nullptr;
    return &strokes[static_cast<size_t>(stroke)];
}

std::optional<ShapeOutline> ShapeOutline::Find(const ABC::Tracing::ShapeCatalogues& content,
                                               const std::string& catalogue, const std::string& title) {
    const ABC::Tracing::Catalogue* shapes = content.ByObjectName(catalogue);
    if (!shapes) return std::nullopt;
    const ShapeRecord* record = nullptr;
    for (const ShapeRecord& r : shapes->shapes)
        if (r.Title() == title) {
            record = &r;
            break;
        }
    if (!record) return std::nullopt;

    ShapeOutline outline;
    outline.title = title;
    if (!record->IsCompound()) {
        outline.width = record->width;
        outline.members.push_back(MemberOf(*record, 0));
        return outline;
    }
    std::vector<const ShapeRecord*> parts;
    std::vector<float> widths;
    for (const std::string& name : record->members) {
        const ShapeRecord* part = shapes->Find(name);
        // The shape's own catalogue goes first, so a name found there wins over the wider lookup.
        if (!part) part = content.Find(name);
        // One member that is not found, or is itself compound, gives up the whole outline: leaving
        // it out would shift the later member indices that attempts refer to.
        if (!part || part->IsCompound()) return std::nullopt;
        parts.push_back(part);
        widths.push_back(part->width);
    }
    const ABC::Tracing::CompoundLayout layout = ABC::Tracing::LayoutCompound(widths);
    outline.width = layout.width;
    for (size_t i = 0; i < parts.size(); ++i) outline.members.push_back(MemberOf(*parts[i], layout.offsets[i]));
    return outline;
}

}  // namespace progress
