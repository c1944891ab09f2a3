/*
 * Builds a throwaway tracing world and drives it one engine frame per pointer event, so that tests
 * can speak in world units and look at the result straight after each call. A test makes a shape
 * first, hangs strokes on it, which also enter the shape's path list in call order, and then makes
 * a controller that holds the shape. Everything lives in the scene's own engine, while the screen
 * size, the trace sink and the preferences are shared by the process and are put back when the
 * scene is destroyed. Trace lines gather in a vector from construction on and can be picked out by
 * kind.
 */
#pragma once
// A small tracing scene for tests: an engine on a 1280x800 screen with an orthographic camera of size 5 at the
// origin (80 pixels a world unit, world (0, 0) at the screen's centre), a pointer driven one frame per event in
// world units, hand-built strokes whose fill image, start marker, body collider and badge are set by the test,
// and a record of the trace.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/trace.h"
#include "tracing/game_manager.h"
#include "tracing/path.h"
#include "tracing/shape.h"

namespace tracingtest {

using namespace engine;
using ABC::Tracing::GameManager;
using ABC::Tracing::Shape;
using ABC::Tracing::Quillmere::Path;

constexpr float DT = 1.0f / 60.0f;
// Follows from the screen and the camera: 800 pixels of height show 2 * 5 = 10 world units, which
// is 80 pixels each. Changing the screen height or the camera size means changing this too.
constexpr float PIXELS_PER_UNIT = 80;

// The defaults describe one horizontal stroke. The 0.2 by 4 rectangle turned by 90 degrees reaches
// from x = -2 to x = 2, so the start marker at -2 sits on its left end, and the body circle of
// radius 2.5 covers the half length of 2 with room to spare.
struct StrokeSetup {
    std::string name = "Path1";
    ABC::Tracing::FillMethod method = ABC::Tracing::FillMethod::Linear;
    Vector2 position{};
    float rotationZ = 90;     // with offset 90 and type Vertical: P1 at the left, P2 at the right
    Vector2 rectSize{0.2f, 4};
    int fillOrigin = 0;
    bool clockwise = false;
    Vector2 start{-2, 0};     // world
    float startRadius = 0.3f;
    float bodyRadius = 2.5f;  // one circle round the position covers the whole stroke
    bool badge = true;
};

class TracingScene {
public:
    TracingScene() {
        Device::SetScreenSize(1280, 800);
        Trace::SetQuiet(true);
        // The sink captures this scene, so it must not stay installed once the scene is gone. The
        // destructor removes it.
        Trace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
        GameObject* cam = e.CreateObject("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
    }
    ~TracingScene() {
        // The sink goes first. The members are destroyed after this body, trace before the engine,
        // so a line written while the engine shuts down would otherwise be pushed into a dead
        // vector.
        Trace::SetSink(nullptr);
        Trace::SetQuiet(false);
        PreferenceStore::Current().DeleteAll();
        Device::Reset();
    }

    // World y and screen y both grow upwards here, so no flip is needed. World (-2, 0) becomes
    // (640 - 160, 400) = (480, 400).
    static Vector2 Screen(Vector2 world) { return {640 + world.x * PIXELS_PER_UNIT, 400 + world.y * PIXELS_PER_UNIT}; }
    void Down(Vector2 world) { e.input().ReportPointerDown(Screen(world)); e.Step(DT); }
    void Move(Vector2 world) { e.input().ReportPointerMove(Screen(world)); e.Step(DT); }
    // The release is reported where the pointer already is, so lifting never adds a movement of
    // its own.
    void Up() { e.input().ReportPointerUp(e.input().PointerPosition()); e.Step(DT); }
    void Frames(int n, float dt = DT) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }

    // A shape object with an animator whose parameters are the shape's trigger and the given bools.
    Shape* MakeShape(const std::string& name, const std::vector<std::string>& bools = {}) {
        GameObject* o = e.CreateObject(name);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Idle", 1, true);
        controller->AddState("Demo", 1, true);
        // The trigger carries the object's own name, and firing it leads to "Demo" from whatever
        // state is playing. A test can thus see that the demonstration was started by looking at
        // the state.
        controller->AddTrigger(name);
        for (const auto& b : bools) controller->AddBool(b);
        controller->AddTransition(AnimatorTransition::ANY_STATE, "Demo").When(AnimatorConditionMode::If, name);
        o->AddComponent<Animator>(controller);
        GameObject* hand = e.CreateObject("TracingHand", o);
        hand->AddComponent<SpriteRenderer>();
        hand->SetActive(false);
        // The shape is added last, when the animator and the hidden hand child are already in
        // place.
        return o->AddComponent<Shape>();
    }

    Path* AddStroke(Shape* shape, const StrokeSetup& setup, std::shared_ptr<Material> material = nullptr) {
        GameObject* s = e.CreateObject(setup.name, shape->gameObject());
        // Positions are given in world space although the stroke is a child, so the numbers in the
        // setup hold wherever the shape stands.
        s->transform().SetPosition({setup.position.x, setup.position.y, 0});
        s->transform().SetEulerAngles({0, 0, setup.rotationZ});
        s->AddRect().sizeDelta = setup.rectSize;
        Path* path = s->AddComponent<Path>();
        path->fillMethod = setup.method;
        GameObject* fill = e.CreateObject("Fill", s);
        fill->tag = "Fill";
        fill->AddRect().sizeDelta = setup.rectSize;
        auto* image = fill->AddComponent<Image>();
        image->type = ImageType::Filled;
        // Any method other than Linear becomes a full radial fill. A linear one fills along the
        // rectangle's own vertical axis, which the stroke's rotation then turns to the wanted
        // direction.
        image->fillMethod = setup.method == ABC::Tracing::FillMethod::Linear ? engine::FillMethod::Vertical
                                                                          : engine::FillMethod::Radial360;
        image->SetFillOrigin(setup.fillOrigin);
        image->fillClockwise = setup.clockwise;
        image->material = std::move(material);
        image->SetFillAmount(0);
        GameObject* body = e.CreateObject("Collider", s);
        body->tag = "Collider";
        body->transform().SetPosition({setup.position.x, setup.position.y, 0});
        body->AddComponent<CircleCollider2D>()->SetRadius(setup.bodyRadius);
        GameObject* start = e.CreateObject("Start", s);
        start->tag = "Start";
        // The camera stands at z = -10, so -0.5 puts the marker nearer to it than the body
        // collider at z = 0, although the two circles may overlap.
        start->transform().SetPosition({setup.start.x, setup.start.y, -0.5f});
        auto* marker = start->AddComponent<CircleCollider2D>();
        marker->SetRadius(setup.startRadius);
        // The marker begins switched off, so a press on it finds no active start collider until
        // something enables it.
        marker->SetEnabled(false);
        GameObject* numbers = e.CreateObject("Numbers", s);
        GameObject* badge = e.CreateObject("Number", numbers);
        badge->tag = "Number";
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Idle", 1, true);
        controller->AddBool("Select");
        badge->AddComponent<Animator>(controller);
        // Without a badge only the image is left out. The tagged object and its animator still
        // exist, so lookups by tag succeed in both variants.
        if (setup.badge) badge->AddComponent<Image>();
        shape->paths.push_back(path);
        return path;
    }

    // A controller that holds `shape`, with a cursor and a pencil.
    template <class Controller = GameManager>
    Controller* MakeController(Shape* shape) {
        GameObject* o = e.CreateObject("GameManager");
        auto* gm = o->AddComponent<Controller>();
        GameObject* cursor = e.CreateObject("Hand");
        auto* sprite = cursor->AddComponent<SpriteRenderer>();
        // The cursor begins hidden. CursorShown reads this same flag, so a true answer means that
        // something has switched the sprite on since.
        sprite->SetEnabled(false);
        gm->hand = cursor;
        gm->shape = shape;
        return gm;
    }

    bool CursorShown(const GameManager& gm) const {
        return gm.hand && gm.hand->GetComponent<SpriteRenderer>()->enabled();
    }

    std::vector<nlohmann::json> Lines(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        // A line with no "ev" field reads as an empty kind and is passed over instead of throwing.
        for (const auto& l : trace)
            if (l.value("ev", "") == kind) out.push_back(l);
        return out;
    }

    Engine e;
    std::vector<nlohmann::json> trace;
};

}  // namespace tracingtest
