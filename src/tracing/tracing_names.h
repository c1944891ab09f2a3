#pragma once
// Names that the shape builder, the strokes, the tracing controller and the scenes must agree on, and the
// drawing orders of what a tracing scene shows. Defined once here; nothing else spells them.
#include "platform/engine/math.h"

namespace ABC::Tracing::Names {

// Object tree of one stroke (see shape_builder.h).
inline constexpr const char* FILL = "Fill";          // tag and name of the filled image
inline constexpr const char* START = "Start";        // tag and name of the start marker
inline constexpr const char* COLLIDER = "Collider";  // tag and name of each body collider
inline constexpr const char* NUMBERS = "Numbers";    // the badges' parent
inline constexpr const char* NUMBER = "Number";      // tag and name of one badge
inline constexpr const char* SELECT = "Select";      // a badge's animator bool, also the Next button's

// The demonstration hand: its picture, the picture's pixels per world unit and where its fingertip sits, in
// pixels from the top-left corner of the 128x128 picture.
inline constexpr const char* HAND_PICTURE = "pictures/hand_cursor";
inline constexpr float HAND_PIXELS_PER_UNIT = 100;
inline constexpr engine::Vector2 HAND_FINGERTIP_PIXELS{51, 4};

// Where the spoken names live: a letter's clip under its upper-case letter, a number's under its digits, a
// word's under the word.
inline constexpr const char* LETTER_VOICES = "audio/voice/letters/";
inline constexpr const char* NUMBER_VOICES = "audio/voice/numbers/";
inline constexpr const char* WORD_VOICES = "audio/voice/words/";

// Drawing order of world sprites and particles in a tracing scene, lower first.
inline constexpr int BACKDROP_ORDER = -100;   // below every track
inline constexpr int GUIDE_HAND_ORDER = 10;   // the demonstration hand, over tracks and badges
inline constexpr int GLOW_ORDER = 15;         // the glow under the cursor hand
inline constexpr int CURSOR_HAND_ORDER = 20;  // the hand that follows the finger
inline constexpr int CHEER_ORDER = 30;        // confetti and stars over everything

}  // namespace ABC::Tracing::Names
