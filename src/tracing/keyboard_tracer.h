#pragma once
// Tracing without a pointer, for children who cannot use a mouse or a touch screen. While an arrow key or Space
// is held, the due stroke fills along its own drawing direction at a steady pace, whichever key it is (a switch
// user has only one); letting go drains it, as lifting a finger does, and holding again goes on from what is
// left. A stroke that completes while the key is still down hands over to the next one. Taking a stroke says its
// direction through the voice: "down", "up", "across", "around" or "dot".
//
// The fill follows the stroke's own geometry (its StrokeTrack) with the pointer's meaning of fill: the fraction
// of the way along a line, the angle travelled over 360 on an arc, all at once (after a short hold) on a dot. The
// controller then completes the stroke as it would for a finger (CheckPathComplete), and a release drains it as
// a lifted finger does (ResetPath). A stroke with no track cannot be followed and is left to the pointer.
//
// A key counts only from a press seen while the shape in play (the compound, for a word or a number) is on
// screen: a key that replaced the shape (the Playground's arrows step through the catalogue) or that is still
// down from an earlier shape traces nothing until it is pressed again. While the keyboard holds a stroke the
// pointer fills nothing; with no key down the pointer works exactly as before.
//
// Lives on the controller's object; the controller's frame drives it (Drive), which adds it on first use.
#include <array>
#include <memory>

#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/ref.h"
#include "tracing/path.h"
#include "tracing/stroke_geometry.h"

namespace ABC::Tracing {

class GameManager;
class Shape;

// The way a stroke goes, as the voice names it.
enum class StrokeDirection { Down, Up, Across, Around, Dot };

// From the stroke's geometry: an arc goes around, a point is a dot, a line mostly vertical goes down or up (a
// slant at exactly 45 degrees counts as vertical) and one mostly horizontal goes across.
StrokeDirection ClassifyStroke(const StrokeParams& stroke);

// The clip's name and the word said: "down", "up", "across", "around", "dot".
const char* DirectionName(StrokeDirection direction);

// The fill amount a stroke shows a fraction `along` (0 to 1) of the way from its start, and back.
float FillAlong(const StrokeParams& stroke, float along);
float AlongForFill(const StrokeParams& stroke, float fill);

// How long a held key takes over one stroke: a steady pace along its length, and never so short that a small
// stroke or a dot is gone before its direction is said.
struct KeyboardPace {
    static constexpr float BOX_UNITS_PER_SECOND = 1.0f;  // a cap-height line in one second
    static constexpr float MIN_STROKE_SECONDS = 1.0f;  // as long as the scripted finger takes

    static float StrokeSeconds(const StrokeParams& stroke);
};

class KeyboardTracer final : public engine::Component {
public:
    // Where the direction clips live: DIRECTION_VOICES + DirectionName(...).
    static constexpr const char* DIRECTION_VOICES = "audio/voice/directions/";
    // The keys that trace.
    static constexpr std::array<engine::Key, 5> KEYS = {engine::Key::Left, engine::Key::Right, engine::Key::Up,
                                                        engine::Key::Down, engine::Key::Space};

    // The controller's frame, once the cursor has been drawn at the pointer and before the pointer is read, with
    // a shape in play that is not complete. True when the keyboard has the frame: the pointer fills nothing then.
    static bool Drive(GameManager& controller, float dt);

    // Whether the keyboard had the last frame.
    bool Tracing() const { return active_; }

private:
    bool Frame(GameManager& controller, Shape& shape, float dt);
    // Takes `due` as if its start marker were touched; false when the controller would not take it.
    bool Take(GameManager& controller, Shape& shape, Quillmere::Path& due);
    void Advance(GameManager& controller, Shape& shape, Quillmere::Path& path, const StrokeParams& stroke, float dt);
    // The key went up, or the controller stopped taking input: the stroke drains as under a lifted finger.
    void LetGo(GameManager& controller, Shape& shape);
    void SayDirection(StrokeDirection direction);

    unsigned armed_ = 0;  // keys pressed while the shape in play was on screen, still down
    engine::Ref<engine::GameObject> armedOn_;
    engine::Ref<Quillmere::Path> held_;  // the stroke being filled; none between two strokes
    bool active_ = false;
    float along_ = 0;
    std::array<std::shared_ptr<const engine::AudioClip>, 5> clips_{};
    std::array<bool, 5> clipLooked_{};
};

}  // namespace ABC::Tracing
