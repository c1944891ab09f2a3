/*
 * Builds the three popups by the same steps. Frame makes an inactive root with a backdrop and a
 * card, the builder fills the card and ties each button to a method of the panel, and Finish
 * activates the root and moves it to its parked place. Finish has to come last, because the panel
 * must have its fields set before it is activated. The caller gets the panel component, not its
 * root object.
 */
#include "scenes/rating_templates.h"

#include <memory>
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/rect_mask.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"
#include "scenes/ui_kit.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes {
namespace {

using kit::Box;
using kit::Label;
using kit::Rounded;
using kit::HEADLINE;
using kit::MESSAGE;
using kit::GREEN;
using kit::ORANGE;
using kit::BLUE;

// Used by the feedback form only; the other two popups set their own button sizes.
constexpr Vector2 ANSWER_SIZE{300, 110};
// Captions stay clear of the pill's round ends.
constexpr float CAPTION_INSET = 30;

const Color HINT = Color::FromBytes(150, 146, 160);
const Color FIELD = Color::White();
const Color FIELD_EDGE = Color::FromBytes(179, 157, 219);
const Color PINK = Color::FromBytes(216, 27, 96);
constexpr Color RED = kit::CLOSE;
const Color GREY = Color::FromBytes(120, 144, 156);

engine::Button* RoundButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, Color colour,
                            const std::string& caption, int fontSize = 44) {
    // Adds this file's caption inset to the kit's button. The size of 44 suits word captions;
    // CornerClose passes 64 for its single sign.
    return kit::RoundButton(parent, name, centre, size, colour, caption, fontSize, CAPTION_INSET);
}

std::shared_ptr<const engine::AnimatorController> PopupMotion() {
    // Made on the first call and then shared by all the popups built here.
    static const auto controller = kit::CardMotion("RatingPopup");
    return controller;
}

// The popup's root (inactive until configured), its backdrop and its framed card; returns the card's body.
template <class Popup>
GameObject* Frame(GameObject* parent, const char* name, Vector2 cardSize, Popup*& popup) {
    GameObject* root = GameObject::Create(name, parent);
    // Switched off before the popup component is added, so that nothing runs on it until Finish.
    root->SetActive(false);
    root->AddRect().Stretch();
    // Handing the popup back through the reference lets the compiler deduce its type from the
    // caller's pointer, while the return value stays free for the card's body.
    popup = root->AddComponent<Popup>();
    GameObject* dim = GameObject::Create("Background", root);
    dim->AddRect().Stretch();
    // The backdrop is created before the card, so the card is drawn over it. Its colour comes from
    // the popup's own field.
    popup->m_background = dim->AddComponent<engine::Image>();
    popup->m_background->color = popup->backgroundColor;
    GameObject* body = kit::FramedCard(root, cardSize);
    // The animator sits on the card's body and not on the root, so the backdrop is not part of the
    // object it is attached to.
    popup->animator = body->AddComponent<engine::Animator>(PopupMotion());
    return body;
}

engine::Button* CornerClose(GameObject* body, Vector2 cardSize) {
    // The corner is worked out from the card's size, so cardSize must be the one given to Frame.
    const Vector2 side{kit::CLOSE_SIZE, kit::CLOSE_SIZE};
    return RoundButton(body, RatingTemplates::CLOSE_BUTTON, kit::CloseCorner(cardSize), side, RED, "\u00d7", 64);
}

// Activates the configured popup (its creation hook hides the body) and parks it.
template <class Popup>
Popup* Finish(Popup* popup) {
    GameObject* root = popup->gameObject();
    root->SetActive(true);
    // The root is stretched over its parent, so giving both offsets the same value shifts it
    // without changing its size.
    root->rect()->SetOffsetMin(SlidePopup::PARKED_OFFSET);
    root->rect()->SetOffsetMax(SlidePopup::PARKED_OFFSET);
    return popup;
}

template <class Popup, class F>
void OnClick(engine::Button* button, Popup* popup, F&& action) {
    // The lambdas passed in hold a plain pointer to the popup, so the popup is also made the owner
    // of the delegate.
    button->onClick.Add(engine::Delegate<>::Owned(popup, std::forward<F>(action)));
}

}  // namespace

MailUsPanel* BuildMailUsPanel(GameObject* parent) {
    constexpr Vector2 card{1000, 620};
    MailUsPanel* panel = nullptr;
    GameObject* body = Frame(parent, RatingTemplates::MAIL_US_PANEL, card, panel);
    Label(body, "Headline", {0, 240}, {820, 84}, 56, HEADLINE, "Help us improve");
    Label(body, "Message", {0, 172}, {860, 56}, 34, MESSAGE, "Tell us what we could do better. Your mail app opens "
                                                             "with your message.");

    constexpr Vector2 fieldSize{880, 240};
    GameObject* fieldObject = Box(RatingTemplates::FEEDBACK_FIELD, body, {0, 10}, fieldSize);
    Rounded(fieldObject, fieldSize, 24, FIELD_EDGE);
    // The paper is 12 smaller each way, 868x228 on 880x240, which leaves a rim 6 wide in the edge
    // colour. It takes no presses, so they land on the field itself.
    GameObject* inner = Box("Paper", fieldObject, {}, {fieldSize.x - 12, fieldSize.y - 12});
    Rounded(inner, {fieldSize.x - 12, fieldSize.y - 12}, 20, FIELD)->raycastTarget = false;
    auto* field = fieldObject->AddComponent<engine::InputField>();
    // Gives 820x200, which keeps the text 30 from the sides and 20 from the top and bottom of the
    // field.
    const Vector2 textArea{fieldSize.x - 60, fieldSize.y - 40};
    // A long message shrinks to stay in the box; the mask keeps anything past it from spilling out.
    engine::Text* shown = Label(fieldObject, "Text", {}, textArea, 40, MESSAGE, "", engine::TextAlignment::UpperLeft);
    shown->minFontSize = 20;
    fieldObject->AddComponent<engine::RectMask>();
    // Uses the same area, size and alignment as the typed text, so typing begins where the hint
    // stood.
    engine::Text* hint = Label(fieldObject, "Placeholder", {}, textArea, 40, HINT, "Type your message here",
                               engine::TextAlignment::UpperLeft);
    // The hint keeps its size of 40 and is not fitted to the box.
    hint->bestFit = false;
    field->textComponent = shown;
    field->placeholder = hint;
    field->multiLine = true;
    field->characterLimit = MailUsPanel::FEEDBACK_LIMIT;
    // The frame brightens as the field takes the focus and is pressed.
    field->colors.normalColor = Color::White();
    // White again, the same as the normal state, so of the three colours set here only the pressed
    // one differs.
    field->colors.highlightedColor = Color::White();
    field->colors.pressedColor = Color::FromBytes(220, 210, 240);
    panel->field = field;

    // The buttons are 110 high and centred at -215, so they end at -270, 40 above the card's lower
    // edge at -310.
    OnClick(RoundButton(body, RatingTemplates::SEND_BUTTON, {-180, -215}, ANSWER_SIZE, GREEN, "Send"), panel,
            [panel] { panel->OnSendMail(); });
    OnClick(RoundButton(body, RatingTemplates::LATER_BUTTON, {180, -215}, ANSWER_SIZE, ORANGE, "Later"), panel,
            [panel] { panel->OnLater(); });
    OnClick(CornerClose(body, card), panel, [panel] { panel->OnLater(); });
    return Finish(panel);
}

LovePanel* BuildLovePanel(GameObject* parent) {
    constexpr Vector2 card{900, 560};
    LovePanel* panel = nullptr;
    GameObject* body = Frame(parent, RatingTemplates::LOVE_PANEL, card, panel);
    Label(body, "Headline", {0, 210}, {760, 84}, 56, HEADLINE, "Enjoying the app?");
    Label(body, "Message", {0, 140}, {780, 56}, 34, MESSAGE, "Rate it, or come and see what else we make.");
    // Two by two: centres 380 apart across and 180 apart down leave gaps of 40 and 50 between
    // buttons of 340x130.
    constexpr Vector2 size{340, 130};
    OnClick(RoundButton(body, RatingTemplates::RATE_BUTTON, {-190, 15}, size, GREEN, "Rate us"), panel,
            [panel] { panel->OnRateUsBtnClick(); });
    OnClick(RoundButton(body, RatingTemplates::LIKE_BUTTON, {190, 15}, size, BLUE, "Like us"), panel,
            [panel] { panel->OnLikeUsBtnClick(); });
    OnClick(RoundButton(body, RatingTemplates::WATCH_BUTTON, {-190, -165}, size, RED, "Watch us"), panel,
            [panel] { panel->OnWatchUsBtnClick(); });
    OnClick(RoundButton(body, RatingTemplates::VISIT_BUTTON, {190, -165}, size, PINK, "Visit us"), panel,
            [panel] { panel->OnVisitUsBtnClick(); });
    OnClick(CornerClose(body, card), panel, [panel] { panel->Close(); });
    return Finish(panel);
}

RateUsPanel* BuildRateUsPanel(GameObject* parent) {
    constexpr Vector2 card{1000, 520};
    // Slightly narrower than ANSWER_SIZE, as three stand in a row: centres 320 apart leave gaps of
    // 30, and the row of 930 leaves 35 at each side of the card. This popup has no corner close
    // button, so its three answers are the only buttons.
    constexpr Vector2 answer{290, 110};
    RateUsPanel* panel = nullptr;
    GameObject* body = Frame(parent, RatingTemplates::RATE_US_PANEL, card, panel);
    Label(body, "Headline", {0, 180}, {820, 84}, 56, HEADLINE, "Thank you!");
    Label(body, "Message", {0, 50}, {860, 130}, 40, MESSAGE,
          "Would you rate us in the store?\nIt helps other families find us.");
    OnClick(RoundButton(body, RatingTemplates::RATE_BUTTON, {-320, -150}, answer, GREEN, "Rate"), panel,
            [panel] { panel->OnRateUs(); });
    OnClick(RoundButton(body, RatingTemplates::LATER_BUTTON, {0, -150}, answer, ORANGE, "Later"), panel,
            [panel] { panel->OnLater(); });
    OnClick(RoundButton(body, RatingTemplates::DECLINE_BUTTON, {320, -150}, answer, GREY, "No, thanks"), panel,
            [panel] { panel->OnDecline(); });
    return Finish(panel);
}

}  // namespace scenes
