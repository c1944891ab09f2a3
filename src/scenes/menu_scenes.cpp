/*
 * Assembles the menu side of the app: the logo screens, the main menu, the category screen and the
 * tracing menu around a given table. The builders create objects, attach components and hand them
 * references to one another; afterwards those components act through click delegates and a few
 * static slots. Objects are often created inactive, given their component's fields and only then
 * activated, because a component may read the fields as it wakes. MainMenuSeams fills the static
 * slots while the main menu lives and empties them when it goes.
 */
#include "scenes/menu_scenes.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "tracing/shapes_table.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"
#include "platform/engine/trace.h"
#include "promotion/rate_us_process.h"
#include "promotion/rating_seams.h"
#include "scenes/hold_gate_template.h"
#include "scenes/main_scene_activities.h"
#include "scenes/more_apps_templates.h"
#include "scenes/options_templates.h"
#include "scenes/persistent_objects.h"
#include "scenes/promotion_templates.h"
#include "scenes/rating_templates.h"
#include "scenes/tracing_scene_parts.h"
#include "scenes/tutorial_template.h"
#include "scenes/ui_templates.h"
#include "shell/app_constants.h"
#include "shell/category_selector.h"
#include "shell/escape_listener.h"
#include "shell/first_script.h"
#include "shell/game_scene_changer.h"
#include "shell/local_storage.h"
#include "shell/logo.h"
#include "shell/main_app_input.h"
#include "shell/main_button.h"
#include "shell/main_scene_launcher.h"
#include "shell/main_scene_manager.h"
#include "shell/tracing_cat_selected_manager.h"
#include "ui/custom_button.h"
#include "ui/quit_animator_button.h"
#include "ui/rate_us_animator_button.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr const char* LOGO_PICTURE = "pictures/logo";
constexpr const char* MENU_PICTURES = "pictures/menu/";
constexpr const char* WORD_PICTURE = "pictures/words/cat";
constexpr float LOGO_SIDE = 440;
constexpr float CATEGORY_SIDE = 340;
constexpr float SUB_CATEGORY_SIDE = 260;
constexpr float SHEET_SIDE = 200;
constexpr float CORNER_SIDE = 120;
constexpr float MARGIN = 24;

std::shared_ptr<const engine::Sprite> MenuPicture(const std::string& name) {
    return engine::Sprite::FromPicture(engine::Resources::LoadPicture(MENU_PICTURES + name));
}

// Both anchors sit on one point, so `size` is the object's real size and `position` its offset
// from that point. Y grows upwards: a top-left button has anchor {0, 1} and a negative y.
GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    engine::UiRect& rect = o->AddRect();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

engine::Image* AddPicture(GameObject* o, std::shared_ptr<const engine::Sprite> sprite) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    return image;
}

// Buttons grow in when they show ("Enter"); the corner panel pops in on "PopIn".
std::shared_ptr<const engine::AnimatorController> EnterMotion() {
    // One controller is built on first use and shared by the buttons. No transition leads into
    // ENTER, so it has to be played by name, as PictureButton does; after its 0.35 seconds it
    // hands over to Idle.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "MenuButton";
        c->AddState("Idle", 1, true);
        c->AddState(MainButton::ENTER, 0.35f, false, {engine::AnimatorEffectKind::Pop, 0.12f, {}});
        c->AddTransition(MainButton::ENTER, "Idle").ExitTime(1);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> PanelMotion() {
    // Unlike the buttons' motion, this one starts from a trigger: POP_IN moves Idle to Popping,
    // which returns to Idle after its 0.4 seconds, ready for another trigger.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "CornerPanel";
        c->AddState("Idle", 1, true);
        c->AddState("Popping", 0.4f, false, {engine::AnimatorEffectKind::Pop, 0.1f, {}});
        c->AddTrigger(MainButton::POP_IN);
        c->AddTransition("Idle", "Popping").When(engine::AnimatorConditionMode::If, MainButton::POP_IN);
        c->AddTransition("Popping", "Idle").ExitTime(1);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// A picture button that hands its own object to `click`.
template <class F>
GameObject* PictureButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, float side,
                          const std::string& picture, F click) {
    GameObject* o = UiObject(name, parent, anchor, position, {side, side});
    AddPicture(o, MenuPicture(picture));
    auto* button = o->AddComponent<engine::Button>();
    // The click holds a Ref, not the bare pointer, so it does nothing once the button is
    // destroyed.
    engine::Ref<GameObject> self = o;
    button->onClick.Add(engine::Delegate<>::Owned(o, [self, click] {
        if (self) click(self.Get());
    }));
    o->AddComponent<engine::Animator>(EnterMotion())->Play(MainButton::ENTER);
    return o;
}

// A grown-ups' button of the ui family (click bound at creation, so built inactive).
template <class B>
B* CornerButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, float side,
                const std::string& picture) {
    GameObject* o = UiObject(name, parent, anchor, position, {side, side});
    o->SetActive(false);
    AddPicture(o, MenuPicture(picture));
    o->AddComponent<engine::Animator>(EnterMotion());
    B* b = o->AddComponent<B>();
    o->SetActive(true);
    return b;
}

// A tray button that runs a slot, reported when the slot is empty.
class SlotButton final : public CustomButton {
public:
    // Points at the slot itself, not at a copy of its function, so the button may be made before
    // the slot is filled. The love button depends on this: MakeCorner creates it before
    // MainMenuSeams sets ShowLove.
    const std::function<void()>* slot = nullptr;
    std::string what;
    void OnClickHandle() override {
        CustomButton::OnClickHandle();
        if (slot && *slot) (*slot)();
        else engine::Trace::Error(what + ": not in this build");
    }
};

// The main scene's answers to what the rate-us button and the love button ask for: whether the rating flow
// wants its button, hiding it, and the love panel through the panel manager (which reports it). Filled in when
// the scene is built, cleared when it goes.
class MainMenuSeams final : public engine::Component {
public:
    // Set these before the object is activated: OnCreate copies them into the ShowLove function,
    // and a later change would not reach it.
    engine::Ref<LovePanel> lovePanel;
    engine::Ref<PanelManager> manager;
    engine::Ref<OptionPanel> tray;

protected:
    void OnCreate() override {
        RatingSeams::ShowRateUs = [](bool show) {
            if (MainButton* buttons = MainButton::Instance()) buttons->ShowRateUs(show);
        };
        MainButton::ShowRateUsWanted = [] {
            RateUsProcess* flow = RateUsProcess::Instance();
            // A running flow has the say; only without one does the stored state decide.
            return flow ? flow->showRateUs : LocalStorage::IsRateUsApplicable();
        };
        engine::Ref<LovePanel> love = lovePanel;
        engine::Ref<PanelManager> panels = manager;
        engine::Ref<OptionPanel> options = tray;
        MainMenuSlots::ShowLove = [love, panels, options] {
            // The tray closes first, then the panel opens. A missing tray does not stop the panel;
            // a missing panel or manager does.
            if (options) options->HidePanel();
            if (love && panels) panels->ShowPanel(love->gameObject());
        };
    }
    // The slots are static and outlast the scene. Emptying them makes a later caller find no
    // function instead of one made for a menu that is gone.
    void OnDestroy() override {
        RatingSeams::ShowRateUs = nullptr;
        MainButton::ShowRateUsWanted = nullptr;
        MainMenuSlots::ShowLove = nullptr;
    }
};

// The love panel's button at the foot of the options tray, one step below its last button; the tray grows to hold
// it.
void AddLoveButton(const OptionsCorner& options) {
    if (!options.tray) return;
    GameObject* tray = options.tray->gameObject();
    const float side = OptionsTemplates::TRAY_BUTTON_SIDE;
    // A side of 120 gives a step of 150. The tray becomes 150 higher and its centre moves 75 down,
    // so the top edge stays put; the children move 75 up inside it and so keep their place on the
    // screen. The shift has to come before the new button is made, or that would move too.
    const float step = side + 30;
    engine::UiRect* rect = tray->rect();
    for (GameObject* child : tray->Children())
        if (child->rect()) child->rect()->anchoredPosition.y += step / 2;
    rect->sizeDelta.y += step;
    rect->anchoredPosition.y -= step / 2;
    // The shape is made for one size, so the grown tray needs a new one; a radius of half the
    // width rounds its ends fully.
    if (auto* back = tray->GetComponent<engine::Image>())
        back->sprite = engine::Sprite::RoundedRect("OptionsTray shape", rect->sizeDelta.x, rect->sizeDelta.y,
                                                   rect->sizeDelta.x / 2);
    // Three buttons centred at step, 0 and -step now stand at 1.5, 0.5 and -0.5 steps, so the next
    // place down is -1.5; with a step of 150 that is -225.
    GameObject* o = UiObject(MenuNames::LOVE, tray, {0.5f, 0.5f}, {0, -1.5f * step}, {side, side});
    o->SetActive(false);
    AddPicture(o, MenuPicture("love"));
    auto* b = o->AddComponent<SlotButton>();
    b->slot = &MainMenuSlots::ShowLove;
    b->what = MenuNames::LOVE;
    o->SetActive(true);
}

GameObject* MakeCanvas() {
    BuildPersistentObjects();
    TracingSceneParts::MakeCamera();
    TracingSceneParts::MakeBackdrop();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    return canvas;
}

void MakeLogo(GameObject* canvas) {
    // A white card lifts the sky-coloured logo off the sky.
    const float card = LOGO_SIDE * 1.02f;
    // The card comes before the logo, since later siblings draw on top. It is 448.8 wide for a
    // logo of 440, which leaves a rim of 4.4 on each side.
    GameObject* back = UiObject("LogoCard", canvas, {0.5f, 0.5f}, {0, 0}, {card, card});
    auto* white = back->AddComponent<engine::Image>();
    white->sprite = engine::Sprite::RoundedRect("LogoCard", card, card, card * 0.22f);
    white->raycastTarget = false;
    GameObject* logo = UiObject("Logo", canvas, {0.5f, 0.5f}, {0, 0}, {LOGO_SIDE, LOGO_SIDE});
    AddPicture(logo, engine::Sprite::FromPicture(engine::Resources::LoadPicture(LOGO_PICTURE)))->raycastTarget = false;
}

MainSceneManager* MakeManager() {
    return GameObject::Create(MenuNames::MANAGER)->AddComponent<MainSceneManager>();
}

// The grown-ups' corner: quit top left; the options gear top right with its tray (settings, FAQ, help, and the
// love panel's button added at its foot); rate us bottom right.
OptionsCorner MakeCorner(GameObject* canvas) {
    GameObject* corner = GameObject::Create(MenuNames::CORNER, canvas);
    // Kept inactive until MainButton has its references, which are collected below from the
    // finished buttons.
    corner->SetActive(false);
    corner->AddRect().Stretch();
    auto* panel = corner->AddComponent<engine::Animator>(PanelMotion());

    // 24 + 60 = 84 is the distance of a corner button's centre from both edges, which leaves
    // MARGIN free beside it. The signs below point inwards from each corner.
    const float inset = MARGIN + CORNER_SIDE / 2;
    auto* back =
        CornerButton<QuitAnimatorButton>(MenuNames::BACK, corner, {0, 1}, {inset, -inset}, CORNER_SIDE, "quit");
    auto* rate = CornerButton<RateUsAnimatorButton>(MenuNames::RATE_US, corner, {1, 0}, {-inset, inset}, CORNER_SIDE,
                                                    "rate");
    OptionsCorner options = BuildOptionsCorner(corner);
    // The gear is found by name and given the same motion as the other corner buttons. If it is
    // not found, MainButton's options stays unset and the rest is still wired.
    GameObject* gear = corner->FindChild(OptionsTemplates::OPTIONS_BUTTON);
    if (gear) gear->AddComponent<engine::Animator>(EnterMotion());
    AddLoveButton(options);

    auto* mainButton = corner->AddComponent<MainButton>();
    mainButton->backButton = back->gameObject()->GetComponent<engine::Animator>();
    mainButton->rateUs = rate->gameObject()->GetComponent<engine::Animator>();
    if (gear) mainButton->options = gear->GetComponent<engine::Animator>();
    mainButton->panel = panel;
    mainButton->quit = MenuPicture("quit");
    mainButton->backButtonImage = back->gameObject()->GetComponent<engine::Image>();
    corner->SetActive(true);
    return options;
}

GameObject* MakePanel(GameObject* parent, const char* name) {
    GameObject* panel = GameObject::Create(name, parent);
    panel->SetActive(false);
    panel->AddRect().Stretch();
    return panel;
}

}  // namespace

void BuildStartScene() {
    // First of all: nothing else of the scene may start before the process is up.
    GameObject::Create("FirstScript")->AddComponent<FirstScript>();
    GameObject* canvas = MakeCanvas();
    MakeLogo(canvas);
    // This object carries the component and is separate from the picture MakeLogo put on the
    // canvas. Both are called "Logo", so a search by that name can meet either.
    GameObject* o = GameObject::Create("Logo");
    o->SetActive(false);
    auto* logo = o->AddComponent<Logo>();
    logo->sleepTime = START_LOGO_SECONDS;
    logo->nextSceneName = LAUNCHER_SCENE;
    o->SetActive(true);
}

// Shows the same logo in the same place as the start scene, which names the launcher as its next
// scene, so the picture stays the same across the change.
void BuildLauncherScene() {
    MakeLogo(MakeCanvas());
    GameObject::Create("MainSceneLauncher")->AddComponent<MainSceneLauncher>();
}

void BuildMainScene() {
    GameObject* canvas = MakeCanvas();
    MainSceneManager* manager = MakeManager();
    engine::Ref<MainSceneManager> m = manager;
    // Centres are 420 apart and the pictures 340 wide, which leaves gaps of 80. The name becomes
    // the button object's name, and the manager is handed that object.
    const struct {
        const char* name;
        const char* picture;
        float x;
    } categories[] = {{"ALPHABET", "alphabet", -420}, {"NUMBERS", "numbers", 0}, {"SHAPE", "shapes", 420}};
    constexpr float CATEGORY_Y = -10;
    for (const auto& c : categories)
        PictureButton(c.name, canvas, {0.5f, 0.5f}, {c.x, CATEGORY_Y}, CATEGORY_SIDE, c.picture, [m](GameObject* b) {
            if (m) m->OnButtonClicked(b);
        });
    // Without a rect the height is taken as 800. The room runs from the bottom edge up to the
    // category pictures: 800 / 2 - 10 - 170 = 220. With that the bubbles get their full side of
    // 128, centred at 108; on a canvas 720 high the room is 180 and they sit at 106.
    const float height = canvas->rect() ? canvas->rect()->Size().y : 800;
    BuildMainSceneActivities(canvas, height / 2 + CATEGORY_Y - CATEGORY_SIDE / 2);
    // The back key: the quit gate.
    GameObject::Create("MainAppInput")->AddComponent<MainAppInput>();
    // The rating flow reads whether its offer is due when it is created, before the corner buttons start.
    GameObject* flowObject = GameObject::Create("RateUsProcess");
    flowObject->SetActive(false);
    auto* flow = flowObject->AddComponent<RateUsProcess>();
    const OptionsCorner options = MakeCorner(canvas);
    BuildTutorial(canvas);
    flow->mailUsPanel = BuildMailUsPanel(canvas);
    LovePanel* love = BuildLovePanel(canvas);
    flowObject->SetActive(true);
    GameObject* seamsObject = GameObject::Create("MainMenuSeams");
    // The seams need the love panel, the panel manager and the tray, so they come after those
    // builders and wake with the fields filled.
    seamsObject->SetActive(false);
    auto* seams = seamsObject->AddComponent<MainMenuSeams>();
    seams->lovePanel = love;
    seams->manager = options.manager;
    seams->tray = options.tray;
    seamsObject->SetActive(true);
    BuildMoreAppsCorner(canvas);
    BuildPromotionSurfaces(canvas);
    BuildHoldGate(canvas);
    BuildDialogBoxCreator(canvas);
    // Keep this after the other builders: whatever puts itself first among the canvas's children
    // later would end up under the sky.
    PutSkyBehind(canvas);
}

void BuildCategoriesScene() {
    GameObject* canvas = MakeCanvas();
    engine::Ref<MainSceneManager> m = MakeManager();
    GameObject* selectorObject = GameObject::Create(MenuNames::SELECTOR);
    selectorObject->SetActive(false);
    GameObject* alphabets = MakePanel(canvas, MenuNames::ALPHABETS);
    GameObject* numbers = MakePanel(canvas, MenuNames::NUMBERS);
    GameObject* shapes = MakePanel(canvas, MenuNames::SHAPES);

    // Passes on the tapped object, so one handler serves the three letter buttons and the manager
    // can tell which was tapped.
    auto letters = [m](GameObject* b) {
        if (m) m->OnAlphabetSubCategoryClicked(b);
    };
    auto digits = [m](GameObject* b) {
        if (m) m->OnNumberSubCategoryClicked(b);
    };
    // Makes one handler for each worksheet. The tapped button is ignored and only the number
    // counts: 0 uppercase, 1 lowercase, 2 numbers, 3 basic shapes, 4 object shapes. These have to
    // agree with what ShowCategoryWorkSheet expects.
    auto sheet = [m](int32_t n) {
        return [m, n](GameObject*) {
            if (m) m->ShowCategoryWorkSheet(n);
        };
    };
    const Vector2 mid{0.5f, 0.5f};
    const float top = 110, low = -220;
    PictureButton("UPPERCASE", alphabets, mid, {-320, top}, SUB_CATEGORY_SIDE, "uppercase", letters);
    PictureButton("LOWERCASE", alphabets, mid, {0, top}, SUB_CATEGORY_SIDE, "lowercase", letters);
    // Words: a word's own picture on a tile.
    GameObject* word = PictureButton("WORD", alphabets, mid, {320, top}, SUB_CATEGORY_SIDE, "word", letters);
    // The picture is 182 wide on a tile of 260. It takes no taps, so a tap on it still reaches the
    // tile's button.
    GameObject* cat = UiObject("Picture", word, mid, {0, 0}, {SUB_CATEGORY_SIDE * 0.7f, SUB_CATEGORY_SIDE * 0.7f});
    AddPicture(cat, engine::Sprite::FromPicture(engine::Resources::LoadPicture(WORD_PICTURE)))->raycastTarget = false;
    PictureButton("UPPERCASESHEET", alphabets, mid, {-130, low}, SHEET_SIDE, "sheet_upper", sheet(0));
    PictureButton("LOWERCASESHEET", alphabets, mid, {130, low}, SHEET_SIDE, "sheet_lower", sheet(1));

    PictureButton("NUMBER", numbers, mid, {0, top}, SUB_CATEGORY_SIDE, "number", digits);
    PictureButton("NUMWORKSHEET", numbers, mid, {0, low}, SHEET_SIDE, "sheet_number", sheet(2));

    PictureButton("SHAPEBASICWORKSHEET", shapes, mid, {-200, 0}, SUB_CATEGORY_SIDE, "sheet_basic_shapes", sheet(3));
    PictureButton("SHAPEOBJECTWORKSHEET", shapes, mid, {200, 0}, SUB_CATEGORY_SIDE, "sheet_object_shapes", sheet(4));

    auto* selector = selectorObject->AddComponent<CategorySelector>();
    selector->Alphabets = alphabets;
    selector->Numbers = numbers;
    selector->Shapes = shapes;
    selectorObject->SetActive(true);
    GameObject::Create(EscapeListener::OBJECT)->AddComponent<EscapeListener>();  // the back key = the nav button
}

// The table has to run first, because the manager's panels are taken from the ShapesTable found
// afterwards. With none found the manager is still made, but its panels are not set here.
void BuildTracingMainWith(const std::function<void()>& table) {
    if (table) table();
    GameObject* o = GameObject::Create("TracingCatSelectedManager");
    o->SetActive(false);
    auto* manager = o->AddComponent<TracingCatSelectedManager>();
    // The table's three groups are the manager's panels: the chosen one is shown when the manager wakes.
    if (auto* cells = engine::Engine::Current().FindObjectOfType<ABC::Tracing::ShapesTable>(true)) {
        manager->lowerCase = cells->groupsParent;
        manager->upperCase = cells->gU;
        manager->number = cells->gN;
    }
    o->SetActive(true);
}

}  // namespace scenes
