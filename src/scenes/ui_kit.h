#pragma once

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"

namespace engine {
class AnimatorController;
class Button;
class Image;
}  // namespace engine

// The small builders the scene templates share: placed boxes, rounded shapes, labels, pill buttons and the
// grown-ups' framed card.
namespace scenes::kit {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

inline constexpr float CARD_CORNER = 44;
inline constexpr float FRAME_WIDTH = 10;
inline constexpr float CLOSE_SIZE = 92;

inline constexpr Color CARD = Color::FromBytes(255, 251, 242);
inline constexpr Color FRAME = Color::FromBytes(126, 87, 194);
inline constexpr Color HEADLINE = Color::FromBytes(94, 53, 177);
inline constexpr Color MESSAGE = Color::FromBytes(50, 50, 66);
inline constexpr Color CLOSE = Color::FromBytes(229, 57, 53);
inline constexpr Color GREEN = Color::FromBytes(67, 160, 71);
inline constexpr Color ORANGE = Color::FromBytes(245, 124, 0);
inline constexpr Color BLUE = Color::FromBytes(30, 136, 229);
inline constexpr Color WHITE = Color::White();

// A child with a rect of `size` centred at `centre` in its parent.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size);

// The grown-ups' hold gates' colours: the ring's track, its fill, the button's face.
inline constexpr Color GATE_TRACK = Color::FromBytes(225, 215, 240);
inline constexpr Color GATE_FILL = Color::FromBytes(46, 160, 67);
inline constexpr Color GATE_FACE = Color::FromBytes(126, 87, 194);

// An image of `sprite` (none: a plain rectangle) in `colour` on `o`; it catches taps when `catches`.
engine::Image* SpriteImage(GameObject* o, std::shared_ptr<const engine::Sprite> sprite, Color colour, bool catches);

// A rounded rectangle on `o`; its sprite is named after the object unless `spriteName` is given.
engine::Image* Rounded(GameObject* o, Vector2 size, float corner, Color colour, bool catches = true,
                       const std::string& spriteName = "");

// A label that shrinks to fit (down to half its size) and lets taps through.
engine::Text* Label(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, int fontSize,
                    Color colour, const std::string& text = "",
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);

// A pill button with a white caption, `captionInset` narrower than the button; hidden when `hidden`.
engine::Button* RoundButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, Color colour,
                            const std::string& caption, int fontSize = 44, float captionInset = 0,
                            bool hidden = false);

// "Body" holding the framed card of `cardSize`; the caller adds its animator. Sprites are named after the
// objects unless `spritePrefix` is given (then "<prefix> frame" and "<prefix> card").
GameObject* FramedCard(GameObject* parent, Vector2 cardSize, const std::string& spritePrefix = "");

// Where the close button sits: over the card's top-right corner.
Vector2 CloseCorner(Vector2 cardSize);

// A round red close button with a white cross at the card's corner; the caller binds its click.
engine::Button* CloseDisc(GameObject* body, const std::string& name, Vector2 cardSize, const std::string& spriteName);

// A card's motion: closed (faded), "Open" pops it in, "Close" fades it out.
std::shared_ptr<const engine::AnimatorController> CardMotion(const std::string& name);

// The showcase scenes' page: a canvas on warm paper with a line of text along the top, named `lineName`.
GameObject* ShowcaseCanvas(const std::string& lineName, engine::Text*& line);
// A showcase button: a pill placed from the canvas's bottom-left corner, its caption in white.
engine::Button* ShowcaseButton(GameObject* parent, const std::string& name, const std::string& caption,
                               Vector2 centre, Vector2 size, Color colour, int fontSize);

}  // namespace scenes::kit
