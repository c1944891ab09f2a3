/*
 * Turns the JSON text of a catalogue file into checked ShapeRecords and answers look-ups by name.
 * Control runs from LoadShapeCatalogues through ParseCatalogue to ReadList, ReadShape and
 * ReadStroke, where a broken item is reported and answered with nullopt. Compounds are finished in
 * a second pass, ResolveCompounds, because their width comes from members that may stand later in
 * the file. Look-ups go through an index of positions, so Index must run again whenever the lists
 * change. Words draw on the lower-case letters, which therefore have to be loaded first.
 */
#include "tracing/shape_record.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/engine/trace.h"
#include "platform/json.h"
#include "tracing/stroke_geometry.h"

namespace ABC::Tracing {
namespace {

using nlohmann::json;

// Also the smallest radius an arc may have.
constexpr float MIN_LENGTH = 1e-3f;  // box units: shorter strokes cannot be traced

// A number as a float. Beyond float's range it saturates (narrowing it is undefined), so that the limits below
// refuse it with their own words.
std::optional<float> ReadNumber(const json& value) {
    // The clamp works in double, before the narrowing: 1e40 becomes about 3.4e38, which a check
    // such as the one against MAX_WIDTH then refuses as too large rather than as malformed.
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (std::isnan(number)) return std::nullopt;
    constexpr double MAX = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(number, -MAX, MAX));
}

// Exactly two numbers are accepted, so a third coordinate makes the field malformed instead of
// being dropped.
std::optional<Point2> ReadPoint(const json& value) {
    if (!value.is_array() || value.size() != 2) return std::nullopt;
    auto x = ReadNumber(value[0]), y = ReadNumber(value[1]);
    if (!x || !y) return std::nullopt;
    return Point2{*x, *y};
}

// Stream formatting drops trailing zeros: 0.6 reads "0.6" in a report, where std::to_string would
// give "0.600000".
std::string FormatNumber(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Written so that NaN is never within.
bool Within(float value, float low, float high) { return value >= low && value <= high; }

// The letter box of a shape this wide, with BOX_MARGIN all round.
bool InBox(Point2 p, float width) {
    // For a width of 0.6 this allows x from -1 to 1.6 and y from -1.4 to 2, limits included.
    return Within(p.x, -BOX_MARGIN, width + BOX_MARGIN) &&
           Within(p.y, DESCENDER_LINE - BOX_MARGIN, CAP_LINE + BOX_MARGIN);
}

// Spells out the limits that InBox tests; the two must change together or reports will name the
// wrong range.
std::string BoxText(float width) {
    return "x " + FormatNumber(-BOX_MARGIN) + " to " + FormatNumber(width + BOX_MARGIN) + ", y " +
           FormatNumber(DESCENDER_LINE - BOX_MARGIN) + " to " + FormatNumber(CAP_LINE + BOX_MARGIN);
}

// Every point of an arc (centre, radius, start and sweep already within their limits) is in the box when its
// ends and the axis-extreme points it passes are.
bool ArcInBox(const StrokeRecord& arc, float width) {
    // A negative sweep runs clockwise, so the two angles are sorted before walking upwards.
    const float low = std::min(arc.start, arc.start + arc.sweep), high = std::max(arc.start, arc.start + arc.sweep);
    if (!InBox(arc.StartPoint(), width) || !InBox(arc.EndPoint(), width)) return false;
    // Between its ends an arc can only reach furthest left, right, up or down at a multiple of 90
    // degrees. With start 45 and sweep 90 the range is 45 to 135: ceil(0.5) * 90 gives 90, the top
    // of the arc, which is tested, and 180 ends the loop. Testing the ends alone would miss that
    // top. The limits on start and sweep keep this to four steps at most.
    for (float quarter = std::ceil(low / 90.0f) * 90.0f; quarter < high; quarter += 90.0f) {
        const float a = quarter * DEG_TO_RAD;
        if (!InBox({arc.center.x + arc.radius * std::cos(a), arc.center.y + arc.radius * std::sin(a)}, width))
            return false;
    }
    return true;
}

// Reads a required field with `reader`. On failure sets `problem` (what is wrong; the caller adds where) and
// answers nullopt; once a problem is set, later fields are not read.
template <typename Reader>
auto Require(const json& object, const char* field, const std::string& where, Reader reader,
             std::string& problem) -> decltype(reader(object)) {
    // Lets a caller read several fields in a row and look at `problem` once afterwards; the first
    // failure is the one reported.
    if (!problem.empty()) return std::nullopt;
    auto it = object.find(field);
    if (it == object.end()) {
        problem = where + " has no \"" + field + "\"";
        return std::nullopt;
    }
    auto value = reader(*it);
    if (!value) problem = where + " has a malformed \"" + field + "\"";
    return value;
}

// Answers nullopt exactly when `problem` has been set, so the caller can report that text as it
// stands. `width` must already be checked, since it sets the letter box. `index` counts from 0,
// the report from 1.
std::optional<StrokeRecord> ReadStroke(const json& item, size_t index, float width, std::string& problem) {
    const std::string where = "stroke " + std::to_string(index + 1);
    if (!item.is_object()) {
        problem = where + " is not an object";
        return std::nullopt;
    }
    // The kind decides which other fields are required, so it is read before them.
    auto kindIt = item.find("kind");
    if (kindIt == item.end() || !kindIt->is_string()) {
        problem = where + " has no \"kind\"";
        return std::nullopt;
    }
    const std::string kind = kindIt->get<std::string>();
    const std::string outside = " outside the letter box (" + BoxText(width) + ")";
    StrokeRecord stroke;
    if (kind == "linear") {
        stroke.kind = StrokeKind::Linear;
        auto from = Require(item, "from", where, ReadPoint, problem);
        auto to = Require(item, "to", where, ReadPoint, problem);
        // The optionals may only be dereferenced after this check: with no problem set, all the
        // fields read above hold a value.
        if (!problem.empty()) return std::nullopt;
        stroke.from = *from;
        stroke.to = *to;
        // The first failing check gives the report. Two equal ends inside the box get as far as
        // the length check and are refused there, as such a stroke has no direction.
        if (!InBox(stroke.from, width) || !InBox(stroke.to, width))
            problem = where + " has an end" + outside;
        else if (Distance(stroke.from, stroke.to) < MIN_LENGTH)
            problem = where + " has no length";
    } else if (kind == "radial") {
        stroke.kind = StrokeKind::Radial;
        auto center = Require(item, "center", where, ReadPoint, problem);
        auto radius = Require(item, "radius", where, ReadNumber, problem);
        auto start = Require(item, "start", where, ReadNumber, problem);
        auto sweep = Require(item, "sweep", where, ReadNumber, problem);
        if (!problem.empty()) return std::nullopt;
        stroke.center = *center;
        stroke.radius = *radius;
        stroke.start = *start;
        stroke.sweep = *sweep;
        // The order matters here: ArcInBox counts on the centre, radius, start and sweep having
        // passed their limits, and the fill is only chosen for an arc that lies in the box. The
        // sweep is limited by its size, so -360 is a full clockwise circle and is accepted, while
        // 0.5 is refused.
        if (!InBox(stroke.center, width))
            problem = where + " has its centre" + outside;
        else if (stroke.radius < MIN_LENGTH)
            problem = where + " has no radius";
        else if (!Within(stroke.radius, MIN_LENGTH, MAX_RADIUS))
            problem = where + " has a radius beyond " + FormatNumber(MAX_RADIUS);
        else if (!Within(stroke.start, -MAX_START_DEGREES, MAX_START_DEGREES))
            problem = where + " has a start outside -" + FormatNumber(MAX_START_DEGREES) + ".." +
                      FormatNumber(MAX_START_DEGREES) + " degrees";
        else if (!Within(std::fabs(stroke.sweep), 1.0f, 360.0f))
            problem = where + " has a sweep outside 1..360 degrees";
        else if (!ArcInBox(stroke, width))
            problem = where + " has an arc that leaves the letter box (" + BoxText(width) + ")";
        else if (!ChooseRadialFill(stroke.start, stroke.sweep).fits)
            problem = where + " crosses its own fill origin (start it on or just past a quarter)";
    } else if (kind == "point") {
        stroke.kind = StrokeKind::Point;
        auto at = Require(item, "at", where, ReadPoint, problem);
        if (!problem.empty()) return std::nullopt;
        stroke.at = *at;
        if (!InBox(stroke.at, width)) problem = where + " has its dot" + outside;
    } else {
        problem = where + " has unknown kind \"" + kind + "\"";
    }
    // Covers the geometry checks of all three kinds, which set `problem` without returning.
    if (!problem.empty()) return std::nullopt;
    // The field is optional; without it the stroke keeps its default of true and starts a motion
    // of its own.
    if (auto badge = item.find("badge"); badge != item.end()) {
        if (!badge->is_boolean()) {
            problem = where + " has a malformed \"badge\"";
            return std::nullopt;
        }
        stroke.badge = badge->get<bool>();
    }
    return stroke;
}

// Reads bare hex digits in either case, without a prefix: "1F431" gives 0x1F431, while "0x41"
// fails at the x. Empty text is refused.
std::optional<char32_t> ReadCodePoint(const json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    // Six digits reach at most 0xFFFFFF, so the sum below cannot overflow and the range check
    // after the loop sees the true value.
    if (text.empty() || text.size() > 6) return std::nullopt;
    char32_t code = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        code = code * 16 + static_cast<char32_t>(digit);
    }
    // Beyond the last Unicode code point, or a UTF-16 surrogate, which is not a character by
    // itself.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return code;
}

// Gives, for example, "has 70 strokes, more than 64".
std::string TooMany(size_t count, const char* what, size_t cap) {
    return "has " + std::to_string(count) + " " + what + ", more than " + std::to_string(cap);
}

// Reads everything of a record except compound member look-up, which needs the whole file first.
std::optional<ShapeRecord> ReadShape(const json& item, const std::string& file, size_t index) {
    // Until the name is known a report can only point to the shape by its place in its list,
    // counted from 1.
    const std::string label = file + ": shape " + std::to_string(index + 1);
    if (!item.is_object()) {
        engine::Trace::Error(label + " is not an object; left out");
        return std::nullopt;
    }
    auto nameIt = item.find("name");
    if (nameIt == item.end() || !nameIt->is_string()) {
        engine::Trace::Error(label + " has no \"name\"; left out");
        return std::nullopt;
    }
    ShapeRecord shape;
    shape.name = nameIt->get<std::string>();
    const std::string where = file + ": shape \"" + shape.name + "\"";
    // Reports the shape by name and yields nullopt, so that a failed check is a single return.
    auto fail = [&](const std::string& message) {
        engine::Trace::Error(where + ": " + message + "; left out");
        return std::nullopt;
    };
    // Title() is the text before the first dash, so that part must not be empty. "A-upper" passes
    // with the dash at 1; "-upper" (dash at 0), "upper" (none) and "A-" (nothing after it) are
    // refused.
    const size_t dash = shape.name.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == shape.name.size())
        return fail("name must be a title, \"-\" and more text");

    const bool hasStrokes = item.contains("strokes");
    const bool hasMembers = item.contains("members");
    // Equal flags mean both lists are there or neither is, and then it is undecided whether this
    // is a single shape or a compound.
    if (hasStrokes == hasMembers) return fail("needs either \"strokes\" or \"members\"");

    if (hasMembers) {
        const json& members = item.at("members");
        // An empty list has to be refused, because IsCompound tells the two sorts of record apart
        // by whether `members` is empty.
        if (!members.is_array() || members.empty()) return fail("has an empty \"members\" list");
        if (members.size() > MAX_COMPOUND_MEMBERS)
            return fail(TooMany(members.size(), "members", MAX_COMPOUND_MEMBERS));
        for (const json& m : members) {
            if (!m.is_string()) return fail("has a member that is not a name");
            // Only the names are kept at this point. Whether they exist, and the width they add up
            // to, is settled by ResolveCompounds.
            shape.members.push_back(m.get<std::string>());
        }
    } else {
        // Needed before any stroke is read, as the letter box the strokes are checked against
        // depends on it.
        auto width = item.find("width");
        if (width == item.end()) return fail("has no \"width\"");
        const std::optional<float> advance = ReadNumber(*width);
        // Zero and negative widths are malformed too.
        if (!advance || !(*advance > 0)) return fail("has a malformed \"width\"");
        if (*advance > MAX_WIDTH) return fail("has a width beyond " + FormatNumber(MAX_WIDTH));
        shape.width = *advance;
        const json& strokes = item.at("strokes");
        if (!strokes.is_array() || strokes.empty()) return fail("has an empty \"strokes\" list");
        if (strokes.size() > MAX_SHAPE_STROKES)
            return fail(TooMany(strokes.size(), "strokes", MAX_SHAPE_STROKES));
        size_t colliders = 0;
        for (size_t i = 0; i < strokes.size(); ++i) {
            // One bad stroke rejects the whole shape, since a letter with a stroke missing could
            // not be traced properly.
            std::string problem;
            auto stroke = ReadStroke(strokes[i], i, shape.width, problem);
            if (!stroke) return fail(problem);
            // A continuation must pick up where the previous stroke ended, or there is no motion to continue.
            if (!stroke->badge) {
                // Must come before the distance check: for the first stroke the list is still
                // empty and back() would be undefined.
                if (i == 0) return fail("stroke 1 must start a motion (it has \"badge\": false)");
                if (Distance(shape.strokes.back().EndPoint(), stroke->StartPoint()) > JOIN_TOLERANCE)
                    return fail("stroke " + std::to_string(i + 1) +
                                " continues a motion but does not start where stroke " + std::to_string(i) +
                                " ends");
            }
            // Counted as a running total over the shape, so reading stops at the stroke that
            // passes the limit and the report can name it.
            colliders += static_cast<size_t>(ColliderCount(*stroke));
            if (colliders > MAX_SHAPE_COLLIDERS)
                return fail("needs more than " + std::to_string(MAX_SHAPE_COLLIDERS) + " colliders by stroke " +
                            std::to_string(i + 1));
            // Added only after its checks, so that back() above is still the previous stroke.
            shape.strokes.push_back(*stroke);
        }
    }

    if (auto emoji = item.find("emoji"); emoji != item.end()) {
        // A word without its picture still traces: report and keep the word.
        std::vector<char32_t> codes;
        // A single bad entry drops the whole picture, not just that code point; `emoji` then stays
        // empty.
        bool ok = emoji->is_array() && !emoji->empty();
        if (ok)
            for (const json& e : *emoji) {
                auto code = ReadCodePoint(e);
                if (!code) {
                    ok = false;
                    break;
                }
                codes.push_back(*code);
            }
        if (ok)
            shape.emoji = std::move(codes);
        else
            engine::Trace::Error(where + ": \"emoji\" must be a list of hex code points; picture left out");
    }
    return shape;
}

// `seen` is shared by the lists of one file, so a name is unique across parts and shapes together.
// A field that is absent gives an empty list without a report.
std::vector<ShapeRecord> ReadList(const json& root, const char* field, const std::string& file,
                                  std::unordered_set<std::string>& seen) {
    std::vector<ShapeRecord> out;
    auto it = root.find(field);
    if (it == root.end()) return out;
    if (!it->is_array()) {
        engine::Trace::Error(file + ": \"" + field + "\" is not a list; left out");
        return out;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        auto shape = ReadShape((*it)[i], file, i);
        if (!shape) continue;
        // Only shapes that were read successfully claim their name: after a broken "A-upper", a
        // later correct one is still accepted.
        if (!seen.insert(shape->name).second) {
            engine::Trace::Error(file + ": shape \"" + shape->name + "\" appears twice; the second is left out");
            continue;
        }
        out.push_back(std::move(*shape));
    }
    return out;
}

// The catalogue's own shapes win over those of `others`; null entries are skipped. The answer
// points into a catalogue's list and is valid only until that list changes.
const ShapeRecord* FindIn(const Catalogue& own, std::span<const Catalogue* const> others, std::string_view name) {
    if (const ShapeRecord* s = own.Find(name)) return s;
    for (const Catalogue* c : others)
        if (c)
            if (const ShapeRecord* s = c->Find(name)) return s;
    return nullptr;
}

// Drops compounds whose members are missing or themselves compound, and gives the others their width.
// Members may be in the list being resolved, so nothing is moved until every look-up is done.
void ResolveCompounds(std::vector<ShapeRecord>& list, const Catalogue& own,
                      std::span<const Catalogue* const> others) {
    // Marks instead of erasing, because erasing would shift records that the index and the
    // `member` pointers refer to.
    std::vector<bool> keep(list.size(), true);
    for (size_t i = 0; i < list.size(); ++i) {
        ShapeRecord& shape = list[i];
        if (!shape.IsCompound()) continue;
        std::vector<float> widths;
        std::string problem;
        for (const std::string& name : shape.members) {
            // `own` must be indexed before the call, and `list` is one of its own lists, so a
            // compound can find members beside it.
            const ShapeRecord* member = FindIn(own, others, name);
            if (!member) {
                problem = "member \"" + name + "\" does not exist";
                break;
            }
            // Keeps the nesting to one level. It also refuses a compound that names itself, as the
            // look-up then finds this very record.
            if (member->IsCompound()) {
                problem = "member \"" + name + "\" is itself a compound";
                break;
            }
            // Taken in member order, with a repeated name counted again, so a word with a double
            // letter gets room for both.
            widths.push_back(member->width);
        }
        if (problem.empty()) {
            shape.width = LayoutCompound(widths).width;
        } else {
            engine::Trace::Error(own.file + ": shape \"" + shape.name + "\": " + problem + "; left out");
            keep[i] = false;
        }
    }
    // From here on records change place and the index of `own` no longer fits; the caller has to
    // run Index() before the next look-up.
    std::vector<ShapeRecord> kept;
    for (size_t i = 0; i < list.size(); ++i)
        if (keep[i]) kept.push_back(std::move(list[i]));
    list = std::move(kept);
}

}  // namespace

// For an arc, the point at angle `start`: centre (0.5, 0.5), radius 0.5 and start 90 give (0.5,
// 1). A dot starts and ends at the same point.
Point2 StrokeRecord::StartPoint() const {
    switch (kind) {
        case StrokeKind::Linear: return from;
        case StrokeKind::Radial: {
            const float a = start * DEG_TO_RAD;
            return {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
        }
        case StrokeKind::Point: return at;
    }
    return at;
}

// Where the next stroke has to begin if it continues this motion. The sign of the sweep gives the
// direction: start 90 with sweep -90 ends at angle 0, so centre (0.5, 0.5) and radius 0.5 give (1,
// 0.5).
Point2 StrokeRecord::EndPoint() const {
    switch (kind) {
        case StrokeKind::Linear: return to;
        case StrokeKind::Radial: {
            const float a = (start + sweep) * DEG_TO_RAD;
            return {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
        }
        case StrokeKind::Point: return at;
    }
    return at;
}

// "cat-word" gives "cat". Without a dash find answers npos and the whole name is returned.
std::string ShapeTitle(std::string_view name) { return std::string(name.substr(0, name.find('-'))); }

std::string ShapeRecord::Title() const { return ShapeTitle(name); }

const ShapeRecord* Catalogue::Find(std::string_view name) const {
    // Equal sizes are taken to mean that the index is current, and a name it lacks is then
    // answered with nullptr without a search. After renaming a record, call Index() again.
    if (byName_.size() == shapes.size() + parts.size()) {
        auto it = byName_.find(name);
        if (it == byName_.end()) return nullptr;
        // Positions run through shapes and on into parts: with 10 shapes, position 10 is parts[0].
        const ShapeRecord& s = it->second < shapes.size() ? shapes[it->second] : parts[it->second - shapes.size()];
        if (s.name == name) return &s;
    }
    for (const auto* list : {&shapes, &parts})
        for (const ShapeRecord& s : *list)
            if (s.name == name) return &s;
    return nullptr;
}

// Stores positions rather than pointers, so the index stays right when the whole catalogue is
// moved. The lists must be walked in the order Find assumes, shapes first. `at` advances even when
// a name is already present; the first record of that name keeps the entry.
void Catalogue::Index() {
    byName_.clear();
    byName_.reserve(shapes.size() + parts.size());
    size_t at = 0;
    for (const auto* list : {&shapes, &parts})
        for (const ShapeRecord& s : *list) byName_.emplace(s.name, at++);
}

// Always answers a catalogue, with empty lists when the text cannot be used; the reasons go to
// Trace::Error. `others` is used only during the call and is not kept.
Catalogue ParseCatalogue(std::string_view file, std::string_view text, std::span<const Catalogue* const> others) {
    Catalogue catalogue;
    catalogue.file = std::string(file);
    json root;
    std::string error;
    if (!platform::json::Parse(text, root, &error)) {
        engine::Trace::Error(catalogue.file + ": not valid JSON (" + error + "); no shapes loaded");
        return catalogue;
    }
    if (!root.is_object()) {
        engine::Trace::Error(catalogue.file + ": not a catalogue object; no shapes loaded");
        return catalogue;
    }
    // A missing name is reported but does not stop the loading; `objectName` stays empty.
    if (auto name = root.find("catalogue"); name != root.end() && name->is_string())
        catalogue.objectName = name->get<std::string>();
    else
        engine::Trace::Error(catalogue.file + ": has no \"catalogue\" name");
    if (auto shapes = root.find("shapes"); shapes == root.end() || !shapes->is_array()) {
        engine::Trace::Error(catalogue.file + ": has no \"shapes\" list; no shapes loaded");
        return catalogue;
    }
    const bool read = platform::json::Guarded(
        [&] {
            // Parts are read first, so when a name stands in both lists the part is kept and the
            // shape is the duplicate.
            std::unordered_set<std::string> seen;
            catalogue.parts = ReadList(root, "parts", catalogue.file, seen);
            catalogue.shapes = ReadList(root, "shapes", catalogue.file, seen);
        },
        &error);
    if (!read) {
        engine::Trace::Error(catalogue.file + ": unreadable (" + error + "); no shapes loaded");
        // The reading may have stopped halfway, so whatever was gathered is dropped rather than
        // offered as a complete table.
        catalogue.parts.clear();
        catalogue.shapes.clear();
    }
    // Compounds look their members up by name, and the lists shrink as broken ones are left out.
    catalogue.Index();
    // Parts come first, so that a shape naming a part dropped here is reported as having a missing
    // member. Each pass can shorten its list, hence the fresh index after it.
    ResolveCompounds(catalogue.parts, catalogue, others);
    catalogue.Index();
    ResolveCompounds(catalogue.shapes, catalogue, others);
    catalogue.Index();
    return catalogue;
}

const Catalogue* ShapeCatalogues::ByObjectName(std::string_view objectName) const {
    for (const Catalogue* c : {&upper, &lower, &numbers, &words})
        if (c->objectName == objectName) return c;
    return nullptr;
}

// Searches upper, lower, numbers, then words; the first match wins.
const ShapeRecord* ShapeCatalogues::Find(std::string_view name) const {
    for (const Catalogue* c : {&upper, &lower, &numbers, &words})
        if (const ShapeRecord* s = c->Find(name)) return s;
    return nullptr;
}

ShapeCatalogues LoadShapeCatalogues(const std::filesystem::path& folder) {
    ShapeCatalogues all;
    // Fills one catalogue. The path is used only for opening the file, while reports from the
    // parser carry the short file name.
    auto load = [&](Catalogue& into, const char* fileName, const char* objectName,
                    std::span<const Catalogue* const> others) {
        const std::filesystem::path path = folder / fileName;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            engine::Trace::Error("shapes: cannot read " + path.string() + "; no " + objectName + " shapes");
            // Even without a file the catalogue gets its name, so ByObjectName still finds it,
            // only empty.
            into.file = fileName;
            into.objectName = objectName;
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        into = ParseCatalogue(fileName, text.str(), others);
        // A file with no name at all has been reported already.
        if (!into.objectName.empty() && into.objectName != objectName)
            engine::Trace::Error(std::string(fileName) + ": catalogue is \"" + into.objectName + "\", expected \"" +
                                 objectName + "\"");
        // The expected name replaces whatever the file says, as the rest of the program selects
        // catalogues by these fixed names.
        into.objectName = objectName;
    };
    load(all.upper, "upper.json", "UShapesManager", {});
    load(all.lower, "lower.json", "LShapesManager", {});
    load(all.numbers, "numbers.json", "NShapesManager", {});
    // Must stay below the loading of lower.json: words look up their letters there, and with an
    // empty catalogue they would be left out for missing members.
    const Catalogue* letters[] = {&all.lower};
    load(all.words, "words.json", "WShapesManager", letters);
    return all;
}

}  // namespace ABC::Tracing
