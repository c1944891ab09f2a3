/*
 * Builds the app's popups as object trees in code and registers the boxes and panel buttons as
 * named templates. Each popup root is created inactive, given its component, backdrop and card,
 * and activated only once the component's fields are set. The dialog creator receives template
 * names and the list of headlines and pictures, while the slide popup is instantiated here and
 * then filled in. The toast and the generic panel are built directly, without a template for their
 * root. Motion controllers are static, so popups of one kind share one.
 */
#include "scenes/ui_templates.h"

#include <memory>

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"
#include "scenes/ui_kit.h"
#include "ui/dialog_box.h"
#include "ui/info_box.h"
#include "ui/panel.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes {
namespace {

using kit::Box;
using kit::Label;
using kit::Rounded;
using kit::RoundButton;
using kit::HEADLINE;
using kit::MESSAGE;

// The card: 860 x 600 reference pixels in the middle of the screen.
constexpr Vector2 CARD_SIZE{860, 600};
// Shared by the dialog answers, the info box's OK and the panel's added buttons. Pairs are placed
// at x = -170 and 170, so each inner edge is 30 from the middle.
constexpr Vector2 ANSWER_SIZE{280, 104};
// The picture is fitted at the box's maxHeight (450) and drawn at 160 pixels.
constexpr float PICTURE_SCALE = 160.0f / 450.0f;

// Also reused beyond the answers: OK colours the panel's primary button and NO its secondary one,
// so a change here shows there too.
constexpr Color YES = kit::GREEN;
constexpr Color NO = kit::ORANGE;
constexpr Color OK = kit::BLUE;
constexpr Color LABEL = kit::WHITE;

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
    // The animator goes on the card's body and not on the popup root, so a pop or fade moves the
    // card while the backdrop, a sibling, stays put.
    GameObject* body = kit::FramedCard(popup, CARD_SIZE);
    body->AddComponent<engine::Animator>(std::move(motion));
    return body;
}

engine::Button* CornerClose(GameObject* body, bool hidden) {
    const Vector2 side{kit::CLOSE_SIZE, kit::CLOSE_SIZE};
    return RoundButton(body, UiTemplates::CLOSE_BUTTON, kit::CloseCorner(CARD_SIZE), side, kit::CLOSE, "\u00d7", 64, 0,
                       hidden);
}

// A slide popup: hidden until its "Open" (a pop), fading out on "Close".
std::shared_ptr<const engine::AnimatorController> PopupMotion() {
    // Static, so the controller is built on the first call and every slide popup shares it. It is
    // handed out as const because a change would reach all of them.
    static const auto controller = kit::CardMotion("SlidePopup");
    return controller;
}

// A one-call box: unseen while it is at scale zero, then "Open" (a pop) by itself; "Close" fades it out.
std::shared_ptr<const engine::AnimatorController> BoxMotion() {
    // Unlike the slide popup's controller, this one starts by itself. "Appear" has no effect and
    // only waits out BOX_DELAY, then its exit at full length leads to Open. No transition leads to
    // Close, so that state has to be played directly.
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

// The root is returned inactive. The builder must set the component's fields first and then
// activate it, or leave that to its own caller as the plain popup does.
GameObject* PopupRoot(const std::string& name, GameObject* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetActive(false);  // configured before its creation hook runs
    root->AddRect().Stretch();
    return root;
}

// The tree is the backdrop first and then the card, so the card lies on top of the dim. The
// headline, message and picture stay empty here for the box's set-up to fill.
GameObject* BuildDialogBox(GameObject* parent) {
    GameObject* root = PopupRoot("DialogBox", parent);
    auto* box = root->AddComponent<DialogBox>();
    box->m_background = Backdrop(root);
    GameObject* body = Card(root, BoxMotion());
    box->animator = body->GetComponent<engine::Animator>();
    box->headlineText = Label(body, "Headline", {0, 228}, {700, 84}, 56, HEADLINE);
    GameObject* picture = Box("ImageObj", body, {0, 96}, {450, 450});
    // The scale sits on the holder, so the inner image can be sized in the box's own 450 units. A
    // full-height picture then covers y 16 to 176, between the message's top at 4 and the
    // headline's bottom at 186.
    picture->transform().SetLocalScale({PICTURE_SCALE, PICTURE_SCALE, 1});
    GameObject* pictureImage = Box("Picture", picture, {}, {450, 450});
    box->image = pictureImage->AddComponent<engine::Image>();
    box->image->preserveAspect = true;
    box->image->raycastTarget = false;
    box->imageObj = picture;
    box->messageBody = Label(body, "Message", {0, -56}, {760, 120}, 42, MESSAGE);
    // All the answers start hidden because they share one row: OK spans -140 to 140 and would
    // overlap both Yes (-310 to -30) and No (30 to 310). A set-up should show either the pair or
    // the single button.
    box->Button1 = RoundButton(body, UiTemplates::YES_BUTTON, {-170, -200}, ANSWER_SIZE, YES, "Yes", 44, 0, true);
    box->Button2 = RoundButton(body, UiTemplates::NO_BUTTON, {170, -200}, ANSWER_SIZE, NO, "No", 44, 0, true);
    box->Button1_Solo = RoundButton(body, UiTemplates::OK_BUTTON, {0, -200}, ANSWER_SIZE, OK, "OK", 44, 0, true);
    box->CloseBtn = CornerClose(body, true);
    // Last on purpose: activation lets the component's creation hook run, and by then every field
    // above must be set.
    root->SetActive(true);
    return root;
}

// Uses the same backdrop, card and motion as the dialog box, but its OK and close buttons are
// visible from the start and are wired here, since both do the same thing.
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
    // The picture object fills the box's image fields but stays hidden, because at 450 square it
    // would lie across the headline and the message.
    box->imageObj->SetActive(false);
    auto* ok = RoundButton(body, UiTemplates::OK_BUTTON, {0, -200}, ANSWER_SIZE, OK, "OK");
    auto* close = CornerClose(body, false);
    // Both buttons take the same path out, so the box closes in one way whichever is tapped. The
    // box is also passed as the delegate's owner because the handler captures it as a bare
    // pointer.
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
    // BuildSlidePopup finds this label and the next by their object names, so "Headline" and
    // "Message" must be renamed in both places or not at all.
    Label(body, "Headline", {0, 200}, {700, 90}, 60, HEADLINE);
    Label(body, "Message", {0, -20}, {760, 300}, 42, MESSAGE);
    auto* close = CornerClose(body, false);
    close->onClick.Add(engine::Delegate<>::Owned(popup, [popup] { popup->Close(); }));
    // Left inactive: the caller names and fills it, then activates it.
    return root;
}

// The generic panel's added buttons: a filled primary and a paler secondary one, captioned by the panel.
GameObject* BuildPanelButton(GameObject* parent, Color colour) {
    return RoundButton(parent, "Button", {}, ANSWER_SIZE, colour, "")->gameObject();
}

// Turns a short picture name into a path, so "info" loads "pictures/ui/info". If the picture can't
// be loaded the template is still returned, with a null sprite.
DialogBoxTemplate Kind(DialogBoxType type, const char* title, const char* picture) {
    auto loaded = engine::Resources::LoadPicture(std::string("pictures/ui/") + picture);
    return {type, title, loaded ? engine::Sprite::FromPicture(loaded) : nullptr};
}

}  // namespace

// The builders below that depend on these templates call this first, so a scene need not register
// anything itself.
void RegisterUiTemplates() {
    engine::Resources::RegisterTemplate(UiTemplates::DIALOG_BOX, BuildDialogBox);
    engine::Resources::RegisterTemplate(UiTemplates::INFO_BOX, BuildInfoBox);
    engine::Resources::RegisterTemplate(UiTemplates::SLIDE_POPUP, BuildPlainPopup);
    engine::Resources::RegisterTemplate(UI::Panel::BUTTON_PRIMARY,
                                        [](GameObject* p) { return BuildPanelButton(p, OK); });
    // The two panel buttons differ in colour only. Both start with an empty caption at the centre
    // of their parent.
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

// Takes the templates by value so they can be moved into the creator. The panel is switched off
// while its creator is being configured and switched on at the end, which keeps the creation hook
// from seeing half-set fields.
DialogBoxCreator* BuildDialogBoxCreator(GameObject* canvas, std::vector<DialogBoxTemplate> templates) {
    RegisterUiTemplates();
    GameObject* panel = GameObject::Create(UiTemplates::DIALOG_PANEL, canvas);
    panel->AddRect().Stretch();
    panel->SetActive(false);
    auto* creator = panel->AddComponent<DialogBoxCreator>();
    // Blueprints are template names, not objects, so they only have to be registered by the time a
    // box is raised.
    creator->dialogBoxBlueprint = UiTemplates::DIALOG_BOX;
    creator->infoBoxBlueprint = UiTemplates::INFO_BOX;
    creator->panel = panel;
    creator->dialogBoxTemplates = std::move(templates);
    panel->SetActive(true);
    return creator;
}

// Instantiates the plain popup, which arrives inactive, then names it, fills in the texts and
// activates it. Returns null when the template can't be instantiated, so callers should test the
// result.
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
    // Both corners get the same offset, so the stretched rect keeps its full size and is only
    // shifted away.
    root->rect()->SetOffsetMax(SlidePopup::PARKED_OFFSET);
    return popup;
}

// The toast object stays active all the time and is merely faded out between messages, so its
// animator is there to take the next trigger.
PopUp* BuildToast(GameObject* parent) {
    static const auto motion = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Toast";
        c->AddState("Hidden", 0, false, {engine::AnimatorEffectKind::Fade, 0, {}});
        c->AddState(PopUp::POP_IN, 2, false, {engine::AnimatorEffectKind::Pop, 0.08f, {}});
        c->AddTrigger(PopUp::POP_IN);
        // Leaving from any state lets a new message start while an earlier one is still showing,
        // not only from Hidden. The trigger and the state share the name POP_IN.
        c->AddTransition(engine::AnimatorTransition::ANY_STATE, PopUp::POP_IN)
            .When(engine::AnimatorConditionMode::If, PopUp::POP_IN);
        // After its 2 seconds the toast returns to Hidden without any call.
        c->AddTransition(PopUp::POP_IN, "Hidden").ExitTime(1);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    constexpr Vector2 size{720, 96};
    GameObject* root = GameObject::Create("Toast", parent);
    root->SetActive(false);
    engine::UiRect& r = root->AddRect();
    // Both anchors sit at the middle of the parent's bottom edge, so the toast keeps its distance
    // of 90 from that edge whatever the screen height.
    r.anchorMin = r.anchorMax = {0.5f, 0};
    r.sizeDelta = size;
    r.anchoredPosition = {0, 90};
    // A corner of half the height, 48, makes the ends fully round. Taps pass through, so a toast
    // never blocks a button under it.
    Rounded(root, size, size.y / 2, Color::FromBytes(50, 50, 66))->raycastTarget = false;
    root->AddComponent<engine::Animator>(motion);
    Label(root, "Message", {}, {size.x - 60, size.y}, 40, LABEL);
    auto* toast = root->AddComponent<PopUp>();
    root->SetActive(true);
    return toast;
}

// The root stays active while the card and the mask are off, so the panel component is live before
// it is first shown. The button templates are registered here because the panel creates its
// buttons from them later.
UI::Panel* BuildGenericPanel(GameObject* parent, const std::string& name, const std::string& headline,
                             const std::string& message) {
    RegisterUiTemplates();
    GameObject* root = GameObject::Create(name, parent);
    root->SetActive(false);
    root->AddRect().Stretch();
    auto* panel = root->AddComponent<UI::Panel>();
    engine::Image* mask = Backdrop(root);
    // Only the image is disabled, not its object. An enabled mask would dim the scene and catch
    // taps with no card showing.
    mask->SetEnabled(false);
    panel->uiMask = mask;
    // Takes the framed card straight from the kit, so this panel has no animator, unlike the boxes
    // and the slide popup.
    GameObject* body = kit::FramedCard(root, CARD_SIZE);
    panel->head = Label(body, "Headline", {0, 200}, {700, 90}, 60, HEADLINE, headline);
    panel->body = Label(body, "Message", {0, 20}, {760, 240}, 42, MESSAGE, message);
    // Added buttons sit side by side along the bottom of the card.
    GameObject* row = Box("Buttons", body, {0, -200}, {CARD_SIZE.x - 80, ANSWER_SIZE.y});
    // The row is 780 wide, so it reaches 390 to each side; two answer-sized buttons at -170 and
    // 170 end at 310 and fit.
    panel->buttonContainer = row;
    panel->closeButton = CornerClose(body, false)->gameObject();
    body->SetActive(false);
    // The field holds the card, not the root, so hiding the card leaves the component's own object
    // active.
    panel->panel = body;
    root->SetActive(true);
    return panel;
}

}  // namespace scenes
