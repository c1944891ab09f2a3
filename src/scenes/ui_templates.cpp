#include "scenes/ui_templates.h"

#include <memory>

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"
#include "ui/dialog_box.h"
#include "ui/info_box.h"
#include "ui/panel.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes {
namespace {

// The card: 860 x 600 reference pixels in the middle of the screen.
constexpr Vector2 CARD_SIZE{860, 600};
constexpr float CARD_CORNER = 44;
constexpr float FRAME_WIDTH = 10;
constexpr Vector2 ANSWER_SIZE{280, 104};
constexpr float CLOSE_SIZE = 92;
// The picture is fitted at the box's maxHeight (450) and drawn at 160 pixels.
constexpr float PICTURE_SCALE = 160.0f / 450.0f;

const Color CARD = Color::FromBytes(255, 251, 242);
const Color FRAME = Color::FromBytes(126, 87, 194);
const Color HEADLINE = Color::FromBytes(94, 53, 177);
const Color MESSAGE = Color::FromBytes(50, 50, 66);
const Color YES = Color::FromBytes(67, 160, 71);
const Color NO = Color::FromBytes(245, 124, 0);
const Color OK = Color::FromBytes(30, 136, 229);
const Color CLOSE = Color::FromBytes(229, 57, 53);
const Color LABEL = Color::White();

GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    engine::UiRect& r = o->AddRect();
    r.sizeDelta = size;
    r.anchoredPosition = centre;
    return o;
}

engine::Image* Rounded(GameObject* o, Vector2 size, float corner, Color colour) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::RoundedRect(o->name + " shape", size.x, size.y, corner);
    image->color = colour;
    return image;
}

engine::Text* Label(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, int fontSize,
                    Color colour, const std::string& text = "") {
    GameObject* o = Box(name, parent, centre, size);
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = colour;
    label->alignment = engine::TextAlignment::MiddleCenter;
    label->bestFit = true;
    label->minFontSize = fontSize / 2;
    label->raycastTarget = false;
    return label;
}

// A round button with a white label; hidden when `hidden`, as the answer buttons wait for their set-up.
engine::Button* RoundButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, Color colour,
                            const std::string& caption, int fontSize, bool hidden) {
    GameObject* o = Box(name, parent, centre, size);
    Rounded(o, size, size.y / 2, colour);
    auto* button = o->AddComponent<engine::Button>();
    Label(o, "Label", {}, size, fontSize, LABEL, caption);
    if (hidden) o->SetActive(false);
    return button;
}

// Full-screen dim behind the card; it also keeps taps off the scene beneath.
engine::Image* Backdrop(GameObject* popup) {
    GameObject* o = GameObject::Create("Background", popup);
    o->AddRect().Stretch();
    auto* image = o->AddComponent<engine::Image>();
    image->color = Color(0.039215688f, 0.039215688f, 0.039215688f, 0.6f);
    return image;
}

// The card and its frame; returns the card, the object the animator moves.
GameObject* Card(GameObject* popup, std::shared_ptr<const engine::AnimatorController> motion) {
    GameObject* body = Box("Body", popup, {}, CARD_SIZE);
    const Vector2 framed{CARD_SIZE.x + 2 * FRAME_WIDTH, CARD_SIZE.y + 2 * FRAME_WIDTH};
    GameObject* frame = Box("Frame", body, {}, framed);
    Rounded(frame, framed, CARD_CORNER + FRAME_WIDTH, FRAME);
    GameObject* card = Box("Card", body, {}, CARD_SIZE);
    Rounded(card, CARD_SIZE, CARD_CORNER, CARD);
    body->AddComponent<engine::Animator>(std::move(motion));
    return body;
}

engine::Button* CornerClose(GameObject* body, bool hidden) {
    const Vector2 corner{CARD_SIZE.x / 2 - CLOSE_SIZE / 2 + 18, CARD_SIZE.y / 2 - CLOSE_SIZE / 2 + 18};
    return RoundButton(body, UiTemplates::CLOSE_BUTTON, corner, {CLOSE_SIZE, CLOSE_SIZE}, CLOSE, "\u00d7", 64, hidden);
}

// A slide popup: hidden until its "Open" (a pop), fading out on "Close".
std::shared_ptr<const engine::AnimatorController> PopupMotion() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "SlidePopup";
        c->AddState("Closed", 0, false, {engine::AnimatorEffectKind::Fade, 0, {}});
        c->AddState(SlidePopup::OPEN_STATE, 0.4f, false, {engine::AnimatorEffectKind::Pop, 0.08f, {}});
        c->AddState(SlidePopup::CLOSE_STATE, SlidePopup::CLOSE_DURATION, false,
                    {engine::AnimatorEffectKind::Fade, 0, {}});
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// A one-call box: unseen while it is at scale zero, then "Open" (a pop) by itself; "Close" fades it out.
std::shared_ptr<const engine::AnimatorController> BoxMotion() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Box";
        c->AddState("Appear", SlidePopup::BOX_DELAY);
        c->AddState(SlidePopup::OPEN_STATE, 0.35f, false, {engine::AnimatorEffectKind::Pop, 0.06f, {}});
        c->AddState(SlidePopup::CLOSE_STATE, SlidePopup::BOX_DELAY, false, {engine::AnimatorEffectKind::Fade, 0, {}});
        c->AddTransition("Appear", SlidePopup::OPEN_STATE).ExitTime(1);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

GameObject* PopupRoot(const std::string& name, GameObject* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetActive(false);  // configured before its creation hook runs
    root->AddRect().Stretch();
    return root;
}

GameObject* BuildDialogBox(GameObject* parent) {
    GameObject* root = PopupRoot("DialogBox", parent);
    auto* box = root->AddComponent<DialogBox>();
    box->m_background = Backdrop(root);
    GameObject* body = Card(root, BoxMotion());
    box->animator = body->GetComponent<engine::Animator>();
    box->headlineText = Label(body, "Headline", {0, 228}, {700, 84}, 56, HEADLINE);
    GameObject* picture = Box("ImageObj", body, {0, 96}, {450, 450});
    picture->transform().SetLocalScale({PICTURE_SCALE, PICTURE_SCALE, 1});
    GameObject* pictureImage = Box("Picture", picture, {}, {450, 450});
    box->image = pictureImage->AddComponent<engine::Image>();
    box->image->preserveAspect = true;
    box->image->raycastTarget = false;
    box->imageObj = picture;
    box->messageBody = Label(body, "Message", {0, -56}, {760, 120}, 42, MESSAGE);
    box->Button1 = RoundButton(body, UiTemplates::YES_BUTTON, {-170, -200}, ANSWER_SIZE, YES, "Yes", 44, true);
    box->Button2 = RoundButton(body, UiTemplates::NO_BUTTON, {170, -200}, ANSWER_SIZE, NO, "No", 44, true);
    box->Button1_Solo = RoundButton(body, UiTemplates::OK_BUTTON, {0, -200}, ANSWER_SIZE, OK, "OK", 44, true);
    box->CloseBtn = CornerClose(body, true);
    root->SetActive(true);
    return root;
}

GameObject* BuildInfoBox(GameObject* parent) {
    GameObject* root = PopupRoot("InfoBox", parent);
    auto* box = root->AddComponent<InfoBox>();
    box->m_background = Backdrop(root);
    GameObject* body = Card(root, BoxMotion());
    box->animator = body->GetComponent<engine::Animator>();
    box->headlineText = Label(body, "Headline", {0, 200}, {700, 90}, 60, HEADLINE);
    box->messageBody = Label(body, "Message", {0, 10}, {760, 240}, 42, MESSAGE);
    box->imageObj = Box("ImageObj", body, {0, 96}, {450, 450});
    box->image = box->imageObj->AddComponent<engine::Image>();
    box->imageObj->SetActive(false);
    auto* ok = RoundButton(body, UiTemplates::OK_BUTTON, {0, -200}, ANSWER_SIZE, OK, "OK", 44, false);
    auto* close = CornerClose(body, false);
    for (engine::Button* b : {ok, close}) b->onClick.Add(engine::Delegate<>::Owned(box, [box] { box->Close(); }));
    root->SetActive(true);
    return root;
}

GameObject* BuildPlainPopup(GameObject* parent) {
    GameObject* root = PopupRoot("SlidePopup", parent);
    auto* popup = root->AddComponent<SlidePopup>();
    popup->m_background = Backdrop(root);
    GameObject* body = Card(root, PopupMotion());
    popup->animator = body->GetComponent<engine::Animator>();
    Label(body, "Headline", {0, 200}, {700, 90}, 60, HEADLINE);
    Label(body, "Message", {0, -20}, {760, 300}, 42, MESSAGE);
    auto* close = CornerClose(body, false);
    close->onClick.Add(engine::Delegate<>::Owned(popup, [popup] { popup->Close(); }));
    // Left inactive: the caller names and fills it, then activates it.
    return root;
}

// The generic panel's added buttons: a filled primary and a paler secondary one, captioned by the panel.
GameObject* BuildPanelButton(GameObject* parent, Color colour) {
    return RoundButton(parent, "Button", {}, ANSWER_SIZE, colour, "", 44, false)->gameObject();
}

DialogBoxTemplate Kind(DialogBoxType type, const char* title, const char* picture) {
    auto loaded = engine::Resources::LoadPicture(std::string("pictures/ui/") + picture);
    return {type, title, loaded ? engine::Sprite::FromPicture(loaded) : nullptr};
}

}  // namespace

void RegisterUiTemplates() {
    engine::Resources::RegisterTemplate(UiTemplates::DIALOG_BOX, BuildDialogBox);
    engine::Resources::RegisterTemplate(UiTemplates::INFO_BOX, BuildInfoBox);
    engine::Resources::RegisterTemplate(UiTemplates::SLIDE_POPUP, BuildPlainPopup);
    engine::Resources::RegisterTemplate(UI::Panel::BUTTON_PRIMARY,
                                        [](GameObject* p) { return BuildPanelButton(p, OK); });
    engine::Resources::RegisterTemplate(UI::Panel::BUTTON_SECONDARY,
                                        [](GameObject* p) { return BuildPanelButton(p, NO); });
}

std::vector<DialogBoxTemplate> DefaultDialogTemplates() {
    return {
        Kind(DialogBoxType::Info, "Grown-ups, please", "info"),
        Kind(DialogBoxType::Feedback, "We'd love to hear", "feedback"),
        Kind(DialogBoxType::Settings, "Settings", "settings"),
        Kind(DialogBoxType::ParentalControls, "For grown-ups", "parental_controls"),
        Kind(DialogBoxType::Thanks, "Thank you!", "thanks"),
    };
}

DialogBoxCreator* BuildDialogBoxCreator(GameObject* canvas, std::vector<DialogBoxTemplate> templates) {
    RegisterUiTemplates();
    GameObject* panel = GameObject::Create(UiTemplates::DIALOG_PANEL, canvas);
    panel->AddRect().Stretch();
    panel->SetActive(false);
    auto* creator = panel->AddComponent<DialogBoxCreator>();
    creator->dialogBoxBlueprint = UiTemplates::DIALOG_BOX;
    creator->infoBoxBlueprint = UiTemplates::INFO_BOX;
    creator->panel = panel;
    creator->dialogBoxTemplates = std::move(templates);
    panel->SetActive(true);
    return creator;
}

SlidePopup* BuildSlidePopup(GameObject* parent, const std::string& name, const std::string& headline,
                            const std::string& message) {
    RegisterUiTemplates();
    GameObject* root = engine::Resources::Instantiate(UiTemplates::SLIDE_POPUP, parent);
    if (!root) return nullptr;
    root->name = name;
    if (auto* text = root->FindDeep("Headline")->GetComponent<engine::Text>()) text->text = headline;
    if (auto* text = root->FindDeep("Message")->GetComponent<engine::Text>()) text->text = message;
    root->SetActive(true);
    auto* popup = root->GetComponent<SlidePopup>();
    // Closed until opened: parked off-screen.
    root->rect()->SetOffsetMin(SlidePopup::PARKED_OFFSET);
    root->rect()->SetOffsetMax(SlidePopup::PARKED_OFFSET);
    return popup;
}

}  // namespace scenes
