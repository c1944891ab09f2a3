#include "tracing/shape_builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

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
#include "tracing/compound_shape.h"
#include "tracing/path.h"
#include "tracing/shape.h"
#include "tracing/shapes_manager.h"
#include "tracing/stroke_track.h"
#include "tracing/tracing_hand_guide.h"

namespace ABC::Tracing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr const char* FILL_TAG = "Fill";
constexpr const char* COLLIDER_TAG = "Collider";
constexpr const char* START_TAG = "Start";
constexpr const char* NUMBER_TAG = "Number";
constexpr const char* TEXTURE_PROPERTY = "_tex";
constexpr const char* HAND_PICTURE = "pictures/hand_cursor";
constexpr float HAND_PIXELS_PER_UNIT = 100;
// The fingertip of the hand picture (128x128) sits at pixel (51, 4) from its top-left corner.
constexpr Vector2 HAND_FINGERTIP_PIXELS{51, 4};
constexpr float DESCENDER_BELOW = -0.2f;
constexpr float CENTRE_WITH_DESCENDERS = 0.3f;
constexpr float CENTRE_WITHOUT_DESCENDERS = 0.5f;
constexpr float FILL_Z = -0.01f;  // box units
constexpr int BADGE_FONT_SIZE = 48;
constexpr float FALLBACK_VIEW_HEIGHT = 2 * engine::Camera::DEFAULT_ORTHOGRAPHIC_SIZE;

const engine::Color TRACK_COLOR{0.82f, 0.84f, 0.88f, 1};
const engine::Color BADGE_TINT = engine::Color::FromBytes(255, 140, 40);

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

// A box point of the shape in the stroke object's own frame (position + z rotation).
Vector2 ToStrokeLocal(const StrokeParams& s, Point2 p) {
    const float a = -s.rotationZ * engine::DEG2RAD;
    const float dx = p.x - s.position.x, dy = p.y - s.position.y;
    return {dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
}

Vector2 StrokeRectSize(const StrokeParams& s) {
    switch (s.fillMethod) {
        case FillMethod::Linear: return {s.thickness, s.extent};
        case FillMethod::Radial: {
            const float side = 2 * (s.radius + s.thickness / 2);
            return {side, side};
        }
        case FillMethod::Point: break;
    }
    return {2 * DOT_RADIUS, 2 * DOT_RADIUS};
}

// The track as the renderer draws it; the fill image of a radial stroke is turned by fillRotationZ, so in its
// own frame the arc begins at its fill origin.
std::shared_ptr<const engine::Sprite> TrackSprite(const StrokeParams& s, const std::string& name, float turnedBy) {
    switch (s.fillMethod) {
        case FillMethod::Linear: return engine::Sprite::Line(name, s.extent, s.thickness, false);
        case FillMethod::Radial:
            return engine::Sprite::Arc(name, s.radius, s.thickness, Wrap360(s.startAngle - turnedBy), s.sweep, true);
        case FillMethod::Point: break;
    }
    return engine::Sprite::Circle(name, DOT_RADIUS);
}

std::shared_ptr<const engine::AnimatorController> BadgeController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Number";
        c->AddState("Idle", 1, true);
        c->AddState("Selected", 0.8f, true, {engine::AnimatorEffectKind::Pulse, 0.15f, {}});
        c->AddBool("Select");
        c->AddTransition("Idle", "Selected").When(engine::AnimatorConditionMode::If, "Select");
        c->AddTransition("Selected", "Idle").When(engine::AnimatorConditionMode::IfNot, "Select");
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> ShapeController(const ShapeRecord& record) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = record.name;
    c->AddState("Idle", 1, true);
    c->AddState("Demo", TracingHandGuide::DEMO_SECONDS + TracingHandGuide::PAUSE_SECONDS, true);
    c->AddTrigger(record.name);
    const std::string title = record.Title();
    for (size_t k = 1; k <= record.strokes.size(); ++k) c->AddBool(title + std::to_string(k));
    c->AddTransition(engine::AnimatorTransition::ANY_STATE, "Demo").When(engine::AnimatorConditionMode::If, record.name);
    return c;
}

// The spoken name: the letter's clip for both cases, the number's clip; nothing when none was recorded.
std::shared_ptr<const engine::AudioClip> VoiceClip(const ShapeRecord& record) {
    const std::string title = record.Title();
    std::string path;
    if (title.size() == 1 && std::isalpha(static_cast<unsigned char>(title[0])))
        path = std::string("audio/voice/letters/") + static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    else if (!title.empty() && std::all_of(title.begin(), title.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        path = "audio/voice/numbers/" + title;
    if (path.empty()) return nullptr;
    const std::filesystem::path file = std::filesystem::path(engine::Resources::ContentRoot()) / path;
    std::error_code ec;
    if (!std::filesystem::exists(file.string() + ".wav", ec) && !std::filesystem::exists(file.string() + ".ogg", ec))
        return nullptr;
    return engine::Resources::LoadClip(path);
}

void AddBodyCollider(GameObject* stroke, const StrokeParams& s, const BodyCollider& body) {
    GameObject* o = GameObject::Create(COLLIDER_TAG, stroke);
    o->tag = COLLIDER_TAG;
    const float dx = body.b.x - body.a.x, dy = body.b.y - body.a.y;
    const float length = std::hypot(dx, dy);
    if (body.kind == BodyCollider::Kind::Capsule && length > 1e-6f) {
        const Vector2 centre = ToStrokeLocal(s, {(body.a.x + body.b.x) / 2, (body.a.y + body.b.y) / 2});
        o->transform().SetLocalPosition({centre.x, centre.y, 0});
        // The capsule runs along its local y.
        o->transform().SetLocalEulerAngles({0, 0, std::atan2(dy, dx) * RAD_TO_DEG - 90.0f - s.rotationZ});
        auto* capsule = o->AddComponent<engine::CapsuleCollider2D>();
        capsule->direction = engine::CapsuleDirection2D::Vertical;
        capsule->SetSize({2 * body.radius, length + 2 * body.radius});
        return;
    }
    const Vector2 centre = ToStrokeLocal(s, body.a);
    o->transform().SetLocalPosition({centre.x, centre.y, 0});
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(body.radius);
}

void AddBadge(GameObject* stroke, const StrokeParams& s, int number) {
    GameObject* numbers = GameObject::Create("Numbers", stroke);
    const Vector2 start = ToStrokeLocal(s, s.start);
    // Nearer the camera than every track, so no later stroke is drawn over a badge.
    numbers->transform().SetLocalPosition({start.x, start.y, ShapeBuilder::START_MARKER_Z});
    // Upright on screen, whatever the stroke's turn.
    numbers->transform().SetLocalEulerAngles({0, 0, -s.rotationZ});
    GameObject* badge = GameObject::Create(NUMBER_TAG, numbers);
    badge->tag = NUMBER_TAG;
    badge->AddComponent<engine::Animator>(BadgeController());
    if (number <= 0) return;  // a continuation: switched like the others, never seen
    const float back = ShapeBuilder::BADGE_RADIUS + ShapeBuilder::BADGE_GAP;
    badge->transform().SetLocalPosition({-s.startTangent.x * back, -s.startTangent.y * back, 0});
    badge->AddRect().sizeDelta = {2 * ShapeBuilder::BADGE_RADIUS, 2 * ShapeBuilder::BADGE_RADIUS};
    auto* disc = badge->AddComponent<engine::Image>();
    disc->sprite = engine::Sprite::Circle("badge", ShapeBuilder::BADGE_RADIUS);
    disc->color = engine::Color::White().WithAlpha(Quillmere::Path::DIMMED_ALPHA);
    disc->tint = BADGE_TINT;
    disc->raycastTarget = false;
    GameObject* label = GameObject::Create("Label", badge);
    label->AddRect().sizeDelta = {2 * ShapeBuilder::BADGE_RADIUS, 2 * ShapeBuilder::BADGE_RADIUS};
    auto* text = label->AddComponent<engine::Text>();
    text->text = std::to_string(number);
    text->alignment = engine::TextAlignment::MiddleCenter;
    text->fontSize = BADGE_FONT_SIZE;
    text->bestFit = true;
    text->color = engine::Color::White();
    text->raycastTarget = false;
}

Quillmere::Path* BuildStroke(GameObject* shapeObject, const std::string& name, const StrokeParams& s, int badge,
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
    stroke->AddComponent<StrokeTrack>()->stroke = s;

    GameObject* fill = GameObject::Create(FILL_TAG, stroke);
    fill->tag = FILL_TAG;
    fill->AddRect().sizeDelta = size;
    // A little nearer than the tracks: where strokes meet, the coloured fill shows over the grey.
    fill->transform().SetLocalPosition({0, 0, FILL_Z});
    auto* image = fill->AddComponent<engine::Image>();
    image->type = engine::ImageType::Filled;
    image->material = material;
    image->raycastTarget = false;
    switch (s.fillMethod) {
        case FillMethod::Linear:
            image->fillMethod = engine::FillMethod::Vertical;
            image->SetFillOrigin(static_cast<int>(s.verticalOrigin));
            image->sprite = TrackSprite(s, name + " fill", 0);
            break;
        case FillMethod::Radial:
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
    image->SetFillAmount(0);

    for (const BodyCollider& body : s.colliders) AddBodyCollider(stroke, s, body);

    GameObject* start = GameObject::Create(START_TAG, stroke);
    start->tag = START_TAG;
    const Vector2 at = ToStrokeLocal(s, s.start);
    start->transform().SetLocalPosition({at.x, at.y, ShapeBuilder::START_MARKER_Z});
    auto* marker = start->AddComponent<engine::CircleCollider2D>();
    marker->SetRadius(s.startMarkerRadius);
    marker->SetEnabled(false);

    AddBadge(stroke, s, badge);
    return path;
}

void AddTracingHand(GameObject* shapeObject, float worldPerBox) {
    GameObject* hand = GameObject::Create("TracingHand", shapeObject);
    auto* renderer = hand->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = 10;
    auto* guide = hand->AddComponent<TracingHandGuide>();
    float pictureHeight = 128;
    float pictureWidth = 128;
    if (auto picture = engine::Resources::LoadPicture(HAND_PICTURE)) {
        pictureWidth = static_cast<float>(picture->width);
        pictureHeight = static_cast<float>(picture->height);
        renderer->sprite = engine::Sprite::FromPicture(picture);
    }
    const float scale = ShapeBuilder::HAND_WORLD_HEIGHT / (pictureHeight / HAND_PIXELS_PER_UNIT) / worldPerBox;
    hand->transform().SetLocalScale({scale, scale, 1});
    hand->transform().SetLocalPosition({0, 0, 2 * ShapeBuilder::START_MARKER_Z});
    // Relative to the picture's centre, y up.
    guide->fingertip = {(HAND_FINGERTIP_PIXELS.x - pictureWidth / 2) / HAND_PIXELS_PER_UNIT,
                        (pictureHeight / 2 - HAND_FINGERTIP_PIXELS.y) / HAND_PIXELS_PER_UNIT};
    hand->SetActive(false);
}

// A single shape at box scale 1, its box origin on the parent's origin.
GameObject* BuildShapeObject(const ShapeRecord& record, GameObject* parent, float worldPerBox) {
    GameObject* object = GameObject::Create(record.name, parent);
    auto* shape = object->AddComponent<Shape>();
    shape->clip = VoiceClip(record);
    object->AddComponent<engine::Animator>(ShapeController(record));

    auto material = std::make_shared<engine::Material>("stroke_fill");
    material->SetTextureScale(TEXTURE_PROPERTY, {1, 1});
    const std::vector<StrokeParams> strokes = ConvertShape(record);
    int badge = 0;
    for (size_t k = 0; k < strokes.size(); ++k) {
        const int number = strokes[k].badge ? ++badge : 0;
        shape->paths.push_back(BuildStroke(object, "Path" + std::to_string(k + 1), strokes[k], number, material));
    }
    AddTracingHand(object, worldPerBox);
    return object;
}

void PlaceRoot(GameObject* root, float boxWidth, float boxCentreY, float worldPerBox) {
    root->transform().SetLocalScale({worldPerBox, worldPerBox, worldPerBox});
    root->transform().SetLocalPosition({-boxWidth / 2 * worldPerBox, -boxCentreY * worldPerBox, 0});
}

// Lowest point of the centre lines, sampled along each stroke (an arc rarely reaches its circle's bottom).
float LowestPoint(const ShapeRecord& record) {
    constexpr int SAMPLES = 32;
    float lowest = 0;
    for (const StrokeParams& s : ConvertShape(record))
        for (int k = 0; k <= SAMPLES; ++k)
            lowest = std::min(lowest, PointOnStroke(s, static_cast<float>(k) / SAMPLES).y);
    return lowest;
}

}  // namespace

std::shared_ptr<const ShapeCatalogues> ShapeBuilder::Content() {
    static std::map<std::string, std::shared_ptr<const ShapeCatalogues>> byRoot;
    const std::string& root = engine::Resources::ContentRoot();
    auto it = byRoot.find(root);
    if (it == byRoot.end())
        it = byRoot.emplace(root, std::make_shared<const ShapeCatalogues>(
                                      LoadShapeCatalogues(std::filesystem::path(root) / "shapes"))).first;
    return it->second;
}

float ShapeBuilder::WorldPerBoxUnit(float boxWidth) {
    float viewHeight = FALLBACK_VIEW_HEIGHT;
    float viewWidth = FALLBACK_VIEW_HEIGHT * static_cast<float>(engine::Device::ScreenWidth()) /
                      static_cast<float>(std::max(1, engine::Device::ScreenHeight()));
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Rect view = camera->WorldViewRect();
        viewHeight = view.height;
        viewWidth = view.width;
    }
    float scale = LETTER_VIEW_SHARE * viewHeight;
    if (boxWidth > 0) scale = std::min(scale, WIDTH_VIEW_SHARE * viewWidth / boxWidth);
    return scale > 0 ? scale : 1.0f;
}

float ShapeBuilder::BoxCentreY(const Catalogue& catalogue, const ShapeCatalogues& content) {
    float lowest = 0;
    for (const ShapeRecord& shape : catalogue.shapes) {
        lowest = std::min(lowest, LowestPoint(shape));
        for (const std::string& member : shape.members)
            if (const ShapeRecord* m = content.Find(member)) lowest = std::min(lowest, LowestPoint(*m));
    }
    return lowest < DESCENDER_BELOW ? CENTRE_WITH_DESCENDERS : CENTRE_WITHOUT_DESCENDERS;
}

GameObject* ShapeBuilder::Build(const ShapeRecord& record, const ShapeCatalogues& content, GameObject* parent,
                                float boxCentreY) {
    if (!record.IsCompound()) {
        const float worldPerBox = WorldPerBoxUnit(record.width);
        GameObject* root = BuildShapeObject(record, parent, worldPerBox);
        PlaceRoot(root, record.width, boxCentreY, worldPerBox);
        return root;
    }
    std::vector<const ShapeRecord*> members;
    std::vector<float> widths;
    for (const std::string& name : record.members) {
        const ShapeRecord* member = content.Find(name);
        if (!member || member->IsCompound()) {
            engine::Trace::Error("shape \"" + record.name + "\": no single shape \"" + name + "\" to build it from");
            continue;
        }
        members.push_back(member);
        widths.push_back(member->width);
    }
    const CompoundLayout layout = LayoutCompound(widths);
    const float worldPerBox = WorldPerBoxUnit(layout.width);
    GameObject* root = GameObject::Create(record.name, parent);
    auto* compound = root->AddComponent<CompoundShape>();
    for (size_t i = 0; i < members.size(); ++i) {
        GameObject* member = BuildShapeObject(*members[i], root, worldPerBox);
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
    for (const ShapeRecord& shape : catalogue.shapes) manager->shapes.push_back({GameBlueprint{content, &shape, centre}});
    return object;
}

std::vector<GameObject*> ShapeBuilder::BuildCatalogues(const std::shared_ptr<const ShapeCatalogues>& content,
                                                       GameObject* parent) {
    if (!content) return {};
    return {BuildCatalogue(content->upper, content, parent), BuildCatalogue(content->lower, content, parent),
            BuildCatalogue(content->numbers, content, parent), BuildCatalogue(content->words, content, parent)};
}

}  // namespace ABC::Tracing
