#include "scenes/options_templates.h"

#include <memory>
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"
#include "platform/settings.h"
#include "scenes/ui_kit.h"
#include "ui/button_slider.h"
#include "ui/help_button.h"
#include "ui/settings_animator_button.h"
#include "ui/settings_popup.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes {
namespace {

using T = OptionsTemplates;

using kit::Box;
using kit::Label;
using kit::Rounded;
using kit::HEADLINE;
using kit::WHITE;

constexpr Vector2 CARD_SIZE{1000, 680};
constexpr Vector2 TRACK_SIZE{180, 84};
constexpr float KNOB_SIDE = 70;
constexpr Vector2 ACTION_SIZE{340, 90};
// Four switch rows between the headline and the action buttons, the version text in the top-left corner: the
// card may not grow, or it would not fit the widest phones.
constexpr float ROW_HEIGHT = 90;
constexpr float ROW_STEP = 100;
constexpr float FIRST_ROW_Y = 140;
constexpr float ACTION_Y = -268;

constexpr Color TEXT = kit::MESSAGE;
const Color SOFT = Color::FromBytes(120, 120, 140);
const Color ROW = Color::FromBytes(243, 236, 255);
constexpr Color ON = kit::GREEN;
const Color OFF = Color::FromBytes(189, 189, 189);
constexpr Color ERASE = kit::ORANGE;
constexpr Color PRIVACY = kit::BLUE;
const Color TRAY = Color::FromBytes(255, 255, 255, 235);
const Color GEAR = Color::FromBytes(126, 87, 194);

// A pill button with a white caption whose click plays the button click; returns its click list's button.
engine::Button* ActionButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, Color colour,
                             const std::string& caption) {
    GameObject* o = Box(name, parent, centre, size);
    o->SetActive(false);  // the click is bound at creation
    Rounded(o, size, size.y / 2, colour);
    auto* button = o->AddComponent<engine::Button>();
    Label(o, "Label", {}, {size.x - 40, size.y}, 40, WHITE, caption);
    o->AddComponent<CustomButton>();
    o->SetActive(true);
    return button;
}

// The card of a popup: dim backdrop, framed card under "Body", the headline and the corner close button,
// which hides the popup through its manager (so the manager forgets it) or closes it plainly.
GameObject* PopupCard(SlidePopup* popup, GameObject* root, const std::string& headline) {
    // Created before the card, so the dim layer draws behind it. The popup component must exist by
    // now, since its backgroundColor is read here and its m_background and animator are filled in.
    GameObject* dim = GameObject::Create("Background", root);
    dim->AddRect().Stretch();
    auto* backdrop = dim->AddComponent<engine::Image>();
    backdrop->color = popup->backgroundColor;
    popup->m_background = backdrop;

    static const auto motion = kit::CardMotion("OptionsPopup");
    GameObject* body = kit::FramedCard(root, CARD_SIZE);
    popup->animator = body->AddComponent<engine::Animator>(motion);
    Label(body, "Headline", {0, CARD_SIZE.y / 2 - 70}, {700, 84}, 58, HEADLINE, headline);

    auto* close = kit::CloseDisc(body, T::CLOSE_BUTTON, CARD_SIZE, "options close");
    // The manager is asked for at click time, not while building, so the popup can be handed to a
    // manager after its card is made. The cast yields null when there is no manager or it is of
    // another type, and the click then takes the Close branch.
    close->onClick.Add(engine::Delegate<>::Owned(popup, [popup] {
        if (auto* manager = dynamic_cast<PanelManager*>(popup->PanelManager()))
            manager->HideActivePanel();
        else
            popup->Close();
    }));
    return body;
}

// The root comes back still inactive: the caller adds the popup component and its content, then
// calls Park, which activates it.
GameObject* PopupRoot(const std::string& name, GameObject* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetActive(false);  // configured before its creation hook runs
    root->AddRect().Stretch();
    return root;
}

// Ends the build of a popup by activating it and moving it to its closed place. Both offsets get
// the same value, so the stretched rectangle is shifted without changing size. They are set after
// the activation, so they replace any offsets written during it.
void Park(GameObject* root) {
    root->SetActive(true);
    root->rect()->SetOffsetMin(SlidePopup::PARKED_OFFSET);
    root->rect()->SetOffsetMax(SlidePopup::PARKED_OFFSET);
}

// One switch row: a picture (mirrored on request), its name and the switch (a track with a sliding knob).
template <class S>
S* SwitchRow(GameObject* body, const std::string& name, float y, const std::string& picture,
             const std::string& caption, bool mirrorPicture = false) {
    GameObject* row = Box(name + "Row", body, {0, y}, {CARD_SIZE.x - 120, ROW_HEIGHT});
    Rounded(row, {CARD_SIZE.x - 120, ROW_HEIGHT}, ROW_HEIGHT / 2, ROW, false);
    engine::Text* shown = Label(row, "Picture", {-370, 0}, {90, 90}, 60, TEXT, picture);
    if (mirrorPicture) shown->transform().SetLocalScale({-1, 1, 1});
    Label(row, "Caption", {-110, 0}, {400, 90}, 46, TEXT, caption, engine::TextAlignment::MiddleLeft);

    GameObject* track = Box(name, row, {300, 0}, TRACK_SIZE);
    track->SetActive(false);  // the click is bound at creation
    auto* trackImage = Rounded(track, TRACK_SIZE, TRACK_SIZE.y / 2, ON);
    auto* bg = track->AddComponent<SpriteSwitch>();
    bg->image = trackImage;
    bg->onColor = ON;
    bg->offColor = OFF;
    track->AddComponent<engine::Button>();

    const float travel = (TRACK_SIZE.x - KNOB_SIDE) / 2 - 8;
    GameObject* knob = Box("Knob", track, {travel, 0}, {KNOB_SIDE, KNOB_SIDE});
    auto* knobImage = knob->AddComponent<engine::Image>();
    knobImage->sprite = engine::Sprite::Circle(name + " knob", KNOB_SIDE / 2);
    knobImage->color = WHITE;
    knobImage->raycastTarget = false;
    auto* face = knob->AddComponent<SpriteSwitch>();
    face->image = knobImage;
    face->onPosition = {travel, 0};
    face->offPosition = {-travel, 0};
    Label(track, "On", {-travel + 4, 0}, {KNOB_SIDE, KNOB_SIDE}, 30, WHITE, "ON");

    auto* slider = track->AddComponent<S>();
    slider->bg = bg;
    slider->button = face;
    track->SetActive(true);
    return slider;
}

// One controller serves the tray, built on the first call and kept in a static. The integer
// PANEL_POS drives it: each transition compares that number with one OptionPanel value, so the
// next state depends on the number and on the current state together.
std::shared_ptr<const engine::AnimatorController> TrayMotion() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "OptionsTray";
        // Unseen from the start, without fading out of a tray nobody saw.
        c->AddState("Idle", 0, false, {engine::AnimatorEffectKind::Fade, 0, {}});
        c->AddState("Open", 0.35f, false, {engine::AnimatorEffectKind::Slide, 80, {0, 1}});
        c->AddState("Closed", 0.25f, false, {engine::AnimatorEffectKind::Fade, 0, {}});
        c->AddState("Hidden", 0.2f, false, {engine::AnimatorEffectKind::Fade, 0, {}});
        // The starting value CLOSED matches no transition out of Idle, so a new tray stays in Idle
        // until PANEL_POS becomes OPEN.
        c->AddInt(OptionPanel::PANEL_POS, OptionPanel::CLOSED);
        for (const char* from : {"Idle", "Closed", "Hidden"})
            c->AddTransition(from, "Open")
                .When(engine::AnimatorConditionMode::Equals, OptionPanel::PANEL_POS, OptionPanel::OPEN);
        // Closed and Hidden can be entered only from Open. If PANEL_POS goes from CLOSED to HIDDEN
        // while the tray is in Closed, the state stays Closed; a later OPEN leads back to Open
        // from either.
        c->AddTransition("Open", "Closed")
            .When(engine::AnimatorConditionMode::Equals, OptionPanel::PANEL_POS, OptionPanel::CLOSED);
        c->AddTransition("Open", "Hidden")
            .When(engine::AnimatorConditionMode::Equals, OptionPanel::PANEL_POS, OptionPanel::HIDDEN);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// A round tray button: a white disc with a picture and its word beneath.
template <class C>
C* TrayButton(GameObject* tray, const std::string& name, float y, const std::string& picture,
              const std::string& caption) {
    const float side = T::TRAY_BUTTON_SIDE;
    GameObject* o = Box(name, tray, {0, y}, {side, side});
    o->SetActive(false);  // the click is bound at creation
    auto* disc = o->AddComponent<engine::Image>();
    disc->sprite = engine::Sprite::Circle(name + " disc", side / 2);
    disc->color = Color::FromBytes(243, 236, 255);
    o->AddComponent<engine::Button>();
    Label(o, "Picture", {0, 10}, {side - 30, side - 40}, 60, TEXT, picture);
    Label(o, "Caption", {0, -side / 2 + 18}, {side, 30}, 24, HEADLINE, caption);
    auto* c = o->AddComponent<C>();
    o->SetActive(true);
    return c;
}

// A tray button that opens a popup through the manager, tucking the tray out of the way.
class OpenPopupButton final : public CustomButton {
public:
    // These three are filled in by BuildOptionsCorner once the popups exist, which is later than
    // the button's own creation, so they are read only when a click arrives.
    engine::Ref<PanelManager> manager;
    engine::Ref<OptionPanel> tray;
    engine::Ref<engine::GameObject> popup;

    // The base handler runs first and keeps the ordinary button click. The tray is dealt with
    // before the popup is shown, and each of the two steps is skipped when its reference is empty.
    void OnClickHandle() override {
        CustomButton::OnClickHandle();
        if (tray) tray->ShowPanel();
        if (manager) manager->ShowPanel(popup.Get());
    }
};

// The way to the grown-ups' progress report: beside the headline, clear of the close button, in the gate's colours
// and with a chart, so it reads as a grown-up's button. The popup itself sits behind the gear's hold gate.
void AddProgressReportButton(SettingsPopup* popup, GameObject* body) {
    const Vector2 size{250, 70};
    engine::Button* button = ActionButton(body, T::REPORT_BUTTON, {270, CARD_SIZE.y / 2 - 58}, size, kit::GATE_FACE,
                                          "\U0001F4CA Progress Report");
    button->onClick.Add(engine::Delegate<>::Bind<&SettingsPopup::OnProgressReportClicked>(popup));
}

}  // namespace

SettingsPopup* BuildSettingsPopup(GameObject* parent) {
    GameObject* root = PopupRoot(T::SETTINGS_POPUP, parent);
    auto* popup = root->AddComponent<SettingsPopup>();
    GameObject* body = PopupCard(popup, root, "Settings");
    popup->soundsSlider = SwitchRow<SoundsSlider>(body, T::SOUNDS_SWITCH, FIRST_ROW_Y, "\U0001F50A", "Sounds");
    popup->backgroundMusicSlider =
        SwitchRow<BackgroundMusicSlider>(body, T::MUSIC_SWITCH, FIRST_ROW_Y - ROW_STEP, "\U0001F3B5", "Music");
    popup->autoplaySlider =
        SwitchRow<AutoplaySlider>(body, T::AUTOPLAY_SWITCH, FIRST_ROW_Y - 2 * ROW_STEP, "\U0001F501", "Auto-play");
    popup->leftHandedSlider = SwitchRow<LeftHandedSlider>(body, SettingsPopup::LEFT_HANDED_SWITCH,
                                                          FIRST_ROW_Y - 3 * ROW_STEP, "\u270D\uFE0F", "Left-handed",
                                                          true);  // the writing hand drawn as a left hand

    ActionButton(body, T::ERASE_BUTTON, {-200, ACTION_Y}, ACTION_SIZE, ERASE, "Erase videos")
        ->onClick.Add(engine::Delegate<>::Bind<&SettingsPopup::OnDeleteOnAllContent>(popup));
    ActionButton(body, T::PRIVACY_BUTTON, {200, ACTION_Y}, ACTION_SIZE, PRIVACY, "Privacy policy")
        ->onClick.Add(engine::Delegate<>::Bind<&SettingsPopup::OnPrivacyButtonClicked>(popup));

    popup->versionText = Label(body, T::VERSION_TEXT, {-CARD_SIZE.x / 2 + 140, CARD_SIZE.y / 2 - 44}, {200, 44},
                               30, SOFT, "", engine::TextAlignment::MiddleLeft);
    popup->privacyUrl = platform::Settings::GetString(SettingsPopup::PRIVACY_URL_SETTING);
    AddProgressReportButton(popup, body);
    Park(root);
    return popup;
}

FAQPanel* BuildFAQPanel(GameObject* parent) {
    GameObject* root = PopupRoot(T::FAQ_POPUP, parent);
    auto* popup = root->AddComponent<FAQPanel>();
    GameObject* body = PopupCard(popup, root, "Questions and answers");
    struct Entry {
        const char* question;
        const char* answer;
    };
    static constexpr Entry entries[] = {
        {"How does my child trace a letter?",
         "Touch the green start dot and follow the track; each stroke fills as it is followed."},
        {"Why can my child not open the settings?",
         "Grown-up buttons open only after the round button is held until its ring is full."},
        {"How do I turn the music or the voice off?",
         "Open Settings from the gear in the corner and switch Music or Sounds off."},
    };
    // Questions stand at y = 150, 0 and -150, each answer 58 lower, at 92, -58 and -208. A fourth
    // entry would put its answer at -358, beyond the card's lower edge at -340, so more entries
    // need a smaller step or a taller card.
    float y = 150;
    for (const Entry& e : entries) {
        Label(body, "Question", {0, y}, {CARD_SIZE.x - 120, 50}, 36, HEADLINE, e.question,
              engine::TextAlignment::MiddleLeft);
        Label(body, "Answer", {0, y - 58}, {CARD_SIZE.x - 120, 60}, 30, TEXT, e.answer,
              engine::TextAlignment::MiddleLeft);
        y -= 150;
    }
    Park(root);
    return popup;
}

// Creation order is also drawing order: tray and gear come before the popup layer, so an open
// popup covers them. The returned struct holds plain pointers, usable only while the objects under
// the canvas live.
OptionsCorner BuildOptionsCorner(GameObject* canvas) {
    OptionsCorner corner;
    GameObject* managerObject = GameObject::Create(T::PANEL_MANAGER, canvas);
    corner.manager = managerObject->AddComponent<PanelManager>();

    // The tray hangs below the gear in the top-right corner.
    const float side = T::TRAY_BUTTON_SIDE;
    GameObject* trayObject = GameObject::Create(T::TRAY, canvas);
    trayObject->SetActive(false);
    engine::UiRect& r = trayObject->AddRect();
    r.anchorMin = r.anchorMax = {1, 1};
    // With a side of 120 the tray is 160 by 480: three buttons of 120, with 30 units above,
    // between and below them.
    const Vector2 traySize{side + 40, 3 * (side + 30) + 30};
    r.sizeDelta = traySize;
    // The centre lands at {-100, -430}, so the top edge is at -190, 30 units under the gear, whose
    // lower edge is at -160.
    r.anchoredPosition = {-40 - side / 2, -40 - side - 30 - traySize.y / 2};
    Rounded(trayObject, traySize, traySize.x / 2, TRAY);
    auto* group = trayObject->AddComponent<engine::CanvasGroup>();
    auto* animator = trayObject->AddComponent<engine::Animator>(TrayMotion());
    // Disabling the tray object must not throw its animator back to Idle; the state it was in is
    // kept.
    animator->keepStateOnDisable = true;
    auto* tray = trayObject->AddComponent<OptionPanel>();
    tray->anim = animator;
    tray->trayGroup = group;
    corner.tray = tray;

    const float step = side + 30;
    auto* settingsButton = TrayButton<OpenPopupButton>(trayObject, T::SETTINGS_BUTTON, step, "\U0001F527", "Settings");
    auto* faqButton = TrayButton<OpenPopupButton>(trayObject, T::FAQ_BUTTON, 0, "\u2753", "FAQ");
    auto* help = TrayButton<HelpButton>(trayObject, T::HELP_BUTTON, -step, "\U0001F4A1", "Help");
    help->message = T::HELP_MESSAGE;
    trayObject->SetActive(true);

    // The gear itself: opening the tray needs the gate, closing it does not.
    GameObject* gear = GameObject::Create(T::OPTIONS_BUTTON, canvas);
    gear->SetActive(false);
    engine::UiRect& g = gear->AddRect();
    g.anchorMin = g.anchorMax = {1, 1};
    g.sizeDelta = {side, side};
    g.anchoredPosition = {-40 - side / 2, -40 - side / 2};
    auto* disc = gear->AddComponent<engine::Image>();
    disc->sprite = engine::Sprite::Circle("OptionsButton disc", side / 2);
    disc->color = GEAR;
    gear->AddComponent<engine::Button>();
    Label(gear, "Picture", {}, {side - 36, side - 36}, 64, WHITE, "\u2699\uFE0F");
    gear->AddComponent<SettingsAnimatorButton>();
    gear->SetActive(true);

    // The popups share one layer: opening one raises it among its siblings only, so the scene's boxes and
    // gate, made after the corner, still draw over it.
    GameObject* layer = GameObject::Create(T::POPUP_LAYER, canvas);
    layer->AddRect().Stretch();
    corner.settings = BuildSettingsPopup(layer);
    corner.faq = BuildFAQPanel(layer);
    for (auto [button, popup] : {std::pair{settingsButton, corner.settings->gameObject()},
                                 std::pair{faqButton, corner.faq->gameObject()}}) {
        button->manager = corner.manager;
        button->tray = tray;
        button->popup = popup;
    }
    return corner;
}

}  // namespace scenes
