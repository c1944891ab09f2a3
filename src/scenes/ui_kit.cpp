/*
 * Supplies the shared building blocks for popups and showcase screens: boxes, images, labels,
 * buttons, framed cards and their motion. The larger pieces are put together from the smaller
 * ones, with Box giving the rectangle and Rounded or Label adding what is drawn on it. Helpers
 * return the component or object a caller is likely to go on with, and the game object tree holds
 * the rest. Labels ignore presses, so a tap on a caption reaches the button under it.
 */
#include "scenes/ui_kit.h"

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite.h"
#include "ui/slide_popup.h"

namespace scenes::kit {

// The anchors keep their defaults, so `centre` is an offset from those and not from a corner,
// unlike in ShowcaseButton.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    engine::UiRect& r = o->AddRect();
    r.sizeDelta = size;
    r.anchoredPosition = centre;
    return o;
}

engine::Image* SpriteImage(GameObject* o, std::shared_ptr<const engine::Sprite> sprite, Color colour, bool catches) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = colour;
    image->raycastTarget = catches;
    return image;
}

// The shape is made for `size` and the object's own rectangle is not consulted, so pass the size
// the object was given or the corners will be stretched. An empty sprite name falls back to the
// object's: "Card" gives "Card shape".
engine::Image* Rounded(GameObject* o, Vector2 size, float corner, Color colour, bool catches,
                       const std::string& spriteName) {
    auto* image = o->AddComponent<engine::Image>();
    const std::string sprite = spriteName.empty() ? o->name + " shape" : spriteName;
    image->sprite = engine::Sprite::RoundedRect(sprite, size.x, size.y, corner);
    image->color = colour;
    image->raycastTarget = catches;
    return image;
}

engine::Text* Label(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, int fontSize,
                    Color colour, const std::string& text, engine::TextAlignment alignment) {
    GameObject* o = Box(name, parent, centre, size);
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = colour;
    label->alignment = alignment;
    label->bestFit = true;
    // Best fit may shrink a long text down to half the requested size and no further; the integer
    // division turns 37 into 18.
    label->minFontSize = fontSize / 2;
    label->raycastTarget = false;
    return label;
}

engine::Button* RoundButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, Color colour,
                            const std::string& caption, int fontSize, float captionInset, bool hidden) {
    GameObject* o = Box(name, parent, centre, size);
    // A radius of half the height gives fully round ends: 300 by 100 has a radius of 50, and a
    // square becomes a circle.
    Rounded(o, size, size.y / 2, colour);
    auto* button = o->AddComponent<engine::Button>();
    // The inset is the total taken from the width, so half of it is left free on each side.
    Label(o, "Label", {}, {size.x - captionInset, size.y}, fontSize, WHITE, caption);
    if (hidden) o->SetActive(false);
    return button;
}

GameObject* FramedCard(GameObject* parent, Vector2 cardSize, const std::string& spritePrefix) {
    GameObject* body = Box("Body", parent, {}, cardSize);
    // The frame sticks out by FRAME_WIDTH on every side, beyond the rectangle of "Body", which
    // stays at the card's size. Its corner radius grows by the same amount, so the border keeps an
    // even width around the bends.
    const Vector2 framed{cardSize.x + 2 * FRAME_WIDTH, cardSize.y + 2 * FRAME_WIDTH};
    const bool named = !spritePrefix.empty();
    Rounded(Box("Frame", body, {}, framed), framed, CARD_CORNER + FRAME_WIDTH, FRAME, true,
            named ? spritePrefix + " frame" : "");
    // Created after the frame so that it lies over it, leaving just the border visible.
    Rounded(Box("Card", body, {}, cardSize), cardSize, CARD_CORNER, CARD, true, named ? spritePrefix + " card" : "");
    return body;
}

Vector2 CloseCorner(Vector2 cardSize) {
    // Puts the disc's outer edges 18 beyond the card's top and right edges whatever CLOSE_SIZE is:
    // for a card 800 by 600 they lie at 418 and 318 from its centre.
    return {cardSize.x / 2 - CLOSE_SIZE / 2 + 18, cardSize.y / 2 - CLOSE_SIZE / 2 + 18};
}

engine::Button* CloseDisc(GameObject* body, const std::string& name, Vector2 cardSize, const std::string& spriteName) {
    GameObject* close = Box(name, body, CloseCorner(cardSize), {CLOSE_SIZE, CLOSE_SIZE});
    auto* disc = close->AddComponent<engine::Image>();
    disc->sprite = engine::Sprite::Circle(spriteName, CLOSE_SIZE / 2);
    disc->color = CLOSE;
    Label(close, "Label", {}, {CLOSE_SIZE, CLOSE_SIZE}, 64, WHITE, "\u00d7");
    return close->AddComponent<engine::Button>();
}

std::shared_ptr<const engine::AnimatorController> CardMotion(const std::string& name) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    c->AddState("Closed", 0, false, {engine::AnimatorEffectKind::Fade, 0, {}});
    // The open and close states take their names from SlidePopup, and closing its duration too, so
    // the motion stays in step with the popup that uses it.
    c->AddState(SlidePopup::OPEN_STATE, 0.4f, false, {engine::AnimatorEffectKind::Pop, 0.08f, {}});
    c->AddState(SlidePopup::CLOSE_STATE, SlidePopup::CLOSE_DURATION, false, {engine::AnimatorEffectKind::Fade, 0, {}});
    return c;
}

// `line` is an output: it is overwritten with the new headline, whose text is left for the caller
// to fill in.
GameObject* ShowcaseCanvas(const std::string& lineName, engine::Text*& line) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    GameObject* backdrop = GameObject::Create("Backdrop", canvasObject);
    backdrop->AddRect().Stretch();
    auto* paper = backdrop->AddComponent<engine::Image>();
    paper->color = Color::FromBytes(255, 243, 224);
    paper->raycastTarget = false;

    GameObject* lineObject = GameObject::Create(lineName, canvasObject);
    engine::UiRect& lineRect = lineObject->AddRect();
    // Hung from the middle of the top edge; with its centre 50 down and a height of 70, the line
    // covers 15 to 85 below the top.
    lineRect.anchorMin = lineRect.anchorMax = {0.5f, 1};
    lineRect.sizeDelta = {1200, 70};
    lineRect.anchoredPosition = {0, -50};
    line = lineObject->AddComponent<engine::Text>();
    line->fontSize = 36;
    line->color = HEADLINE;
    line->alignment = engine::TextAlignment::MiddleCenter;
    line->raycastTarget = false;
    return canvasObject;
}

engine::Button* ShowcaseButton(GameObject* parent, const std::string& name, const std::string& caption,
                               Vector2 centre, Vector2 size, Color colour, int fontSize) {
    GameObject* o = GameObject::Create(name, parent);
    engine::UiRect& r = o->AddRect();
    // Anchored to the parent's lower left corner, so `centre` counts from there: {200, 60} with
    // size {240, 80} covers 80 to 320 across and 20 to 100 up.
    r.anchorMin = r.anchorMax = {0, 0};
    r.sizeDelta = size;
    r.anchoredPosition = centre;
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::RoundedRect(name + " shape", size.x, size.y, size.y / 2);
    image->color = colour;
    GameObject* l = GameObject::Create("Label", o);
    // The label fills the whole button and does not use best fit, so the caption has to fit at the
    // given font size.
    l->AddRect().Stretch();
    auto* label = l->AddComponent<engine::Text>();
    label->text = caption;
    label->fontSize = fontSize;
    label->alignment = engine::TextAlignment::MiddleCenter;
    label->raycastTarget = false;
    return o->AddComponent<engine::Button>();
}

}  // namespace scenes::kit
