/*
 * Builds the tracing game's scene and, beforehand, lets a caller pick the shape it opens with.
 * ChooseShapeForGame checks a text choice and stores it in shared statics; BuildGameScene then
 * makes the world nodes, the canvas and the panels, and hands them to a GameManager that stays
 * inactive until its fields are filled. Only after it is switched on is the shape's frame fitted
 * and are the buttons tied to UIEvents. From then on small components work each frame: they keep
 * the shape between the controls, hold the finished shape's place at its share of the view, and
 * take the first-visit hand away on a press.
 */
#include "scenes/game_scene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "audio/talker.h"
#include "effects/effect_templates.h"
#include "effects/sparkle_rect.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"
#include "platform/engine/trace.h"
#include "scenes/hint_templates.h"
#include "scenes/pencil_row.h"
#include "scenes/persistent_objects.h"
#include "scenes/tracing_scene_parts.h"
#include "scenes/ui_templates.h"
#include "scenes/win_popup_template.h"
#include "effects/confetti_particle_controller.h"
#include "shell/app_constants.h"
#include "shell/escape_listener.h"
#include "shell/game_scene_changer.h"
#include "shell/my_user_settings.h"
#include "tracing/game_manager.h"
#include "tracing/helper3d.h"
#include "tracing/helper_manager.h"
#include "tracing/path.h"
#include "tracing/pencil.h"
#include "tracing/shape_builder.h"
#include "tracing/shapes_manager.h"
#include "tracing/table_shape.h"
#include "tracing/tracing_multiton.h"
#include "tracing/ui_events.h"
#include "tracing/win.h"
#include "ui/dialog_box.h"
#include "ui/dialog_box_creator.h"

namespace scenes {
namespace {

using ABC::Tracing::GameManager;
using ABC::Tracing::Pencil;
using ABC::Tracing::ShapesManager;
using ABC::Tracing::UIEvents;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr const char* CORRECT_SFX = "audio/sfx/stroke_complete";
constexpr const char* COMPLETED_SFX = "audio/sfx/shape_complete";
constexpr const char* COUNTING_PICTURES_AT = "game/TracingGameAssets/counting/";
constexpr const char* NAV_BACK_PICTURE = PersistentObjects::NAV_BACK_PICTURE;
constexpr int COUNTING_PICTURES = 20;
constexpr int PENCILS = 8;  // with the corner buttons, the row fits the narrowest screen (4:3)
// Used twice in BuildGameScene: to scale the row itself and to work out where the shape's band
// begins. Both must use the same value, or the shape would overlap the pencils or stand too high.
constexpr float PENCIL_ROW_SCALE = 0.85f;
// The shape stands in the band between the pencil row and the top buttons (ShapeFrameFit).
constexpr float SHAPE_MAX_SCALE = 1.0f;     // never larger than the catalogues build it
constexpr float SHAPE_BAND_FILL = 0.92f;    // of the band's height, leaving the badges room
constexpr float SHAPE_WIDTH_SHARE = 0.76f;  // of the view's width, clear of the side buttons
constexpr int EFFECT_PLAYERS = 2;           // index 1 is the scene's effects player
constexpr float BUTTON_SIZE = TracingSceneParts::CORNER_BUTTON_SIZE;
constexpr float MARGIN = TracingSceneParts::CORNER_MARGIN;
constexpr float PANEL_X = 0.72f;         // the picture and number panels' centre, share of the screen width
constexpr float PLACE_HOLDER_X = 0.24f;  // where a finished shape goes, share of the view width from the left

// A share of the width from the left, for the hand the child writes with: the right-handed layout keeps the
// pictures on the right; a left-handed child gets it mirrored, so the letter and its picture swap sides.
float ForWritingHand(float shareFromLeft) {
    // Example: the panels' 0.72 becomes 0.28 for a left-handed child, and the finished shape's
    // 0.24 becomes 0.76. The setting is read while the scene is built, so a later change shows
    // when the scene is next built.
    return MyUserSettings::IsLeftHanded() ? 1 - shareFromLeft : shareFromLeft;
}

const Color BUTTON_GREEN = Color::FromBytes(67, 190, 110);
const Color BUTTON_ORANGE = Color::FromBytes(255, 150, 60);
const Color BUTTON_BLUE = Color::FromBytes(58, 134, 255);
const Color BUTTON_PURPLE = Color::FromBytes(146, 92, 230);
const Color CARD_COLOUR = Color::FromBytes(255, 252, 240);
const Color CAPTION_COLOUR = Color::FromBytes(94, 53, 177);

// Fits the shape's frame, and so the shape, into the band the controls leave free, whatever the window's shape:
// the shape's own extent (its strokes' rectangles, badges included), measured once in the frame's space, is
// scaled to the band and centred on it.
class ShapeFrameFit final : public engine::Component {
public:
    float bandBottom = 0;    // reference pixels from the bottom edge
    float bandTopInset = 0;  // reference pixels from the top edge

    // At once, for the scene's builder: a stroke traced in the very first frame must already be where it shows.
    void Fit();

protected:
    void OnFrame(float) override { Fit(); }

private:
    // The strokes' extent in the frame's own space, round ends included; false while there is no shape.
    bool Measure() {
        bool any = false;
        float minX = 0, minY = 0, maxX = 0, maxY = 0, ends = 0;
        // Corners come in world space. Taking off the frame's position and dividing by its scale
        // gives the same extent whatever an earlier fit or the starting transform was. One scale
        // serves both axes, so the frame must stay evenly scaled and unrotated.
        const engine::Vector3 at = transform().Position();
        const float scale = transform().LocalScale().x;
        for (const auto* path : gameObject()->GetComponentsInChildren<ABC::Tracing::Quillmere::Path>()) {
            const engine::UiRect* rect = path->gameObject()->rect();
            if (!rect) continue;
            engine::Vector3 c[4];
            rect->GetWorldCorners(c);
            // A line's rectangle is its thickness wide: its round ends stand out by half of that.
            if (path->fillMethod == ABC::Tracing::FillMethod::Linear)
                ends = std::max(ends, std::min(Distance(c[0], c[1]), Distance(c[1], c[2])) / 2 / scale);
            // The shorter side above is the thickness whichever way a line lies: a rectangle of 4
            // by 0.6 at scale 1 gives ends of 0.3. The widest such end among the linear strokes is
            // kept.
            for (const engine::Vector3& w : c) {
                // With the frame at x = 2 and scale 0.5, a corner at world x = 3 lies at 2 in the
                // frame's space.
                const float x = (w.x - at.x) / scale, y = (w.y - at.y) / scale;
                // The first corner sets the bounds outright; starting from the zeros would pull
                // the frame's origin into the extent even when no stroke is near it.
                minX = any ? std::min(minX, x) : x;
                maxX = any ? std::max(maxX, x) : x;
                minY = any ? std::min(minY, y) : y;
                maxY = any ? std::max(maxY, y) : y;
                any = true;
            }
        }
        // Fit divides by the width and the height, so a flat or empty extent is refused and
        // measured again on a later frame.
        if (!any || !(maxY > minY) || !(maxX > minX)) return false;
        // The widest round end is added on all four sides, so the extent may be a little generous
        // but does not cut a linear stroke's end.
        extent_ = {minX - ends, minY - ends, maxX - minX + 2 * ends, maxY - minY + 2 * ends};
        return true;
    }

    // Depth is left out: the strokes are measured as they lie in the x-y plane.
    static float Distance(engine::Vector3 a, engine::Vector3 b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
    }

    engine::Rect extent_{};
    // Stays false until strokes are found, so Fit keeps trying each frame. Once true, the extent
    // is not taken again, and strokes moved or added later do not change the fit.
    bool measured_ = false;
};

// Works in reference pixels, then converts to world units. Example: a height of 800 pixels over a
// view 10 units high gives 0.0125 units a pixel. With bandBottom 200 and bandTopInset 160 the band
// runs from 200 to 640, which is 5.5 units, or 5.06 after the fill share. An extent 8 units high
// is then scaled to about 0.63, unless the width asks for less.
void ShapeFrameFit::Fit() {
    const engine::Camera* camera = engine::Camera::Main();
    const Vector2 screen = engine::Canvas::ScreenSize();
    // The comparisons are written with a negation so that a NaN size is turned away as well as
    // zero.
    if (!camera || !(screen.x > 0) || !(screen.y > 0)) return;
    if (!measured_ && !(measured_ = Measure())) return;
    // The same default resolution and match as the scene's canvas, which is added without settings
    // of its own. Changing them on the canvas alone would make the band drift away from the
    // buttons and pencils it is measured from.
    const float factor = engine::Canvas::ScaleFactorFor(screen, engine::Canvas::DEFAULT_REFERENCE_RESOLUTION,
                                                        engine::Canvas::DEFAULT_MATCH);
    const float height = screen.y / factor;  // reference pixels
    const float top = height - bandTopInset;
    // A window too low to leave a band keeps the last fit instead of producing a zero or negative
    // scale.
    if (!(top > bandBottom)) return;
    const engine::Rect view = camera->WorldViewRect();
    const float worldPerPixel = view.height / height;
    const float bandHeight = (top - bandBottom) * worldPerPixel * SHAPE_BAND_FILL;
    // The tightest limit wins: full size, the band's height or the share of the view's width.
    const float scale =
        std::min({SHAPE_MAX_SCALE, bandHeight / extent_.height, view.width * SHAPE_WIDTH_SHARE / extent_.width});
    const float bandCentre = view.y + (top + bandBottom) / 2 * worldPerPixel;
    const float centreX = extent_.x + extent_.width / 2, centreY = extent_.y + extent_.height / 2;
    // The strokes need not be centred on the frame's origin, so the scaled offset of their middle
    // is taken off. With a scale of 0.5 and a middle at x = 1, the frame stands half a unit left
    // of the view's centre.
    transform().SetPosition({view.x + view.width / 2 - scale * centreX, bandCentre - scale * centreY, 0});
    transform().SetLocalScale({scale, scale, 1});
}

// Keeps a world node at a share of the camera's view width, whatever the window's shape.
class ViewAnchor final : public engine::Component {
public:
    // 0 is the view's left edge, 1 its right edge.
    float shareOfWidth = 0.5f;

protected:
    void OnStart() override { Place(); }
    void OnFrame(float) override { Place(); }

private:
    // In a view from -8 to 8, a share of 0.24 gives x = -4.16; the height is the view's middle.
    // Repeating this each frame follows a resized window, and it also overrides any other move of
    // this node.
    void Place() {
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera) return;
        const engine::Rect view = camera->WorldViewRect();
        transform().SetPosition({view.x + view.width * shareOfWidth, view.y + view.height / 2, 0});
    }
};

// The first time "Game" opens in a run, a hand taps on the first stroke's start marker until the child's
// first press: where to put a finger before the strokes mean anything.
class FirstVisitHint final : public engine::Component {
public:
    // The one key under which the hint is looked up, shown, marked and removed; these calls must
    // agree on it.
    static constexpr const char* HINT_ID = "Game";
    static constexpr float DELAY = 0.4f;  // after the shape's own demonstration has begun
    engine::Ref<ABC::Tracing::Helper3D> helper;

protected:
    // Gives up when there is no hint manager or the hint was already shown. The delay is a named
    // schedule on this component.
    void OnStart() override {
        ABC::Tracing::HelperManager* hints = ABC::Tracing::HelperManager::Instance();
        if (!hints || hints->IsHelperShown(HINT_ID)) return;
        Schedule("show", DELAY, [this] { Show(); });
    }
    // A press counts only while the hand is up; one made during the delay does not cancel the
    // hint. The flag is cleared first, so later presses do not ask for the removal again.
    void OnFrame(float) override {
        if (!shown_ || !engine::Engine::Current().input().GetPointerDown()) return;
        shown_ = false;
        if (ABC::Tracing::HelperManager* hints = ABC::Tracing::HelperManager::Instance())
            hints->RemoveHelper(HINT_ID, true);
    }

private:
    void Show() {
        const GameManager* gm = GameManager::instance.Get();
        ABC::Tracing::HelperManager* hints = ABC::Tracing::HelperManager::Instance();
        ABC::Tracing::Helper3D* hand = helper.Get();
        // If the shape, the manager or the hand is missing, or no "Start" is found below, the
        // method leaves without marking the hint, so a later visit can still show it.
        if (!gm || !gm->shape.Get() || !hints || !hand) return;
        const GameObject* start = gm->shape->gameObject()->FindDeep("Start");
        if (!start) return;
        const engine::Vector3 at = start->transform().Position();
        hand->ShowHelper(HINT_ID, Vector2{at.x, at.y}, 1.0f);
        // Marked only now that the hand has been asked to appear, not when the hint was scheduled.
        hints->SetHelperIsShown(HINT_ID);
        shown_ = true;
    }
    bool shown_ = false;
};

// One shared controller with a single bool. Setting it starts a looping pulse that lasts until the
// bool is cleared; neither transition waits on an exit time of its own.
std::shared_ptr<const engine::AnimatorController> NextController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "NextButton";
        c->AddState("Idle", 1, true);
        c->AddState("Select", 0.8f, true, {engine::AnimatorEffectKind::Pulse, 0.1f, {}});
        c->AddBool(ABC::Tracing::Names::SELECT);
        c->AddTransition("Idle", "Select").When(engine::AnimatorConditionMode::If, ABC::Tracing::Names::SELECT);
        c->AddTransition("Select", "Idle").When(engine::AnimatorConditionMode::IfNot, ABC::Tracing::Names::SELECT);
        return c;
    }();
    return controller;
}

GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    engine::UiRect& rect = o->AddRect();
    // Both anchors sit on one point, so sizeDelta is the object's real size and the position is an
    // offset from that point of the parent. The object does not stretch unless the caller changes
    // this, as NavPanel does.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

// The sprite may be null: the card's picture and the compound-word picture are made empty.
engine::Image* AddPicture(GameObject* o, std::shared_ptr<const engine::Sprite> sprite, Color colour = Color::White()) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = colour;
    image->preserveAspect = true;
    return image;
}

// A round, bright button with a drawn icon; the icon never takes the tap from its button.
engine::Button* RoundButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                            Color colour) {
    GameObject* o = UiObject(name, parent, anchor, position, {BUTTON_SIZE, BUTTON_SIZE});
    AddPicture(o, engine::Sprite::Circle(name + " disc", BUTTON_SIZE / 2), colour);
    return o->AddComponent<engine::Button>();
}

engine::Image* Icon(GameObject* button, const std::string& name, std::shared_ptr<const engine::Sprite> sprite,
                    Vector2 position, Vector2 size, float rotation = 0) {
    GameObject* o = UiObject(name, button, {0.5f, 0.5f}, position, size);
    o->transform().SetLocalEulerAngles({0, 0, rotation});
    engine::Image* image = AddPicture(o, std::move(sprite));
    image->raycastTarget = false;
    return image;
}

engine::Button* ArrowButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Color colour,
                            bool pointsRight) {
    engine::Button* button = RoundButton(name, parent, anchor, position, colour);
    engine::Image* arrow =
        Icon(button->gameObject(), "Arrow",
             engine::Sprite::FromPicture(engine::Resources::LoadPicture(NAV_BACK_PICTURE)), {0, 0}, {76, 76});
    // The shared picture points left; a negative x scale mirrors it for the button that goes
    // forward.
    if (pointsRight) arrow->transform().SetLocalScale({-1, 1, 1});
    return button;
}

engine::Button* ResetButton(GameObject* parent, Vector2 anchor, Vector2 position) {
    engine::Button* button = RoundButton("ResetButton", parent, anchor, position, BUTTON_ORANGE);
    GameObject* o = button->gameObject();
    Icon(o, "Circle", engine::Sprite::Arc("reset arc", 26, 10, 60, 290, true), {0, 0}, {70, 70});
    Icon(o, "Head", engine::Sprite::Circle("reset head", 11), {22, 18}, {24, 24});
    return button;
}

engine::Button* SpeechButton(GameObject* parent) {
    // Anchored to the top-right corner, with the centre moved in by the margin plus half a button,
    // so that the disc's edge stands one margin away from both screen edges.
    engine::Button* button = RoundButton("SpeechButton", parent, {1, 1},
                                         {-MARGIN - BUTTON_SIZE / 2, -MARGIN - BUTTON_SIZE / 2}, BUTTON_PURPLE);
    GameObject* o = button->gameObject();
    Icon(o, "Speaker", engine::Sprite::RoundedRect("speaker", 22, 34, 6), {-20, 0}, {22, 34});
    Icon(o, "Cone", engine::Sprite::Circle("cone", 14), {-8, 0}, {28, 28});
    Icon(o, "Wave1", engine::Sprite::Arc("wave1", 14, 6, -50, 100, true), {6, 0}, {32, 32});
    Icon(o, "Wave2", engine::Sprite::Arc("wave2", 24, 6, -50, 100, true), {10, 0}, {52, 52});
    return button;
}

// Puts the question before the child while the game is paused. Each way out after the pause must
// either pass the answer to UIEvents or enable the game again, or tracing would stay off.
void RaiseResetConfirmation(engine::Ref<UIEvents> events) {
    DialogBoxCreator* creator = DialogBoxCreator::Instance();
    GameManager* gm = GameManager::instance.Get();
    if (!creator || !gm) return;
    // Paused before the box is made, so that a finger cannot draw on the shape behind it.
    gm->DisableGameManager();
    // The callback needs the box to find the pressed button, yet it must be given before the box
    // exists. This shared slot is filled once creation has succeeded, and holding a Ref in it lets
    // the callback notice a box that is gone.
    auto box = std::make_shared<engine::Ref<DialogBox>>();
    DialogBox* made = creator->CreateNewDialogBox(
        "Start again?", "Yes", "No",
        [events, box](ButtonClickType type) {
            const DialogBox* shown = box->Get();
            const engine::Button* pressed = nullptr;
            if (shown)
                pressed = type == ButtonClickType::OPTION1   ? shown->Button1.Get()
                          : type == ButtonClickType::OPTION2 ? shown->Button2.Get()
                                                             : shown->CloseBtn.Get();
            // The handler receives the button's object, not the click type, so the type was
            // translated to one of the box's three buttons above. An answer other than the two
            // options counts as the close button.
            if (UIEvents* handler = events.Get(); handler && pressed) {
                handler->ResetConfirmDialogEvent(pressed->gameObject());
            } else if (GameManager* live = GameManager::instance.Get()) {
                live->EnableGameManager();  // the answer is lost with its box; the child must not be stuck
            }
        },
        DialogBoxType::Info);
    // No box means no callback will come, so the pause is undone here.
    if (!made) {
        gm->EnableGameManager();
        return;
    }
    *box = made;
}

// The carrier: the four catalogues and "AudioSources", kept until the main menu loads.
GameObject* BuildCarrier(GameObject* parent) {
    GameObject* root = GameObject::Create("TracingIndesctrables", parent);
    // Kept inactive while the catalogues and the audio object are added, so that the carrier goes
    // live as a whole at the end.
    root->SetActive(false);
    root->AddComponent<ABC::Tracing::TracingMultiton>();
    ABC::Tracing::ShapeBuilder::BuildCatalogues(ABC::Tracing::ShapeBuilder::Content(), root);
    GameObject* audio = GameObject::Create(ABC::Tracing::AudioSources::OBJECT_NAME, root);
    for (int i = 0; i < EFFECT_PLAYERS; ++i) audio->AddComponent<engine::AudioSource>()->traceSource = "sfx";
    audio->AddComponent<ABC::Tracing::AudioSources>()->bubbleSFX = engine::Resources::LoadClip("audio/sfx/pop");
    root->SetActive(true);
    return root;
}

// An unknown name counts as zero cells.
int CatalogueCells(const char* objectName) {
    const ABC::Tracing::Catalogue* catalogue = ABC::Tracing::ShapeBuilder::Content()->ByObjectName(objectName);
    return catalogue ? static_cast<int>(catalogue->shapes.size()) : 0;
}

// The handler method is a template argument, so one helper serves the next, previous and speech
// buttons.
template <auto Member>
void Bind(engine::Button* button, UIEvents* events) {
    button->onClick.Add<Member>(events);
}

GameObject* MakeCaptionedCard(GameObject* canvas, GameManager& gm) {
    GameObject* panel = UiObject("AlphabetPanel", canvas, {ForWritingHand(PANEL_X), 0.5f}, {0, 60}, {400, 440});
    AddPicture(panel, engine::Sprite::RoundedRect("picture card", 400, 440, 48), CARD_COLOUR)->raycastTarget = false;
    GameObject* picture = UiObject("AlphabetImage", panel, {0.5f, 0.5f}, {0, 36}, {300, 300});
    gm.alphabetImage = AddPicture(picture, nullptr);
    gm.alphabetImage->raycastTarget = false;
    GameObject* caption = UiObject("AlphabetNameText", panel, {0.5f, 0}, {0, 52}, {400, 80});
    auto* text = caption->AddComponent<engine::Text>();
    text->fontSize = 64;
    text->alignment = engine::TextAlignment::MiddleCenter;
    text->color = CAPTION_COLOUR;
    text->raycastTarget = false;
    gm.alphabetNameText = text;
    // Hidden by a zero scale and not by switching the object off: the card stays active and
    // appears as soon as it is scaled up.
    panel->transform().SetLocalScale({0, 0, 0});
    return panel;
}

GameObject* MakeNumberPanel(GameObject* canvas) {
    // Twenty pictures fill five columns and four rows. The 4 in the panel's height and the 1.5 in
    // the row formula both stand for four rows, so changing the count or the columns means
    // changing them too.
    constexpr int COLUMNS = 5;
    constexpr float CELL = 84, GAP = 14;
    // No picture on the panel itself: its images are the counting pictures, in counting order.
    GameObject* panel =
        UiObject("NumberPanel", canvas, {ForWritingHand(PANEL_X), 0.5f}, {0, 50},
                 {COLUMNS * (CELL + GAP), 4 * (CELL + GAP)});
    for (int i = 0; i < COUNTING_PICTURES; ++i) {
        const int row = i / COLUMNS, column = i % COLUMNS;
        // Cells are 98 apart, centred on the panel. Index 0 lands at (-196, 147); index 7 is row
        // 1, column 2 and lands at (0, 49).
        const Vector2 at{(static_cast<float>(column) - (COLUMNS - 1) / 2.0f) * (CELL + GAP),
                         (1.5f - static_cast<float>(row)) * (CELL + GAP)};
        GameObject* o = UiObject("Count" + std::to_string(i + 1), panel, {0.5f, 0.5f}, at, {CELL, CELL});
        const auto picture = engine::Resources::LoadPicture(COUNTING_PICTURES_AT + std::to_string(i + 1));
        // A picture that fails to load still gets its object, so the later ones keep their place
        // in the count.
        AddPicture(o, picture ? engine::Sprite::FromPicture(picture) : nullptr)->raycastTarget = false;
        // Each picture is shrunk as well as the panel, so scaling up the panel alone shows none of
        // them yet.
        o->transform().SetLocalScale({0, 0, 0});
    }
    panel->transform().SetLocalScale({0, 0, 0});
    return panel;
}

// Keeps the category statics in step with the catalogue's name. Words are filed under the
// alphabet, and a name that matches none of the three falls to uppercase, so the caller checks
// names first.
void ChooseCatalogueKind(const std::string& catalogue) {
    if (catalogue == ShapesManager::LOWERCASE_CATALOGUE) {
        AppConstants::selectedCategoryType = CategoryType::ALPHABET;
        AppConstants::selectedSubCategoryType = SubCategoryType::LOWERCASE;
    } else if (catalogue == ShapesManager::NUMBERS_CATALOGUE) {
        AppConstants::selectedCategoryType = CategoryType::NUMBERS;
        AppConstants::selectedSubCategoryType = SubCategoryType::NUMBER;
    } else if (catalogue == ShapesManager::WORDS_CATALOGUE) {
        AppConstants::selectedCategoryType = CategoryType::ALPHABET;
        AppConstants::selectedSubCategoryType = SubCategoryType::WORD;
    } else {
        AppConstants::selectedCategoryType = CategoryType::ALPHABET;
        AppConstants::selectedSubCategoryType = SubCategoryType::UPPERCASE;
    }
}

}  // namespace

// Takes a catalogue's object name, a colon and a cell number counted from 1. On refusal it returns
// false with the reason in `why`, and the earlier choice stays as it was, because nothing is
// stored until the checks have passed.
bool ChooseShapeForGame(const std::string& choice, std::string& why) {
    // The last colon splits the text, so a name could itself hold one; a colon in first place
    // means the name is empty.
    const size_t colon = choice.rfind(':');
    int id = 0;
    if (colon == std::string::npos || colon == 0) {
        why = "\"" + choice + "\" is not CATALOGUE:ID";
        return false;
    }
    const char* first = choice.data() + colon + 1;
    const char* last = choice.data() + choice.size();
    const auto [end, ec] = std::from_chars(first, last, id);
    // The number must use up the rest of the text: "3x", an empty number, a leading space and a
    // value too large for an int are refused here. A negative number parses and is caught by the
    // range check below.
    if (ec != std::errc() || end != last || first == last) {
        why = "\"" + choice + "\" is not CATALOGUE:ID";
        return false;
    }
    const std::string catalogue = choice.substr(0, colon);
    if (!ABC::Tracing::ShapeBuilder::Content()->ByObjectName(catalogue)) {
        why = "there is no catalogue \"" + catalogue + "\"";
        return false;
    }
    const int cells = CatalogueCells(catalogue.c_str());
    if (id < 1 || id > cells) {
        why = catalogue + " has no cell " + std::to_string(id) + " (it has " + std::to_string(cells) + ")";
        return false;
    }
    // These statics describe one choice together: the catalogue, the chosen cell, a table as long
    // as the catalogue, and the category. Setting only some of them would leave the game with a
    // mixed choice.
    ShapesManager::shapeManagerReference = catalogue;
    ABC::Tracing::TableShape::selectedShape = ABC::Tracing::TableShape(id);
    ABC::Tracing::ShapesTable::shapes = ABC::Tracing::ShapesTable::Cells(cells);
    ChooseCatalogueKind(catalogue);
    return true;
}

void BuildGameScene() {
    BuildPersistentObjects();
    // Registered ahead of the GameManager, which is given this template by name further down.
    engine::Resources::RegisterTemplate(ABC::Tracing::TracingMultiton::TEMPLATE, BuildCarrier);
    RegisterUiTemplates();

    TracingSceneParts::MakeCamera();
    TracingSceneParts::MakeBackdrop();
    // A word hangs from the shape parent's parent, so the frame carries the size and the raise for every kind.
    GameObject* frame = GameObject::Create("ShapeFrame");
    auto* fit = frame->AddComponent<ShapeFrameFit>();
    // The top of a lifted pencil in the scaled row. Only the pencil's size and lift are scaled;
    // the margin below the row is not.
    fit->bandBottom = PencilRowTemplate::BOTTOM_MARGIN +
                      PENCIL_ROW_SCALE * (PencilRowTemplate::PENCIL_SIZE.y + PencilRowTemplate::LIFT);
    // One margin above the top buttons, the buttons themselves and one margin under them.
    fit->bandTopInset = 2 * MARGIN + BUTTON_SIZE;
    GameObject* shapeParent = GameObject::Create("ShapeParent", frame);
    GameObject* placeHolder = GameObject::Create("PlaceHolder");
    placeHolder->AddComponent<ViewAnchor>()->shareOfWidth = ForWritingHand(PLACE_HOLDER_X);
    GameObject* glow = TracingSceneParts::MakeGlow();
    GameObject* hand = TracingSceneParts::MakeCursor();
    // Without a main camera, a view of 16 by 10 units centred on the origin stands in.
    const engine::Rect view =
        engine::Camera::Main() ? engine::Camera::Main()->WorldViewRect() : engine::Rect{-8, -5, 16, 10};
    // The second point is level with the picture panel: in a 16-unit view x is 3.52, or -3.52 for
    // a left-handed child. It is worked out once and does not follow a resized window.
    GameObject* celebration = EffectTemplates::CreateCelebration(
        nullptr, {0, 0, 0}, {view.x + view.width * ForWritingHand(PANEL_X), 0, 0});
    EffectTemplates::CreateSparkle(nullptr);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    EffectTemplates::CreateTapLayer(canvas);

    GameObject::Create(EscapeListener::OBJECT)->AddComponent<EscapeListener>();  // the back key = the nav button
    GameObject* controller = GameObject::Create("GameManager");
    // Inactive until line-up is complete: the fields set from here down to the pencils, the win
    // popup and the dialog creator must be in place before it is switched on.
    controller->SetActive(false);
    auto* gm = controller->AddComponent<GameManager>();
    auto* win = controller->AddComponent<ABC::Tracing::Win>();
    gm->runsSession = true;
    gm->shapeParent = shapeParent;
    gm->placeHolder = placeHolder;
    gm->hand = hand;
    gm->brightEffect = glow;
    gm->correctSFX = engine::Resources::LoadClip(CORRECT_SFX);
    gm->completedSFX = engine::Resources::LoadClip(COMPLETED_SFX);
    gm->tracingIndesctrables = ABC::Tracing::TracingMultiton::TEMPLATE;
    gm->wordTableShapes = ABC::Tracing::ShapesTable::Cells(CatalogueCells(ShapesManager::WORDS_CATALOGUE));

    // A faint tint over the whole canvas, about a quarter opaque, waiting at zero scale. It
    // catches no taps, so it does not block the buttons when it shows.
    GameObject* overlay = GameObject::Create("OnCompletePanel", canvas);
    overlay->AddRect().Stretch();
    gm->onCompletePanel = overlay->AddComponent<engine::Image>();
    gm->onCompletePanel->color = Color::FromBytes(255, 246, 214, 60);
    gm->onCompletePanel->raycastTarget = false;
    overlay->transform().SetLocalScale({0, 0, 0});

    // Stands to the right of the top-left corner's button place. With buttons of 100 and margins
    // of 20, that place ends at 120 and this picture begins at 160.
    GameObject* word =
        UiObject("CompoundAlphabetImage", canvas, {0, 1}, {3 * MARGIN + 1.5f * BUTTON_SIZE, -MARGIN - BUTTON_SIZE / 2},
                 {BUTTON_SIZE, BUTTON_SIZE});
    gm->compoundAlphabetImage = AddPicture(word, nullptr);
    gm->compoundAlphabetImage->raycastTarget = false;
    // Switched off while it has no sprite, as an enabled image here would have nothing proper to
    // show.
    gm->compoundAlphabetImage->SetEnabled(false);
    gm->alphabetPanel = MakeCaptionedCard(canvas, *gm);
    gm->numberPanel = MakeNumberPanel(canvas);

    GameObject* nav = UiObject("NavPanel", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    nav->rect()->Stretch();
    // Distance from a screen edge to a corner button's centre. The reset button adds one button
    // and one margin to it, which leaves exactly one margin between it and the speech button.
    const float low = MARGIN + BUTTON_SIZE / 2;
    engine::Button* previous = ArrowButton("PreviousButton", nav, {0, 0}, {low, low}, BUTTON_BLUE, false);
    // Top right, beside the speech button: the bottom row is the pencils'.
    engine::Button* reset = ResetButton(nav, {1, 1}, {-low - BUTTON_SIZE - MARGIN, -low});
    engine::Button* next = ArrowButton("NextButton", nav, {1, 0}, {-low, low}, BUTTON_GREEN, true);
    gm->nextButton = next->gameObject()->AddComponent<engine::Animator>(NextController());
    gm->navPanel = nav;
    engine::Button* speech = SpeechButton(canvas);

    const PencilRow pencils = BuildPencilRow(canvas, PENCILS);
    // A little smaller than the row is drawn, still wider than a fingertip, so the letters stand clear of it.
    pencils.root->transform().SetLocalScale({PENCIL_ROW_SCALE, PENCIL_ROW_SCALE, 1});
    // The manager gets the pencils in the row's own order.
    for (Pencil* pencil : pencils.pencils) gm->currentPencils.emplace_back(pencil);

    BuildWinPopup(canvas, *win, celebration->GetComponent<ConfettiParticleController>());
    // The reset question is the only box of this scene, and the child's: its picture, no grown-ups' headline.
    std::vector<DialogBoxTemplate> templates = DefaultDialogTemplates();
    // Only the Info kind loses its headline, and RaiseResetConfirmation asks for that kind; the
    // other templates keep theirs.
    for (DialogBoxTemplate& kind : templates)
        if (kind.type == DialogBoxType::Info) kind.title.clear();
    BuildDialogBoxCreator(canvas, std::move(templates));

    // Switched on now that its fields are filled. The fit follows, since it can measure only
    // strokes that already stand under the frame; if there are none yet, the frame's own update
    // tries again.
    controller->SetActive(true);
    fit->Fit();

    GameObject* handlerObject = GameObject::Create("UIEvents");
    auto* events = handlerObject->AddComponent<UIEvents>();
    Bind<&UIEvents::NextClickEvent>(next, events);
    // Must come before the hint component, which gives up at its start when there is no manager.
    EnsureHelperManager();
    handlerObject->AddComponent<FirstVisitHint>()->helper = BuildHelper3D();
    Bind<&UIEvents::PreviousClickEvent>(previous, events);
    Bind<&UIEvents::SpeechClickEvent>(speech, events);
    engine::Ref<UIEvents> eventsRef = events;
    // Reset does not go straight to UIEvents like the other buttons but asks first. The handler is
    // held as a Ref, so an answer that arrives after it has gone is noticed and the game is
    // enabled again.
    reset->onClick.Add(engine::Delegate<>::Owned(events, [eventsRef] { RaiseResetConfirmation(eventsRef); }));
}

}  // namespace scenes
