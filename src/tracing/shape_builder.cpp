#include "tracing/shape_builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/device.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/engine/trace.h"
#include "shell/my_user_settings.h"
#include "tracing/compound_shape.h"
#include "tracing/path.h"
#include "tracing/shape.h"
#include "tracing/shapes_manager.h"
#include "tracing/stroke_track.h"
#include "tracing/tracing_hand_guide.h"
#include "tracing/tracing_names.h"

namespace ABC::Tracing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

using Names::COLLIDER;
using Names::FILL;
using Names::HAND_FINGERTIP_PIXELS;
using Names::HAND_PICTURE;
using Names::HAND_PIXELS_PER_UNIT;
using Names::NUMBER;
using Names::START;
constexpr const char* TEXTURE_PROPERTY = engine::Material::TEXTURE_PROPERTY;
constexpr float DESCENDER_BELOW = -0.2f;
constexpr float CENTRE_WITH_DESCENDERS = 0.3f;
constexpr float CENTRE_WITHOUT_DESCENDERS = 0.5f;
constexpr float FILL_Z = -0.01f;  // box units
constexpr int BADGE_FONT_SIZE = 56;
constexpr float FALLBACK_VIEW_HEIGHT = 2 * engine::Camera::DEFAULT_ORTHOGRAPHIC_SIZE;
constexpr float OUTLINE_Z = 0.02f;        // box units: behind every track, so the outlines merge into one
constexpr float BADGE_RING = 0.012f;      // white rim round a badge, box units
constexpr float BADGE_RING_Z = 0.005f;    // just behind its disc
constexpr float BADGE_SPACING = 2 * ShapeBuilder::BADGE_RADIUS + 0.01f;  // between badge centres
constexpr int BADGE_SPREAD_PASSES = 6;
// How far into a stroke (of its length) the fill must reach before that end's round cap shows.
constexpr float END_PROBE = 0.02f;
// A left-handed badge within 60 degrees of its stroke's start direction would sit on that stroke.
constexpr float LEFT_BADGE_AHEAD_COS = 0.5f;

const engine::Color TRACK_COLOR = engine::Color::FromBytes(247, 249, 253);
const engine::Color OUTLINE_COLOR = engine::Color::FromBytes(160, 182, 212);
const engine::Color BADGE_RING_COLOR = engine::Color::White();
// Bright enough on the pale track, none of them yellow (which vanishes on it).
const engine::Color STROKE_PALETTE[] = {
    engine::Color::FromBytes(58, 134, 255),   // blue
    engine::Color::FromBytes(255, 128, 48),   // orange
    engine::Color::FromBytes(38, 190, 110),   // green
    engine::Color::FromBytes(240, 76, 150),   // pink
    engine::Color::FromBytes(146, 92, 230),   // purple
    engine::Color::FromBytes(0, 178, 202),    // teal
};

// Shows a stroke's round fill ends in the fill's colour once the fill has reached them, so a fill never
// pokes out of the track before the finger gets there.
class StrokeEnds final : public engine::Component {
public:
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Image> ends[2];  // start, end
    // Set once when the stroke is built. They are in the fill image's own frame, turn included,
    // because CoversUv() is asked in that frame.
    Vector2 probes[2];                   // fill-image uv just inside the start and the end

protected:
    void OnStart() override { Sync(); }
    void OnFrame(float) override { Sync(); }

private:
    // Polls the fill instead of being told of changes, so it works whoever moves the fill amount,
    // including a reset to zero, which hides both ends again.
    void Sync() {
        const engine::Image* f = fill.Get();
        for (int k = 0; k < 2; ++k) {
            engine::Image* end = ends[k].Get();
            if (!end) continue;
            // A missing or inactive fill counts as not reached, so the caps vanish together with
            // it. The amount is tested as well as the probe, so an empty fill shows no cap.
            const bool reached = f && f->IsActiveAndEnabled() && f->FillAmount() > 0 && f->CoversUv(probes[k]);
            // Copied at each sync, so a fill recoloured after building keeps caps of the same
            // colour.
            if (f) end->color = f->color;
            if (end->enabled() != reached) end->SetEnabled(reached);
        }
    }
};

// A badge's label and rim follow its disc, which Path::SetNumbersStatus dims and brightens: white on the bright
// disc; on a dimmed one no rim, and the number in the disc's own colour so that it still reads.
class BadgeFade final : public engine::Component {
public:
    static constexpr float DIMMED_LABEL_ALPHA = 0.75f;

    engine::Ref<engine::Image> disc;
    engine::Ref<engine::Graphic> label, ring;

protected:
    void OnStart() override { Sync(); }
    void OnFrame(float) override { Sync(); }

private:
    void Sync() {
        // Without a disc there is nothing to follow, and the label and rim keep their last look.
        const engine::Image* d = disc.Get();
        if (!d) return;
        // Full opacity is the only sign of a bright badge; an alpha even slightly below 1 gives
        // the dimmed look.
        const bool bright = d->color.a >= 1;
        // The disc's `color` is white with a changing alpha, while the stroke's colour sits in
        // `tint`, where AddBadge() put it. That is why the dimmed label reads `tint`.
        if (engine::Graphic* l = label.Get())
            l->color = bright ? engine::Color::White() : d->tint.WithAlpha(DIMMED_LABEL_ALPHA);
        // Only the alpha is touched, so the rim keeps the colour it was made with.
        if (engine::Graphic* r = ring.Get()) r->color.a = bright ? 1.0f : 0.0f;
    }
};

// Brings an angle into 0 up to but not including 360. std::fmod keeps the sign, so -90 stays -90
// and becomes 270 by the addition. A tiny negative such as -0.000001 rounds to exactly 360 when
// 360 is added in float, and the last line turns that into 0.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

// A box point of the shape in the stroke object's own frame (position + z rotation).
Vector2 ToStrokeLocal(const StrokeParams& s, Point2 p) {
    // Undoes the stroke's placement in reverse order: first the position is subtracted, then the
    // turn is reversed. With position (0.5, 0.5) and a turn of 90 degrees, the box point (0.5, 1)
    // has dx 0 and dy 0.5, and comes out as (0.5, 0).
    const float a = -s.rotationZ * engine::DEG2RAD;
    const float dx = p.x - s.position.x, dy = p.y - s.position.y;
    return {dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
}

// The rectangle shared by the track and fill images, centred on the stroke object. A linear stroke
// runs along its local y. A radial one takes the square round its full circle however short the
// arc is: radius 0.3 and thickness 0.1 give a side of 0.7. FillUv() divides by the same size, so a
// change here moves the probes too.
Vector2 StrokeRectSize(const StrokeParams& s) {
    switch (s.fillMethod) {
        case FillMethod::Linear: return {s.thickness, s.extent};
        case FillMethod::Radial: {
            const float side = 2 * (s.radius + s.thickness / 2);
            return {side, side};
        }
        case FillMethod::Point: break;
    }
    // Dots leave the switch and end here.
    return {2 * DOT_RADIUS, 2 * DOT_RADIUS};
}

// The track as the renderer draws it; the fill image of a radial stroke is turned by fillRotationZ, so in its
// own frame the arc begins at its fill origin. Square ends: the round ends are discs of their own, so that a
// fill's end shows only once the fill has reached it.
std::shared_ptr<const engine::Sprite> TrackSprite(const StrokeParams& s, const std::string& name, float turnedBy) {
    switch (s.fillMethod) {
        case FillMethod::Linear: return engine::Sprite::Line(name, s.extent, s.thickness, false);
        case FillMethod::Radial:
            // The arc is drawn turned back by as much as the image is turned forward, so it lands
            // on the track again. A start angle of 30 on an image turned by 90 is drawn at -60,
            // wrapped to 300; the image's turn brings it to 390, which is 30.
            return engine::Sprite::Arc(name, s.radius, s.thickness, Wrap360(s.startAngle - turnedBy), s.sweep, false);
        case FillMethod::Point: break;
    }
    return engine::Sprite::Circle(name, DOT_RADIUS);
}

// The track widened by `width` on every side, round ends included; `size` is the rectangle it is drawn in.
std::shared_ptr<const engine::Sprite> OutlineSprite(const StrokeParams& s, const std::string& name, float width,
                                                    Vector2& size) {
    // The added width counts once on each side of the centre line. It also enlarges the round
    // ends, whose radius is half the thickness.
    const float thick = s.thickness + 2 * width;
    switch (s.fillMethod) {
        case FillMethod::Linear:
            // Each round end adds half of `thick` beyond the line's end, so the height grows by
            // one whole `thick`.
            size = {thick, s.extent + thick};
            return engine::Sprite::Line(name, s.extent, thick, true);
        case FillMethod::Radial: {
            const float side = 2 * (s.radius + thick / 2);
            size = {side, side};
            // No turn is taken off here: the outline hangs directly on the stroke object and does
            // not share the fill image's rotation.
            return engine::Sprite::Arc(name, s.radius, thick, Wrap360(s.startAngle), s.sweep, true);
        }
        case FillMethod::Point: break;
    }
    size = {2 * (DOT_RADIUS + width), 2 * (DOT_RADIUS + width)};
    return engine::Sprite::Circle(name, DOT_RADIUS + width);
}

// A box point of the shape in the uv of the stroke's fill image.
Vector2 FillUv(const StrokeParams& s, Point2 p) {
    Vector2 local = ToStrokeLocal(s, p);
    // The image of a radial stroke has a turn of its own inside the stroke, so a second reverse
    // rotation is needed. The other kinds leave the fill unturned.
    if (s.fillMethod == FillMethod::Radial) {
        const float a = -s.fillRotationZ * engine::DEG2RAD;
        local = {local.x * std::cos(a) - local.y * std::sin(a), local.x * std::sin(a) + local.y * std::cos(a)};
    }
    const Vector2 size = StrokeRectSize(s);
    // Local points are measured from the centre of the rectangle, uv from its corner, hence the
    // half. On a linear stroke 0.8 long, a point 0.384 below the centre gets v = -0.48 + 0.5 =
    // 0.02.
    return {local.x / size.x + 0.5f, local.y / size.y + 0.5f};
}

// `at` and `z` are in the parent's local frame, so box points have to go through ToStrokeLocal()
// first. The disc ignores raycasts and therefore takes no touches from what lies under it.
engine::Image* AddDisc(GameObject* parent, const char* name, Vector2 at, float z, float radius, engine::Color colour) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition({at.x, at.y, z});
    o->AddRect().sizeDelta = {2 * radius, 2 * radius};
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Circle(name, radius);
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

// Outline behind the track, and round ends for an open stroke: the track's always, the fill's as it gets there.
void AddTrackLook(GameObject* stroke, const StrokeParams& s, const std::string& name, engine::Image* fill) {
    GameObject* outline = GameObject::Create("Outline", stroke);
    outline->transform().SetLocalPosition({0, 0, OUTLINE_Z});
    // Filled in by OutlineSprite(), so the sprite has to be made before the rectangle's size is
    // set.
    Vector2 size;
    auto* image = outline->AddComponent<engine::Image>();
    image->sprite = OutlineSprite(s, name + " outline", ShapeBuilder::OUTLINE_WIDTH, size);
    outline->AddRect().sizeDelta = size;
    image->color = OUTLINE_COLOR;
    image->raycastTarget = false;

    // A dot is round already and a closed stroke has no free ends, so neither gets caps or a
    // StrokeEnds component.
    if (s.fillMethod == FillMethod::Point || s.IsClosed()) return;
    const float r = s.thickness / 2;
    const Vector2 from = ToStrokeLocal(s, s.start), to = ToStrokeLocal(s, s.end);
    AddDisc(stroke, "TrackEnd", from, 0, r, TRACK_COLOR);
    AddDisc(stroke, "TrackEnd", to, 0, r, TRACK_COLOR);
    auto* ends = stroke->AddComponent<StrokeEnds>();
    ends->fill = fill;
    // The caps start with the fill's colour, so the caller must have coloured the fill image
    // before this point.
    ends->ends[0] = AddDisc(stroke, "FillEnd", from, FILL_Z, r, fill->color);
    ends->ends[1] = AddDisc(stroke, "FillEnd", to, FILL_Z, r, fill->color);
    ends->ends[0]->SetEnabled(false);
    ends->ends[1]->SetEnabled(false);
    // Probing exactly at an end would ask about the very edge of the fill, so both points lie a
    // little inside, at 0.02 and 0.98 of the stroke.
    ends->probes[0] = FillUv(s, PointOnStroke(s, END_PROBE));
    ends->probes[1] = FillUv(s, PointOnStroke(s, 1 - END_PROBE));
}

// A badge's place for a left hand, from its right-handed place `behind` (back along the start direction `t`):
// mirrored across the start's vertical, away from the hand. A stroke setting off sideways would then wear its
// badge on its own first stretch; that badge stays behind the start, off the track.
Vector2 LeftHandedOffset(Point2 t, Vector2 behind) {
    const Vector2 mirrored{-behind.x, behind.y};
    const bool onItsStroke = mirrored.x * t.x + mirrored.y * t.y > LEFT_BADGE_AHEAD_COS * behind.Length();
    return onItsStroke ? behind : mirrored;
}

// Where each numbered badge sits, relative to its stroke's start (box units): a little back from the start
// (for a left hand, LeftHandedOffset), pushed apart where strokes start close together so no number hides
// another.
std::vector<Vector2> BadgeOffsets(const std::vector<StrokeParams>& strokes, bool leftHanded) {
    const float back = ShapeBuilder::BADGE_RADIUS + ShapeBuilder::BADGE_GAP;
    std::vector<Vector2> offsets(strokes.size());
    std::vector<Vector2> at(strokes.size());
    for (size_t k = 0; k < strokes.size(); ++k) {
        offsets[k] = {-strokes[k].startTangent.x * back, -strokes[k].startTangent.y * back};
        if (leftHanded) offsets[k] = LeftHandedOffset(strokes[k].startTangent, offsets[k]);
        at[k] = {strokes[k].start.x + offsets[k].x, strokes[k].start.y + offsets[k].y};
    }
    for (int pass = 0; pass < BADGE_SPREAD_PASSES; ++pass)
        for (size_t i = 0; i < strokes.size(); ++i)
            for (size_t j = i + 1; j < strokes.size(); ++j) {
                if (!strokes[i].badge || !strokes[j].badge) continue;
                Vector2 apart = at[j] - at[i];
                const float d = apart.Length();
                if (d >= BADGE_SPACING) continue;
                // Badges on one spot part sideways to the later stroke's direction (the mirror side for a left
                // hand).
                const Point2 t = strokes[j].startTangent;
                const Vector2 sideways = leftHanded ? Vector2{t.y, -t.x} : Vector2{-t.y, t.x};
                apart = d > 1e-5f ? apart / d : sideways;
                const Vector2 push = apart * ((BADGE_SPACING - d) / 2);
                at[i] = at[i] - push;
                at[j] = at[j] + push;
            }
    for (size_t k = 0; k < strokes.size(); ++k)
        offsets[k] = {at[k].x - strokes[k].start.x, at[k].y - strokes[k].start.y};
    return offsets;
}

// Built on the first call and shared by all badges afterwards. One bool drives both directions:
// setting it leads to Selected, clearing it leads back to Idle.
std::shared_ptr<const engine::AnimatorController> BadgeController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = NUMBER;
        c->AddState("Idle", 1, true);
        c->AddState("Selected", 0.8f, true, {engine::AnimatorEffectKind::Pulse, 0.15f, {}});
        c->AddBool(Names::SELECT);
        c->AddTransition("Idle", "Selected").When(engine::AnimatorConditionMode::If, Names::SELECT);
        c->AddTransition("Selected", "Idle").When(engine::AnimatorConditionMode::IfNot, Names::SELECT);
        return c;
    }();
    return controller;
}

// Made anew for each shape, because the parameter names contain the shape's own name and title.
std::shared_ptr<const engine::AnimatorController> ShapeController(const ShapeRecord& record) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = record.name;
    c->AddState("Idle", 1, true);
    // As long as one demonstration by the hand plus the pause after it, so the state and the guide
    // keep the same length.
    c->AddState("Demo", TracingHandGuide::DEMO_SECONDS + TracingHandGuide::PAUSE_SECONDS, true);
    c->AddTrigger(record.name);
    const std::string title = record.Title();
    // Numbered from 1 to match the stroke objects "Path1", "Path2" and so on, whose names
    // Shape::StrokeParameter() turns into these. A "12-number" of two strokes gets "121" and
    // "122".
    for (size_t k = 1; k <= record.strokes.size(); ++k) c->AddBool(title + std::to_string(k));
    // Starting from any state lets the trigger work whatever the animator is doing.
    c->AddTransition(engine::AnimatorTransition::ANY_STATE, "Demo").When(engine::AnimatorConditionMode::If, record.name);
    return c;
}

// The spoken name: the letter's clip for both cases, the number's clip; nothing when none was recorded.
std::shared_ptr<const engine::AudioClip> VoiceClip(const ShapeRecord& record) {
    // "a-lower" and "A-upper" both lead to the clip named "A", and "12-number" to the one named
    // "12". A title of several letters, such as a word, matches neither case and stays silent. The
    // casts to unsigned char are needed because the character tests are undefined for negative
    // values.
    const std::string title = record.Title();
    std::string path;
    if (title.size() == 1 && std::isalpha(static_cast<unsigned char>(title[0])))
        path = std::string(Names::LETTER_VOICES) + static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    else if (!title.empty() && std::all_of(title.begin(), title.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        path = Names::NUMBER_VOICES + title;
    if (path.empty()) return nullptr;
    const std::filesystem::path file = std::filesystem::path(engine::Resources::ContentRoot()) / path;
    std::error_code ec;
    // The file is looked for before loading, so a missing recording simply means no clip. With the
    // error code, a failing file system check counts as a missing file instead of throwing.
    if (!std::filesystem::exists(file.string() + ".wav", ec) && !std::filesystem::exists(file.string() + ".ogg", ec))
        return nullptr;
    return engine::Resources::LoadClip(path);
}

void AddBodyCollider(GameObject* stroke, const StrokeParams& s, const BodyCollider& body) {
    GameObject* o = GameObject::Create(COLLIDER, stroke);
    o->tag = COLLIDER;
    const float dx = body.b.x - body.a.x, dy = body.b.y - body.a.y;
    const float length = std::hypot(dx, dy);
    // A capsule whose two points coincide has no direction to turn to, so it becomes a circle at
    // `a`.
    if (body.kind == BodyCollider::Kind::Capsule && length > 1e-6f) {
        const Vector2 centre = ToStrokeLocal(s, {(body.a.x + body.b.x) / 2, (body.a.y + body.b.y) / 2});
        o->transform().SetLocalPosition({centre.x, centre.y, 0});
        // The capsule runs along its local y.
        o->transform().SetLocalEulerAngles({0, 0, std::atan2(dy, dx) * RAD_TO_DEG - 90.0f - s.rotationZ});
        auto* capsule = o->AddComponent<engine::CapsuleCollider2D>();
        capsule->direction = engine::CapsuleDirection2D::Vertical;
        // The size includes the round ends, so their centres fall on `a` and `b`. Points 0.4 apart
        // with radius 0.05 give a capsule 0.1 wide and 0.5 long.
        capsule->SetSize({2 * body.radius, length + 2 * body.radius});
        return;
    }
    const Vector2 centre = ToStrokeLocal(s, body.a);
    o->transform().SetLocalPosition({centre.x, centre.y, 0});
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(body.radius);
}

void AddBadge(GameObject* stroke, const StrokeParams& s, int number, Vector2 offset, engine::Color colour) {
    GameObject* numbers = GameObject::Create(Names::NUMBERS, stroke);
    const Vector2 start = ToStrokeLocal(s, s.start);
    // Nearer the camera than every track, so no later stroke is drawn over a badge.
    numbers->transform().SetLocalPosition({start.x, start.y, ShapeBuilder::START_MARKER_Z});
    // Upright on screen, whatever the stroke's turn.
    numbers->transform().SetLocalEulerAngles({0, 0, -s.rotationZ});
    GameObject* badge = GameObject::Create(NUMBER, numbers);
    badge->tag = NUMBER;
    badge->AddComponent<engine::Animator>(BadgeController());
    if (number <= 0) return;  // a continuation: switched like the others, never seen
    // The parent has already undone the stroke's turn, so this offset, measured along the box's
    // axes, can be used without conversion.
    badge->transform().SetLocalPosition({offset.x, offset.y, 0});
    badge->AddRect().sizeDelta = {2 * ShapeBuilder::BADGE_RADIUS, 2 * ShapeBuilder::BADGE_RADIUS};
    auto* disc = badge->AddComponent<engine::Image>();
    disc->sprite = engine::Sprite::Circle("badge", ShapeBuilder::BADGE_RADIUS);
    // Badges begin dimmed. The alpha goes into `color` and the stroke's colour into `tint`, so
    // brightening can change one without losing the other, and BadgeFade can read both.
    disc->color = engine::Color::White().WithAlpha(Quillmere::Path::DIMMED_ALPHA);
    disc->tint = colour;
    disc->raycastTarget = false;
    auto* fade = badge->AddComponent<BadgeFade>();
    fade->disc = disc;
    fade->ring = AddDisc(badge, "Ring", {0, 0}, BADGE_RING_Z, ShapeBuilder::BADGE_RADIUS + BADGE_RING,
                         BADGE_RING_COLOR.WithAlpha(Quillmere::Path::DIMMED_ALPHA));
    GameObject* label = GameObject::Create("Label", badge);
    label->AddRect().sizeDelta = {2 * ShapeBuilder::BADGE_RADIUS, 2 * ShapeBuilder::BADGE_RADIUS};
    auto* text = label->AddComponent<engine::Text>();
    text->text = std::to_string(number);
    text->alignment = engine::TextAlignment::MiddleCenter;
    text->fontSize = BADGE_FONT_SIZE;
    text->bestFit = true;
    text->color = engine::Color::White().WithAlpha(Quillmere::Path::DIMMED_ALPHA);
    text->raycastTarget = false;
    fade->label = text;
}

// Builds one stroke with everything that hangs on it: fill, body colliders, start marker, badge
// and outline. All children are placed in the stroke's own frame, so moving or turning the stroke
// object carries them along.
Quillmere::Path* BuildStroke(GameObject* shapeObject, const std::string& name, const StrokeParams& s, int badge,
                             Vector2 badgeOffset, engine::Color colour,
                             const std::shared_ptr<engine::Material>& material) {
    GameObject* stroke = GameObject::Create(name, shapeObject);
    stroke->transform().SetLocalPosition({s.position.x, s.position.y, 0});
    stroke->transform().SetLocalEulerAngles({0, 0, s.rotationZ});
    const Vector2 size = StrokeRectSize(s);
    stroke->AddRect().sizeDelta = size;
    auto* track = stroke->AddComponent<engine::Image>();
    track->sprite = TrackSprite(s, name, 0);
    track->color = TRACK_COLOR;
    track->raycastTarget = false;

    auto* path = stroke->AddComponent<Quillmere::Path>();
    path->fillMethod = s.fillMethod;
    path->type = s.type;
    path->offset = s.offset;
    path->flip = s.flip;
    path->completeOffset = s.completeOffset;
    path->quarterRestriction = s.quarterRestriction;
    path->radialAngleOffset = s.radialAngleOffset;
    auto* strokeTrack = stroke->AddComponent<StrokeTrack>();
    strokeTrack->stroke = s;
    strokeTrack->colour = colour;

    GameObject* fill = GameObject::Create(FILL, stroke);
    fill->tag = FILL;
    fill->AddRect().sizeDelta = size;
    // A little nearer than the tracks: where strokes meet, the coloured fill shows over the grey.
    fill->transform().SetLocalPosition({0, 0, FILL_Z});
    auto* image = fill->AddComponent<engine::Image>();
    image->type = engine::ImageType::Filled;
    image->material = material;
    image->raycastTarget = false;
    image->color = colour;
    switch (s.fillMethod) {
        case FillMethod::Linear:
            image->fillMethod = engine::FillMethod::Vertical;
            // The enum's number is handed to the engine as it is, so the values of both origin
            // enums have to agree; the same holds for the radial origin below.
            image->SetFillOrigin(static_cast<int>(s.verticalOrigin));
            image->sprite = TrackSprite(s, name + " fill", 0);
            break;
        case FillMethod::Radial:
            // The turn puts the engine's fixed fill origin at the arc's beginning. TrackSprite()
            // gets the same angle to draw the arc turned back; changing only one of the two would
            // slide the fill off its track.
            fill->transform().SetLocalEulerAngles({0, 0, s.fillRotationZ});
            image->fillMethod = engine::FillMethod::Radial360;
            image->SetFillOrigin(static_cast<int>(s.radialOrigin));
            image->fillClockwise = s.clockwise;
            image->sprite = TrackSprite(s, name + " fill", s.fillRotationZ);
            break;
        case FillMethod::Point:
            image->fillMethod = engine::FillMethod::Radial360;
            image->sprite = TrackSprite(s, name + " fill", 0);
            break;
    }
    // Starts empty, so at first only the pale track shows.
    image->SetFillAmount(0);

    for (const BodyCollider& body : s.colliders) AddBodyCollider(stroke, s, body);

    GameObject* start = GameObject::Create(START, stroke);
    start->tag = START;
    const Vector2 at = ToStrokeLocal(s, s.start);
    start->transform().SetLocalPosition({at.x, at.y, ShapeBuilder::START_MARKER_Z});
    auto* marker = start->AddComponent<engine::CircleCollider2D>();
    marker->SetRadius(s.startMarkerRadius);
    // Closed until Shape::ShowPathNumbers() opens the marker of the stroke whose turn it is.
    marker->SetEnabled(false);

    AddBadge(stroke, s, badge, badgeOffset, colour);
    // Has to follow the fill's set-up, since it copies the fill's colour and keeps the image to
    // watch.
    AddTrackLook(stroke, s, name, image);
    return path;
}

// The hand is a child of the shape and inherits the root's scale, so its size must be corrected by
// `worldPerBox` to look equally large on a narrow letter and in a long word.
void AddTracingHand(GameObject* shapeObject, float worldPerBox) {
    GameObject* hand = GameObject::Create("TracingHand", shapeObject);
    auto* renderer = hand->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = Names::GUIDE_HAND_ORDER;
    auto* guide = hand->AddComponent<TracingHandGuide>();
    float pictureHeight = 128;
    float pictureWidth = 128;
    if (auto picture = engine::Resources::LoadPicture(HAND_PICTURE)) {
        pictureWidth = static_cast<float>(picture->width);
        pictureHeight = static_cast<float>(picture->height);
        renderer->sprite = engine::Sprite::FromPicture(picture);
    }
    // Wanted height over the picture's natural height, then over the root's scale. For a picture 2
    // units tall, a wanted height of 1 and a root scale of 4, this is 1 / 2 / 4 = 0.125, and 2 *
    // 0.125 * 4 gives back 1.
    const float scale = ShapeBuilder::HAND_WORLD_HEIGHT / (pictureHeight / HAND_PIXELS_PER_UNIT) / worldPerBox;
    hand->transform().SetLocalScale({scale, scale, 1});
    // Twice the badges' depth, which brings the hand in front of them.
    hand->transform().SetLocalPosition({0, 0, 2 * ShapeBuilder::START_MARKER_Z});
    // Relative to the picture's centre, y up.
    guide->fingertip = {(HAND_FINGERTIP_PIXELS.x - pictureWidth / 2) / HAND_PIXELS_PER_UNIT,
                        (pictureHeight / 2 - HAND_FINGERTIP_PIXELS.y) / HAND_PIXELS_PER_UNIT};
    hand->SetActive(false);
}

// A single shape at box scale 1, its box origin on the parent's origin. Its strokes take the palette's colours
// from `colour` on, one a motion (a continuation keeps the colour of the stroke it goes on from); `colour` is
// left at the next one.
GameObject* BuildShapeObject(const ShapeRecord& record, GameObject* parent, float worldPerBox, int& colour) {
    GameObject* object = GameObject::Create(record.name, parent);
    auto* shape = object->AddComponent<Shape>();
    shape->clip = VoiceClip(record);
    object->AddComponent<engine::Animator>(ShapeController(record));

    auto material = std::make_shared<engine::Material>("stroke_fill");
    material->SetTextureScale(TEXTURE_PROPERTY, {1, 1});
    const std::vector<StrokeParams> strokes = ConvertShape(record);
    const std::vector<Vector2> badgeOffsets = BadgeOffsets(strokes, MyUserSettings::IsLeftHanded());
    int badge = 0;
    for (size_t k = 0; k < strokes.size(); ++k) {
        const int number = strokes[k].badge ? ++badge : 0;
        if (strokes[k].badge && k > 0) ++colour;
        shape->paths.push_back(BuildStroke(object, "Path" + std::to_string(k + 1), strokes[k], number, badgeOffsets[k],
                                           ShapeBuilder::StrokeColour(colour), material));
    }
    ++colour;
    AddTracingHand(object, worldPerBox);
    return object;
}

// Moves the box's centre onto the parent's origin. The position isn't affected by the root's own
// scale, so it is multiplied by hand: width 0.8, centre 0.5 and scale 5 give (-2, -2.5).
void PlaceRoot(GameObject* root, float boxWidth, float boxCentreY, float worldPerBox) {
    root->transform().SetLocalScale({worldPerBox, worldPerBox, worldPerBox});
    root->transform().SetLocalPosition({-boxWidth / 2 * worldPerBox, -boxCentreY * worldPerBox, 0});
}

// Lowest point of the centre lines, sampled along each stroke (an arc rarely reaches its circle's bottom).
float LowestPoint(const ShapeRecord& record) {
    constexpr int SAMPLES = 32;
    // Starting at the baseline means a shape lying wholly above it gives 0. Stroke thickness isn't
    // counted.
    float lowest = 0;
    for (const StrokeParams& s : ConvertShape(record))
        for (int k = 0; k <= SAMPLES; ++k)
            lowest = std::min(lowest, PointOnStroke(s, static_cast<float>(k) / SAMPLES).y);
    return lowest;
}

}  // namespace

// Loads once for each content root and keeps the result for the rest of the run, so pointers to
// its records stay valid. Files changed later under the same root are not read again.
std::shared_ptr<const ShapeCatalogues> ShapeBuilder::Content() {
    static std::map<std::string, std::shared_ptr<const ShapeCatalogues>> byRoot;
    const std::string& root = engine::Resources::ContentRoot();
    auto it = byRoot.find(root);
    if (it == byRoot.end())
        it = byRoot.emplace(root, std::make_shared<const ShapeCatalogues>(
                                      LoadShapeCatalogues(std::filesystem::path(root) / "shapes"))).first;
    return it->second;
}

engine::Color ShapeBuilder::StrokeColour(int index) {
    constexpr int COUNT = static_cast<int>(sizeof(STROKE_PALETTE) / sizeof(STROKE_PALETTE[0]));
    // The double remainder also handles negative numbers: with six colours, 7 gives 1, and -1
    // gives -1 + 6 = 5.
    return STROKE_PALETTE[((index % COUNT) + COUNT) % COUNT];
}

// How many world units one box unit takes. A box is one unit high, so the height share gives the
// scale directly, and a wide box lowers it until its width fits as well.
float ShapeBuilder::WorldPerBoxUnit(float boxWidth) {
    float viewHeight = FALLBACK_VIEW_HEIGHT;
    // The width follows from the screen's proportions; the lower limit of 1 prevents a division by
    // zero.
    float viewWidth = FALLBACK_VIEW_HEIGHT * static_cast<float>(engine::Device::ScreenWidth()) /
                      static_cast<float>(std::max(1, engine::Device::ScreenHeight()));
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Rect view = camera->WorldViewRect();
        viewHeight = view.height;
        viewWidth = view.width;
    }
    float scale = LETTER_VIEW_SHARE * viewHeight;
    if (boxWidth > 0) scale = std::min(scale, WIDTH_VIEW_SHARE * viewWidth / boxWidth);
    // An empty view would give 0, by which AddTracingHand() later divides, so 1 is used instead.
    return scale > 0 ? scale : 1.0f;
}

// One centre for the whole catalogue, so the baseline stays at the same height from shape to
// shape. A single letter with a tail is enough to move all of them.
float ShapeBuilder::BoxCentreY(const Catalogue& catalogue, const ShapeCatalogues& content) {
    // Words name the same letters again and again: each record is measured once.
    std::unordered_map<const ShapeRecord*, float> measured;
    // Keyed by address, which works because the records stay where they are during the call.
    auto lowestOf = [&](const ShapeRecord& record) {
        auto it = measured.find(&record);
        if (it == measured.end()) it = measured.emplace(&record, LowestPoint(record)).first;
        return it->second;
    };
    float lowest = 0;
    for (const ShapeRecord& shape : catalogue.shapes) {
        lowest = std::min(lowest, lowestOf(shape));
        for (const std::string& member : shape.members)
            if (const ShapeRecord* m = content.Find(member)) lowest = std::min(lowest, lowestOf(*m));
    }
    return lowest < DESCENDER_BELOW ? CENTRE_WITH_DESCENDERS : CENTRE_WITHOUT_DESCENDERS;
}

// `boxCentreY` should come from BoxCentreY() for the catalogue the record belongs to. The returned
// root is already a child of `parent`, scaled and centred.
GameObject* ShapeBuilder::Build(const ShapeRecord& record, const ShapeCatalogues& content, GameObject* parent,
                                float boxCentreY) {
    if (!record.IsCompound()) {
        const float worldPerBox = WorldPerBoxUnit(record.width);
        int colour = 0;
        GameObject* root = BuildShapeObject(record, parent, worldPerBox, colour);
        PlaceRoot(root, record.width, boxCentreY, worldPerBox);
        return root;
    }
    // `members` and `widths` grow together, so index i means the same letter in both and in the
    // layout's offsets.
    std::vector<const ShapeRecord*> members;
    std::vector<float> widths;
    for (const std::string& name : record.members) {
        const ShapeRecord* member = content.Find(name);
        // Only one level of nesting is built. A name that is unknown or itself compound is
        // reported and left out, and the rest closes up without a gap.
        if (!member || member->IsCompound()) {
            engine::Trace::Error("shape \"" + record.name + "\": no single shape \"" + name + "\" to build it from");
            continue;
        }
        members.push_back(member);
        widths.push_back(member->width);
    }
    const CompoundLayout layout = LayoutCompound(widths);
    // The scale comes from the whole row, so all letters of a long word shrink alike.
    const float worldPerBox = WorldPerBoxUnit(layout.width);
    GameObject* root = GameObject::Create(record.name, parent);
    auto* compound = root->AddComponent<CompoundShape>();
    // Declared outside the loop so the palette runs on from letter to letter instead of starting
    // again with each one.
    int colour = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        GameObject* member = BuildShapeObject(*members[i], root, worldPerBox, colour);
        // In box units, since the root's scale applies to it later. Members share y = 0 and thus
        // one baseline.
        member->transform().SetLocalPosition({layout.offsets[i], 0, 0});
        compound->shapes.push_back(member->GetComponent<Shape>());
    }
    PlaceRoot(root, layout.width, boxCentreY, worldPerBox);
    return root;
}

GameObject* ShapeBuilder::BuildCatalogue(const Catalogue& catalogue,
                                         const std::shared_ptr<const ShapeCatalogues>& content, GameObject* parent) {
    GameObject* object = GameObject::Create(catalogue.objectName, parent);
    auto* manager = object->AddComponent<ShapesManager>();
    const float centre = content ? BoxCentreY(catalogue, *content) : CENTRE_WITHOUT_DESCENDERS;
    // Nothing is built yet: each entry only points at its record. The blueprint holds `content` as
    // well, which keeps that record alive, so `catalogue` must be part of `content`.
    for (const ShapeRecord& shape : catalogue.shapes) manager->shapes.push_back({GameBlueprint{content, &shape, centre}});
    return object;
}

std::vector<GameObject*> ShapeBuilder::BuildCatalogues(const std::shared_ptr<const ShapeCatalogues>& content,
                                                       GameObject* parent) {
    if (!content) return {};
    // Braced lists are evaluated from left to right, so the objects are created in the order in
    // which they are returned: upper, lower, numbers, words.
    return {BuildCatalogue(content->upper, content, parent), BuildCatalogue(content->lower, content, parent),
            BuildCatalogue(content->numbers, content, parent), BuildCatalogue(content->words, content, parent)};
}

}  // namespace ABC::Tracing
