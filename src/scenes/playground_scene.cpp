/*
 * Builds a scene for tracing one catalogue shape and keeps it running. BuildPlaygroundScene
 * creates the camera, catalogues, tracing objects and buttons, hands them to a Playground
 * component and only then shows the chosen cell. A change of shape by button, arrow key or
 * ShowShape ends in ShowCell, which clears the old shape before it instantiates the new one;
 * catalogue_ and cell_ remember where stepping goes on from. Each frame runs the base GameManager
 * first and then sets the stroke colours. When a shape is finished, OnShapeComplete takes up the
 * next member of a compound or celebrates.
 */
#include "scenes/playground_scene.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "audio/talker.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/engine/trace.h"
#include "scenes/playground_settings.h"
#include "shell/my_user_settings.h"
#include "tracing/compound_shape.h"
#include "tracing/pencil.h"
#include "tracing/shape_builder.h"
#include "tracing/shape_record.h"
#include "tracing/stroke_track.h"
#include "tracing/tracing_names.h"

namespace scenes {
namespace {

using ABC::Tracing::CompoundShape;
using ABC::Tracing::Shape;
using ABC::Tracing::ShapesManager;
using engine::GameObject;

// The camera stands at z -10 and the backdrop at z 5, so whatever is placed near z 0 lies between
// the two.
constexpr float CAMERA_Z = -10;
constexpr float CURSOR_WORLD_HEIGHT = 1.2f;
constexpr float CURSOR_PIXELS_PER_UNIT = ABC::Tracing::Names::HAND_PIXELS_PER_UNIT;
// Counted from the picture's left and top edges, while world y grows upwards. That is why
// MakeCursor subtracts in opposite orders for x and y.
constexpr engine::Vector2 CURSOR_FINGERTIP_PIXELS = ABC::Tracing::Names::HAND_FINGERTIP_PIXELS;
constexpr engine::Vector2 BUTTON_SIZE{200, 90};
constexpr float BUTTON_MARGIN = 30;
using ABC::Tracing::Names::BACKDROP_ORDER;
using ABC::Tracing::Names::CHEER_ORDER;
using ABC::Tracing::Names::GLOW_ORDER;
constexpr float BACKDROP_Z = 5;
constexpr const char* CHEER_TRIGGER = "Cheer";
constexpr float CHEER_SECONDS = 0.7f;
constexpr float CHEER_PULSE = 0.08f;
constexpr engine::Vector3 CONFETTI_AT{0, -4.6f, 0};  // world units: fountains from the bottom edge
constexpr float CONFETTI_SPREAD = 5.2f;              // left and right of the centre
const engine::Color PENCIL_COLOUR = engine::Color::FromBytes(40, 120, 230);
const engine::Color BUTTON_COLOUR = engine::Color::FromBytes(255, 150, 60);
const engine::Color SKY_COLOUR = engine::Color::FromBytes(214, 238, 252);  // behind the picture, if it is missing

// Keeps the background picture covering the camera's whole view, whatever the window's shape.
class Backdrop final : public engine::Component {
protected:
    void OnStart() override { Fit(); }
    // Refitted each frame, so a resized window or a changed camera view needs no event of its own.
    void OnFrame(float) override { Fit(); }

private:
    // Takes the larger of the two ratios, so the picture covers the view and its overhang is
    // cropped; the smaller would leave bars. A 16 x 9 unit picture in a 20 x 10 view has ratios
    // 1.25 and 1.11: at 1.25 it becomes 20 x 11.25 and overhangs 0.625 at the top and at the
    // bottom.
    void Fit() {
        const engine::Camera* camera = engine::Camera::Main();
        auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
        if (!camera || !renderer || !renderer->sprite) return;
        const engine::Vector2 size = renderer->sprite->Size() / renderer->sprite->pixelsPerUnit;
        // Written as a negation so that NaN is turned away along with zero and negative sizes,
        // before the divisions below.
        if (!(size.x > 0) || !(size.y > 0)) return;
        const engine::Rect view = camera->WorldViewRect();
        const float scale = std::max(view.width / size.x, view.height / size.y);
        transform().SetPosition({view.x + view.width / 2, view.y + view.height / 2, BACKDROP_Z});
        transform().SetLocalScale({scale, scale, 1});
    }
};

void MakeBackdrop() {
    GameObject* backdrop = GameObject::Create("Background");
    auto* renderer = backdrop->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = BACKDROP_ORDER;
    // Without the picture the sprite stays null, Fit() returns early and the camera's SKY_COLOUR
    // shows instead.
    if (auto picture = engine::Resources::LoadPicture(Playground::BACKGROUND_PICTURE))
        renderer->sprite = engine::Sprite::FromPicture(picture);
    backdrop->AddComponent<Backdrop>();
}

// The whole shape breathes out once when it is finished.
std::shared_ptr<const engine::AnimatorController> CheerController() {
    // Built on the first call and shared by later ones, so building the scene again reuses the
    // same controller.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "ShapeCheer";
        c->AddState("Idle", 1, true);
        c->AddState("Cheer", CHEER_SECONDS, false, {engine::AnimatorEffectKind::Pulse, CHEER_PULSE, {}});
        c->AddTrigger(CHEER_TRIGGER);
        auto& cheer = c->AddTransition(engine::AnimatorTransition::ANY_STATE, "Cheer").When(
            engine::AnimatorConditionMode::If, CHEER_TRIGGER);
        // A trigger that arrives while a cheer is still playing restarts it instead of being
        // ignored.
        cheer.canTransitionToSelf = true;
        // Exit time 1 is the end of the state, so the shape returns to Idle after CHEER_SECONDS
        // and no trigger is needed.
        c->AddTransition("Cheer", "Idle").ExitTime(1);
        return c;
    }();
    return controller;
}

// Only sets a burst up; Celebrate() is what calls Play() on it. Kinds other than Confetti and
// Stars keep the component's default numbers.
GameObject* MakeBurst(const char* name, engine::ParticleKind kind, engine::Vector3 at) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* particles = o->AddComponent<engine::ParticleSystem>(kind);
    particles->sortingOrder = CHEER_ORDER;
    // Bigger and livelier than the defaults: a full-screen cheer.
    if (kind == engine::ParticleKind::Confetti) {
        particles->burst = 90;
        particles->rate = 70;
        particles->duration = 0.6f;
        particles->startSpeed = 11;
        particles->startSize = 0.24f;
        particles->startLifetime = 3.5f;
    } else if (kind == engine::ParticleKind::Stars) {
        // Stars change just these three values; rate, duration and lifetime stay at the
        // component's defaults.
        particles->burst = 28;
        particles->startSize = 0.4f;
        particles->startSpeed = 5;
    }
    return o;
}

// A short soft halo under the finger rather than a long trail.
void TuneGlow(engine::ParticleSystem& glow) {
    glow.startLifetime = 0.25f;
    glow.startSize = 0.9f;
    glow.rate = 40;
    // The fourth byte is alpha: 110 of 255 is about 43% opaque, so the stroke stays visible
    // through the halo.
    glow.startColors = {engine::Color::FromBytes(255, 248, 200, 110)};
}

// Null both when no object has the name and when the object carries no ShapesManager, so callers
// need a single check.
ShapesManager* FindCatalogue(const std::string& name) {
    GameObject* object = engine::Engine::Current().Find(name);
    return object ? object->GetComponent<ShapesManager>() : nullptr;
}

// "CATALOGUE:ID" into the name and the 1-based cell; false when it has no such form.
bool SplitShapeChoice(const std::string& choice, std::string& catalogue, int& id) {
    // The last colon splits the text, so a catalogue name may hold colons itself: "A:B:3" gives
    // "A:B" and 3. A colon in first place would mean an empty name and is refused.
    const size_t colon = choice.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    const char* first = choice.data() + colon + 1;
    const char* last = choice.data() + choice.size();
    // from_chars skips no spaces and takes no plus sign, but it does take a minus: "X:-2" passes
    // here and is caught by the range check in ShowShape.
    auto [end, ec] = std::from_chars(first, last, id);
    // Comparing end with last refuses trailing text such as "3a". By then id already holds 3, so a
    // caller must not use id after false; catalogue is untouched in that case.
    if (ec != std::errc() || end != last || first == last) return false;
    catalogue = choice.substr(0, colon);
    return true;
}

// Two objects: moving the outer "Hand" puts its origin on the pointer, and the inner "Cursor" is
// shifted so that the fingertip falls on that origin. Code that moves the hand therefore needs to
// know nothing about the picture.
GameObject* MakeCursor() {
    GameObject* hand = GameObject::Create("Hand");
    GameObject* sprite = GameObject::Create("Cursor", hand);
    auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = ABC::Tracing::Names::CURSOR_HAND_ORDER;
    renderer->SetEnabled(false);
    // Used when the picture cannot be loaded, so that the scale below still has a height to divide
    // by.
    engine::Vector2 size{128, 128};
    if (auto picture = engine::Resources::LoadPicture(ABC::Tracing::Names::HAND_PICTURE)) {
        renderer->sprite = engine::Sprite::FromPicture(picture);
        size = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
    }
    // Picture height in world units first, then the factor to the wanted height. A picture 256
    // pixels tall at, say, 100 pixels per unit is 2.56 units, giving 1.2 / 2.56, about 0.47.
    const float scale = CURSOR_WORLD_HEIGHT / (size.y / CURSOR_PIXELS_PER_UNIT);
    sprite->transform().SetLocalScale({scale, scale, 1});
    // The fingertip, not the picture's centre, sits on the pointer.
    sprite->transform().SetLocalPosition({(size.x / 2 - CURSOR_FINGERTIP_PIXELS.x) / CURSOR_PIXELS_PER_UNIT * scale,
                                          (CURSOR_FINGERTIP_PIXELS.y - size.y / 2) / CURSOR_PIXELS_PER_UNIT * scale,
                                          -1});
    return hand;
}

// The name serves as object name, sprite name and visible caption alike, so renaming a button
// changes what the user reads.
GameObject* MakeButton(const char* name, GameObject* canvas, bool right) {
    GameObject* button = GameObject::Create(name, canvas);
    engine::UiRect& rect = button->AddRect();
    // Anchor and pivot are the same bottom corner, so BUTTON_MARGIN is the gap between the
    // button's own edges and the canvas's. The right button needs a negative x to move inwards.
    rect.anchorMin = rect.anchorMax = {right ? 1.0f : 0.0f, 0.0f};
    rect.pivot = {right ? 1.0f : 0.0f, 0.0f};
    rect.anchoredPosition = {right ? -BUTTON_MARGIN : BUTTON_MARGIN, BUTTON_MARGIN};
    rect.sizeDelta = BUTTON_SIZE;
    auto* image = button->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::RoundedRect(std::string(name) + " button", BUTTON_SIZE.x, BUTTON_SIZE.y, 24);
    image->color = BUTTON_COLOUR;
    button->AddComponent<engine::Button>();
    GameObject* label = GameObject::Create("Label", button);
    label->AddRect().Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->text = name;
    text->fontSize = 36;
    text->alignment = engine::TextAlignment::MiddleCenter;
    text->color = engine::Color::White();
    // The label covers the whole button; as a raycast target it would catch the press before the
    // button's image.
    text->raycastTarget = false;
    return button;
}

// The spoken name of a whole compound: the word, or the number.
std::shared_ptr<const engine::AudioClip> CompoundVoice(const std::string& name) {
    const std::string title = ABC::Tracing::ShapeTitle(name);
    // The test for an empty title is needed because an empty string has no non-digit either and
    // would pass as a number. "12" is a number, "3D" is a word.
    const bool number = !title.empty() && title.find_first_not_of("0123456789") == std::string::npos;
    const std::string folder = number ? ABC::Tracing::Names::NUMBER_VOICES : ABC::Tracing::Names::WORD_VOICES;
    // Folder and title are joined with nothing between them, so the folder constants must bring
    // their own separator.
    return engine::Resources::LoadClip(folder + title);
}

}  // namespace

void BuildPlaygroundScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    // Backdrop reaches this camera through Camera::Main(), which goes by the tag.
    cameraObject->tag = engine::Camera::MAIN_CAMERA_TAG;
    cameraObject->transform().SetPosition({0, 0, CAMERA_Z});
    cameraObject->AddComponent<engine::Camera>();

    // The voice outlives the scene, so a second build finds the first Talker and adds no other.
    if (!Talker::Instance()) {
        GameObject* voice = GameObject::Create("Talker");
        engine::DontDestroyOnLoad(voice);
        voice->AddComponent<Talker>();
    }

    // Has to come before ShowShape() at the end, which looks the catalogues up by object name.
    ABC::Tracing::ShapeBuilder::BuildCatalogues(ABC::Tracing::ShapeBuilder::Content());

    cameraObject->GetComponent<engine::Camera>()->backgroundColor = SKY_COLOUR;
    MakeBackdrop();

    GameObject* shapeParent = GameObject::Create("ShapeParent");
    // The animator sits on the parent, so one pulse moves all members of a compound together, and
    // it stays when the shape below it is replaced.
    shapeParent->AddComponent<engine::Animator>(CheerController());
    GameObject* glow = GameObject::Create("BrightEffect");
    auto* particles = glow->AddComponent<engine::ParticleSystem>(engine::ParticleKind::Glow);
    particles->loop = true;
    particles->sortingOrder = GLOW_ORDER;
    // The system loops all the time; switching its emission is what shows or stops the glow, and
    // it starts switched off.
    particles->SetEmission(false);
    TuneGlow(*particles);
    GameObject* effects = GameObject::Create("Effects");
    auto* effectsSource = effects->AddComponent<engine::AudioSource>();
    effectsSource->traceSource = "sfx";
    GameObject* pencil = GameObject::Create("Pencil");
    // Only the starting colour: OnFrame overwrites it with that of the due stroke when the stroke
    // has a StrokeTrack.
    pencil->AddComponent<ABC::Tracing::Pencil>()->value = PENCIL_COLOUR;

    GameObject* controller = GameObject::Create("GameManager");
    auto* playground = controller->AddComponent<Playground>();
    playground->shapeParent = shapeParent;
    playground->hand = MakeCursor();
    playground->brightEffect = glow;
    playground->correctSFX = engine::Resources::LoadClip(Playground::CORRECT_SFX);
    playground->effectsAudioSource = effectsSource;
    playground->currentPencil = pencil->GetComponent<ABC::Tracing::Pencil>();
    playground->shapeCompleteSFX = engine::Resources::LoadClip(Playground::SHAPE_COMPLETE_SFX);
    // Two fountains at x -5.2 and 5.2 and the stars in the centre. The list holds references, so
    // the shared name "Confetti" does no harm.
    playground->celebrations = {
        MakeBurst("Confetti", engine::ParticleKind::Confetti, CONFETTI_AT - engine::Vector3{CONFETTI_SPREAD, 0, 0}),
        MakeBurst("Confetti", engine::ParticleKind::Confetti, CONFETTI_AT + engine::Vector3{CONFETTI_SPREAD, 0, 0}),
        MakeBurst("Stars", engine::ParticleKind::Stars, {0, 0, 0}),
    };

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    MakeButton("Previous", canvas, false)->GetComponent<engine::Button>()->onClick.Add<&Playground::ShowPrevious>(playground);
    MakeButton("Next", canvas, true)->GetComponent<engine::Button>()->onClick.Add<&Playground::ShowNext>(playground);

    std::string catalogue = ShapesManager::UPPERCASE_CATALOGUE;
    int id = 1;
    // Clears what an earlier build left. It must come before the split and ShowShape(), since
    // either may record a new problem.
    PlaygroundSettings::SetShapeProblem("");
    if (!SplitShapeChoice(PlaygroundSettings::Shape(), catalogue, id)) {
        PlaygroundSettings::SetShapeProblem("\"" + PlaygroundSettings::Shape() + "\" is not CATALOGUE:ID");
        engine::Trace::Error("Playground: the shape \"" + PlaygroundSettings::Shape() +
                             "\" is not CATALOGUE:ID; showing " + PlaygroundSettings::DEFAULT_SHAPE);
        // Both are set again because a failed split can leave a number in id, as "X:3a" does.
        catalogue = ShapesManager::UPPERCASE_CATALOGUE;
        id = 1;
    }
    // The setting counts from 1 and cells from 0: "UShapesManager:1" shows cell 0, and an ID of 0
    // becomes -1, which ShowShape reports.
    playground->ShowShape(catalogue, id - 1);
}

// The two fallbacks run one after the other: an unknown name moves to the upper-case catalogue,
// and the cell is then checked against whichever catalogue is in use.
void Playground::ShowShape(const std::string& catalogueName, int cellIndex) {
    ShapesManager* catalogue = FindCatalogue(catalogueName);
    if (!catalogue) {
        PlaygroundSettings::SetShapeProblem("there is no catalogue \"" + catalogueName + "\"");
        engine::Trace::Error("Playground: no catalogue \"" + catalogueName + "\"; showing " +
                             ShapesManager::UPPERCASE_CATALOGUE + ":1");
        catalogue = FindCatalogue(ShapesManager::UPPERCASE_CATALOGUE);
        cellIndex = 0;
        // With no upper-case catalogue either, the shape already on screen stays as it is.
        if (!catalogue) return;
    }
    const int cells = static_cast<int>(catalogue->shapes.size());
    // An empty catalogue fails this test for every index, 0 included; ShowCell then clears the
    // screen and shows nothing.
    if (cellIndex < 0 || cellIndex >= cells) {
        PlaygroundSettings::SetShapeProblem(catalogue->gameObject()->name + " has no cell " +
                                            std::to_string(cellIndex + 1) + " (it has " + std::to_string(cells) + ")");
        engine::Trace::Error("Playground: " + catalogue->gameObject()->name + " has no cell " +
                             std::to_string(cellIndex + 1) + " (it has " + std::to_string(cells) +
                             "); showing its first cell");
        cellIndex = 0;
    }
    ShowCell(*catalogue, cellIndex);
}

void Playground::OnFrame(float dt) {
    // Arrow keys step through the catalogue, as the on-screen buttons do.
    const engine::Input& keys = engine::Engine::Current().input();
    // GetKeyDown holds only in the frame of the press, so holding a key steps once. Right wins
    // when both go down together.
    if (keys.GetKeyDown(engine::Key::Right) || keys.GetKeyDown(engine::Key::Left)) {
        if (keys.GetKeyDown(engine::Key::Right))
            ShowNext();
        else
            ShowPrevious();
        return;  // the shape in play was just replaced
    }
    // Runs before the colouring because it may take up a stroke in this very frame, and that
    // stroke should wear its own colour at once.
    GameManager::OnFrame(dt);
    // Each stroke fills in its own colour: the pencil takes the due stroke's, and a stroke just taken (also
    // one taken without lifting, right after the last) wears its own.
    if (ABC::Tracing::Quillmere::Path* held = path.Get(); held && pathFillImage)
        if (const auto* track = held->gameObject()->GetComponent<ABC::Tracing::StrokeTrack>())
            pathFillImage->color = track->colour;
    Shape* current = shape.Get();
    ABC::Tracing::Pencil* pencil = currentPencil.Get();
    if (!current || !pencil) return;
    const int due = current->GetCurrentPathIndex();
    // A negative index means no stroke is due, and it must not reach paths[].
    if (due < 0) return;
    if (const ABC::Tracing::Quillmere::Path* next = current->paths[due].Get())
        if (const auto* track = next->gameObject()->GetComponent<ABC::Tracing::StrokeTrack>())
            pencil->value = track->colour;
}

// Each part checks its own objects, so a missing burst, animator or sound leaves the others
// working.
void Playground::Celebrate() {
    for (const engine::Ref<GameObject>& burst : celebrations)
        if (GameObject* o = burst.Get())
            if (auto* particles = o->GetComponent<engine::ParticleSystem>()) particles->Play();
    if (GameObject* parent = shapeParent.Get())
        if (auto* cheer = parent->GetComponent<engine::Animator>()) cheer->SetTrigger(CHEER_TRIGGER);
    engine::AudioSource* effects = effectsAudioSource.Get();
    // The jingle follows the background-music setting; the particles and the pulse do not.
    if (shapeCompleteSFX && effects && MyUserSettings::IsBGMusicOn()) effects->PlayOneShot(shapeCompleteSFX);
}

void Playground::ShowNext() {
    ShapesManager* catalogue = catalogue_.Get();
    // An empty catalogue would make the modulo below divide by zero.
    if (!catalogue || catalogue->shapes.empty()) return;
    ShowCell(*catalogue, (cell_ + 1) % static_cast<int>(catalogue->shapes.size()));
}

void Playground::ShowPrevious() {
    ShapesManager* catalogue = catalogue_.Get();
    if (!catalogue || catalogue->shapes.empty()) return;
    const int cells = static_cast<int>(catalogue->shapes.size());
    // Adding cells first keeps the left side from going negative, since -1 % 26 is -1 in C++. With
    // 26 cells, cell 0 gives 25 % 26 = 25, the last one.
    ShowCell(*catalogue, (cell_ + cells - 1) % cells);
}

// Lets go of the path, hand and glow while the old shape still exists, then destroys it and
// empties the references. May be called with no shape on screen.
void Playground::ClearShape() {
    ReleasePath();
    ResetTargetQuarter();
    DisableHand();
    SetGlowEmission(false);
    // Destroyed at once rather than at the end of the frame, because ShowCell puts the new shape
    // under the same parent straight afterwards.
    if (GameObject* old = shapeObject_.Get()) engine::DestroyImmediate(old);
    shapeObject_ = nullptr;
    shape = nullptr;
    compoundShape = nullptr;
}

void Playground::ShowCell(ShapesManager& catalogue, int index) {
    ClearShape();
    // Stops a pulse still running for the last shape, which the new one would otherwise inherit
    // from the parent.
    if (GameObject* parent = shapeParent.Get())
        if (auto* cheer = parent->GetComponent<engine::Animator>()) cheer->Play("Idle");
    // Recorded before the range check, so CatalogueName() and CellIndex() follow the request even
    // when no shape can be shown.
    catalogue_ = &catalogue;
    cell_ = index;
    ShapesManager::shapeManagerReference = catalogue.gameObject()->name;
    if (index < 0 || index >= static_cast<int>(catalogue.shapes.size())) return;
    catalogue.lastSelectedGroup = index;
    GameObject* root = catalogue.shapes[index].gameBlueprint.Instantiate(shapeParent.Get());
    if (!root) return;
    shapeObject_ = root;
    // Null for a single shape; this decides which of the two ways below is taken, and
    // OnShapeComplete goes by it too.
    compoundShape = root->GetComponent<CompoundShape>();
    if (CompoundShape* compound = compoundShape.Get()) {
        for (const engine::Ref<Shape>& member : compound->shapes)
            if (Shape* s = member.Get()) s->gameObject()->SetActive(true);
        // A negative index means the compound has no member to trace; it stays on screen without a
        // voice or a current shape.
        const int first = compound->GetCurrentShapeIndex();
        if (first < 0) return;
        shape = compound->shapes[first];
        StartAutoTracing(shape.Get());
        if (Talker* voice = Talker::Instance()) voice->PlayAudio(CompoundVoice(root->name));
        return;
    }
    // A single shape runs its own animator and speaks for itself through Spell(), where a compound
    // needs CompoundVoice.
    shape = root->GetComponent<Shape>();
    if (Shape* s = shape.Get()) {
        s->ToggleAnimator(true);
        s->Spell();
    }
}

void Playground::OnShapeComplete() {
    CompoundShape* compound = compoundShape.Get();
    // In a compound of three members the first two completions end here with the short sound, and
    // the third falls through to the celebration.
    if (compound && !compound->IsCompleted()) {
        shape = compound->shapes[compound->GetCurrentShapeIndex()];
        StartAutoTracing(shape.Get());
        PlayCorrectSFX();
        return;
    }
    DisableHand();
    SetGlowEmission(false);
    Celebrate();
    // Says the whole word or number once more, or lets a single shape spell itself.
    if (compound) {
        if (Talker* voice = Talker::Instance()) voice->PlayAudio(CompoundVoice(compound->gameObject()->name));
    } else if (Shape* s = shape.Get()) {
        s->Spell();
    }
}

}  // namespace scenes
